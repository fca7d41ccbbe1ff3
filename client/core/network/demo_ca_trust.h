#pragma once

#include <QList>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QString>

#include "core/config/environment.h"

namespace brelmx {

// The one CA besides the system's that a development build trusts for the pictures and clips its
// screens load: the local demo backend's, from the PEM file BRELMX_DEMO_CA_FILE names, so the
// demo's https logos, avatars and tutorial clips show. Staging and production builds trust the system's CAs only.
class DemoCaTrust {
 public:
  DemoCaTrust() = delete;

  static constexpr const char* kFileVariable = "BRELMX_DEMO_CA_FILE";

  // The CA certificates of `pemFile` for a build of `environment`: none outside development,
  // and none when the file is missing or holds no certificate.
  static QList<QSslCertificate> certificates(Environment environment, const QString& pemFile);
  // What this build trusts, read once from the file the variable names.
  static const QList<QSslCertificate>& forThisBuild();
  // Adds what this build trusts to the request's own TLS configuration (never the process's).
  static void addTo(QNetworkRequest& request);
};

}  // namespace brelmx
