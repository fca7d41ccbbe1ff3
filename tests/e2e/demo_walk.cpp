// The demo as scripts/run brings it up, walked by its client: this process is the client in the
// demo's client namespace (scripts/run starts it in place of brelmx), over the demo's backend, its
// WireGuard and VLESS server and the service. Signed in as the demo account it connects over
// WireGuard and over VLESS · Direct TCP, Reality, WebSocket and gRPC (and its traffic must be
// counted), then opens every route and sheet in English and Persian, and each must show the backend's
// content, and each built tool's tile its tool. A screenshot of each stop goes to BRELM_WALK_SHOTS.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "app.h"
#include "brand_fonts.h"
#include "core/constants/connection_modes.h"
#include "core/di/service_locator.h"
#include "core/utils/window_capture.h"
#include "host/channel_registry.h"
#include "presentation/localization/app_message_lookup.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/screens/home/home_controller.h"
#include "presentation/widgets/onboarding/onboarding_coachmarks.h"
#include "qml_view_harness.h"
#include "roads.h"
#include "route_walk.h"
#include "screen_faults.h"
#include "signed_in_app.h"

namespace brelmx::testing::e2e {
namespace {

// The demo's backend as the development build asks it: the relay on the client side's loopback.
constexpr quint16 kBackendPort = 8080;
const QString kBackendOrigin = QStringLiteral("http://127.0.0.1:8080");
// An address of the demo server that its link refuses, so only a tunnel reaches it. Not the
// WireGuard side's 10.8.0.1: the VLESS engine's own side of its TUN has that address.
const QString kInsideAddress = QStringLiteral("10.77.0.1");
constexpr int kInsidePort = 8081;

// One value of the backend each of these screens must show, where one is cheap to name, as each
// language shows it.
struct Expected {
  const char* stop;
  const char* english;
  const char* persian;
};
const Expected kExpected[] = {
    {"home", "Frankfurt", "فرانکفورت"},
    {"/static-ip", "203.0.113.10", "203.0.113.10"},
};

// Texts of the demo that are data, not keys, though they look like keys: the people by their
// handles (the referral network and leaderboard), the community's and the threat feed's tags, a
// program's name, and the model description the on-device assistant's settings page (reached only
// by its route) lists by the engine's own field names and values.
const QStringList kShownAsGiven{"omid_r", "mehdi77", "nadia", "jonas", "kian", "yara", "tomas", "farid",
                                "bahar_99", "crypto_nomad", "vpn_viking", "hamed", "nilou", "darya", "demo",
                                "welcome", "streaming", "credential-theft", "phishing", "malware", "iptables",
                                "status", "notLoaded", "has_neural_model", "false", "vocab_size",
                                "max_input_length", "max_output_length", "confidence_threshold"};

// The tools whose tiles may answer "coming soon": not in this client.
const QStringList kNotBuilt{QStringLiteral("qrScanner")};  // a camera's QR check of links

// Stops whose values come from the demo's chain and wallet, which the walk does not set up:
// their faults are printed, not failed.
const QStringList kNeedsTheChain{
    QStringLiteral("/wallet/send-brelm"),    // the balance and the gas are the chain's answers
    QStringLiteral("/wallet/seed-phrase"),   // a new client has no wallet until one is created behind a PIN
};

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// Runs a command in the demo server's namespace; its exit status.
int inServer(QStringList command) {
  command.prepend(env("BRELM_WALK_SERVER_NS"));
  command.prepend(QStringLiteral("exec"));
  command.prepend(QStringLiteral("netns"));
  return QProcess::execute(QStringLiteral("ip"), command);
}

// A web server in the demo server's namespace on kInsideAddress.
class InsideWebServer {
 public:
  explicit InsideWebServer(const QString& directory) {
    QFile page(QDir(directory).filePath(QStringLiteral("inside.txt")));
    if (page.open(QIODevice::WriteOnly)) page.write("inside the demo tunnel\n");
    page.close();
    inServer({QStringLiteral("ip"), QStringLiteral("addr"), QStringLiteral("add"), kInsideAddress + QStringLiteral("/32"),
              QStringLiteral("dev"), QStringLiteral("lo")});
    refuseOverTheLink(QStringLiteral("-I"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), env("BRELM_WALK_SERVER_NS"),
                                           QStringLiteral("python3"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                           QString::number(kInsidePort), QStringLiteral("--bind"), kInsideAddress,
                                           QStringLiteral("--directory"), directory});
  }
  ~InsideWebServer() {
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) m_process.kill();
    m_process.waitForFinished(3000);
    refuseOverTheLink(QStringLiteral("-D"));
    inServer({QStringLiteral("ip"), QStringLiteral("addr"), QStringLiteral("del"), kInsideAddress + QStringLiteral("/32"),
              QStringLiteral("dev"), QStringLiteral("lo")});
  }
  InsideWebServer(const InsideWebServer&) = delete;
  InsideWebServer& operator=(const InsideWebServer&) = delete;

  // What a download of its page over the client's network brought: the page only through a tunnel.
  static QByteArray fetchPage() {
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("--max-time"), QStringLiteral("10"),
                                        QStringLiteral("http://%1:%2/inside.txt").arg(kInsideAddress).arg(kInsidePort)});
    curl.waitForFinished(15000);
    return curl.readAllStandardOutput();
  }

 private:
  // The demo's link reaches the server's own addresses: it resets what comes that way.
  static void refuseOverTheLink(const QString& op) {
    inServer({QStringLiteral("iptables"), op, QStringLiteral("INPUT"), QStringLiteral("-i"), env("BRELM_WALK_SERVER_LINK"),
              QStringLiteral("-d"), kInsideAddress, QStringLiteral("-p"), QStringLiteral("tcp"), QStringLiteral("-j"),
              QStringLiteral("REJECT"), QStringLiteral("--reject-with"), QStringLiteral("tcp-reset")});
  }
  QProcess m_process;
};

}  // namespace

class DemoWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "brelmx";
    static char* argv[] = {name, nullptr};
    s_application = new QGuiApplication(argc, argv);
    // The names the program runs under: its preferences are the ones scripts/run wrote.
    QGuiApplication::setApplicationName(QStringLiteral("BrelmX"));
    QGuiApplication::setOrganizationName(QStringLiteral("Brelm"));
    ui::BrandFonts::registerBundled();
    s_shots = env("BRELM_WALK_SHOTS");
    s_app = std::make_unique<App>();
    s_started = startSignedIn(s_app, kBackendPort);
  }

  static void TearDownTestSuite() {
    s_app.reset();
    serviceLocator.releaseAll();
    ChannelRegistry::instance().clearHandlers();
  }

  void SetUp() override {
    ASSERT_TRUE(s_started) << "the client did not start and sign in over the demo's backend";
    ASSERT_FALSE(s_shots.isEmpty()) << "BRELM_WALK_SHOTS names no directory for the screenshots";
  }

  // The first run's coachmarks lie over every page until the user skips them, as a user would.
  static void skipCoachmarks() {
    OnboardingCoachmarks* coachmarks = s_app->shell()->coachmarks();
    if (coachmarks->isOpen()) coachmarks->finish();
  }

  static HomeController* home() {
    auto* screen = findItemInTree(s_app->window()->contentItem(), QStringLiteral("homeScreen"));
    return screen ? qobject_cast<HomeController*>(screen->property("controller").value<QObject*>()) : nullptr;
  }

  // Chooses the connection mode labelled `label`, connects from the home page and fetches the page
  // that only a tunnel reaches, and for VLESS checks in the service's log that `road` carried it;
  // then switches off.
  static void connectAndReachInside(const QString& label, const char* road = nullptr) {
    auto& settings = serviceLocator.get<ConnectionSettingsProvider>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings.isLoading(); }, 30000));
    const QList<ConnectionMode>& modes = connectionModes();
    const auto mode = std::find_if(modes.begin(), modes.end(), [&](const ConnectionMode& m) { return m.label == label; });
    ASSERT_NE(mode, modes.end()) << label.toStdString();
    settings.applyMode(*mode);
    ASSERT_TRUE(settings.usesMode(*mode)) << "the settings refused " << label.toStdString();
    // The home page hears of the change after a turn of the event loop; a connect before that
    // would be restarted with the new settings.
    QTest::qWait(1000);
    skipCoachmarks();

    QTemporaryDir served;
    InsideWebServer web(served.path());
    EXPECT_TRUE(InsideWebServer::fetchPage().isEmpty()) << "the tunnel's far side answers without a tunnel";
    HomeController* page = home();
    ASSERT_NE(page, nullptr);
    page->toggle(true);
    (void)QTest::qWaitFor([&] { return page->isConnected() || page->stateName() == QStringLiteral("error"); }, 90000);
    ASSERT_TRUE(page->isConnected()) << label.toStdString() << ": " << page->stateName().toStdString() << ": "
                                     << page->subtitle().toStdString();
    saveShot(QStringLiteral("connected-") + mode->id);
    QByteArray got;
    (void)QTest::qWaitFor([&] { return (got = InsideWebServer::fetchPage()) == "inside the demo tunnel\n"; }, 15000);
    EXPECT_EQ(got.toStdString(), "inside the demo tunnel\n") << "nothing came through the " << label.toStdString() << " tunnel";
    if (road) {
      QFile log(env("BRELM_WALK_SERVICE_LOG"));
      ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no service log at BRELM_WALK_SERVICE_LOG";
      const QByteArray line = QByteArray("VLESS ") + road + " connected via BrelmVless";
      EXPECT_TRUE(log.readAll().contains(line)) << label.toStdString() << ": the service's log has no \"" << line.toStdString() << "\"";
    }
    expectTrafficCounted(mode->id);
    page->toggle(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->stateName() == QStringLiteral("disconnected"); }, 30000))
        << page->stateName().toStdString();
  }

  // Pages fetched through the tunnel while the statistics are shown: the home page and the
  // statistics count their bytes.
  static void expectTrafficCounted(const QString& mode) {
    QStringList zero = zeroByteCounters(s_app->window()->contentItem());
    AppNavigator& navigator = *s_app->shell()->navigator();
    navigator.pushNamed(QStringLiteral("/statistics"), {});
    QTest::qWait(1000);
    for (int i = 0; i < 5; ++i) (void)InsideWebServer::fetchPage();
    QTest::qWait(3000);
    saveShot(QStringLiteral("statistics-") + mode);
    zero << zeroByteCounters(s_app->window()->contentItem());
    navigator.pop();
    QTest::qWait(600);
    EXPECT_TRUE(zero.isEmpty()) << mode.toStdString() << ": " << zero.join(QLatin1Char('\n')).toStdString();
  }

  // The stop's tool tiles: each built tool's tile opens its tool, not its "coming soon".
  static QStringList builtToolsAnsweringComingSoon(const QString& language) {
    AppNavigator& navigator = *s_app->shell()->navigator();
    const qsizetype depth = navigator.routes().size();
    const AppMessageLookup lookup(language);
    const auto comingSoon = [&lookup](const QString& tool) {
      return lookup.message(tool + QStringLiteral("ComingSoon")).value_or(QString());
    };
    const auto back = [&navigator, depth] {
      while (navigator.routes().size() > depth) {
        navigator.pop();
        QTest::qWait(600);
      }
    };
    return comingSoonForBuiltTools(s_app->window()->contentItem(), QStringLiteral("securityTool_"), comingSoon,
                                   kNotBuilt, back);
  }

  static void saveShot(const QString& name) {
    const QString error = saveWindowScreenshot(s_app->window(), QDir(s_shots).filePath(name + QStringLiteral(".png")));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  }

  static std::string fetch(const std::string& path) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(kBackendOrigin + QString::fromStdString(path)));
    request.setRawHeader("Authorization", "Bearer " + accessToken().toUtf8());
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 200 ? reply->readAll().toStdString() : std::string();
  }

  // Every stop in `language`: its screenshot, its faults and its expected value.
  static void walk(const char* language) {
    const QString lang = QString::fromLatin1(language);
    s_app->shell()->language()->setAppLanguage(lang);
    QTest::qWait(500);
    RouteWalk route(*s_app, [](const std::string& path) { return fetch(path); });
    QStringList faults;
    QStringList waived;
    int walked = 0;
    for (const WalkStop& stop : route.stops()) {
      skipCoachmarks();
      stop.open();
      // Its loads answered and its pictures fetched.
      QTest::qWait(2000);
      saveShot(QStringLiteral("%1-%2").arg(lang, RouteWalk::fileName(stop.name)));
      QStringList found = screenFaults(s_app->window()->contentItem(), kShownAsGiven, lang != QLatin1String("fa"));
      found << builtToolsAnsweringComingSoon(lang);
      for (const Expected& expected : kExpected) {
        const QString text = QString::fromUtf8(lang == QLatin1String("fa") ? expected.persian : expected.english);
        if (stop.name == QLatin1String(expected.stop) && !showsText(s_app->window()->contentItem(), text)) {
          found << QStringLiteral("\"%1\" not shown").arg(text);
        }
      }
      for (const QString& fault : found) {
        (kNeedsTheChain.contains(stop.name) ? waived : faults) << QStringLiteral("%1 %2: %3").arg(lang, stop.name, fault);
      }
      stop.close();
      QTest::qWait(300);
      ++walked;
    }
    for (const QString& fault : waived) std::printf("needs the chain: %s\n", qPrintable(fault));
    std::printf("%s: %d stops walked, %d faults\n", language, walked, int(faults.size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(route.stuck().isEmpty()) << "pages that stayed: " << route.stuck().join(QStringLiteral(", ")).toStdString();
  }

  static inline QGuiApplication* s_application = nullptr;
  static inline std::unique_ptr<App> s_app;
  static inline bool s_started = false;
  static inline QString s_shots;
};

TEST_F(DemoWalk, ConnectsOverWireGuard) { connectAndReachInside(QStringLiteral("WireGuard")); }

TEST_F(DemoWalk, ConnectsOverVlessDirectTcp) { connectAndReachInside(QStringLiteral("VLESS · Direct TCP"), "plain TCP"); }

TEST_F(DemoWalk, ConnectsOverVlessReality) { connectAndReachInside(QStringLiteral("VLESS · Reality"), "REALITY + Vision"); }

TEST_F(DemoWalk, ConnectsOverVlessWebSocket) { connectAndReachInside(QStringLiteral("VLESS · WebSocket"), "WebSocket over TLS"); }

TEST_F(DemoWalk, ConnectsOverVlessGrpc) { connectAndReachInside(QStringLiteral("VLESS · gRPC"), "gRPC over TLS"); }

TEST_F(DemoWalk, EveryScreenShowsTheBackendsContentInEnglish) { walk("en"); }

TEST_F(DemoWalk, EveryScreenShowsTheBackendsContentInPersian) { walk("fa"); }

}  // namespace brelmx::testing::e2e
