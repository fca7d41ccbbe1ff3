#pragma once

#include <QString>

namespace brelmx {

// "1023 B", "1.0 KB", "1024.0 MB", "1.00 GB": binary units, ASCII digits, a point as decimal mark.
QString byteText(qint64 bytes);

}  // namespace brelmx
