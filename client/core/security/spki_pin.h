#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QString>
#include <optional>

namespace brelmx {

// The RFC 7469 pin-sha256 of a certificate: standard Base64 of the SHA-256 of its
// SubjectPublicKeyInfo, found by walking the DER of the to-be-signed certificate.
class SpkiPin {
 public:
  SpkiPin() = delete;

  static std::optional<QString> spkiSha256Base64(const QSslCertificate& certificate);
  static std::optional<QString> spkiSha256FromDer(const QByteArray& der);
};

}  // namespace brelmx
