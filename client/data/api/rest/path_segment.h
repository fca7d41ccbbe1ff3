#pragma once

#include <QString>

namespace brelmx {

// An identifier from the backend as one percent-encoded path segment ("/" encoded too), so
// an id can never reach another endpoint. Throws std::invalid_argument for "", "." and "..".
QString pathSegment(const QString& id);

}  // namespace brelmx
