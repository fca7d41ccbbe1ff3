#include <QSignalSpy>
#include <QtTest>

#include "core/utils/clock.h"
#include "features/ledger/screens/gift_sheet_controller.h"
#include "features/ledger/screens/wallet_screen_controller.h"
#include "manual_clock.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "signed_in_devserver.h"

using brelmx::NavigationProvider;
using brelmx::ledger::GiftSheetController;
using brelmx::ledger::WalletProvider;
using brelmx::ledger::WalletScreenController;
using brelmx::testing::finish;

namespace {

struct Rig {
  brelmx::testing::SignedInDevserver dev;
  WalletProvider wallet{dev.stack.client, brelmx::Clock::current()};
  NavigationProvider navigation;
  WalletScreenController screen{wallet, navigation, 0};
};

}  // namespace

class WalletScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void switchToTabEdges() {
    Rig rig;
    QSignalSpy changed(&rig.screen, &WalletScreenController::walletTabChanged);
    QSignalSpy scrolled(&rig.screen, &WalletScreenController::scrollRequested);
    rig.screen.switchToTab(6);
    rig.screen.switchToTab(-1);
    QCOMPARE(changed.count(), 0);
    rig.screen.switchToTab(2);
    QCOMPARE(rig.screen.selectedIndex(), 2);
    rig.screen.switchToTab(2);
    QCOMPARE(changed.count(), 1);
    rig.screen.switchToTab(2, true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(scrolled.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 2);
    // A swipe reports the page and asks for a click; settling on the same page does not.
    QSignalSpy haptics(&rig.screen, &WalletScreenController::hapticRequested);
    rig.screen.pageSwiped(3);
    rig.screen.pageSwiped(3);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(haptics.count(), 1);
  }

  void headerFollowsThePage() {
    Rig rig;
    const char* titles[] = {"Wallet", "Stake", "Invite", "Network", "Leaders", "Rewards"};
    const char* guides[] = {"", "staking", "", "rewards", "", ""};
    for (int page = 0; page < WalletScreenController::kPageCount; ++page) {
      rig.screen.switchToTab(page, true);
      QCOMPARE(rig.screen.title(), QString::fromLatin1(titles[page]));
      QCOMPARE(rig.screen.helpGuide(), QString::fromLatin1(guides[page]));
    }
    QCOMPARE(rig.screen.guide(QStringLiteral("rewards")).value("title").toString(), QStringLiteral("How Rewards Work"));
    QCOMPARE(rig.screen.guide(QStringLiteral("staking")).value("items").toList().size(), 4);
    rig.screen.setLanguage(QStringLiteral("fa"));
    QVERIFY(rig.screen.title() != QStringLiteral("Rewards"));
  }

  // The accents are taken at their first use and kept when the theme changes.
  void accentsKeepTheFirstTheme() {
    Rig rig;
    const QColor first = rig.screen.accent();
    rig.screen.setThemeDark(!rig.screen.themeDark());
    QCOMPARE(rig.screen.accent(), first);
    // The card's own colours follow the theme.
    QCOMPARE(rig.screen.green(), QColor::fromRgba(rig.screen.themeDark() ? 0xFFC6FF3D : 0xFF5C8A00));
  }

  void aPendingRequestIsTakenOnce() {
    Rig rig;
    rig.navigation.goToWalletStaking();
    rig.navigation.goToRewards();
    QSignalSpy changed(&rig.screen, &WalletScreenController::walletTabChanged);
    rig.screen.start();
    QVERIFY(!rig.navigation.pendingWalletSubTab());
    QTRY_COMPARE(rig.screen.selectedIndex(), 5);
    QCOMPARE(changed.count(), 1);
    // Later requests arrive through the navigation's notifications.
    rig.navigation.goToWalletStaking();
    QTRY_COMPARE(rig.screen.selectedIndex(), 1);
    QCOMPARE(changed.count(), 2);
    QTRY_VERIFY(!rig.screen.refreshing());
  }

  void startLoadsAndRefreshWaitsForEveryLoad() {
    Rig rig;
    QSignalSpy referrals(&rig.screen, &WalletScreenController::referralReloadRequested);
    rig.screen.start();
    rig.screen.start();
    QCOMPARE(referrals.count(), 1);
    QVERIFY(rig.screen.refreshing());
    QTRY_VERIFY(!rig.screen.refreshing());
    QVERIFY(rig.wallet.balance() && !rig.wallet.activeStakes().empty() && !rig.wallet.transactions().empty());
    rig.screen.refresh();
    QVERIFY(rig.screen.refreshing());
    QCOMPARE(referrals.count(), 2);
    QTRY_VERIFY(!rig.screen.refreshing());
  }

  void creditCountAndVpnTime() {
    Rig rig;
    QCOMPARE(rig.screen.creditCount(), QStringLiteral("0"));
    QCOMPARE(rig.screen.vpnTime(), QStringLiteral("0 min"));
    finish(rig.wallet.loadBalance());
    rig.wallet.handleCreditBalanceChange(59.9);
    QCOMPARE(rig.screen.creditCount(), QStringLiteral("59"));
    QCOMPARE(rig.screen.vpnTime(), QStringLiteral("59 min"));
    const std::pair<qint64, const char*> times[] = {{60, "1 hr"},    {61, "1h 1m"}, {1439, "23h 59m"},
                                                    {1440, "1d"},    {1499, "1d"},  {1500, "1d 1h"}};
    for (const auto& [minutes, text] : times) QCOMPARE(rig.screen.formatVpnTime(minutes), QString::fromLatin1(text));
    rig.screen.setLanguage(QStringLiteral("fa"));
    rig.wallet.handleCreditBalanceChange(1234);
    QCOMPARE(rig.screen.creditCount(), QStringLiteral("۱۲۳۴"));
  }

  // A burst of keys makes one lookup, 500 ms after the last; an answer for an identifier the
  // field no longer holds enables nothing, and the gift needs a new confirmation.
  void giftLookupIsDebouncedAndBoundToItsIdentifier() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC)};
    GiftSheetController sheet(rig.wallet, clock, QStringLiteral("Demo@Brelm.test"), 0);
    QTRY_VERIFY(rig.wallet.giftConfig());
    sheet.setAmount(QStringLiteral("20"));
    const auto lookups = [&] { return rig.dev.rawBodies("/tokens/gift/lookup").size(); };
    QString typed;
    for (const QChar key : QStringLiteral("friend")) {
      typed += key;
      sheet.setRecipient(typed);
      clock.advance(std::chrono::milliseconds(200));
    }
    QCOMPARE(lookups(), 0u);
    clock.advance(std::chrono::milliseconds(299));
    QCOMPARE(lookups(), 0u);
    clock.advance(std::chrono::milliseconds(1));
    QVERIFY(sheet.lookingUp());
    // Edited while the answer is on its way.
    sheet.setRecipient(QStringLiteral("friendx"));
    QTRY_VERIFY(!sheet.lookingUp());
    QCOMPARE(lookups(), 1u);
    QVERIFY(!sheet.lookupResult());
    QVERIFY(!sheet.canGift());
    // Back to the confirmed text, a new lookup confirms it.
    sheet.setRecipient(QStringLiteral("friend"));
    QVERIFY(!sheet.canGift());
    clock.advance(std::chrono::milliseconds(500));
    QTRY_VERIFY(!sheet.lookingUp());
    QVERIFY(sheet.lookupResult() && sheet.lookupResult()->found);
    QVERIFY(sheet.canGift());
    sheet.setRecipient(QStringLiteral("friends"));
    QVERIFY(!sheet.canGift());
    // The own address, whatever its case and blanks, is refused once found.
    sheet.setRecipient(QStringLiteral(" demo@brelm.TEST "));
    clock.advance(std::chrono::milliseconds(500));
    QTRY_VERIFY(!sheet.lookingUp());
    QVERIFY(sheet.isSelf());
    QVERIFY(!sheet.canGift());
    QCOMPARE(rig.dev.rawBodies("/tokens/gift").size(), 0u);
  }
};

QTEST_GUILESS_MAIN(WalletScreenLogicTest)
#include "wallet_screen_logic_test.moc"
