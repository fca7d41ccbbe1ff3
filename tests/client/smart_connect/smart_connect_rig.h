#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../engine/fake_vpn_host.h"
#include "../foundation/scripted_rest_backend.h"
#include "core/constants/vpn_protocols.h"
#include "core/error/plain_exception.h"
#include "core/network/host_resolver.h"
#include "core/services/debug_log_service.h"
#include "core/services/preferences_store.h"
#include "core/services/telemetry_queue.h"
#include "core/services/traffic_verifier.h"
#include "core/smart_connect/protocol_clients.h"
#include "core/smart_connect/smart_connect_service.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/bridge_repository.h"
#include "data/repositories/smart_connect_repository.h"
#include "host/vpn_channel_names.h"
#include "manual_clock.h"

// Data-driven cases of the smart connect tests take results by type.
Q_DECLARE_METATYPE(brelmx::ConnectionResultType)

namespace brelmx::testing {

// The protocol clients as a run sees them: every connect recorded, answered from a script in
// call order (connects, fails with a text, or waits for release()), every teardown recorded.
class FakeProtocolClients final : public ProtocolClients {
 public:
  struct Call {
    VPNProtocol protocol;
    QString server;
    QString transport;
    QString mimicry;
    std::optional<FragmentConfig> fragmentation = std::nullopt;
  };
  static inline const QString kHold = QStringLiteral("hold");

  QCoro::Task<void> connectWireGuard(WireGuardService::ConnectRequest r) override {
    Call call{VPNProtocol::wireguard, r.server.name, r.transport, r.protocol, r.fragmentConfig};
    co_await step(std::move(call));
  }
  QCoro::Task<void> connectWireGuardWithConfig(WireGuardService::BridgeHopRequest r) override {
    // What the bridge's answer decided: the tunnel's address, gateway, DNS and MTU.
    Call call{VPNProtocol::wireguard, r.serverEndpoint,
              QStringLiteral("%1 %2 %3 %4").arg(r.allocatedIp, r.gateway, r.dns).arg(r.mtu), r.protocol};
    co_await step(std::move(call));
  }
  QCoro::Task<void> connectVless(VlessService::ConnectRequest r) override {
    Call call{VPNProtocol::vless, r.server.name, r.transport, r.protocol, r.fragmentConfig};
    co_await step(std::move(call));
  }
  QCoro::Task<void> connectBrelmConnect(BrelmConnectService::ConnectRequest r) override {
    Call call{VPNProtocol::brelmconnect, r.server.name, apiValue(r.transport), r.protocol};
    co_await step(std::move(call));
  }
  QCoro::Task<void> connectSsh(SshService::ConnectRequest r) override {
    Call call{VPNProtocol::ssh, r.server.name, r.transport, r.protocol};
    co_await step(std::move(call));
  }
  QCoro::Task<void> disconnect(VPNProtocol protocol) override {
    disconnects.append(protocol);
    co_return;
  }
  void release() { std::exchange(m_gate, std::make_shared<SharedCompletion>())->complete(); }

  // One entry per connect in call order: empty connects, kHold waits, any other text fails.
  QStringList outcomes;
  QList<Call> calls;
  QList<VPNProtocol> disconnects;

 private:
  QCoro::Task<void> step(Call call) {
    calls.append(call);
    const qsizetype index = calls.size() - 1;
    const QString outcome = index < outcomes.size() ? outcomes.at(index) : QString();
    if (outcome == kHold) {
      const std::shared_ptr<SharedCompletion> gate = m_gate;
      co_await gate->wait();
    } else if (!outcome.isEmpty()) {
      throw PlainException(outcome);
    }
  }
  std::shared_ptr<SharedCompletion> m_gate = std::make_shared<SharedCompletion>();
};

// Resolves every name, so the traffic check's DNS step works.
class AnyNameResolver final : public HostResolver {
 public:
  QCoro::Task<std::optional<QList<QHostAddress>>> lookup(QString, std::chrono::milliseconds) override {
    co_return QList<QHostAddress>{QHostAddress(QStringLiteral("192.0.2.1"))};
  }
};

// Answers every datagram with a 12-byte DNS header, as a public resolver would.
class DnsResponder {
 public:
  DnsResponder() {
    m_socket.bind(QHostAddress::LocalHost, 0);
    QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
      while (m_socket.hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        QByteArray query(static_cast<int>(m_socket.pendingDatagramSize()), '\0');
        m_socket.readDatagram(query.data(), query.size(), &from, &port);
        m_socket.writeDatagram(query.left(2) + QByteArray::fromHex("81800001000000000000"), from, port);
      }
    });
  }
  quint16 port() const { return m_socket.localPort(); }

 private:
  QUdpSocket m_socket;
};

// A loopback port that silently drops new connections, as a filtering network drops the
// control port: its accept queue is full and nobody accepts.
class SilentPort {
 public:
  SilentPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    socklen_t length = sizeof(address);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(m_listener, 0);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    for (int& filler : m_fillers) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
    }
    QTest::qWait(100);
  }
  ~SilentPort() {
    for (int filler : m_fillers) ::close(filler);
    ::close(m_listener);
  }
  quint16 port() const { return m_port; }

 private:
  int m_listener = -1;
  int m_fillers[3] = {-1, -1, -1};
  quint16 m_port = 0;
};

// A Smart Connect service over scripted protocol clients, the manual clock, a scripted backend
// (hints, telemetry, bridges) that also plays the traffic check's public services, and the
// real preferences, memory, verifier and probe.
struct SmartConnectRig : ScriptedRestBackend {
  ManualClock clock;
  QTemporaryDir dir;
  std::shared_ptr<FakeVpnHost> host = std::make_shared<FakeVpnHost>(clock);
  std::unique_ptr<PreferencesStore> prefs;
  std::unique_ptr<TelemetryQueue> queue;
  std::unique_ptr<SmartConnectRepository> repository;
  BridgeRepository bridges{rest};
  DebugLogService debugLog{rest, nullptr, clock};
  AnyNameResolver resolver;
  std::unique_ptr<TrafficVerifier> verifier;
  DnsResponder dns;
  // Which status line the service picks out of how many.
  std::function<int(int)> pick = [](int) { return 0; };
  // The ISP detector the next build() hands the service; empty: none.
  std::function<QCoro::Task<NetworkInfo>()> detector;
  FakeProtocolClients* clients = nullptr;
  std::unique_ptr<SmartConnectService> service;
  QList<SmartConnectStatus> statuses;

  SmartConnectRig() {
    prefs = std::make_unique<PreferencesStore>(dir.filePath(QStringLiteral("prefs.json")));
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(dir.filePath(QStringLiteral("shared.json"))));
    queue = std::make_unique<TelemetryQueue>(prefs.get(), clock);
    repository = std::make_unique<SmartConnectRepository>(rest, *queue, clock);
    ChannelRegistry::instance().setMethodHandler(QString::fromLatin1(vpn_channels::kMethods), host);
    auto init = rest.initialize();
    QTRY_VERIFY(rest.isGateOpen());
    const QString base = QStringLiteral("http://") + http.authority();
    TrafficCheckEndpoints endpoints;
    endpoints.dnsNames = {QStringLiteral("search.test")};
    endpoints.connectivityCheckOrigins = {base + "/check"};
    endpoints.traceOrigin = base + "/trace";
    endpoints.ipEchoOrigin = base + "/echo";
    endpoints.plainEchoOrigin = base + "/echo";
    endpoints.geoIpOrigin = base + "/geo";
    endpoints.dualStackEchoOrigin = base + "/echo";
    verifier = std::make_unique<TrafficVerifier>(endpoints, &resolver, real);
    scriptHints(R"({"confidence":0.0})");
    setTrafficFlows(true);
    for (const char* path : {"/trace/cdn-cgi/trace", "/echo", "/echo/v1/ip", "/geo/json"}) http.script(path, {status(503)});
    http.script("/smartconnect/telemetry", {status(200)});
    http.script("/bridges/recommended", {status(404)});
    build();
  }
  ~SmartConnectRig() {
    service.reset();
    ChannelRegistry::instance().clearHandlers();
    PreferencesStore::setInstance(nullptr);
  }

  static ScriptedHttpServer::Response status(int code, QByteArray body = "{}") {
    ScriptedHttpServer::Response r;
    r.status = code;
    r.body = std::move(body);
    return r;
  }
  // Probes stay on loopback: the control port is the backend's, DNS goes to the responder.
  ProbeEndpoints loopbackProbe(std::optional<quint16> controlPort) const {
    ProbeEndpoints probe;
    probe.controlPort = controlPort.value_or(http.port());
    probe.dnsResolver = QStringLiteral("127.0.0.1");
    probe.dnsPort = dns.port();
    return probe;
  }
  void build(std::optional<quint16> controlPort = std::nullopt) {
    auto fake = std::make_unique<FakeProtocolClients>();
    clients = fake.get();
    service.reset();
    service = std::make_unique<SmartConnectService>(SmartConnectService::Collaborators{
        std::move(fake), bridges, *verifier, *repository, detector, pick, loopbackProbe(controlPort), clock,
        &debugLog,
        prefs.get()});
  }
  void scriptHints(const QByteArray& body) { http.script("/smartconnect/hints", {status(200, body)}); }
  // The connectivity check answers 204 (traffic flows) or 503 (nothing gets through).
  void setTrafficFlows(bool flows) { http.script("/check/generate_204", {status(flows ? 204 : 503)}); }

  static BrelmXServer server() {
    BrelmXServer s;
    s.id = QStringLiteral("42");
    s.name = QStringLiteral("Frankfurt 1");
    s.ipAddress = QStringLiteral("127.0.0.1");
    s.countryCode = QStringLiteral("DE");
    s.country = QStringLiteral("Germany");
    return s;
  }
  SmartConnectRunner::Request request(std::optional<QString> country) {
    SmartConnectRunner::Request r;
    r.server = server();
    r.authToken = QStringLiteral("access-token");
    r.userCountryCode = std::move(country);
    r.userId = QStringLiteral("7");
    r.onStatusUpdate = [this](const SmartConnectStatus& s) { statuses.append(s); };
    return r;
  }

  // Runs a whole run, moving the manual clock while it waits on it.
  ConnectionResult run(SmartConnectRunner::Request r) {
    std::optional<ConnectionResult> result;
    [](SmartConnectService& s, SmartConnectRunner::Request req, std::optional<ConnectionResult>& out) -> QCoro::Task<void> {
      ConnectionResult got = co_await s.smartConnect(std::move(req));
      out = got;
    }(*service, std::move(r), result);
    for (int i = 0; i < 5000 && !result; ++i) {
      QTest::qWait(2);
      clock.advance(std::chrono::milliseconds(50));
    }
    if (!result) qFatal("a Smart Connect run did not end");
    return *result;
  }

  // The telemetry bodies the backend received, oldest first, once no more have come for 300 ms:
  // the reports leave as the run goes, but a loaded machine delivers them late.
  QList<nlohmann::json> telemetry() {
    qsizetype seen = http.requestsTo("/smartconnect/telemetry").size();
    for (int quietSteps = 0; quietSteps < 6;) {
      QTest::qWait(50);
      const qsizetype now = http.requestsTo("/smartconnect/telemetry").size();
      quietSteps = now == seen ? quietSteps + 1 : 0;
      seen = now;
    }
    QList<nlohmann::json> bodies;
    for (const ScriptedHttpServer::Request& r : http.requestsTo("/smartconnect/telemetry")) {
      bodies.append(nlohmann::json::parse(r.body.toStdString()));
    }
    return bodies;
  }
};

}  // namespace brelmx::testing
