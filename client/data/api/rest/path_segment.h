#pragma once

#include <QString>

namespace brelmx {

// An identifier from the backend as one percent-encoded path segment ("/" encoded too), so
// an id can never reach another endpoint. Throws std::invalid_argument for "", "." and "..".
QString pathSegment(const QString& id);

// A record id (a device, a passkey) as one path segment; ids carrying "/" or "?" are no ids
// the backend hands out, so they are refused with std::invalid_argument as well.
QString idPathSegment(const QString& id);

// A free text (a search the user typed) as a query value for QUrlQuery, fully percent-encoded,
// so "+", "&", "#" and "%" reach the server as typed instead of as separators or escapes.
QString encodedQueryValue(const QString& text);

}  // namespace brelmx
