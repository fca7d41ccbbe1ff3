#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>

namespace brelmx {

// The list of trusted certificates kept under "trusted_certificates_v1" (host to
// certificate). It is shown for information only: no TLS check consults it, so neither it
// nor trust-on-first-use can accept a certificate that failed validation.
class CertificateManager {
 public:
  CertificateManager() = delete;

  // Opens the preferences store and loads the map; a bad stored value leaves it empty.
  static QCoro::Task<void> initialize();
  static const QMap<QString, QString>& getAllTrustedCertificates();
  static void setVerbose(bool verbose);
};

}  // namespace brelmx
