#include "host/linux_vpn_host.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QLoggingCategory>

#include "host/channel_registry.h"
#include "host/platform_error.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "host/wireguard_key_pair.h"

namespace brelmx {

namespace {

Q_LOGGING_CATEGORY(lcHost, "brelmx.host")

// Each connect method and the protocol it stands for when its map names none.
const QHash<QString, QString>& connectMethods() {
  static const QHash<QString, QString> methods{{QString::fromUtf8("connect"), QString::fromUtf8("wireguard")},
                                               {QString::fromUtf8("connectVless"), QString::fromUtf8("vless")},
                                               {QString::fromUtf8("connectOpenConnect"), QString::fromUtf8("brelmconnect")},
                                               {QString::fromUtf8("connectSsh"), QString::fromUtf8("ssh")}};
  return methods;
}

bool isOneOf(const QString& method, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (method == QLatin1String(name)) return true;
  }
  return false;
}

const char* stateChannelOf(const QString& protocol) {
  if (protocol == QLatin1String("vless")) return vpn_channels::kVlessState;
  if (protocol == QLatin1String("brelmconnect")) return vpn_channels::kBrelmConnectState;
  if (protocol == QLatin1String("ssh")) return vpn_channels::kSshState;
  return vpn_channels::kWireGuardState;
}

QVariantMap mapOf(const QJsonValue& value) { return value.toObject().toVariantMap(); }

class SharedHost final : public MethodCallHandler {
 public:
  SharedHost(std::unique_ptr<ServiceConnection> service, ChannelRegistry& registry)
      : m_service(std::move(service)), m_host(std::make_unique<LinuxVpnHost>(*m_service, registry)) {}
  QCoro::Task<QVariant> handle(QString method, QVariant arguments) override {
    return m_host->handle(std::move(method), std::move(arguments));
  }

 private:
  std::unique_ptr<ServiceConnection> m_service;
  std::unique_ptr<LinuxVpnHost> m_host;
};

}  // namespace

LinuxVpnHost::LinuxVpnHost(ServiceConnection& service, ChannelRegistry& registry, QObject* parent)
    : QObject(parent), m_service(service), m_registry(registry) {
  connect(&m_service, &ServiceConnection::eventReceived, this, &LinuxVpnHost::onServiceEvent);
}

void LinuxVpnHost::install(ChannelRegistry& registry, const QString& socketPath) {
  registry.setMethodHandler(QString::fromLatin1(vpn_channels::kMethods),
                            std::make_shared<SharedHost>(std::make_unique<ServiceConnection>(socketPath), registry));
}

QCoro::Task<QVariant> LinuxVpnHost::handle(QString method, QVariant arguments) {
  if (auto it = connectMethods().find(method); it != connectMethods().end()) {
    const QString named = arguments.toMap().value(QString::fromUtf8("protocol")).toString();
    const QString protocol = named.isEmpty() ? *it : named;
    co_return co_await relayConnect(protocol, std::move(arguments));
  }
  if (isOneOf(method, {"disconnect", "disconnectVless", "disconnectOpenConnect", "disconnectSsh"})) {
    co_return co_await relayDisconnect();
  }
  if (isOneOf(method, {"getStatus", "getVlessStatus", "getOpenConnectStatus"})) co_return co_await relayStatus();
  if (isOneOf(method, {"getStatistics", "getVlessStatistics", "getOpenConnectStatistics", "getSshStats"})) {
    co_return co_await relayStatistics();
  }
  if (method == QLatin1String("setKillSwitch")) co_return co_await relayKillSwitch(std::move(arguments));
  if (method == QLatin1String("generateKeypair")) {
    const WireGuardKeyPair pair = WireGuardKeyPair::generate();
    QVariantMap keys;
    keys.insert(QString::fromUtf8("privateKey"), pair.privateKey);
    keys.insert(QString::fromUtf8("publicKey"), pair.publicKey);
    co_return keys;
  }
  if (method == QLatin1String("setSmartConnect")) {
    m_smartConnect = arguments.toMap().value(QString::fromUtf8("enabled")).toBool();
    qCInfo(lcHost) << "Smart Connect" << (m_smartConnect ? "enabled" : "disabled");
    co_return QVariant();
  }
  if (method == QLatin1String("getVlessDebugLogs")) {
    co_return m_vlessLines.isEmpty() ? QVariant() : QVariant(m_vlessLines);
  }
  if (method == QLatin1String("clearVlessDebugLogs")) {
    m_vlessLines.clear();
    co_return QVariant();
  }
  if (method == QLatin1String("getOpenConnectDebugLogs")) {
    co_return m_brelmConnectLines.isEmpty() ? QVariant() : QVariant(m_brelmConnectLines.join(QLatin1Char('\n')));
  }
  throw PlatformError(QString::fromLatin1(PlatformError::kNotImplemented),
                      QString::fromUtf8("Method %1 is not implemented by the Linux host").arg(method));
}

QCoro::Task<QVariant> LinuxVpnHost::relayConnect(QString protocol, QVariant arguments) {
  // Set before the request: the service broadcasts "connecting" while it works on it.
  m_lastProtocol = protocol;
  const QVariantMap map = arguments.toMap();
  // Only the shape goes to the log; the map carries tokens and keys.
  qCInfo(lcHost) << "Relaying a" << protocol << "connect with" << map.size() << "keys to the VPN service";
  note(protocol, QString::fromUtf8("connect requested"));
  try {
    const QJsonValue answer =
        co_await m_service.request(QString::fromUtf8("connect"), QJsonValue(QJsonObject::fromVariantMap(map)));
    note(protocol, QString::fromUtf8("connect answered: %1").arg(answer.toObject().value(QString::fromUtf8("state")).toString()));
    if (!answer.isObject()) co_return QVariant(true);
    // The SSH wrapper reads only "success"; a finished connect says so for every protocol.
    QVariantMap reply = mapOf(answer);
    if (reply.value(QString::fromUtf8("state")).toString() == QLatin1String("connected")) {
      reply.insert(QString::fromUtf8("success"), true);
    }
    co_return reply;
  } catch (const PlatformError& e) {
    qCWarning(lcHost) << "VPN service refused the" << protocol << "connect:" << e.message();
    note(protocol, QString::fromUtf8("connect failed: %1").arg(e.message()));
    throw;
  }
}

QCoro::Task<QVariant> LinuxVpnHost::relayDisconnect() {
  const QJsonValue answer = co_await m_service.request(QString::fromUtf8("disconnect"));
  note(m_lastProtocol, QString::fromUtf8("disconnected"));
  co_return answer.isObject() ? QVariant(mapOf(answer)) : QVariant(true);
}

QCoro::Task<QVariant> LinuxVpnHost::relayStatus() {
  QVariantMap status = mapOf(co_await m_service.request(QString::fromUtf8("getStatus")));
  status.insert(QString::fromUtf8("connected"), status.value(QString::fromUtf8("state")).toString() == QLatin1String("connected"));
  // A client started while a tunnel is up has made no connect yet: the service's own
  // protocol says where its state events belong.
  const QString reported = status.value(QString::fromUtf8("protocol")).toString();
  for (const QString& known : connectMethods()) {
    if (reported == known) m_lastProtocol = reported;
  }
  co_return status;
}

QCoro::Task<QVariant> LinuxVpnHost::relayStatistics() {
  const QJsonObject stats = (co_await m_service.request(QString::fromUtf8("getStatistics"))).toObject();
  QVariantMap answer = stats.toVariantMap();
  answer.insert(QString::fromUtf8("bytesSent"), stats.value(QString::fromUtf8("bytesSent")).toInteger());
  answer.insert(QString::fromUtf8("bytesReceived"), stats.value(QString::fromUtf8("bytesReceived")).toInteger());
  answer.insert(QString::fromUtf8("state"), stats.value(QString::fromUtf8("state")).toString());
  co_return answer;
}

QCoro::Task<QVariant> LinuxVpnHost::relayKillSwitch(QVariant arguments) {
  const bool enabled = arguments.toMap().value(QString::fromUtf8("enabled")).toBool();
  QJsonObject payload;
  payload.insert(QString::fromUtf8("enabled"), enabled);
  const QJsonObject reply = (co_await m_service.request(QString::fromUtf8("setKillSwitch"), payload)).toObject();
  // A service with no server yet keeps the choice for the next connect: not applied, not refused.
  if (reply.value(QString::fromUtf8("pending")).toBool()) {
    co_return QVariantMap{{QString::fromUtf8("pending"), true},
                          {QString::fromUtf8("reason"), reply.value(QString::fromUtf8("reason")).toString()}};
  }
  co_return true;
}

void LinuxVpnHost::onServiceEvent(const QString& name, const QJsonValue& payload) {
  if (name != QLatin1String("stateChanged")) return;
  const QString state = payload.toObject().value(QString::fromUtf8("state")).toString();
  if (state.isEmpty()) return;
  note(m_lastProtocol, QString::fromUtf8("state: %1").arg(state));
  m_registry.eventStream(QString::fromLatin1(stateChannelOf(m_lastProtocol))).add(state);
}

void LinuxVpnHost::note(const QString& protocol, const QString& line) {
  QStringList* lines = debugLinesOf(protocol);
  if (!lines) return;
  lines->append(QString::fromUtf8("[%1] %2").arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), line));
  if (lines->size() > kMaxDebugLines) lines->removeFirst();
}

QStringList* LinuxVpnHost::debugLinesOf(const QString& protocol) {
  if (protocol == QLatin1String("vless")) return &m_vlessLines;
  if (protocol == QLatin1String("brelmconnect")) return &m_brelmConnectLines;
  return nullptr;
}

}  // namespace brelmx
