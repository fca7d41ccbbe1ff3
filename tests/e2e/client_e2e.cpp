/*
 * Brings up the rig of an end-to-end case, drives the client through it and takes it down again. A
 * case goes through startRig, startClient and signInToHome in that order: the first puts the
 * service's socket path in the environment, the second loads the shell that the third signs in
 * through. The random file written in SetUp is what the web server hands out, so a download has
 * come through whole when its hash equals m_blobSha256. TearDown releases the parts from the
 * window down to the peers, then compares the client host with the snapshot taken in SetUp.
 */
#include "client_e2e.h"

#include <QCryptographicHash>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

#include <nlohmann/json.hpp>

#include "brand_fonts.h"
#include "closed_endpoints.h"
#include "core/di/injection.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_store.h"
#include "core/utils/window_capture.h"
#include "fake_failover.h"
#include "host/channel_registry.h"
#include "host/service_connection.h"
#include "memory_secret_store.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/home_controller.h"
#include "qml_view_harness.h"
#include "roads.h"
#include "run_startup.h"

namespace brelmx::testing::e2e {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;

// Qt's event loop keeps turning between the checks, so signals, timers and coroutines make
// progress during the wait. False means the time ran out.
bool waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

TunnelOnlyWebServer::TunnelOnlyWebServer(const QString& directory, std::string address)
    : m_address(std::move(address)) {
  // The rule goes in before the server starts, so the address never answers over the link. It
  // matches only packets entering by veth-srv, which lets those from a tunnel interface pass.
  reject("-I");
  m_process = std::make_unique<brelm::lab::BackgroundProcess>(
      Host::srv, std::vector<std::string>{"python3", "-m", "http.server", "8080", "--bind", m_address, "--directory",
                                          directory.toStdString()});
}

TunnelOnlyWebServer::~TunnelOnlyWebServer() {
  // The reverse of the constructor: the server is stopped while the rule still stands.
  m_process->stop();
  reject("-D");
}

bool TunnelOnlyWebServer::listening() const { return brelm::lab::acceptsTcp(Host::srv, m_address, 8080); }

std::string TunnelOnlyWebServer::blobUrl() const { return "http://" + m_address + ":8080/blob.bin"; }

void TunnelOnlyWebServer::reject(const char* op) const {
  // "-D" deletes by specification, so insert and delete must spell the same rule. The reset makes
  // a connection over the link fail at once instead of hanging until a time-out.
  const auto r = brelm::lab::run(Host::srv, {"iptables", op, "INPUT", "-i", "veth-srv", "-d", m_address, "-p", "tcp",
                                             "-j", "REJECT", "--reject-with", "tcp-reset"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

void ClientE2E::SetUpTestSuite() {
  brelm::lab::requireLabNamespace();
  // GoogleTest calls this for each suite derived from the fixture, but a process can hold only one
  // QGuiApplication.
  if (s_app) return;
  // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "brelmx";
  static char* argv[] = {name, nullptr};
  s_app = new QGuiApplication(argc, argv);
  ui::BrandFonts::registerBundled();
}

void ClientE2E::SetUp() {
  ASSERT_TRUE(m_dir.isValid());
  // Whatever the client keeps on disk stays in the test's directory.
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    qputenv(variable, m_dir.filePath(QString::fromLatin1(variable)).toUtf8());
  }
  PreferencesStore::setInstance(std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json")));
  m_before = SystemSnapshot::take(Host::cli);
  writeBlob();
}

void ClientE2E::TearDown() {
  m_window.reset();
  serviceLocator.releaseAll();
  ChannelRegistry::instance().clearHandlers();
  m_service.reset();
  m_web.reset();
  m_peers.reset();
  PreferencesStore::setInstance(nullptr);
  // Compared last, when the service object is gone, so that whatever a case left behind on the
  // host shows up as a difference.
  EXPECT_EQ(SystemSnapshot::take(Host::cli), m_before);
}

void ClientE2E::writeBlob() {
  // 4 << 20 is 4194304 bytes, or 1048576 whole quint32 values, so the fill leaves no uninitialized
  // tail. A size that is not a multiple of 4 would.
  QByteArray blob(kBlobBytes, Qt::Uninitialized);
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(blob.data()), blob.size() / 4);
  QFile file(m_dir.filePath("blob.bin"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(blob) == blob.size());
  m_blobSha256 = QCryptographicHash::hash(blob, QCryptographicHash::Sha256).toHex();
}

// A failed ASSERT here returns from this method only; the calling case goes on unless it checks
// for fatal failures itself.
void ClientE2E::startRig(std::unique_ptr<Peers> peers, const std::string& tunnelAddress) {
  m_peers = std::move(peers);
  m_web = std::make_unique<TunnelOnlyWebServer>(m_dir.path(), tunnelAddress);
  ASSERT_TRUE(waitFor([this] { return m_web->listening(); }, 10000)) << "no web server on " << tunnelAddress;
  m_service = std::make_unique<lab::LabServiceProcess>(QStringLiteral(SERVICE_BINARY), m_dir.path());
  ASSERT_TRUE(m_service->start()) << serviceLog();
  // The client finds the service the way the demo's client does.
  qputenv(ServiceConnection::kSocketPathVariable, m_service->socket().toUtf8());
}

void ClientE2E::startClient(std::optional<TrafficCheckEndpoints> trafficCheck) {
  PlatformParts parts;
  parts.trafficCheckEndpoints = std::move(trafficCheck);
  parts.secretStore = [] { return std::make_unique<MemorySecretStore>(); };
  parts.failover = [] { return std::make_unique<FakeFailover>(kBackend); };
  // The lab has no way out: the shipped geo-IP and IPv6 lookups would each end only at their
  // time-outs (about 10 s of every start-up) with the same answer, none.
  parts.networkEndpoints = closedEndpoints();
  ASSERT_TRUE(runStartup(std::move(parts)));
  ASSERT_TRUE(serviceLocator.isRegistered<ConnectionProvider>()) << "start-up stopped early";
  m_window = std::make_unique<App>();
  ASSERT_TRUE(m_window->load());
  ASSERT_TRUE(waitForFirstFrame(m_window->window(), 10000));
}

void ClientE2E::signInToHome() {
  AppShell& shell = *m_window->shell();
  ASSERT_TRUE(waitFor([&] { return shell.auth() && !shell.auth()->isLoading(); }, 10000));
  bool signedIn = false;
  // The provider and the flag are parameters, not captures: the lambda object dies at the end of
  // this statement, while the coroutine may still be suspended in login.
  [](AuthProvider& auth, bool& done) -> QCoro::Task<void> {
    done = co_await auth.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"));
  }(*shell.auth(), signedIn);
  // A refused login leaves the flag false, so it is reported after the full 20 seconds, with the
  // provider's error text.
  ASSERT_TRUE(waitFor([&] { return signedIn; }, 20000)) << shell.auth()->errorText().toStdString();
  ASSERT_TRUE(waitFor([&] { return homeController() != nullptr; }, 10000)) << "the home page did not open";
  // The page picks the best server of the backend's list.
  auto& servers = serviceLocator.get<ServerProvider>();
  ASSERT_TRUE(waitFor([&] { return servers.selectedServer().has_value(); }, 30000));
  EXPECT_EQ(servers.selectedServer()->id, kServerId);
  auto& settings = serviceLocator.get<ConnectionSettingsProvider>();
  ASSERT_TRUE(waitFor([&] { return !settings.isLoading(); }, 30000));
}

QByteArray ClientE2E::download() {
  const QString out = m_dir.filePath("downloaded.bin");
  // Without this, a failed transfer could leave an earlier download to be hashed.
  QFile::remove(out);
  // With --fail an HTTP error status gives a non-zero exit code, so an error page is not hashed as
  // if it were the file.
  const auto r =
      brelm::lab::run(Host::cli, {"curl", "-sS", "--fail", "--max-time", "60", "-o", out.toStdString(), m_web->blobUrl()});
  if (r.exitCode != 0) return {};
  QFile file(out);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

HomeController* ClientE2E::homeController() const {
  // The home page sits in the main shell's repeater, so it is found in the item tree.
  auto* screen = findItemInTree(m_window->window()->contentItem(), QStringLiteral("homeScreen"));
  // Null while the page is not in the tree or its property holds no HomeController, which lets
  // signInToHome poll for it.
  return screen ? qobject_cast<HomeController*>(screen->property("controller").value<QObject*>()) : nullptr;
}

ConnectionProvider& ClientE2E::connection() const { return serviceLocator.get<ConnectionProvider>(); }

// The exit code tells whether the interface exists; one that is present but down counts too.
bool ClientE2E::tunnelUp() { return brelm::lab::run(Host::cli, {"ip", "link", "show", "brelmvpn0"}).exitCode == 0; }

void ClientE2E::startRecordingStates() {
  m_states.clear();
  ConnectionProvider& provider = connection();
  QObject::connect(&provider, &ConnectionProvider::changed, &provider, [this, &provider] {
    // The signal can come without a new state, so repeats in a row are dropped: A, A, B, A is kept
    // as A, B, A. The state at the time of the call is not recorded until a signal comes.
    if (m_states.isEmpty() || m_states.last() != provider.stateName()) m_states.append(provider.stateName());
  });
}

::testing::AssertionResult ClientE2E::connectFromHome() {
  HomeController* home = homeController();
  if (!home) return ::testing::AssertionFailure() << "no home page";
  home->toggle(true);
  // Stopping on error as well spares a failed attempt the full 90 seconds. The result is not
  // needed, since the check below treats a time-out and an error alike.
  waitFor([&] { return home->isConnected() || home->stateName() == QStringLiteral("error"); }, 90000);
  if (!home->isConnected()) {
    return ::testing::AssertionFailure() << home->stateName().toStdString() << ": " << home->subtitle().toStdString()
                                         << "\n" << serviceLog();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClientE2E::connectThroughTheEngine(VPNProtocol protocol) {
  const std::optional<BrelmXServer> server = serviceLocator.get<ServerProvider>().selectedServer();
  if (!server) return ::testing::AssertionFailure() << "no server chosen";
  ConnectionProvider::ConnectRequest request;
  request.server = *server;
  request.protocol = protocol;
  // The request carries the protocol itself, so the home page's switch is not involved and the
  // wait watches the provider's state.
  connection().connect(request);
  waitFor([&] { return connection().stateName() == "connected" || connection().stateName() == "error"; }, 90000);
  if (connection().stateName() != "connected") {
    return ::testing::AssertionFailure() << connection().errorText().toStdString() << "\n" << serviceLog();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClientE2E::connectOn(const Road& road) {
  // connectFromHome takes no protocol, so on that branch the settings must already hold the
  // road's.
  return road.offeredInSettings ? connectFromHome() : connectThroughTheEngine(road.protocol);
}

::testing::AssertionResult ClientE2E::disconnectFromHome() {
  HomeController* home = homeController();
  if (!home) return ::testing::AssertionFailure() << "no home page";
  home->toggle(false);
  // An error state does not end this wait; it is reported by name once the 30 seconds are over.
  if (!waitFor([&] { return home->stateName() == QStringLiteral("disconnected"); }, 30000)) {
    return ::testing::AssertionFailure() << home->stateName().toStdString() << "\n" << serviceLog();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace brelmx::testing::e2e
