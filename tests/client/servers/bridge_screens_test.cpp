#include <QQmlComponent>
#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "bridge_rig.h"
#include "presentation/screens/settings/bridge_help/bridge_help_content.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::answer;
using brelmx::testing::bridgeSettings;
using brelmx::testing::kTwoBridges;

namespace {
const QUrl kSettingsScreen(QStringLiteral("qrc:/qt/qml/BrelmX/BridgeSettingsScreen.qml"));
const QUrl kHelpScreen(QStringLiteral("qrc:/qt/qml/BrelmX/BridgeHelpScreen.qml"));
}  // namespace

// The bridge settings page and the bridge help page by their items, over the real provider
// on a scripted backend.
class BridgeScreensTest : public brelmx::testing::ScreenRigCase<brelmx::testing::BridgeRig> {
  Q_OBJECT

  // Outlives the view, whose bindings write to it until the view is gone.
  std::unique_ptr<brelmx::BridgeHelpContent> m_help;

  bool tap(const char* name) { return QTest::qWaitFor([&] { return showing(name); }) && click(item(name)); }
  double sceneX(const char* name) {
    QQuickItem* found = item(name);
    return found->mapToScene(QPointF(found->width() / 2, 0)).x();
  }
  // The window's feedback host, where the guide sheet opens.
  QObject* addFeedbackHost() {
    QQmlComponent component(m_harness->view().engine());
    component.setData("import QtQuick\nimport BrelmX.Ui\nGlassFeedbackHost {}", QUrl());
    auto* host = qobject_cast<QQuickItem*>(component.create());
    if (!host) return nullptr;
    host->setParent(m_harness->root());
    host->setParentItem(m_harness->root());
    m_harness->root()->setProperty("feedback", QVariant::fromValue(host));
    return host;
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() {
    stopRig();
    m_help.reset();
  }

  // Off: no mode pair; the toggle writes, and bridging on shows the pair and the list.
  void toggleModesAndList() {
    m_rig->script(bridgeSettings(false, false, "b1"), kTwoBridges);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kSettingsScreen), QString());
    QTRY_VERIFY(showing("bridgeEnableToggle"));
    QTRY_COMPARE(m_rig->http.requestsTo("/bridges/recommended").size(), 1);  // loaded once the page is up
    QVERIFY(!showing("bridgeModes"));
    QVERIFY(!showing("bridgeChosen"));
    QCOMPARE(text("bridgeFlowStatus"), QStringLiteral("Direct connection mode"));

    m_rig->http.script("/bridges/settings", {answer(200, bridgeSettings(true, false, "b1"))});
    QVERIFY(tap("bridgeEnableToggle"));
    QTRY_VERIFY(showing("bridgeModes"));
    QCOMPARE(nlohmann::json::parse(m_rig->writes().last().body.toStdString())["enabled"], true);
    QTRY_VERIFY(showing("bridgeCard1"));
    QVERIFY(showing("bridgeChosen"));
    QCOMPARE(text("bridgeChosenCountry"), QStringLiteral("Germany"));
    QCOMPARE(text("bridgeAvailable"), QStringLiteral("2 available"));
    m_harness->screenshot(QStringLiteral("bridge-settings-en"));

    m_rig->http.script("/bridges/settings", {answer(200, bridgeSettings(true, false, "b2"))});
    QVERIFY(tap("bridgeCard1"));
    QTRY_COMPARE(text("bridgeChosenCountry"), QStringLiteral("Netherlands"));
    QCOMPARE(item("bridgeCard1")->property("selected").toBool(), true);

    m_rig->http.script("/bridges/settings", {answer(200, bridgeSettings(true, true, "b2"))});
    QVERIFY(tap("bridgeModeAuto"));
    QTRY_VERIFY(!showing("bridgeList"));
    QVERIFY(!showing("bridgeChosen"));  // automatic without a recommendation

    // The automatic card's title is the language's "auto", except in Dutch and Urdu.
    const std::pair<const char*, QString> autoTitles[] = {{"nl", QStringLiteral("Automatisch")},
                                                          {"ur", QStringLiteral("خودکار")},
                                                          {"es", QString::fromUtf8("Automático")},
                                                          {"fa", QStringLiteral("خودکار")}};
    for (const auto& [language, title] : autoTitles) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QTRY_COMPARE(item("bridgeModeAuto")->property("title").toString(), title);
    }

    // Persian: the flow runs from the right, the device first.
    QTRY_VERIFY(sceneX("bridgeFlowArrow0") > sceneX("bridgeFlowArrow2"));
    m_harness->screenshot(QStringLiteral("bridge-settings-fa"));
  }

  // The help icon opens the guide with its four sections; back reaches the controller.
  void guideAndBack() {
    m_rig->script(bridgeSettings(true, true), kTwoBridges);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kSettingsScreen), QString());
    QVERIFY(addFeedbackHost());
    QVERIFY(tap("bridgeGuideButton"));
    QTRY_VERIFY(find("glassGuide"));
    QCOMPARE(find("glassGuide")->property("sections").toList().size(), 4);
    QCOMPARE(find("glassGuide")->property("title").toString(), QStringLiteral("Bridge Guide"));
    QMetaObject::invokeMethod(find("glassGuide"), "close", Q_ARG(QVariant, QVariant()));
    QTRY_VERIFY(!find("glassGuide"));
    QVERIFY(tap("bridgeSettingsBack"));
    QTRY_COMPARE(m_rig->backs, 1);
    // The page's load ends before the client goes: a reply to a destroyed REST client crashes.
    QTRY_COMPARE(m_rig->http.requestsTo("/bridges/recommended").size(), 1);
    QTest::qWait(300);
  }

  // The help page: a question opens in place; Persian mirrors the arrows and the bullets.
  void helpPage() {
    m_help = std::make_unique<brelmx::BridgeHelpContent>();
    brelmx::BridgeHelpContent& content = *m_help;
    m_harness->view().setInitialProperties({{QStringLiteral("content"), QVariant::fromValue(&content)}});
    QCOMPARE(m_harness->show(kHelpScreen), QString());
    QTRY_VERIFY(showing("bridgeHelpQuestion5"));
    QVERIFY(!showing("bridgeHelpAnswer0"));
    // The questions lie below the fold: scrolled up first, as a user would.
    QQuickItem* body = item("bridgeHelpBody");
    auto* pageContent = body->property("contentItem").value<QQuickItem*>();
    body->setProperty("contentY", item("bridgeHelpQuestion0")->mapToItem(pageContent, QPointF(0, 0)).y() - 100);
    QVERIFY(tap("bridgeHelpQuestion0"));
    QTRY_VERIFY(showing("bridgeHelpAnswer0"));
    QVERIFY(sceneX("bridgeHelpArrow1") < sceneX("bridgeHelpArrow3"));
    const double bulletStart = item("bridgeHelpSolution")->mapToScene(QPointF(0, 0)).x();
    m_harness->screenshot(QStringLiteral("bridge-help-en"));

    QSignalSpy back(m_harness->root(), SIGNAL(back()));
    QVERIFY(tap("bridgeHelpBack"));
    QCOMPARE(back.size(), 1);

    l10n()->setProperty("language", QStringLiteral("fa"));
    QTRY_COMPARE(content.language(), QStringLiteral("fa"));
    QTRY_VERIFY(sceneX("bridgeHelpArrow1") > sceneX("bridgeHelpArrow3"));
    QQuickItem* bullet = item("bridgeHelpSolution");
    QVERIFY(qAbs(bullet->mapToScene(QPointF(bullet->width(), 0)).x() - (m_harness->root()->width() - bulletStart)) < 2);
    m_harness->screenshot(QStringLiteral("bridge-help-fa"));
  }
};

BRELM_QTEST_MAIN(BridgeScreensTest)

#include "bridge_screens_test.moc"

}  // namespace BRELM_TEST_FILE
