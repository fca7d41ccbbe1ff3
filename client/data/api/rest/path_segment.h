#pragma once

#include <QString>

namespace brelmx {

// An identifier from the backend as one percent-encoded path segment ("/" encoded too), so
// an id can never reach another endpoint. Throws std::invalid_argument for "", "." and "..".
QString pathSegment(const QString& id);

// A free text (a search the user typed) as a query value for QUrlQuery, fully percent-encoded,
// so "+", "&", "#" and "%" reach the server as typed instead of as separators or escapes.
QString encodedQueryValue(const QString& text);

}  // namespace brelmx
