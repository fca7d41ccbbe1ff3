#include "core/services/traffic_verification_result.h"

#include "core/utils/value_text.h"

namespace brelmx {

TrafficVerificationResult TrafficVerificationResult::failed(std::chrono::milliseconds duration, QString error) {
  TrafficVerificationResult result;
  result.duration = duration;
  result.error = std::move(error);
  return result;
}

TrafficVerificationResult TrafficVerificationResult::timeout(std::chrono::milliseconds duration) {
  return failed(duration, QStringLiteral("Verification timed out"));
}

VerificationStatus TrafficVerificationResult::status() const {
  if (success && dns && http) return VerificationStatus::verified;
  if (dns || http) return VerificationStatus::partial;
  return VerificationStatus::failed;
}

QString TrafficVerificationResult::toString() const {
  return QStringLiteral(
             "TrafficVerificationResult(success: %1, vpnIp: %2, dns: %3, http: %4, routesThroughVpn: %5, duration: "
             "%6ms)")
      .arg(boolText(success), vpnIp.value_or(QStringLiteral("null")), boolText(dns), boolText(http),
           routesThroughVpn ? boolText(*routesThroughVpn) : QStringLiteral("null"))
      .arg(duration.count());
}

}  // namespace brelmx
