#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>

#include "core/utils/json_reader.h"

namespace brelmx {

// The referral records' date rule: an ISO 8601 text; missing, null or unparseable gives `now`,
// any value that is not a text makes the record unreadable.
QDateTime referralDate(const JsonReader& r, JsonReader::Keys keys, const QDateTime& now);

}  // namespace brelmx
