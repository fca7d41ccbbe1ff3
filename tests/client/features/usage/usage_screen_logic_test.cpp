/*
 * Drives the usage and credit-history controllers directly, with no QML screen, over real
 * providers that talk to a signed-in devserver. A step on a controller or provider sends requests,
 * the test waits for the load to end, and then reads the maps of text and roles the controller
 * builds from the provider's state. Where the seeded account lacks the wanted data, failNext sets
 * the answer to the next request for a path. The history cases also compare the exact requests
 * sent.
 */
#include <QtTest>

#include "core/utils/clock.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/screens/addon_screen_controller.h"
#include "features/usage/screens/consumption_history_controller.h"
#include "manual_clock.h"
#include "signed_in_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AddonScreenController;
using brelmx::ConsumptionHistoryController;
using brelmx::testing::finish;

namespace {

// Member order matters, since members are built from top to bottom and destroyed in reverse. The
// providers take the client from dev, and the controllers hold the providers and the clock, so
// each must come after what it uses.
struct Rig {
  brelmx::testing::SignedInDevserver dev;
  brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC)};
  brelmx::AddonProvider addons{dev.stack.client, brelmx::Clock::current()};
  brelmx::CreditProvider credits{dev.stack.client, brelmx::Clock::current()};
  ConsumptionHistoryController history{credits, clock};
  AddonScreenController usage{addons, clock};

  // Returns the requests sent from the start of the step until the history load has ended. The
  // step has to start its load before it returns; otherwise the wait sees no loading and ends at
  // once. That is also why a step that sends nothing gives an empty list instead of a timeout.
  std::vector<std::string> historyRequestsDuring(const std::function<void()>& step) {
    const auto mark = dev.mark();
    step();
    if (!QTest::qWaitFor([&] { return !credits.isLoadingHistory(); }, 10000)) throw std::runtime_error("history page never loaded");
    return dev.requestsSince(mark);
  }
};

}  // namespace

class UsageScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void usageColourBandsAndTabs() {
    // The lower edge belongs to the higher band: 75 is already "brand" and 90 already "error".
    const std::pair<double, const char*> bands[] = {{74.9, "success"}, {75, "brand"}, {89.9, "brand"}, {90, "error"}};
    for (const auto& [percent, role] : bands) QCOMPARE(AddonScreenController::usageRole(percent), QString::fromLatin1(role));
    // There are two tabs, and an index outside them is pulled to the nearest one: 5 opens tab 1,
    // -1 opens tab 0.
    QCOMPARE(AddonScreenController::openingTab(1), 1);
    QCOMPARE(AddonScreenController::openingTab(5), 1);
    QCOMPARE(AddonScreenController::openingTab(-1), 0);
  }

  void usageCardsFromTheSeededAccount() {
    Rig rig;
    rig.usage.screenShown();
    QTRY_VERIFY(rig.addons.deviceStats().has_value());
    const QVariantMap card = rig.usage.bandwidthCard();
    // 46 of 50 GB plus 15 GB of live add-ons.
    QCOMPARE(card.value("figures").toString(), QStringLiteral("46.0 / 65 GB"));
    // 46 / 65 is 70.8%, shown rounded as 71% and still below the 75 where the colour changes.
    QCOMPARE(card.value("percent").toString(), QStringLiteral("71%"));
    QCOMPARE(card.value("role").toString(), QStringLiteral("success"));
    // initialize does not load the add-ons; the first pull does.
    QVERIFY(rig.usage.activeAddons().isEmpty());
    finish(rig.addons.refresh());
    QCOMPARE(int(rig.usage.activeAddons().size()), 2);
    // The signed-in device is the account's one registered device.
    QCOMPARE(rig.usage.deviceCard().value("pill").toString(), QStringLiteral("4 free"));
    QCOMPARE(rig.usage.deviceCard().value("figures").toString(), QStringLiteral("1 / 5"));

    // With status 200 failNext scripts a successful answer, not a failure.
    rig.dev.failNext("GET", "/bandwidth/status", 200,
                     R"({"data":{"is_unlimited":true,"usage_percent":95}})");
    finish(rig.addons.loadBandwidthStatus());
    QCOMPARE(rig.usage.bandwidthBody(), QStringLiteral("unlimited"));
    // The two add-ons loaded above were not reloaded; the unlimited status alone hides them.
    QVERIFY(rig.usage.activeAddons().isEmpty());
    // A maximum of 0 devices would make used / maximum a division by zero, so the progress has to
    // come out as 0.0.
    rig.dev.failNext("GET", "/device-addons/stats", 200, R"({"max_devices":0,"available_slots":0})");
    finish(rig.addons.loadDeviceStats());
    QCOMPARE(rig.usage.deviceCard().value("pill").toString(), QStringLiteral("Full"));
    QCOMPARE(rig.usage.deviceCard().value("progress").toDouble(), 0.0);
    rig.dev.failNext("GET", "/device-addons/stats", 500, R"({"detail":"down"})");
    finish(rig.addons.loadDeviceStats());
    // takeError hands the message over once and clears it, so the second call gives an empty
    // string.
    QCOMPARE(rig.usage.takeError(), QStringLiteral("Failed to load device information"));
    QCOMPARE(rig.usage.takeError(), QString());
  }

  void historyPagesUntilEveryEntryIsHeld() {
    Rig rig;
    // Nothing has been loaded yet, and the balance must still read as zeros.
    QCOMPARE(rig.history.balance().value("time").toString(), QStringLiteral("0m"));
    QCOMPARE(rig.history.balance().value("credits").toString(), QStringLiteral("0.0"));
    QCOMPARE(rig.historyRequestsDuring([&] { rig.history.screenShown(); }),
             std::vector<std::string>{"GET /credits/history?page=1&page_size=20"});
    QCOMPARE(rig.history.listState(), QStringLiteral("list"));
    std::vector<std::string> pages;
    // Five calls give only two requests: 48 entries at 20 a page make pages of 20, 20 and 8, and
    // once all 48 are held nearEnd sends nothing.
    for (int i = 0; i < 5; ++i) {
      const auto sent = rig.historyRequestsDuring([&] { rig.history.nearEnd(); });
      pages.insert(pages.end(), sent.begin(), sent.end());
    }
    QCOMPARE(pages, (std::vector<std::string>{"GET /credits/history?page=2&page_size=20",
                                              "GET /credits/history?page=3&page_size=20"}));
    QCOMPARE(int(rig.history.entries().size()), 48);

    const auto earnings = rig.historyRequestsDuring([&] { rig.history.chooseFilter(QStringLiteral("earn")); });
    QCOMPARE(earnings, std::vector<std::string>{"GET /credits/history?page=1&page_size=20&type=earn"});
    const QVariantMap earned = rig.history.entries().front().toMap();
    QCOMPARE(earned.value("label").toString(), QStringLiteral("Earned"));
    QVERIFY(earned.value("amount").toString().startsWith(QLatin1Char('+')));
    QVERIFY(rig.history.filters()[2].toMap().value("selected").toBool());
    // The selected chip reloads page 1; "All" sends no type.
    QCOMPARE(rig.historyRequestsDuring([&] { rig.history.chooseFilter(QStringLiteral("earn")); }).size(), 1u);
    QCOMPARE(rig.historyRequestsDuring([&] { rig.history.chooseFilter(QString()); }),
             std::vector<std::string>{"GET /credits/history?page=1&page_size=20"});
  }

  void cards() {
    Rig rig;
    // A kind the controller does not know keeps its raw name as the label and gets the receipt
    // icon.
    QCOMPARE(ConsumptionHistoryController::kindOf(QStringLiteral("gift")).value("label").toString(), QStringLiteral("gift"));
    QCOMPARE(ConsumptionHistoryController::kindOf(QStringLiteral("gift")).value("icon").toString(), QStringLiteral("receipt"));

    // Three entries for three edges: a spend with a server name, a negative amount, and an entry
    // with no type and an empty server name.
    rig.dev.failNext("GET", "/credits/history", 200,
                     R"({"data":{"total_elements":3,"content":[)"
                     R"({"type":"bandwidth","server_name":"Tokyo #2","credits_consumed":1.5},)"
                     R"({"type":"earn","credits_consumed":-2},{"credits_consumed":0,"server_name":""}]}})");
    rig.history.screenShown();
    QTRY_COMPARE(int(rig.history.entries().size()), 3);
    const QVariantList cards = rig.history.entries();
    QCOMPARE(cards[0].toMap().value("label").toString(), QStringLiteral("Tokyo #2"));
    QCOMPARE(cards[0].toMap().value("role").toString(), QStringLiteral("brand"));
    QCOMPARE(cards[0].toMap().value("amount").toString(), QStringLiteral("1.5"));
    QVERIFY(cards[0].toMap().value("spent").toBool());
    // The field counts credits consumed, so a negative value is a gain: -2 is shown as "+2.0".
    // Zero is not a spend either and also gets the plus sign.
    QCOMPARE(cards[1].toMap().value("amount").toString(), QStringLiteral("+2.0"));
    QCOMPARE(cards[2].toMap().value("amount").toString(), QStringLiteral("+0.0"));
    // An entry without a type counts as VPN time, and an empty server name does not replace that
    // kind's own label.
    QCOMPARE(cards[2].toMap().value("label").toString(), QStringLiteral("VPN Session"));
  }
};

BRELM_QTEST_GUILESS_MAIN(UsageScreenLogicTest)

#include "usage_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
