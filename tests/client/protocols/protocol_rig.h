#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../host/fake_vpn_service.h"
#include "core/error/plain_exception.h"
#include "core/security/spki_pin.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "devserver_process.h"
#include "host/channel_registry.h"
#include "host/linux_vpn_host.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"

namespace brelmx::testing {

// What the protocol clients meet: the real devserver as a VPN server's control plane on
// port 8443 of a loopback address of this process's own (its certificate from a CA nobody
// trusts, so only the server record's pin lets it in), the real host over a scripted
// service socket, and every log line of the run.
class ProtocolRig {
 public:
  explicit ProtocolRig(std::vector<std::string> devserverArgs = {})
      : m_address(QStringLiteral("127.%1.%2.1").arg(getpid() % 200 + 20).arg(getpid() / 200 % 250 + 1)),
        m_devserver(options(m_address, std::move(devserverArgs))) {
    ChannelRegistry::instance().setMethodHandler(QString::fromLatin1(vpn_channels::kMethods),
                                                 std::make_shared<LinuxVpnHost>(m_connection, ChannelRegistry::instance()));
    Logger::setSink([this](Logger::Level, const QString&, const QString& line) { m_log.append(line); });
    const auto certificate =
        QSslCertificate::fromPath(QString::fromStdString((m_devserver.stateDir() / "tls" / "server.pem").string()));
    m_pin = SpkiPin::spkiSha256Base64(certificate.value(0)).value_or(QString());
  }
  ~ProtocolRig() {
    Logger::setSink({});
    ChannelRegistry::instance().clearHandlers();
  }

  // A server record on the rig's address, pinned to the devserver's certificate. Ids without
  // a CDN front host: anything but the front table's ids ("2" has one).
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
  // The control-plane requests the devserver saw for `path`, oldest first.
  std::vector<nlohmann::json> requestsTo(const std::string& path) const {
    std::vector<nlohmann::json> seen;
    for (const auto& entry : m_devserver.requests()) {
      if (entry["path"] == path) seen.push_back(entry);
    }
    return seen;
  }

  // The connect maps the host relayed to the service.
  QList<QJsonObject> connectPayloads() const {
    QList<QJsonObject> payloads;
    for (const QJsonObject& request : service.requests()) {
      if (request.value("method").toString() == QLatin1String("connect")) payloads.append(request.value("payload").toObject());
    }
    return payloads;
  }

  // Lines of the log that contain `secret`.
  QStringList linesWith(const QString& secret) const {
    QStringList found;
    for (const QString& line : m_log) {
      if (line.contains(secret)) found.append(line);
    }
    return found;
  }
  const QStringList& log() const { return m_log; }
  // The devserver's plain API listener, as the backend.
  QString apiAuthority() const { return QStringLiteral("127.0.0.1:%1").arg(m_devserver.port()); }
  const brelmvpn::devtest::DevserverProcess& devserver() const { return m_devserver; }

  FakeVpnService service;

 private:
  static brelmvpn::devtest::DevserverProcess::Options options(const QString& address, std::vector<std::string> args) {
    args.insert(args.begin(), {"--tls-listen", address.toStdString() + ":8443"});
    return {false, std::move(args), {}};
  }

  QString m_address;
  brelmvpn::devtest::DevserverProcess m_devserver;
  ServiceConnection m_connection{service.path()};
  QString m_pin;
  QStringList m_log;
};

// What one operation ended with: its value, or the text of its PlainException.
template <typename T>
struct Outcome {
  std::optional<T> value;
  QString error;
};

// Runs `start()` (a QCoro::Task<T>) on the event loop until it ends, at most 60 s.
template <typename T, typename Start>
Outcome<T> finish(Start start) {
  Outcome<T> out;
  bool done = false;
  [](Start begin, Outcome<T>& o, bool& d) -> QCoro::Task<void> {
    try {
      T value = co_await begin();
      o.value = std::move(value);
    } catch (const PlainException& e) {
      o.error = e.message();
    }
    d = true;
  }(std::move(start), out, done);
  if (!QTest::qWaitFor([&] { return done; }, 60000)) qFatal("the operation did not end within 60 s");
  return out;
}

// Runs a QCoro::Task<void> to its end.
template <typename Start>
void finishVoid(Start start) {
  bool done = false;
  [](Start begin, bool& d) -> QCoro::Task<void> {
    co_await begin();
    d = true;
  }(std::move(start), done);
  if (!QTest::qWaitFor([&] { return done; }, 60000)) qFatal("the operation did not end within 60 s");
}

}  // namespace brelmx::testing
