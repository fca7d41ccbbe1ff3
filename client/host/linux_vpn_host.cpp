/*
 * Looks a channel method up in a table and either relays it to the VPN service or answers it
 * locally. The last protocol ties the parts together: a connect sets it, a status answer may
 * correct it, and each state event uses it to pick the stream to publish on and the diagnostic
 * list to write to. Service answers are reshaped into variant maps on the way back, and errors
 * pass to the caller as exceptions.
 */
#include "host/linux_vpn_host.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLoggingCategory>

#include "host/channel_registry.h"
#include "host/platform_error.h"
#include "host/protocol_word.h"
#include "host/service_calls.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "host/wireguard_key_pair.h"

namespace brelmx {

namespace {

Q_LOGGING_CATEGORY(lcHost, "brelmx.host")

namespace calls = service_calls;
namespace field = brelmipc::field;

// What a method of the channel does.
enum class Route { connect, disconnect, status, statistics, killSwitch, keyPair, smartConnect, vlessLogs, clearVlessLogs, brelmConnectLogs };

// One row of the method table: several channel names can share a route, and the protocol is read
// only for Route::connect.
struct ChannelMethod {
  const char* name;
  Route route;
  // A connect's protocol when its map names none.
  const char* protocol = nullptr;
};

// A connect row needs a protocol, since handle() falls back on it. The disconnect, status and
// statistics variants differ in name only: the request sent to the service is the same for each.
constexpr ChannelMethod kChannelMethods[] = {
    {"connect", Route::connect, "wireguard"},
    {"connectVless", Route::connect, "vless"},
    {"connectOpenConnect", Route::connect, "brelmconnect"},
    {"connectSsh", Route::connect, "ssh"},
    {"disconnect", Route::disconnect},
    {"disconnectVless", Route::disconnect},
    {"disconnectOpenConnect", Route::disconnect},
    {"disconnectSsh", Route::disconnect},
    {"getStatus", Route::status},
    {"getVlessStatus", Route::status},
    {"getOpenConnectStatus", Route::status},
    {"getStatistics", Route::statistics},
    {"getVlessStatistics", Route::statistics},
    {"getOpenConnectStatistics", Route::statistics},
    {"getSshStats", Route::statistics},
    {"setKillSwitch", Route::killSwitch},
    {"generateKeypair", Route::keyPair},
    {"setSmartConnect", Route::smartConnect},
    {"getVlessDebugLogs", Route::vlessLogs},
    {"clearVlessDebugLogs", Route::clearVlessLogs},
    {"getOpenConnectDebugLogs", Route::brelmConnectLogs},
};

const ChannelMethod* channelMethodNamed(const QString& name) {
  for (const ChannelMethod& method : kChannelMethods) {
    if (name == QLatin1String(method.name)) return &method;
  }
  return nullptr;
}

// Each protocol a connect can name and the channel its state events go to; the first is the default.
struct ProtocolChannel {
  const char* protocol;
  const char* stateChannel;
};

constexpr ProtocolChannel kProtocolChannels[] = {{"wireguard", vpn_channels::kWireGuardState},
                                                 {"vless", vpn_channels::kVlessState},
                                                 {"brelmconnect", vpn_channels::kBrelmConnectState},
                                                 {"ssh", vpn_channels::kSshState}};

const ProtocolChannel* protocolChannelOf(const QString& protocol) {
  for (const ProtocolChannel& known : kProtocolChannels) {
    if (protocol == QLatin1String(known.protocol)) return &known;
  }
  return nullptr;
}

// Falls back to the WireGuard channel for an unknown word, which can occur because relayConnect()
// stores whatever protocol the caller names. The fallback is the first table row, so the order
// there matters.
const char* stateChannelOf(const QString& protocol) {
  const ProtocolChannel* known = protocolChannelOf(protocol);
  return (known ? known : &kProtocolChannels[0])->stateChannel;
}

// Anything but a JSON object gives an empty map, so callers can look fields up without checking
// the type first.
QVariantMap mapOf(const QJsonValue& value) { return value.toObject().toVariantMap(); }

// Owns the service connection together with the host that only refers to it, so that the registry
// can keep both alive through one handler pointer.
class SharedHost final : public MethodCallHandler {
 public:
  SharedHost(std::unique_ptr<ServiceConnection> service, ChannelRegistry& registry)
      : m_service(std::move(service)), m_host(std::make_unique<LinuxVpnHost>(*m_service, registry)) {}
  QCoro::Task<QVariant> handle(QString method, QVariant arguments) override {
    return m_host->handle(std::move(method), std::move(arguments));
  }

 private:
  // Declared before the host so that it is built first and destroyed last; the host holds a
  // reference to it.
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

// Unknown names throw before anything is sent. Every listed route returns from inside the switch,
// with the relayed ones awaiting the service first.
QCoro::Task<QVariant> LinuxVpnHost::handle(QString method, QVariant arguments) {
  const ChannelMethod* known = channelMethodNamed(method);
  if (!known) {
    throw PlatformError(QString::fromLatin1(PlatformError::kNotImplemented),
                        QString::fromUtf8("Method %1 is not implemented by the Linux host").arg(method));
  }
  switch (known->route) {
    case Route::connect: {
      // A protocol in the map wins over the table: "connect" naming "ssh" is treated as ssh, while
      // "connect" without one becomes wireguard. The word is copied out before the arguments are
      // moved on.
      const QString named = arguments.toMap().value(protocolWord(field::kProtocol)).toString();
      const QString protocol = named.isEmpty() ? QString::fromLatin1(known->protocol) : named;
      co_return co_await relayConnect(protocol, std::move(arguments));
    }
    case Route::disconnect:
      co_return co_await relayDisconnect();
    case Route::status:
      co_return co_await relayStatus();
    case Route::statistics:
      co_return co_await relayStatistics();
    case Route::killSwitch:
      co_return co_await relayKillSwitch(std::move(arguments));
    case Route::keyPair: {
      // The pair is generated in this process and returned to the caller; neither key is stored in
      // the host or sent to the service.
      const WireGuardKeyPair pair = WireGuardKeyPair::generate();
      QVariantMap keys;
      keys.insert(QString::fromUtf8("privateKey"), pair.privateKey);
      keys.insert(QString::fromUtf8("publicKey"), pair.publicKey);
      co_return keys;
    }
    case Route::smartConnect:
      // A missing or non-map argument reads as false. The flag is only remembered here; the
      // service is not told.
      m_smartConnect = arguments.toMap().value(QString::fromUtf8("enabled")).toBool();
      qCInfo(lcHost) << "Smart Connect" << (m_smartConnect ? "enabled" : "disabled");
      co_return QVariant();
    case Route::vlessLogs:
      // No lines gives a null variant instead of an empty list. The other log route below does the
      // same but joins its lines into one string.
      co_return m_vlessLines.isEmpty() ? QVariant() : QVariant(m_vlessLines);
    case Route::clearVlessLogs:
      m_vlessLines.clear();
      co_return QVariant();
    case Route::brelmConnectLogs:
      co_return m_brelmConnectLines.isEmpty() ? QVariant() : QVariant(m_brelmConnectLines.join(QLatin1Char('\n')));
  }
  co_return QVariant();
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
        co_await m_service.request(protocolWord(calls::kConnect.method), QJsonValue(QJsonObject::fromVariantMap(map)));
    // An answer that is not an object is noted with an empty state, then reported to the caller as
    // plain true.
    note(protocol, QString::fromUtf8("connect answered: %1").arg(answer.toObject().value(protocolWord(field::kState)).toString()));
    if (!answer.isObject()) co_return QVariant(true);
    // The SSH wrapper reads only "success"; a finished connect says so for every protocol.
    QVariantMap reply = mapOf(answer);
    // Only the finished state adds the flag: an answer with state "connecting" is passed on
    // without "success".
    if (reply.value(protocolWord(field::kState)).toString() == QLatin1String("connected")) {
      reply.insert(QString::fromUtf8("success"), true);
    }
    co_return reply;
  } catch (const PlatformError& e) {
    qCWarning(lcHost) << "VPN service refused the" << protocol << "connect:" << e.message();
    note(protocol, QString::fromUtf8("connect failed: %1").arg(e.message()));
    // Rethrown unchanged, so the caller still sees the service's own error after it has been
    // logged and noted.
    throw;
  }
}

QCoro::Task<QVariant> LinuxVpnHost::relayDisconnect() {
  // If the request throws, the line below is not noted. The last protocol is kept either way, so
  // state events that follow a disconnect still reach the same channel.
  const QJsonValue answer = co_await m_service.request(protocolWord(calls::kDisconnect.method));
  note(m_lastProtocol, QString::fromUtf8("disconnected"));
  co_return answer.isObject() ? QVariant(mapOf(answer)) : QVariant(true);
}

QCoro::Task<QVariant> LinuxVpnHost::relayStatus() {
  QVariantMap status = mapOf(co_await m_service.request(protocolWord(calls::kGetStatus.method)));
  // Derived from the state word, so "connecting" or a missing state gives false.
  status.insert(QString::fromUtf8("connected"), status.value(protocolWord(field::kState)).toString() == QLatin1String("connected"));
  // A client started while a tunnel is up has made no connect yet: the service's own
  // protocol says where its state events belong.
  const QString reported = status.value(protocolWord(field::kProtocol)).toString();
  // An empty or unknown protocol leaves the previous choice in place instead of sending later
  // events to the fallback channel.
  if (protocolChannelOf(reported)) m_lastProtocol = reported;
  co_return status;
}

QCoro::Task<QVariant> LinuxVpnHost::relayStatistics() {
  const QJsonObject stats = (co_await m_service.request(protocolWord(calls::kGetStatistics.method))).toObject();
  QVariantMap answer = stats.toVariantMap();
  for (std::string_view count : {field::kBytesSent, field::kBytesReceived}) {
    // Rewrites both counters as 64-bit integers and guarantees they exist: an answer without them
    // yields 0 for each, and the state below becomes an empty string.
    answer.insert(protocolWord(count), stats.value(protocolWord(count)).toInteger());
  }
  answer.insert(protocolWord(field::kState), stats.value(protocolWord(field::kState)).toString());
  co_return answer;
}

QCoro::Task<QVariant> LinuxVpnHost::relayKillSwitch(QVariant arguments) {
  QJsonObject payload;
  // A missing flag counts as false, so such a call asks the service to switch the kill switch off.
  payload.insert(protocolWord(field::kEnabled), arguments.toMap().value(protocolWord(field::kEnabled)).toBool());
  // The service answers an error when it could not switch; any answer else means it did.
  co_await m_service.request(protocolWord(calls::kSetKillSwitch.method), payload);
  co_return true;
}

// Other events and empty states are dropped. After a vless connect, "connected" is noted in the
// vless lines and then published on the vless state stream as a bare string.
void LinuxVpnHost::onServiceEvent(const QString& name, const QJsonValue& payload) {
  if (name != protocolWord(brelmipc::kStateChanged.name)) return;
  const QString state = payload.toObject().value(protocolWord(field::kState)).toString();
  if (state.isEmpty()) return;
  note(m_lastProtocol, QString::fromUtf8("state: %1").arg(state));
  m_registry.eventStream(QString::fromLatin1(stateChannelOf(m_lastProtocol))).add(state);
}

void LinuxVpnHost::note(const QString& protocol, const QString& line) {
  QStringList* lines = debugLinesOf(protocol);
  if (!lines) return;
  lines->append(QString::fromUtf8("[%1] %2").arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), line));
  // Each call adds one line, so removing one is enough to hold the limit: the 501st line pushes
  // out the oldest.
  if (lines->size() > kMaxDebugLines) lines->removeFirst();
}

// Only these two protocols keep diagnostics; for wireguard, ssh or an unknown word the null result
// makes note() do nothing.
QStringList* LinuxVpnHost::debugLinesOf(const QString& protocol) {
  if (protocol == QLatin1String("vless")) return &m_vlessLines;
  if (protocol == QLatin1String("brelmconnect")) return &m_brelmConnectLines;
  return nullptr;
}

}  // namespace brelmx
