#pragma once

#include <QDateTime>
#include <QString>

#include "core/utils/json_reader.h"

namespace brelmx {

// The status records' required keys: absent or null fails the read like a wrong type.
QString requiredText(const JsonReader& reader, const char* key);
QDateTime requiredDate(const JsonReader& reader, const char* key);

}  // namespace brelmx
