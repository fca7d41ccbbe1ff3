#include <QtTest>

#include "app_localizations.h"
#include "bridge_rig.h"
#include "presentation/screens/settings/bridge_help/bridge_help_content.h"
#include "qttest_batch.h"
#include "task_end.h"

namespace BRELM_TEST_FILE {

using brelmx::BridgeSettingsController;
using brelmx::testing::answer;
using brelmx::testing::asBool;
using brelmx::testing::bridgeSettings;
using brelmx::testing::endOf;
using brelmx::testing::BridgeRig;
using brelmx::testing::kTwoBridges;
using brelmx::testing::Running;

namespace {

const brelmx::l10n::AppLocalizations& en() {
  static const brelmx::l10n::AppLocalizationsEn value;
  return value;
}

const QByteArray kRecommended = R"({"data": {"id": "b9", "country_code": "FI", "latency_ms": 7}})";

QStringList selectedIds(const QVariantList& cards) {
  QStringList ids;
  for (const QVariant& c : cards) {
    if (c.toMap()[QStringLiteral("selected")].toBool()) ids << c.toMap()[QStringLiteral("id")].toString();
  }
  return ids;
}

}  // namespace

class BridgeSettingsControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // What the body shows for the settings, the list and the recommendation.
  void bodyFollowsTheSettings_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("bridges");
    QTest::addColumn<QByteArray>("recommended");
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("badge");  // empty: no chosen-bridge card
    QTest::addColumn<QString>("country");
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("off, whatever else") << bridgeSettings(false, false, "b2") << kTwoBridges << kRecommended << false
                                        << "" << "" << QStringList{"b2"};
    QTest::newRow("automatic") << bridgeSettings(true, true) << kTwoBridges << kRecommended << false << "recommended"
                               << en().countryFI() << QStringList{};
    QTest::newRow("automatic without recommendation")
        << bridgeSettings(true, true) << kTwoBridges << QByteArray() << false << "" << "" << QStringList{};
    QTest::newRow("manual") << bridgeSettings(true, false, "b2") << kTwoBridges << kRecommended << true << "selected"
                            << en().countryNL() << QStringList{"b2"};
    QTest::newRow("manual, unknown id") << bridgeSettings(true, false, "zz") << kTwoBridges << kRecommended << true
                                        << "" << "" << QStringList{};
    QTest::newRow("manual, no bridges") << bridgeSettings(true, false, "b1") << QByteArray(R"({"bridges": []})")
                                        << kRecommended << true << "" << "" << QStringList{};
  }
  void bodyFollowsTheSettings() {
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, bridges);
    QFETCH(QByteArray, recommended);
    QFETCH(bool, list);
    QFETCH(QString, badge);
    QFETCH(QString, country);
    QFETCH(QStringList, marked);
    BridgeRig rig;
    rig.script(settings, bridges, recommended);
    rig.load();
    const BridgeSettingsController& c = rig.controller;
    QVERIFY(!c.showLoading());
    QCOMPARE(c.showBridgeList(), list);
    const brelmx::ChosenBridge chosen = c.chosenBridge();
    QCOMPARE(chosen.badge, badge);
    QCOMPARE(chosen.country, country);
    QCOMPARE(selectedIds(c.bridgeCards()), marked);
    QCOMPARE(c.flowStatus(), c.enabled() ? en().multiHopRoutingActive() : en().directConnectionMode());
    QCOMPARE(c.toggleSubtitle(), c.enabled() ? en().trafficRoutedThroughBridge() : en().directConnectionToVpn());
  }

  // Latency in the script's digits, else online or offline; the chosen card says both.
  void cardTexts() {
    BridgeRig rig;
    rig.script(bridgeSettings(true, false, "b1"), kTwoBridges);
    rig.load();
    const QVariantList cards = rig.controller.bridgeCards();
    QCOMPARE(cards.size(), 2);
    const QVariantMap de = cards[0].toMap(), nl = cards[1].toMap();
    QCOMPARE(de[QStringLiteral("flag")].toString(), QString::fromUtf8("\U0001F1E9\U0001F1EA"));
    QCOMPARE(de[QStringLiteral("country")].toString(), en().countryDE());
    QCOMPARE(de[QStringLiteral("status")].toString(), QStringLiteral("42") + en().msAbbrev());
    QCOMPARE(nl[QStringLiteral("status")].toString(), en().offline());
    QCOMPARE(nl[QStringLiteral("online")].toBool(), false);
    QCOMPARE(rig.controller.availableText(), en().nAvailable(2));
    QCOMPARE(rig.controller.chosenBridge().onlineText, en().online());

    QSignalSpy changed(&rig.controller, &BridgeSettingsController::changed);
    rig.controller.setLanguage(QStringLiteral("fa"));
    QCOMPARE(changed.size(), 1);
    const brelmx::l10n::AppLocalizationsFa fa;
    QCOMPARE(rig.controller.bridgeCards()[0].toMap()[QStringLiteral("status")].toString(), fa.msLatency(QString::fromUtf8("۴۲")));
    QCOMPARE(rig.controller.chosenBridge().latency, QString::fromUtf8("۴۲ میلی‌ثانیه"));
  }

  // A slow first load shows only the spinner; a reload with a list keeps showing it.
  void loadingStates() {
    {
      BridgeRig rig;
      rig.script(bridgeSettings(true, false), kTwoBridges);
      auto hanging = answer(200, "{}");
      hanging.hang = true;
      rig.http.script("/bridges", {hanging});
      rig.controller.screenShown();
      QTRY_VERIFY(rig.controller.showLoading());
    }
    BridgeRig rig;
    rig.script(bridgeSettings(true, false), kTwoBridges);
    rig.load();
    auto hanging = answer(200, "{}");
    hanging.hang = true;
    rig.http.script("/bridges", {hanging});
    rig.controller.pullToRefresh();
    QVERIFY(rig.controller.refreshing());
    QTRY_COMPARE(rig.provider.serversState(), brelmx::BridgeLoadingState::loading);
    QVERIFY(!rig.controller.showLoading());
    QCOMPARE(rig.controller.bridgeCards().size(), 2);
  }

  // A provider and its repository that go while the list loads: when the answer comes, the
  // load ends where it waited, writing nothing of theirs and asking nothing more.
  void aProviderGoneWhileItLoads() {
    BridgeRig rig;
    rig.script(bridgeSettings(true, true), kTwoBridges, kRecommended);
    auto hanging = answer(200, "{}");
    hanging.hang = true;
    rig.http.script("/bridges", {hanging});
    auto repository = std::make_unique<brelmx::BridgeRepository>(rig.client);
    auto provider = std::make_unique<brelmx::BridgeProvider>(*repository);
    bool ended = false;
    auto load = endOf(provider->initialize(), ended);
    QTRY_COMPARE(rig.http.requestsTo("/bridges").size(), 1);
    provider.reset();
    repository.reset();
    rig.http.answerHanging(answer(200, kTwoBridges));
    QTRY_VERIFY(ended);
    QVERIFY(rig.http.requestsTo("/bridges/recommended").isEmpty());
  }

  // A failed write keeps the toggle; the toggle is dead while a write is in flight.
  void toggleWrites() {
    BridgeRig rig;
    rig.script(bridgeSettings(false, true), kTwoBridges);
    rig.load();
    rig.http.script("/bridges/settings", {answer(500, R"({"error": "down"})")});
    Running<bool> failed(asBool(rig.controller.switchEnabled()));
    QVERIFY(failed.wait());
    QVERIFY(!rig.controller.enabled());
    QVERIFY(rig.provider.errorMessage()->startsWith(QStringLiteral("Failed to update bridge setting: ")));
    QCOMPARE(rig.writes().size(), 1);
    QCOMPARE(nlohmann::json::parse(rig.writes()[0].body.toStdString())["enabled"], true);

    auto hanging = answer(200, "{}");
    hanging.hang = true;
    rig.http.script("/bridges/settings", {hanging});
    rig.controller.toggleEnabled();
    QTRY_COMPARE(rig.writes().size(), 2);
    QVERIFY(rig.controller.isSaving());
    rig.controller.toggleEnabled();
    QTest::qWait(200);
    QCOMPARE(rig.writes().size(), 2);
  }

  // Mode cards write whatever the current value; a bridge card writes its id.
  void modeAndBridgeCardsWrite() {
    BridgeRig rig;
    rig.script(bridgeSettings(true, true), kTwoBridges);
    rig.load();
    rig.http.script("/bridges/settings", {answer(200, bridgeSettings(true, true))});
    rig.controller.chooseAutoSelect(true);
    QTRY_COMPARE(rig.writes().size(), 1);
    QCOMPARE(nlohmann::json::parse(rig.writes()[0].body.toStdString())["auto_select"], true);
    QTRY_VERIFY(!rig.controller.isSaving());
    rig.http.script("/bridges/settings", {answer(200, bridgeSettings(true, false, "b2"))});
    rig.controller.chooseBridge(QStringLiteral("b2"));
    QTRY_COMPARE(rig.writes().size(), 2);
    QCOMPARE(nlohmann::json::parse(rig.writes()[1].body.toStdString())["selected_bridge_id"], "b2");
    QTRY_COMPARE(selectedIds(rig.controller.bridgeCards()), QStringList{"b2"});
    QVERIFY(rig.controller.showBridgeList());
    rig.controller.back();
    QCOMPARE(rig.backs, 1);
  }

  void arrowPulse_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<bool>("bridging");
    QTest::addColumn<int>("alpha");
    QTest::newRow("off") << 0.2 << 1 << false << 76;
    QTest::newRow("first arrow starts dim") << 0.0 << 0 << true << 76;
    QTest::newRow("first arrow half way") << 0.165 << 0 << true << 165;
    QTest::newRow("first arrow lit after its third") << 0.5 << 0 << true << 255;
    QTest::newRow("second arrow starts at 0.33") << 0.33 << 1 << true << 76;
    QTest::newRow("second arrow rising") << 0.5 << 1 << true << 168;
    QTest::newRow("third arrow rising") << 0.7 << 2 << true << 98;
    QTest::newRow("third arrow before its phase") << 0.1 << 2 << true << 255;
  }
  void arrowPulse() {
    QFETCH(double, t);
    QFETCH(int, arrow);
    QFETCH(bool, bridging);
    QFETCH(int, alpha);
    QCOMPARE(BridgeSettingsController::arrowAlpha(t, arrow, bridging), alpha);
  }

  void guideSections() {
    BridgeRig rig;
    QStringList titles, icons;
    for (const QVariant& s : rig.controller.guideSections()) {
      titles << s.toMap()[QStringLiteral("title")].toString();
      icons << s.toMap()[QStringLiteral("icon")].toString();
      QVERIFY(!s.toMap()[QStringLiteral("content")].toString().isEmpty());
    }
    QCOMPARE(titles, (QStringList{en().bridgeGuideWhatIsBridgeMode(), en().bridgeGuideWhenToUse(),
                                  en().bridgeGuideAutoSelect(), en().bridgeGuidePerformance()}));
    QCOMPARE(icons.first(), QStringLiteral("assets/icons/branching_paths.svg"));
  }

  // The help page's tables: counts, order, the bullet of each solution and no empty text.
  void helpContent() {
    brelmx::BridgeHelpContent help;
    QCOMPARE(help.useCases().size(), 4);
    QCOMPARE(help.useCases()[0].toMap()[QStringLiteral("title")].toString(), en().bridgeHelpDirectVpnBlocked());
    QCOMPARE(help.steps().size(), 4);
    QCOMPARE(help.steps()[3].toMap()[QStringLiteral("number")].toInt(), 4);
    QCOMPARE(help.questions().size(), 6);
    QCOMPARE(help.questions()[5].toMap()[QStringLiteral("answer")].toString(), en().bridgeHelpFaqDataSafeA());
    QCOMPARE(help.problems().size(), 3);
    const QStringList last = help.problems()[2].toMap()[QStringLiteral("solutions")].toStringList();
    QCOMPARE(last, (QStringList{QStringLiteral("• ") + en().bridgeHelpTroubleshootAutoSwitch(),
                                QStringLiteral("• ") + en().bridgeHelpTroubleshootCheckNetwork(),
                                QStringLiteral("• ") + en().bridgeHelpTroubleshootTryProtocol(),
                                QStringLiteral("• ") + en().bridgeHelpTroubleshootUpdateApp()}));
    QCOMPARE(help.tips(), (QStringList{en().bridgeHelpTipAutoSelect(), en().bridgeHelpTipLowLatency(),
                                       en().bridgeHelpTipServerLoad(), en().bridgeHelpTipProtocolFallback(),
                                       en().bridgeHelpTipDisableWhenTraveling()}));
    const auto noEmpty = [](const QVariantList& rows) {
      for (const QVariant& row : rows) {
        for (const QVariant& v : row.toMap()) {
          if (v.toString().isEmpty() && v.toStringList().isEmpty()) return false;
        }
      }
      return true;
    };
    QVERIFY(noEmpty(help.useCases()) && noEmpty(help.steps()) && noEmpty(help.questions()) && noEmpty(help.problems()));
  }
};

BRELM_QTEST_MAIN(BridgeSettingsControllerTest)

#include "bridge_settings_controller_test.moc"

}  // namespace BRELM_TEST_FILE
