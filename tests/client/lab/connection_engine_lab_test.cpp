// The connection engine against the real thing: the test runs in lab-cli as the client, with
// the Linux host relaying to the real brelmvpn-service there; lab-srv holds wireguard-go and
// the devserver as the backend and the VPN server's control plane (it registers the
// service's WireGuard peer and bridges the HTTPS upgrade tunnel to UDP 51820).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "core/network/doh_service.h"
#include "core/services/brelmconnect_service.h"
#include "core/services/debug_log_service.h"
#include "core/services/preferences_store.h"
#include "core/services/ssh_service.h"
#include "core/services/token_service.h"
#include "core/services/vless_service.h"
#include "core/services/wireguard_service.h"
#include "data/api/rest/rest_api_client.h"
#include "data/api/rest/servers_api.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/bridge_repository.h"
#include "fake_failover.h"
#include "host/channel_registry.h"
#include "host/linux_vpn_host.h"
#include "lab_devserver.h"
#include "lab_host.h"
#include "lab_service_process.h"
#include "lab_vpn_server.h"
#include "memory_secret_store.h"
#include "presentation/providers/connection_provider.h"
#include "system_snapshot.h"
#include "wireguard_server.h"

namespace {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
using brelmx::ConnectionProvider;
using brelmx::ConnectionState;
using brelmx::VPNProtocol;
using brelmx::testing::lab::waitFor;
using Json = nlohmann::json;

const QString kBackend = QStringLiteral("10.250.0.1:18080");

// One start of the client: its own REST client, sign-in state, protocol client, host and
// connection engine, all over the process's channel registry. A second instance made while
// the tunnel is up is the client after a restart.
struct Client {
  // The order of these members matters. Each is built from ones declared above it, and C++
  // initialises in declaration order, so moving the failover or the secrets below the REST client
  // would hand it objects not yet constructed.
  brelmx::testing::FakeFailover failover{kBackend};
  brelmx::testing::MemorySecretStore secrets;
  brelmx::RestApiClient rest{failover, secrets, QStringLiteral("http://") + kBackend};
  brelmx::AuthRepository auth{rest, secrets};
  brelmx::TokenService tokens{auth};
  brelmx::ServersApi servers{rest};
  brelmx::WireGuardService wireGuard{servers, brelmx::WireGuardService::buildControlPlaneClient()};
  brelmx::VlessService vless{rest, brelmx::DohService::instance(), brelmx::VlessService::buildControlPlaneClient()};
  brelmx::BrelmConnectService brelmConnect{brelmx::BrelmConnectService::buildControlPlaneClient()};
  brelmx::SshService ssh{brelmx::SshService::buildControlPlaneClient()};
  brelmx::BridgeRepository bridges{rest};
  brelmx::DebugLogService debugLog{rest};
  // A pointer, so that the engine can be built last in the constructor and ended first in the
  // destructor, apart from the order of the members.
  std::unique_ptr<ConnectionProvider> provider;
  QStringList states;

  Client(const QString& socket, const QString& access, const QString& refresh) {
    secrets.values.insert(QStringLiteral("auth_token"), access);
    secrets.values.insert(QStringLiteral("refresh_token"), refresh);
    // Neither result is awaited here; the wait for the gate below is what holds the constructor
    // until the REST client can be used.
    auto stored = auth.storeTokens(access, refresh);
    auto init = rest.initialize();
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and a
    // constructor does not allow that. After a timeout the failure is recorded and construction
    // goes on.
    EXPECT_TRUE(waitFor([this] { return rest.isGateOpen(); }, 10000));
    brelmx::LinuxVpnHost::install(brelmx::ChannelRegistry::instance(), socket);
    provider = std::make_unique<ConnectionProvider>(
        ConnectionProvider::Collaborators{wireGuard, vless, brelmConnect, ssh, tokens, bridges, rest, nullptr, {},
                                          brelmx::Clock::current(), &debugLog});
    // The signal can come without a change of state, so a name equal to the last one is dropped:
    // connecting, connecting, connected is kept as two entries. What the engine signals while it
    // is being constructed is not recorded.
    QObject::connect(provider.get(), &ConnectionProvider::changed, [this] {
      if (states.isEmpty() || states.last() != provider->stateName()) states.append(provider->stateName());
    });
  }
  // The engine goes while the channel handlers and the services it was given still exist. The
  // registry outlives this object, so its handlers are cleared for the next client. Nothing here
  // disconnects, and the adoption test depends on that to find the tunnel still up.
  ~Client() {
    provider.reset();
    brelmx::ChannelRegistry::instance().clearHandlers();
  }

  // True means only that the task finished within the time, not that the connection succeeded, so
  // callers check the engine's state afterwards.
  bool run(QCoro::Task<void> task, int ms = 90000) {
    bool done = false;
    // The lambda captures nothing and takes the task and the flag as parameters, because
    // parameters live in the coroutine's frame while captures would die with the temporary lambda
    // at the first suspension.
    [](QCoro::Task<void> t, bool& d) -> QCoro::Task<void> {
      co_await std::move(t);
      d = true;
    }(std::move(task), done);
    return waitFor([&] { return done; }, ms);
  }
};

class ConnectionEngineLab : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    brelm::lab::requireLabNamespace();
    s_app = brelmx::testing::lab::startApplication("connection_engine_lab_test");
  }

  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    brelmx::PreferencesStore::setInstance(std::make_unique<brelmx::PreferencesStore>(m_dir.filePath("prefs.json")));
    // Taken before the servers and the service start, so that the comparison in TearDown covers
    // what they change as well as what the client changes.
    m_before = SystemSnapshot::take(Host::cli);
    m_wireGuard = std::make_unique<brelmvpn::testing::WireGuardServer>();
    m_vpnServer = std::make_unique<brelmvpn::testing::LabVpnServer>();
    signIn();
    startService();
  }

  // Takes down in the reverse order of SetUp, the service before the servers it talks to. The
  // snapshot is compared last, so an interface, route or other recorded setting left behind by any
  // of them fails the test.
  void TearDown() override {
    m_service.reset();
    m_vpnServer.reset();
    m_wireGuard.reset();
    brelmx::PreferencesStore::setInstance(nullptr);
    EXPECT_EQ(SystemSnapshot::take(Host::cli), m_before);
  }

  void signIn() {
    const Json login = backend("POST", "/api/v1/auth/login", {{"email", "demo@brelm.test"}, {"password", "demo-password"}});
    ASSERT_TRUE(login.contains("data")) << login.dump();
    m_access = QString::fromStdString(login["data"]["access_token"].get<std::string>());
    m_refresh = QString::fromStdString(login["data"]["refresh_token"].get<std::string>());
    // Empties the request log, so that the login made here is not among the requests a test later
    // looks up.
    backend("DELETE", "/__dev/requests");
  }

  void startService() {
    m_service = std::make_unique<brelmx::testing::lab::LabServiceProcess>(QStringLiteral(SERVICE_BINARY), m_dir.path());
    ASSERT_TRUE(m_service->start()) << serviceLog();
    m_socket = m_service->socket();
  }

  // The devserver's plain listener, where the backend API and its request log live.
  static Json backend(const QByteArray& method, const QString& path, const Json& body = nullptr) {
    return brelmx::testing::lab::callDevserver(QStringLiteral("http://") + kBackend, method, path, body);
  }

  // Reads the whole log anew at each call and matches the path exactly. An empty result may mean
  // that the request has not arrived yet, so the tests poll this through waitFor.
  static std::vector<Json> requestsTo(const std::string& path) {
    std::vector<Json> found;
    for (const Json& entry : backend("GET", "/__dev/requests")) {
      if (entry.value("path", "") == path) found.push_back(entry);
    }
    return found;
  }

  std::string serviceLog() { return m_service ? m_service->log() : std::string(); }

  brelmx::BrelmXServer exitServer() const {
    brelmx::BrelmXServer server;
    server.id = QStringLiteral("1");
    server.name = QStringLiteral("lab-srv");
    server.ipAddress = QStringLiteral("10.250.0.1");
    server.country = QStringLiteral("Germany");
    server.countryCode = QStringLiteral("DE");
    // The pin comes from the running VPN server, so this can be called only after SetUp has
    // created it.
    server.certSpkiSha256 = QString::fromStdString(m_vpnServer->pin());
    return server;
  }

  ConnectionProvider::ConnectRequest wireGuardRequest() const {
    ConnectionProvider::ConnectRequest request;
    request.server = exitServer();
    request.mimicry = brelmx::MimicryProtocol::teams;
    request.protocol = VPNProtocol::wireguard;
    return request;
  }

  // Pings the server's tunnel address, then waits for the engine's statistics polling to count
  // more than it had, each way on its own (the two directions' counts differ).
  void expectTrafficCounted(ConnectionProvider& provider) {
    // The baselines are read before the ping, so a second call passes only if the counters grow
    // again, not because they are already above zero.
    const qint64 sentBefore = provider.bytesSent();
    const qint64 receivedBefore = provider.bytesReceived();
    const auto ping = brelm::lab::run(Host::cli, {"ping", "-c", "5", "-i", "0.2", "-W", "2", "10.8.0.1"});
    EXPECT_EQ(ping.exitCode, 0) << ping.output;
    EXPECT_TRUE(waitFor([&] { return provider.bytesSent() > sentBefore && provider.bytesReceived() > receivedBefore; },
                        20000))
        << provider.bytesSent() << " sent (" << sentBefore << " before), " << provider.bytesReceived() << " received ("
        << receivedBefore << " before)";
  }

  // The command fails when no such interface exists, so this tells whether the interface is
  // present, not whether traffic passes.
  static bool tunnelUp() { return brelm::lab::run(Host::cli, {"ip", "link", "show", "brelmvpn0"}).exitCode == 0; }

  static inline QCoreApplication* s_app = nullptr;
  QTemporaryDir m_dir;
  SystemSnapshot m_before;
  std::unique_ptr<brelmvpn::testing::WireGuardServer> m_wireGuard;
  std::unique_ptr<brelmvpn::testing::LabVpnServer> m_vpnServer;
  std::unique_ptr<brelmx::testing::lab::LabServiceProcess> m_service;
  QString m_socket;
  QString m_access;
  QString m_refresh;
};

TEST_F(ConnectionEngineLab, ManualConnectOfWireGuardCarriesTrafficAndDisconnectRestoresTheSystem) {
  Client client(m_socket, m_access, m_refresh);
  ConnectionProvider& provider = *client.provider;
  ASSERT_TRUE(waitFor([&] { return provider.state() == ConnectionState::disconnected; }));

  ASSERT_TRUE(client.run(provider.connect(wireGuardRequest()))) << serviceLog();
  ASSERT_EQ(provider.state(), ConnectionState::connected)
      << provider.errorText().toStdString() << "\n" << serviceLog();
  // Only the first two states are compared; with fewer recorded, mid() gives a shorter list and
  // the comparison fails.
  EXPECT_EQ(client.states.mid(0, 2), (QStringList{"connecting", "connected"})) << client.states.join(' ').toStdString();
  EXPECT_TRUE(tunnelUp());
  // The service registered its own key with the control plane: one peer at the first address.
  EXPECT_NE(m_wireGuard->allowedIPs().find("\t10.8.0.2/32"), std::string::npos) << m_wireGuard->allowedIPs();

  expectTrafficCounted(provider);
  expectTrafficCounted(provider);

  // The report may reach the backend after connect has finished. The wait is fatal on timeout
  // because front() below needs at least one entry.
  ASSERT_TRUE(waitFor([] { return !requestsTo("/api/v1/connections/register").empty(); }));
  // The log holds the body as text, so it is parsed a second time. A missing body becomes an empty
  // object, whose defaults fail the three checks.
  const Json registered = Json::parse(requestsTo("/api/v1/connections/register").front().value("body", "{}"));
  EXPECT_EQ(registered.value("platform", ""), "linux");
  EXPECT_EQ(registered.value("protocol", ""), "wireguard");
  EXPECT_EQ(registered.value("server_id", 0), 1);

  ASSERT_TRUE(client.run(provider.disconnect()));
  EXPECT_EQ(provider.state(), ConnectionState::disconnected);
  EXPECT_EQ(provider.bytesSent(), 0);
  EXPECT_FALSE(tunnelUp());
  EXPECT_TRUE(waitFor([] { return !requestsTo("/api/v1/connections/disconnect").empty(); }));
}

TEST_F(ConnectionEngineLab, AdoptByAClientStartedWhileTheTunnelIsUpAndEndIt) {
  {
    Client first(m_socket, m_access, m_refresh);
    ASSERT_TRUE(first.run(first.provider->connect(wireGuardRequest()))) << serviceLog();
    ASSERT_EQ(first.provider->state(), ConnectionState::connected) << first.provider->errorText().toStdString();
  }
  // The client is gone; the service keeps the tunnel.
  ASSERT_TRUE(tunnelUp());

  // No connect is called on this client: it must reach the connected state from the running
  // service alone.
  Client restarted(m_socket, m_access, m_refresh);
  ConnectionProvider& provider = *restarted.provider;
  ASSERT_TRUE(waitFor([&] { return provider.state() == ConnectionState::connected; }, 10000)) << serviceLog();
  EXPECT_EQ(provider.currentVpnProtocol(), VPNProtocol::wireguard);
  // The byte counts checked next come from this polling, so an adopted tunnel needs it running
  // just as one the client started itself.
  EXPECT_TRUE(provider.isStatisticsPolling());
  expectTrafficCounted(provider);

  ASSERT_TRUE(restarted.run(provider.disconnect()));
  EXPECT_EQ(provider.state(), ConnectionState::disconnected);
  EXPECT_FALSE(tunnelUp());
}

}  // namespace
