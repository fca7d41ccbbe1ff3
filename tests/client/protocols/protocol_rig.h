#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "../host/fake_vpn_service.h"
#include "control_plane_devserver.h"
#include "core/error/plain_exception.h"
#include "core/utils/logger.h"
#include "host/channel_registry.h"
#include "host/linux_vpn_host.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "task_runner.h"

namespace brelmx::testing {

// What the protocol clients meet: the real devserver as a VPN server's control plane, the
// real host over a scripted service socket, and every log line of the run.
class ProtocolRig : public ControlPlaneDevserver {
 public:
  explicit ProtocolRig(std::vector<std::string> devserverArgs = {}) : ControlPlaneDevserver(std::move(devserverArgs)) {
    ChannelRegistry::instance().setMethodHandler(QString::fromLatin1(vpn_channels::kMethods),
                                                 std::make_shared<LinuxVpnHost>(m_connection, ChannelRegistry::instance()));
    Logger::setSink([this](Logger::Level, const QString&, const QString& line) { m_log.append(line); });
  }
  ~ProtocolRig() {
    Logger::setSink({});
    ChannelRegistry::instance().clearHandlers();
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

  FakeVpnService service;

 private:
  ServiceConnection m_connection{service.path()};
  QStringList m_log;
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
