/*
 * Builds one logger on the first call and returns it from then on.
 */
#include "features/ads/ad_provider_log.h"

namespace brelmx {

const Logger& adProviderLog() {
  static const Logger logger(QStringLiteral("AdProvider"));
  return logger;
}

}  // namespace brelmx
