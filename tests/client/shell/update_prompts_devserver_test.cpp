#include <QSignalSpy>
#include <QtTest>

#include "core/config/app_info.h"
#include "data/api/rest/rest_api_client.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "log_capture.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "preferences_fixture.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/page_wrapper.h"
#include "presentation/providers/language_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;

namespace {

// The page wrapper over the real devserver, on a manual clock, with the links it opened.
struct PromptRig {
  explicit PromptRig(DevserverProcess& server)
      : failover(QStringLiteral("127.0.0.1:%1").arg(server.port())),
        client(failover, secrets, QStringLiteral("http://127.0.0.1:%1").arg(server.port())),
        wrapper(language, &client, navigator, [this](const QUrl& url) {
          opened.append(url.toString());
          return true;
        }, clock) {}

  brelmx::testing::PreferencesFixture prefs;
  brelmx::testing::FakeFailover failover;
  brelmx::testing::MemorySecretStore secrets;
  brelmx::RestApiClient client;
  brelmx::testing::ManualClock clock;
  brelmx::LanguageProvider language;
  brelmx::AppNavigator navigator;
  QStringList opened;
  brelmx::PageWrapper wrapper;

  // Runs `step` and waits for the check it starts to answer.
  bool checked(const std::function<void()>& step) {
    QSignalSpy spy(wrapper.appVersion(), &brelmx::AppVersionProvider::changed);
    step();
    return spy.wait(10000);
  }
  bool firstCheck() {
    return checked([this] { wrapper.start(); });
  }
  bool periodicCheck() {
    return checked([this] { clock.advance(brelmx::AppVersionProvider::kRecheckPeriod); });
  }
};

}  // namespace

// What the two update prompts show for each answer of the backend's version check, what they
// remember between checks, and which update links they open.
class UpdatePromptsDevserverTest : public QObject {
  Q_OBJECT

  DevserverProcess m_server;
  std::unique_ptr<PromptRig> m_rig;

  // The next `count` checks get this answer.
  void answer(int status, const Json& body, int count = 1) {
    const auto reply = m_server.request("POST", "/__dev/fail",
                                        Json{{"method", "GET"}, {"path", "/api/v1/settings/app-version"},
                                             {"status", status}, {"body", body.dump()}, {"count", count}}
                                            .dump(),
                                        {{"Content-Type", "application/json"}});
    QCOMPARE(reply.status, 200);
  }
  static Json data(Json fields) { return Json{{"data", std::move(fields)}}; }

 private slots:
  void init() {
    m_server.request("DELETE", "/__dev/fail");
    m_rig = std::make_unique<PromptRig>(m_server);
  }
  void cleanup() { m_rig.reset(); }

  void startsWithoutPrompts() {
    brelmx::PageWrapper& wrapper = m_rig->wrapper;
    QVERIFY(!wrapper.forceUpdate()->isVisible());
    QVERIFY(!wrapper.softUpdate()->isVisible());
    QCOMPARE(wrapper.appVersion()->latestVersion(), QStringLiteral("0.0.0"));
    // The devserver's own answer for this build: its release, nothing to do.
    QVERIFY(m_rig->firstCheck());
    QVERIFY(!wrapper.softUpdate()->isVisible());
    QVERIFY(!wrapper.forceUpdate()->isVisible());
  }

  void decisionTable_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<bool>("canUpdate");
    QTest::addColumn<bool>("bannerButton");
    QTest::addColumn<int>("reserve");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("bannerText");
    QTest::addColumn<QString>("notes");
    const QString standard = QStringLiteral(
        "A new version of BrelmVPN is required to continue. Please update the app to keep using it.");
    QTest::newRow("nothing to do") << 200 << R"({"data":{"update_required":false,"update_recommended":false,
        "latest_version":"0.1.0"}})" << false << false << false << false << 40 << standard
                                   << "Version 0.1.0 is available" << "";
    QTest::newRow("recommended with link and message")
        << 200 << R"({"data":{"update_recommended":true,"latest_version":"2.0.0",
        "update_url":"https://get.example.test/brelmx","message":"Faster servers in 2.0"}})"
        << false << true << true << true << 52 << "Faster servers in 2.0" << "Faster servers in 2.0" << "";
    QTest::newRow("recommended without link") << 200 << R"({"data":{"update_recommended":true,"latest_version":"2.0.0"}})"
                                              << false << true << false << false << 40 << standard
                                              << "Version 2.0.0 is available" << "";
    QTest::newRow("required without link: button disabled")
        << 200 << R"({"data":{"update_required":true,"latest_version":"3.0.0"}})" << true << false << false << false << 40
        << standard << "Version 3.0.0 is available" << "";
    QTest::newRow("required with link and notes")
        << 200 << R"({"data":{"update_required":true,"latest_version":"3.0.0",
        "update_url":"https://get.example.test/brelmx","release_notes":"New protocol"}})"
        << true << false << true << true << 52 << standard << "Version 3.0.0 is available" << "New protocol";
    QTest::newRow("required with empty notes") << 200 << R"({"data":{"update_required":true,"release_notes":""}})"
                                               << true << false << false << false << 40 << standard
                                               << "Version 0.0.0 is available" << "";
    QTest::newRow("both: sheet over banner") << 200 << R"({"data":{"update_required":true,"update_recommended":true,
        "latest_version":"3.0.0"}})" << true << true << false << false << 40 << standard
                                             << "Version 3.0.0 is available" << "";
    QTest::newRow("plain http link: sheet button disabled")
        << 200 << R"({"data":{"update_required":true,"update_recommended":true,"update_url":"http://get.example.test/x"}})"
        << true << true << false << true << 52 << standard << "Version 0.0.0 is available" << "";
    QTest::newRow("backend down: nothing") << 503 << R"({"detail":"down"})" << false << false << false << false << 40
                                           << standard << "Version 0.0.0 is available" << "";
  }
  void decisionTable() {
    QFETCH(int, status);
    QFETCH(QString, body);
    answer(status, Json::parse(body.toStdString()));
    QVERIFY(m_rig->firstCheck());
    const brelmx::ForceUpdateOverlayController& sheet = *m_rig->wrapper.forceUpdate();
    const brelmx::SoftUpdateBannerController& banner = *m_rig->wrapper.softUpdate();
    QTEST(sheet.isVisible(), "forced");
    QTEST(banner.isVisible(), "banner");
    QTEST(sheet.canUpdate(), "canUpdate");
    QTEST(banner.showUpdateButton(), "bannerButton");
    QTEST(banner.unmeasuredReserve(), "reserve");
    QTEST(sheet.description(), "description");
    QTEST(banner.text(), "bannerText");
    QFETCH(QString, notes);
    QCOMPARE(sheet.showReleaseNotes(), !notes.isEmpty());
    QCOMPARE(sheet.releaseNotes(), notes);
    QCOMPARE(sheet.versionRequired(),
             QStringLiteral("Version %1 is required").arg(m_rig->wrapper.appVersion()->latestVersion()));
  }

  // Once shown, the sheet stays and holds the navigator, whatever later checks say.
  void theForcedSheetStaysForTheProcess() {
    m_rig->navigator.pushNamed(QStringLiteral("/home"));
    m_rig->navigator.pushNamed(QStringLiteral("/profile"));
    answer(200, data({{"update_required", true}}));
    QVERIFY(m_rig->firstCheck());
    QVERIFY(m_rig->wrapper.forceUpdate()->isVisible());
    QVERIFY(!m_rig->navigator.pop());
    QCOMPARE(m_rig->navigator.routes().size(), 2);

    answer(200, data({{"update_required", false}}));
    QVERIFY(m_rig->periodicCheck());
    QVERIFY(!m_rig->wrapper.appVersion()->updateRequired());
    QVERIFY(m_rig->wrapper.forceUpdate()->isVisible());
  }

  // A dismissal holds against later checks that still recommend; a failed check drops the
  // banner of an earlier recommendation.
  void bannerDismissalAndFailedChecks() {
    answer(200, data({{"update_recommended", true}, {"latest_version", "2.0.0"}}), 2);
    QVERIFY(m_rig->firstCheck());
    brelmx::SoftUpdateBannerController& banner = *m_rig->wrapper.softUpdate();
    QVERIFY(banner.isVisible());
    banner.dismiss();
    QVERIFY(!banner.isVisible());
    QVERIFY(m_rig->periodicCheck());
    QVERIFY(m_rig->wrapper.appVersion()->updateRecommended());
    QVERIFY(!banner.isVisible());

    // A new process: the banner is back while the backend recommends.
    m_rig.reset();
    m_rig = std::make_unique<PromptRig>(m_server);
    answer(200, data({{"update_recommended", true}}));
    QVERIFY(m_rig->firstCheck());
    QVERIFY(m_rig->wrapper.softUpdate()->isVisible());
    answer(503, Json{{"detail", "down"}});
    QVERIFY(m_rig->periodicCheck());
    QVERIFY(!m_rig->wrapper.softUpdate()->isVisible());
    // The check goes on every six hours.
    QVERIFY(m_rig->periodicCheck());
  }

  void onlyHttpsLinksOpen_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("logged");
    QTest::newRow("https") << "https://get.example.test/brelmx.deb?channel=stable" << true << "";
    QTest::newRow("http") << "http://get.example.test/brelmx.deb?token=s3cret" << false
                          << "refused, not an https link: http://get.example.test/brelmx.deb";
    QTest::newRow("file") << "file:///usr/bin/xterm?token=s3cret" << false
                          << "refused, not an https link: file:///usr/bin/xterm";
    QTest::newRow("no host") << "https:///brelmx.deb?token=s3cret" << false << "refused, not an https link";
    QTest::newRow("not a URL") << "https://exa mple.test/?token=s3cret" << false << "(not a URL, 35 characters)";
  }
  void onlyHttpsLinksOpen() {
    QFETCH(QString, link);
    QFETCH(bool, opens);
    QFETCH(QString, logged);
    answer(200, data({{"update_required", true}, {"update_recommended", true}, {"update_url", link.toStdString()}}));
    QVERIFY(m_rig->firstCheck());
    QCOMPARE(m_rig->wrapper.forceUpdate()->canUpdate(), opens);
    QVERIFY(m_rig->wrapper.softUpdate()->showUpdateButton());
    brelmx::testing::LogCapture log;
    m_rig->wrapper.softUpdate()->openStore();
    m_rig->wrapper.forceUpdate()->openStore();
    const QStringList expected = opens ? QStringList{link, link} : QStringList{};
    QCOMPARE(m_rig->opened, expected);
    if (!opens) QVERIFY2(log.contains(logged), qPrintable(log.all()));
    QVERIFY2(!log.all().contains(QStringLiteral("s3cret")), qPrintable(log.all()));
  }

  void pageDirectionOfTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("Urdu") << "ur" << true;
    QTest::newRow("Persian") << "fa" << true;
    QTest::newRow("Arabic") << "ar" << true;
    QTest::newRow("traditional Chinese reads as Chinese") << "zh_TW" << false;
    QTest::newRow("English") << "en" << false;
  }
  void pageDirectionOfTheInterfaceLanguage() {
    QFETCH(QString, code);
    QSignalSpy changed(&m_rig->wrapper, &brelmx::PageWrapper::directionChanged);
    m_rig->language.setAppLanguage(code);
    QTEST(m_rig->wrapper.rightToLeft(), "rightToLeft");
    if (code != QLatin1String("en")) QVERIFY(!changed.isEmpty());
  }
};

BRELM_QTEST_GUILESS_MAIN(UpdatePromptsDevserverTest)

#include "update_prompts_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
