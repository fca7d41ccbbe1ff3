// The client as the program builds it, against the real service and real peers: this process
// is brelmx in lab-cli (start-up, services, the root window under Xvfb), the real
// brelmvpn-service runs beside it on a socket of the test's own, and lab-srv holds
// wireguard-go, the devserver (backend and the VPN server's control plane) and a web server
// that only answers through the tunnel. Everything is driven through the client's own
// providers and the home page's controller, and every wait is for a state, not a time.
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

#include "app.h"
#include "brand_fonts.h"
#include "core/di/injection.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_helper.h"
#include "core/services/preferences_store.h"
#include "core/utils/window_capture.h"
#include "fake_failover.h"
#include "host/channel_registry.h"
#include "host/service_connection.h"
#include "lab_host.h"
#include "lab_service_process.h"
#include "lab_vpn_server.h"
#include "memory_secret_store.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/home_controller.h"
#include "qml_view_harness.h"
#include "startup.h"
#include "system_snapshot.h"
#include "wireguard_server.h"

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)

namespace {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
using brelmx::ConnectionState;
using brelmx::serviceLocator;

const QString kBackend = QStringLiteral("10.250.0.1:18080");
// The server the devserver lists first: lab-srv, whose control plane it plays.
const QString kServerId = QStringLiteral("100");
const QString kDownload = QStringLiteral("http://10.8.0.1:8080/blob.bin");
constexpr qint64 kBlobBytes = 4 << 20;

bool waitFor(const std::function<bool()>& done, int ms = 30000) { return QTest::qWaitFor(done, ms); }

// A web server in lab-srv on the server's tunnel address that refuses whatever reaches that
// address over the lab link, so a download only works through the tunnel.
class TunnelOnlyWebServer {
 public:
  explicit TunnelOnlyWebServer(const QString& directory) {
    reject("-I");
    m_process = std::make_unique<brelm::lab::BackgroundProcess>(
        Host::srv, std::vector<std::string>{"python3", "-m", "http.server", "8080", "--bind", "10.8.0.1", "--directory",
                                            directory.toStdString()});
  }
  ~TunnelOnlyWebServer() {
    m_process->stop();
    reject("-D");
  }
  bool listening() const { return brelm::lab::acceptsTcp(Host::srv, "10.8.0.1", 8080); }

 private:
  static void reject(const char* op) {
    const auto r = brelm::lab::run(Host::srv, {"iptables", op, "INPUT", "-i", "veth-srv", "-d", "10.8.0.1", "-p", "tcp",
                                               "-j", "REJECT", "--reject-with", "tcp-reset"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

class WireGuardDirectE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    brelm::lab::requireLabNamespace();
    static int argc = 1;
    static char name[] = "e2e_wireguard_direct_test";
    static char* argv[] = {name, nullptr};
    s_app = new QGuiApplication(argc, argv);
    brelmx::ui::BrandFonts::registerBundled();
  }

  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // Whatever the client keeps on disk stays in the test's directory.
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
      qputenv(variable, m_dir.filePath(QString::fromLatin1(variable)).toUtf8());
    }
    brelmx::PreferencesStore::setInstance(std::make_unique<brelmx::PreferencesStore>(m_dir.filePath("prefs.json")));
    // The manual road by WireGuard, chosen in an earlier run (the demo's client starts so too).
    brelmx::PreferencesHelper::saveVpnProtocol(brelmx::VPNProtocol::wireguard);
    m_before = SystemSnapshot::take(Host::cli);
    writeBlob();
    m_wireGuard = std::make_unique<brelmvpn::testing::WireGuardServer>();
    m_vpnServer = std::make_unique<brelmvpn::testing::LabVpnServer>();
    m_web = std::make_unique<TunnelOnlyWebServer>(m_dir.path());
    ASSERT_TRUE(waitFor([this] { return m_web->listening(); }, 10000)) << "no web server on 10.8.0.1:8080";
    startService();
  }

  void TearDown() override {
    m_window.reset();
    serviceLocator.releaseAll();
    brelmx::ChannelRegistry::instance().clearHandlers();
    m_service.reset();
    m_web.reset();
    m_vpnServer.reset();
    m_wireGuard.reset();
    brelmx::PreferencesStore::setInstance(nullptr);
    EXPECT_EQ(SystemSnapshot::take(Host::cli), m_before);
  }

  void writeBlob() {
    QByteArray blob(kBlobBytes, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(blob.data()), blob.size() / 4);
    QFile file(m_dir.filePath("blob.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(blob) == blob.size());
    m_blobSha256 = QCryptographicHash::hash(blob, QCryptographicHash::Sha256).toHex();
  }

  void startService() {
    m_service = std::make_unique<brelmx::testing::lab::LabServiceProcess>(QStringLiteral(SERVICE_BINARY), m_dir.path());
    ASSERT_TRUE(m_service->start()) << serviceLog();
    // The client finds the service the way the demo's client does.
    qputenv(brelmx::ServiceConnection::kSocketPathVariable, m_service->socket().toUtf8());
  }

  // The program's start-up over the lab backend, then its root window.
  void startClient() {
    brelmx::PlatformParts parts;
    parts.secretStore = [] { return std::make_unique<brelmx::testing::MemorySecretStore>(); };
    parts.failover = [] { return std::make_unique<brelmx::testing::FakeFailover>(kBackend); };
    bool started = false;
    [](brelmx::PlatformParts p, bool& done) -> QCoro::Task<void> {
      co_await brelmx::Startup::run(std::move(p));
      done = true;
    }(std::move(parts), started);
    ASSERT_TRUE(waitFor([&] { return started; }, 60000));
    ASSERT_TRUE(serviceLocator.isRegistered<brelmx::ConnectionProvider>()) << "start-up stopped early";
    m_window = std::make_unique<brelmx::App>();
    ASSERT_TRUE(m_window->load());
    ASSERT_TRUE(brelmx::waitForFirstFrame(m_window->window(), 10000));
  }

  // Download over HTTP from lab-cli; the SHA-256 of what arrived, empty when nothing did.
  QByteArray download() {
    const QString out = m_dir.filePath("downloaded.bin");
    QFile::remove(out);
    const auto r = brelm::lab::run(
        Host::cli, {"curl", "-sS", "--fail", "--max-time", "60", "-o", out.toStdString(), kDownload.toStdString()});
    if (r.exitCode != 0) return {};
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
  }

  brelmx::HomeController* homeController() const {
    auto* screen =
        brelmx::testing::findItemInTree(m_window->window()->contentItem(), QStringLiteral("homeScreen"));
    return screen ? qobject_cast<brelmx::HomeController*>(screen->property("controller").value<QObject*>()) : nullptr;
  }

  std::string serviceLog() { return m_service ? m_service->log() : std::string(); }
  static bool tunnelUp() { return brelm::lab::run(Host::cli, {"ip", "link", "show", "brelmvpn0"}).exitCode == 0; }

  static inline QGuiApplication* s_app = nullptr;
  QTemporaryDir m_dir;
  SystemSnapshot m_before;
  QByteArray m_blobSha256;
  std::unique_ptr<brelmvpn::testing::WireGuardServer> m_wireGuard;
  std::unique_ptr<brelmvpn::testing::LabVpnServer> m_vpnServer;
  std::unique_ptr<TunnelOnlyWebServer> m_web;
  std::unique_ptr<brelmx::testing::lab::LabServiceProcess> m_service;
  std::unique_ptr<brelmx::App> m_window;
};

TEST_F(WireGuardDirectE2E, SignInPickTheListedServerConnectDownloadThroughTheTunnelAndDisconnect) {
  // Without the tunnel the web server cannot be reached.
  ASSERT_EQ(download(), QByteArray());

  startClient();
  brelmx::AppShell& shell = *m_window->shell();
  ASSERT_TRUE(waitFor([&] { return shell.auth() && !shell.auth()->isLoading(); }, 10000));
  bool signedIn = false;
  [](brelmx::AuthProvider& auth, bool& done) -> QCoro::Task<void> {
    done = co_await auth.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"));
  }(*shell.auth(), signedIn);
  ASSERT_TRUE(waitFor([&] { return signedIn; }, 20000)) << shell.auth()->errorText().toStdString();
  ASSERT_TRUE(waitFor([&] { return homeController() != nullptr; }, 10000)) << "the home page did not open";
  brelmx::HomeController& home = *homeController();

  // The page picks the best server of the backend's list.
  auto& servers = serviceLocator.get<brelmx::ServerProvider>();
  ASSERT_TRUE(waitFor([&] { return servers.selectedServer().has_value(); }, 30000));
  EXPECT_EQ(servers.selectedServer()->id, kServerId);
  auto& settings = serviceLocator.get<brelmx::ConnectionSettingsProvider>();
  ASSERT_TRUE(waitFor([&] { return !settings.isLoading(); }, 30000));
  ASSERT_EQ(settings.vpnProtocol(), brelmx::VPNProtocol::wireguard);

  auto& connection = serviceLocator.get<brelmx::ConnectionProvider>();
  QStringList states;
  QObject::connect(&connection, &brelmx::ConnectionProvider::changed, [&] {
    if (states.isEmpty() || states.last() != connection.stateName()) states.append(connection.stateName());
  });
  home.toggle(true);
  ASSERT_TRUE(waitFor([&] { return home.isConnected() || home.stateName() == QStringLiteral("error"); }, 90000))
      << home.stateName().toStdString() << "\n" << serviceLog();
  ASSERT_TRUE(home.isConnected()) << home.subtitle().toStdString() << "\n" << serviceLog();
  ASSERT_TRUE(connection.currentServer().has_value());
  EXPECT_EQ(connection.currentServer()->id, kServerId);
  EXPECT_TRUE(tunnelUp());
  brelmx::testing::QmlViewHarness::screenshot(m_window->window(), QStringLiteral("e2e-wireguard-connected"));

  const qint64 received = connection.bytesReceived();
  EXPECT_EQ(download(), m_blobSha256);
  // The service's counters, as the engine polls them, carry the download.
  EXPECT_TRUE(waitFor([&] { return connection.bytesReceived() >= received + kBlobBytes; }, 20000))
      << received << " before, " << connection.bytesReceived() << " after";
  EXPECT_GT(connection.bytesSent(), 0);

  home.toggle(false);
  ASSERT_TRUE(waitFor([&] { return home.stateName() == QStringLiteral("disconnected"); }, 30000))
      << home.stateName().toStdString() << "\n" << serviceLog();
  EXPECT_FALSE(tunnelUp());
  // The disconnect itself puts routes, rules, resolver and links back, with the service still running.
  EXPECT_EQ(SystemSnapshot::take(Host::cli), m_before);
  EXPECT_EQ(download(), QByteArray());
  EXPECT_EQ(states, (QStringList{"connecting", "connected", "disconnecting", "disconnected"})) << states.join(' ').toStdString();
}

}  // namespace
