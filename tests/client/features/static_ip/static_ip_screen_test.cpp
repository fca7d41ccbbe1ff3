#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "brelmx_qml_plugins.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "features/static_ip/static_ip_provider.h"
#include "signed_in_devserver.h"

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/StaticIp/StaticIpScreen.qml"));

// The dashboard over the real provider and controller against a devserver of its own.
struct StaticIpScreenRig {
  brelmx::testing::SignedInDevserver dev;
  brelmx::StaticIpRepository repository{dev.stack.client};
  brelmx::StaticIpProvider provider{repository};
  QStringList messages;
  QList<qint64> opened;
  brelmx::StaticIpScreenController controller{
      provider, brelmx::StaticIpScreenController::Actions{
                    [] {}, [this](qint64 id) { opened << id; },
                    [this](const QString& m, const QString& kind) { messages << kind + ": " + m; }, [](const QString&) {}}};
};

}  // namespace

class StaticIpScreenTest : public brelmx::testing::ScreenRigCase<StaticIpScreenRig> {
  Q_OBJECT

  void showScreen() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_COMPARE(m_rig->provider.loadingState(), brelmx::StaticIpLoadingState::loaded);
    QVERIFY(nextFrame());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  void dashboardInEnglishAndPersian() {
    showScreen();
    QVERIFY(shownInTree("staticIpSubscription"));
    QCOMPARE(text("staticIpPrice"), QStringLiteral("$9.50"));
    QVERIFY(shownInTree("staticIpRegion_us-east"));
    QVERIFY(!item("staticIpRegion_eu-central"));
    QVERIFY(!item("staticIpRegion_us-west"));
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QVERIFY(nextFrame());
      themedScreenshots(QStringLiteral("static-ip-dashboard-%1").arg(QLatin1String(language)));
    }
    l10n()->setProperty("language", QStringLiteral("en"));
    const qint64 id = m_rig->provider.allocations().front().id;
    QVERIFY(shownInTree(QStringLiteral("staticIpAllocation_%1").arg(id).toLatin1().constData()));
  }

  void aFailedFirstLoadShowsTheErrorAndRetries() {
    m_rig->dev.failNext("GET", "/staticip/dashboard", 503, R"({"detail":"Service unavailable"})");
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_COMPARE(m_rig->provider.loadingState(), brelmx::StaticIpLoadingState::error);
    QVERIFY(shownInTree("staticIpError"));
    tap("staticIpRetry");
    QTRY_COMPARE(m_rig->provider.loadingState(), brelmx::StaticIpLoadingState::loaded);
    QTRY_VERIFY(shownInTree("staticIpContent"));
  }
};

QTEST_MAIN(StaticIpScreenTest)
#include "static_ip_screen_test.moc"
