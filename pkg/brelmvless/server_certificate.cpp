#include "brelmvless/server_certificate.h"

namespace brelmvless {

browsertls::CertificatePolicy serverCertificatePolicy(const Config& config, const std::string& tlsName, bool viaCdn) {
  browsertls::CertificatePolicy policy;
  policy.verifyChain = true;
  policy.verifyName = tlsName;
  if (!viaCdn) policy.pinSha256 = config.CertSpkiSha256;
  return policy;
}

}  // namespace brelmvless
