#include <QDesktopServices>
#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "data/api/rest/rest_api_client.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;

namespace {

const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));
const std::string kLink = "https://get.example.test/brelmx.deb";

// The links the desktop was asked to open.
class LinkRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

// The real root view over a shell whose only service is the REST client of a devserver that
// offers the versions given; nobody signs in, so the login route is the first page.
struct VersionRig {
  explicit VersionRig(std::vector<std::string> versionFlags)
      : server(DevserverProcess::Options{false, std::move(versionFlags), {}}),
        failover(QStringLiteral("127.0.0.1:%1").arg(server.port())),
        client(failover, secrets, QStringLiteral("http://127.0.0.1:%1").arg(server.port())),
        shell({nullptr, nullptr, &client}, key) {}
  DevserverProcess server;
  brelmx::testing::FakeFailover failover;
  brelmx::testing::MemorySecretStore secrets;
  brelmx::RestApiClient client;
  brelmx::NavigatorKey key;
  brelmx::AppShell shell;
};

}  // namespace

// The update prompts in the window: the banner over every page and under the forced sheet, the
// sheet over everything, the pages kept clear of the banner, and the page direction.
class UpdatePromptsScreenTest : public brelmx::testing::ScreenRigCase<VersionRig> {
  Q_OBJECT

  LinkRecorder m_links;

  void showRoot(std::vector<std::string> versionFlags) {
    startRig(std::move(versionFlags));
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_rig->shell)}});
    QCOMPARE(m_harness->show(kRoot), QString());
    QTRY_VERIFY(showing("loginScreen"));
  }
  QQuickItem* top() {
    return item("rootStack")->property("currentItem").value<QQuickItem*>();
  }
  // The item the window's content has on top at the centre of `of`.
  QQuickItem* topmostAt(QQuickItem* of) {
    const QPointF point = m_harness->root()->mapFromItem(of, QPointF(of->width() / 2, of->height() / 2));
    return m_harness->root()->childAt(point.x(), point.y());
  }
  // The banner strip at rest in its place.
  bool bannerSettled() {
    QQuickItem* strip = item("softUpdateStrip");
    return shownInTree("softUpdateStrip") && qFuzzyIsNull(strip->y()) && strip->height() > 0;
  }
  bool sheetSettled() {
    QQuickItem* sheet = item("forceUpdateSheet");
    return shownInTree("forceUpdateSheet") && sheet->height() > 100 &&
           qFuzzyCompare(sheet->y() + sheet->height(), m_harness->root()->height());
  }

 private slots:
  void initTestCase() {
    registerFonts();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_links, "open");
  }
  void init() { m_links.opened.clear(); }
  void cleanup() { stopRig(); }
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

  void bannerOverEveryPage() {
    showRoot({"--app-latest-version", "9.1.0", "--app-update-url", kLink});
    QTRY_VERIFY(bannerSettled());
    QVERIFY(!shownInTree("forceUpdateSheet"));
    QCOMPARE(text("softUpdateText"), QStringLiteral("Version 9.1.0 is available"));
    QQuickItem* banner = item("softUpdateBanner");
    QCOMPARE(topmostAt(item("softUpdateStrip")), banner);

    // The home page keeps its header below the strip.
    m_rig->shell.navigator()->pushNamedAndClear(QStringLiteral("/home"));
    QTRY_VERIFY(showing("homeHeader"));
    const qreal reserve = item("softUpdateStrip")->height();
    QCOMPARE(m_rig->shell.pageWrapper()->topInset(), reserve);
    QTRY_VERIFY(item("homeHeader")->mapToScene(QPointF(0, 0)).y() >= reserve);
    m_harness->screenshot(QStringLiteral("update-soft-banner"));

    // A page pushed over it is under the banner too.
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/connection-settings"));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("connectionSettingsScreen"));
    QCOMPARE(top()->property("topInset").toReal(), reserve);
    QCOMPARE(topmostAt(item("softUpdateStrip")), banner);

    tap("softUpdateButton");
    QTRY_COMPARE(m_links.opened, QList<QUrl>{QUrl(QString::fromStdString(kLink))});

    // Closed, it slides away and gives the room back.
    tap("softUpdateClose");
    QTRY_VERIFY(!banner->isVisible());
    QVERIFY(!m_rig->shell.pageWrapper()->softUpdate()->isVisible());
    QCOMPARE(top()->property("topInset").toReal(), 0.0);
  }

  void forcedSheetOverEverything() {
    showRoot({"--app-latest-version", "9.1.0", "--app-minimum-version", "9.0.0", "--app-update-url", kLink,
              "--app-release-notes", "Faster connects on filtered networks."});
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/bridge-help"));
    QTRY_VERIFY(sheetSettled());
    QTRY_VERIFY(bannerSettled());
    QTRY_COMPARE(top()->objectName(), QStringLiteral("bridgeHelpScreen"));
    QCOMPARE(text("forceUpdateTitle"), QStringLiteral("Update Required"));
    QCOMPARE(text("forceUpdateFooter"), QStringLiteral("Version 9.1.0 is required"));
    QCOMPARE(text("forceUpdateNotesText"), QStringLiteral("Faster connects on filtered networks."));
    QQuickItem* overlay = item("forceUpdateOverlay");
    // The dim layer lies over the page and over the banner, which still shows under it.
    QCOMPARE(topmostAt(item("softUpdateStrip")), overlay);
    QCOMPARE(topmostAt(top()), overlay);
    QTRY_VERIFY(item("forceUpdateScrim")->opacity() > 0.99);
    m_harness->screenshot(QStringLiteral("update-force-overlay"));

    // Neither a tap on the page's back button nor the back key leaves the page.
    QVERIFY(click(findInTree(top(), "bridgeHelpBack")));
    QTest::keyClick(&m_harness->view(), Qt::Key_Escape);
    QTest::qWait(100);
    QCOMPARE(m_rig->shell.navigator()->routes(), (QStringList{"/login", "/bridge-help"}));
    QVERIFY(!m_rig->shell.navigator()->pop());

    tap("forceUpdateButton");
    QTRY_COMPARE(m_links.opened, QList<QUrl>{QUrl(QString::fromStdString(kLink))});
  }

  // Without a link the sheet's button does nothing; keys reach nothing below the sheet.
  void forcedSheetWithoutLink() {
    showRoot({"--app-minimum-version", "9.0.0"});
    QQuickItem* email = item("loginEmailInput");
    email->forceActiveFocus();
    QTRY_VERIFY(sheetSettled());
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Tab, Qt::Key_B}) QTest::keyClick(&m_harness->view(), key);
    QCOMPARE(email->property("text").toString(), QString());
    QVERIFY(!email->hasActiveFocus());
    QVERIFY(!item("loginPasswordInput")->hasActiveFocus());
    QCOMPARE(text("forceUpdateDescription"),
             QStringLiteral("A new version of BrelmVPN is required to continue. Please update the app to keep using it."));
    QVERIFY(!shownInTree("forceUpdateNotes"));
    tap("forceUpdateButton");
    QTest::qWait(100);
    QVERIFY(m_links.opened.isEmpty());
  }

  // Urdu pages read right to left as Persian and Arabic do; traditional Chinese left to right.
  void pageDirection_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("Urdu") << "ur" << true;
    QTest::newRow("Persian") << "fa" << true;
    QTest::newRow("traditional Chinese") << "zh_TW" << false;
    QTest::newRow("English") << "en" << false;
  }
  void pageDirection() {
    QFETCH(QString, code);
    QFETCH(bool, rightToLeft);
    showRoot({"--app-latest-version", "9.1.0"});
    m_rig->shell.language()->setAppLanguage(code);
    QTRY_VERIFY(bannerSettled());
    QVERIFY(nextFrame());
    // The strip's row puts its close icon at the trailing edge.
    const qreal closeX = item("softUpdateClose")->mapToScene(QPointF(0, 0)).x();
    QCOMPARE(closeX < m_harness->root()->width() / 2, rightToLeft);
  }
};

BRELM_QTEST_MAIN(UpdatePromptsScreenTest)

#include "update_prompts_screen_test.moc"

}  // namespace BRELM_TEST_FILE
