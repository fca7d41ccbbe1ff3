#include "features/referral/records/referral_reading.h"

namespace brelmx {

QDateTime referralDate(const JsonReader& r, JsonReader::Keys keys, const QDateTime& now) {
  return r.dateOrNone(keys).value_or(now);
}

}  // namespace brelmx
