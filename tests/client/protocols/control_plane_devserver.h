#pragma once

#include <QSslCertificate>
#include <QString>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/security/spki_pin.h"
#include "data/models/brelm_x_server.h"
#include "devserver_process.h"

namespace brelmx::testing {

// The real devserver as a VPN server's control plane on port 8443 of a loopback address of
// this process's own (its certificate from a CA nobody trusts, so only the server record's
// pin lets it in); its plain listener can play the backend.
class ControlPlaneDevserver {
 public:
  explicit ControlPlaneDevserver(std::vector<std::string> devserverArgs = {})
      : m_address(QStringLiteral("127.%1.%2.1").arg(getpid() % 200 + 20).arg(getpid() / 200 % 250 + 1)),
        m_devserver(options(m_address, std::move(devserverArgs))) {
    const auto certificate =
        QSslCertificate::fromPath(QString::fromStdString((m_devserver.stateDir() / "tls" / "server.pem").string()));
    m_pin = SpkiPin::spkiSha256Base64(certificate.value(0)).value_or(QString());
  }

  // A server record on the address, pinned to the devserver's certificate. Ids without a CDN
  // front host: anything but the front table's ids ("2" has one).
  BrelmXServer server(const char* id = "9003", const char* countryCode = "DE") const {
    BrelmXServer s;
    s.id = QString::fromLatin1(id);
    s.name = QStringLiteral("Server ") + s.id;
    s.ipAddress = m_address;
    s.countryCode = QString::fromLatin1(countryCode);
    s.country = QStringLiteral("Somewhere");
    s.region = QStringLiteral("eu-central");
    s.certSpkiSha256 = m_pin;
    return s;
  }

  // The next answers of the devserver for `path`.
  void answer(const std::string& path, int status, const std::string& body, int count = 1,
              const std::string& method = "POST", const std::string& contentType = "application/json") const {
    const nlohmann::json rule{{"method", method}, {"path", path},     {"status", status}, {"body", body},
                              {"count", count},   {"delay_ms", 0}, {"headers", {{"Content-Type", contentType}}}};
    const auto reply = m_devserver.request("POST", "/__dev/fail", rule.dump(), {{"Content-Type", "application/json"}});
    if (reply.status != 200) qFatal("scripting the devserver failed: %s", reply.body.c_str());
  }
  // The requests the devserver saw for `path`, oldest first.
  std::vector<nlohmann::json> requestsTo(const std::string& path) const {
    std::vector<nlohmann::json> seen;
    for (const auto& entry : m_devserver.requests()) {
      if (entry["path"] == path) seen.push_back(entry);
    }
    return seen;
  }

  // The devserver's plain API listener, as the backend.
  QString apiAuthority() const { return QStringLiteral("127.0.0.1:%1").arg(m_devserver.port()); }
  const brelmvpn::devtest::DevserverProcess& devserver() const { return m_devserver; }

 private:
  static brelmvpn::devtest::DevserverProcess::Options options(const QString& address, std::vector<std::string> args) {
    args.insert(args.begin(), {"--tls-listen", address.toStdString() + ":8443"});
    return {false, std::move(args), {}};
  }

  QString m_address;
  brelmvpn::devtest::DevserverProcess m_devserver;
  QString m_pin;
};

}  // namespace brelmx::testing
