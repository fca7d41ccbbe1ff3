#include <QTemporaryDir>
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "../support/support_devserver_rig.h"
#include "core/services/diagnostics_service.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/profile/services/services_screen_controller.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/support_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Profile/ServicesScreen.qml"));

QCoro::Task<void> nothing() { co_return; }

// The page over the devserver's seeded mesh and its support assistant, connected to a server
// with the device's DNS protection off; the outside actions are recorded.
struct ServicesScreenRig {
  ServicesScreenRig() {
    brelmx::ServicesAi ai = brelmx::ServicesAi::over(assistant);
    controller = std::make_unique<brelmx::ServicesScreenController>(brelmx::ServicesScreenController::Sources{
        [] { return true; }, [] { return QStringLiteral("Frankfurt #3"); },
        [this] { calls << QStringLiteral("disconnect"); }, [] { return false; }, [] { return qint64(0); },
        [] { return nothing(); }, ai, brelmx::ServicesMesh::over(mesh),
        [this](const QString& route) { calls << QStringLiteral("push ") + route; },
        [this] { calls << QStringLiteral("leave"); }, [this] { calls << QStringLiteral("wallet"); }});
    QObject::connect(&mesh, &brelmx::BrelmMeshProvider::changed, controller.get(),
                     &brelmx::ServicesScreenController::changed);
    QObject::connect(&assistant, &brelmx::SupportProvider::changed, controller.get(),
                     &brelmx::ServicesScreenController::changed);
  }
  brelmx::testing::SupportDevserverRig server;
  QStringList calls;
  brelmx::BrelmMeshProvider mesh{server.stack.client};
  QTemporaryDir dir;
  brelmx::PreferencesStore preferences{dir.filePath(QStringLiteral("prefs.json"))};
  brelmx::AIConversationStorage conversations{preferences};
  brelmx::DiagnosticsService errors;
  brelmx::DiagnosticsCollector diagnostics{
      errors,
      [] {
        return brelmx::DiagnosticsCollector::Package{"1.2.3", "45"};
      },
      [] { return QList<brelmx::ConnectivityResult>{brelmx::ConnectivityResult::ethernet}; }};
  brelmx::SupportApi support{server.stack.client};
  brelmx::DocsHelpApi docs{server.docsOrigin()};
  brelmx::SupportProvider assistant{brelmx::SupportProvider::Parts{support, docs, diagnostics, conversations, {}, {}}};
  std::unique_ptr<brelmx::ServicesScreenController> controller;
};

}  // namespace

class ServicesScreenTest : public brelmx::testing::ScreenRigCase<ServicesScreenRig> {
  Q_OBJECT

  QString text(const char* name) {
    QQuickItem* found = item(name);
    return found ? found->property("text").toString() : QString();
  }
  QQuickItem* inCard(const char* card, const char* name) {
    QQuickItem* holder = item(card);
    return holder ? findInTree(holder, name) : nullptr;
  }
  void showScreen() {
    m_harness->view().setInitialProperties(
        {{QStringLiteral("screen"), kScreen},
         {QStringLiteral("screenProperties"),
          QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(m_rig->controller.get())}}}});
    QVERIFY(
        m_harness
            ->show(QUrl::fromLocalFile(QStringLiteral(BRELMX_SETTINGS_TEST_DIR "/ScreenFrame.qml")), QSize(420, 1480))
            .isEmpty());
    // The seeded mesh: nodes of which some are online.
    QTRY_VERIFY(m_rig->mesh.isInitialized());
    QVERIFY(nextFrame());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The overview, the four cards and the quick actions, in English and Persian, dark and light.
  void pageInEnglishAndPersian() {
    showScreen();
    QTRY_COMPARE(text("servicesActiveCount"), QStringLiteral("2 of 4 services active"));
    QCOMPARE(item("servicesActivePill")->property("text").toString(), QStringLiteral("Active"));
    QCOMPARE(inCard("servicesCard_vpn", "servicesCardStatus")->property("text").toString(),
             QStringLiteral("Connected"));
    QCOMPARE(inCard("servicesCard_mesh", "servicesCardStatus")->property("text").toString(), QStringLiteral("Active"));
    QCOMPARE(inCard("servicesCard_ai", "servicesCardStatus")->property("text").toString(),
             QStringLiteral("Unavailable"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("services-%1"));

    // Right to left: the status pill goes to the start side, left of the title.
    l10n()->setProperty("language", QStringLiteral("fa"));
    QVERIFY(nextFrame());
    const QRectF title = brelmx::testing::paintedInScene(inCard("servicesCard_dns", "servicesCardTitle"));
    const QRectF status = brelmx::testing::paintedInScene(inCard("servicesCard_dns", "servicesCardStatus"));
    QVERIFY2(status.right() < title.left(), "the status pill should stand left of the title in Persian");
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(nextFrame());

    // The buttons and taps of the cards, and the quick actions.
    m_rig->calls.clear();
    QVERIFY(click(inCard("servicesCard_vpn", "servicesCardButton")));
    QVERIFY(click(inCard("servicesCard_dns", "servicesCardButton")));
    QVERIFY(click(item("servicesQuickAction0")));
    // A tap on the card beside its button is the card's own; the button's tap is only the button's.
    QVERIFY(click(inCard("servicesCard_dns", "servicesCardTitle")));
    QTRY_COMPARE(m_rig->calls,
                 (QStringList{"disconnect", "push /dns-settings", "leave", "wallet", "push /dns-settings"}));
  }

  // The chat sheet: empty as it opens, the user's message at once and the assistant's reply when
  // it comes, and empty again when reopened.
  void chatSheet() {
    showScreen();
    QVERIFY(click(inCard("servicesCard_ai", "servicesCardButton")));
    QTRY_VERIFY(shownInTree("servicesChatEmpty"));
    QCOMPARE(text("servicesChatCredits"), QStringLiteral("0 credits remaining"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("services-chat-empty-%1"));

    type("servicesChatField", QStringLiteral("How do I change my server?"));
    // Enter sends nothing: only the button does.
    QTest::keyClick(&m_harness->view(), Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(m_rig->server.requestsTo("/api/v1/support/ai/chat"), 0);
    tap("servicesChatSend");
    QTRY_COMPARE(item("servicesChatList")->property("count").toInt(), 2);
    QCOMPARE(item("servicesChatField")->property("text").toString(), QString());
    QTRY_VERIFY(!m_rig->assistant.isAIChatLoading());
    // The reply is longer than a bubble is wide: it wraps whole, nothing cut.
    QQuickItem* reply = item("servicesChatText1");
    QVERIFY(reply);
    QVERIFY(reply->property("lineCount").toInt() > 1);
    QVERIFY(!reply->property("truncated").toBool());
    themedScreenshotsInEnglishAndPersian(QStringLiteral("services-chat-%1"));

    tap("servicesChatClose");
    QTRY_VERIFY(!item("servicesChatSheet"));
    QVERIFY(click(inCard("servicesCard_ai", "servicesCardButton")));
    QTRY_VERIFY(shownInTree("servicesChatEmpty"));
    QCOMPARE(item("servicesChatList")->property("count").toInt(), 0);
  }
};

BRELM_QTEST_MAIN(ServicesScreenTest)

#include "services_screen_test.moc"

}  // namespace BRELM_TEST_FILE
