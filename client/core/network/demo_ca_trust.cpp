#include "core/network/demo_ca_trust.h"

#include <QFile>
#include <QSslConfiguration>

#include "core/config/environment_config.h"
#include "core/utils/logger.h"

namespace brelmx {

QList<QSslCertificate> DemoCaTrust::certificates(Environment environment, const QString& pemFile) {
  if (environment != Environment::development || pemFile.isEmpty()) return {};
  QFile file(pemFile);
  if (!file.open(QIODevice::ReadOnly)) {
    Logger(QStringLiteral("DemoCaTrust")).warning(QStringLiteral("Cannot read the demo CA ") + pemFile + QStringLiteral(": ") +
                                               file.errorString());
    return {};
  }
  const QList<QSslCertificate> found = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
  QList<QSslCertificate> authorities;
  for (const QSslCertificate& certificate : found) {
    if (!certificate.isNull()) authorities.append(certificate);
  }
  if (authorities.isEmpty()) {
    Logger(QStringLiteral("DemoCaTrust")).warning(QStringLiteral("No certificate in the demo CA file ") + pemFile);
  }
  return authorities;
}

const QList<QSslCertificate>& DemoCaTrust::forThisBuild() {
  static const QList<QSslCertificate> trusted =
      certificates(EnvironmentConfig::current(), qEnvironmentVariable(kFileVariable));
  return trusted;
}

void DemoCaTrust::addTo(QNetworkRequest& request) {
  const QList<QSslCertificate>& trusted = forThisBuild();
  if (trusted.isEmpty()) return;
  QSslConfiguration tls = request.sslConfiguration();
  tls.addCaCertificates(trusted);
  request.setSslConfiguration(tls);
}

}  // namespace brelmx
