#pragma once

#include <openssl/x509.h>

#include <functional>
#include <string>
#include <vector>

namespace browsertls {

// How the server's certificate is judged. With a pin only the leaf key counts; without one the
// chain must verify for `verifyName`, the server actually dialled (never the SNI sent).
struct CertificatePolicy {
  std::string pinSha256;   // standard base64 of SHA-256 over the leaf SubjectPublicKeyInfo
  std::string verifyName;  // host name or IP address
  std::string caFile;      // PEM trust anchors; empty means the system's roots
  bool verifyChain = true; // off only for callers that prove the server another way
  // Runs after the checks above; a non-empty result fails the handshake with that text.
  std::function<std::string(const std::vector<X509*>& chain)> callback;
};

class CertificateCheck {
 public:
  // Empty when the chain (leaf first) passes, else the reason.
  static std::string run(const CertificatePolicy& policy, const std::vector<X509*>& chain);
  static std::string spkiSha256Base64(X509* cert);
};

}  // namespace browsertls
