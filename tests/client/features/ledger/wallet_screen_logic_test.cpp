/*
 * Checks the wallet pages' logic without any widgets: tab switching, gifts, staking, the
 * transaction history and the first loads. Most tests build a signed-in development server, a
 * wallet on its client and the controller under test, then drive the controller directly. Calls
 * wrapped in finish are complete when the next line runs, while the QTRY macros spin the event
 * loop until an answer started by a controller has landed. Balances are set by handing the wallet
 * a new figure, so limits can be probed to the cent. What was sent is judged by the requests the
 * server recorded, what was shown by signal spies and the controllers' getters.
 */
#include <QSignalSpy>
#include <QtTest>

#include "../ads/ads_devserver_rig.h"
#include "core/utils/clock.h"
#include "features/ads/absent_ad_network.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ledger/screens/gift_sheet_controller.h"
#include "features/ledger/screens/stake_sheet_controller.h"
#include "features/ledger/screens/staking_page_controller.h"
#include "features/ledger/screens/transaction_history_controller.h"
#include "features/ledger/screens/unified_transaction.h"
#include "app_localizations.h"
#include "presentation/localization/screen_language.h"
#include "features/ledger/screens/wallet_screen_controller.h"
#include "manual_clock.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "signed_in_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::NavigationProvider;
using brelmx::ledger::GiftSheetController;
using brelmx::ledger::StakeSheetController;
using brelmx::ledger::StakingPageController;
using brelmx::ledger::TokenTransaction;
using brelmx::ledger::TokenTransactionType;
using brelmx::ledger::TransactionHistoryController;
using brelmx::ledger::UnifiedTransaction;
using brelmx::ledger::UnifiedTxType;
using brelmx::ledger::WalletProvider;
using brelmx::ledger::WalletScreenController;
using brelmx::testing::finish;

namespace {

// Members are built in this order and destroyed in reverse. The wallet needs the server's client
// and the screen needs both wallet and navigation, so moving the screen up would hand it objects
// not yet constructed, and it must also go first at the end.
struct Rig {
  brelmx::testing::SignedInDevserver dev;
  WalletProvider wallet{dev.stack.client, brelmx::Clock::current()};
  NavigationProvider navigation;
  WalletScreenController screen{wallet, navigation, 0};
};

}  // namespace

// QtTest runs the private slots as separate tests. The class has no fields, so nothing carries
// over from one to the next, and a slot can be added or removed without disturbing the others.
class WalletScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void switchToTabEdges() {
    Rig rig;
    QSignalSpy changed(&rig.screen, &WalletScreenController::walletTabChanged);
    QSignalSpy scrolled(&rig.screen, &WalletScreenController::scrollRequested);
    // Pages run from 0 to 5, so 6 and -1 are the nearest values outside on either side. Both are
    // ignored without a signal.
    rig.screen.switchToTab(6);
    rig.screen.switchToTab(-1);
    QCOMPARE(changed.count(), 0);
    rig.screen.switchToTab(2);
    QCOMPARE(rig.screen.selectedIndex(), 2);
    // Choosing the page already shown is silent, so the count stays at 1. With the second argument
    // true the same choice is announced again and scrolls again, which brings both counts to 2.
    rig.screen.switchToTab(2);
    QCOMPARE(changed.count(), 1);
    rig.screen.switchToTab(2, true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(scrolled.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 2);
    // A swipe reports the page and asks for a click; settling on the same page does not.
    QSignalSpy haptics(&rig.screen, &WalletScreenController::hapticRequested);
    // The haptics spy was attached after the switches above, so it counts the clicks of these two
    // swipes alone. The change count goes on from 2 and reaches 3.
    rig.screen.pageSwiped(3);
    rig.screen.pageSwiped(3);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(haptics.count(), 1);
  }

  void headerFollowsThePage() {
    Rig rig;
    // Both arrays are indexed by page and need an entry for each of the kPageCount pages; a page
    // added without one would make the loop read past their end. An empty guide means the page
    // offers no help.
    const char* titles[] = {"Wallet", "Stake", "Invite", "Network", "Leaders", "Rewards"};
    const char* guides[] = {"", "staking", "", "rewards", "", ""};
    for (int page = 0; page < WalletScreenController::kPageCount; ++page) {
      // The switch is forced so that page 0 takes the same path as the others even if the screen
      // already stands on it.
      rig.screen.switchToTab(page, true);
      QCOMPARE(rig.screen.title(), QString::fromLatin1(titles[page]));
      QCOMPARE(rig.screen.helpGuide(), QString::fromLatin1(guides[page]));
    }
    QCOMPARE(rig.screen.guide(QStringLiteral("rewards")).value("title").toString(), QStringLiteral("How Rewards Work"));
    QCOMPARE(rig.screen.guide(QStringLiteral("staking")).value("items").toList().size(), 4);
    // The loop ended on page 5, whose English title is Rewards, so a title that still reads so
    // would mean the language change did not reach it.
    rig.screen.setLanguage(QStringLiteral("fa"));
    QVERIFY(rig.screen.title() != QStringLiteral("Rewards"));
  }

  // The accents are taken at their first use and kept when the theme changes.
  void accentsKeepTheFirstTheme() {
    Rig rig;
    // This read is what fixes the accent. It has to come before the theme is toggled, or the first
    // use would already see the other theme.
    const QColor first = rig.screen.accent();
    rig.screen.setThemeDark(!rig.screen.themeDark());
    QCOMPARE(rig.screen.accent(), first);
    // The card's own colours follow the theme.
    QCOMPARE(rig.screen.green(), QColor::fromRgba(rig.screen.themeDark() ? 0xFFC6FF3D : 0xFF5C8A00));
  }

  void aPendingRequestIsTakenOnce() {
    Rig rig;
    rig.navigation.goToWalletStaking();
    // Two requests wait before the screen starts and the later one wins: rewards is page 5,
    // staking would have been page 1. The single change counted below shows that staking was not
    // visited on the way.
    rig.navigation.goToRewards();
    QSignalSpy changed(&rig.screen, &WalletScreenController::walletTabChanged);
    rig.screen.start();
    // The request is cleared within start itself, while the switch of page may come later, hence
    // the plain check here and the waiting one next.
    QVERIFY(!rig.navigation.pendingWalletSubTab());
    QTRY_COMPARE(rig.screen.selectedIndex(), 5);
    QCOMPARE(changed.count(), 1);
    // Later requests arrive through the navigation's notifications.
    rig.navigation.goToWalletStaking();
    QTRY_COMPARE(rig.screen.selectedIndex(), 1);
    QCOMPARE(changed.count(), 2);
    // Lets the loads begun by start come to an end before the rig is torn down.
    QTRY_VERIFY(!rig.screen.refreshing());
  }

  void startLoadsAndRefreshWaitsForEveryLoad() {
    Rig rig;
    QSignalSpy referrals(&rig.screen, &WalletScreenController::referralReloadRequested);
    rig.screen.start();
    // A second start is a no-op: the referral reload is asked for once. A refresh further down
    // does ask again, which makes the count 2.
    rig.screen.start();
    QCOMPARE(referrals.count(), 1);
    QVERIFY(rig.screen.refreshing());
    QTRY_VERIFY(!rig.screen.refreshing());
    // Refreshing may drop only when balance, stakes and transactions are all in. If it ended with
    // the first answer, one of these could still be empty.
    QVERIFY(rig.wallet.balance() && !rig.wallet.activeStakes().empty() && !rig.wallet.transactions().empty());
    rig.screen.refresh();
    QVERIFY(rig.screen.refreshing());
    QCOMPARE(referrals.count(), 2);
    QTRY_VERIFY(!rig.screen.refreshing());
  }

  void creditCountAndVpnTime() {
    Rig rig;
    // Before any balance is loaded the figures read as zero rather than blank.
    QCOMPARE(rig.screen.creditCount(), QStringLiteral("0"));
    QCOMPARE(rig.screen.vpnTime(), QStringLiteral("0 min"));
    finish(rig.wallet.loadBalance());
    // Credits are cut, not rounded: 59.9 shows as 59, so the user is not promised a credit that is
    // not there. One credit stands for one minute, hence 59 min.
    rig.wallet.handleCreditBalanceChange(59.9);
    QCOMPARE(rig.screen.creditCount(), QStringLiteral("59"));
    QCOMPARE(rig.screen.vpnTime(), QStringLiteral("59 min"));
    // The cases sit on the borders between units. A bare hour has its own form, 1 hr, and 1439 is
    // 23 × 60 + 59. From 1440 on minutes are dropped: 1499 is a day and 59 minutes and still reads
    // 1d, while 1500 completes the next hour and reads 1d 1h.
    const std::pair<qint64, const char*> times[] = {{60, "1 hr"},    {61, "1h 1m"}, {1439, "23h 59m"},
                                                    {1440, "1d"},    {1499, "1d"},  {1500, "1d 1h"}};
    for (const auto& [minutes, text] : times) QCOMPARE(rig.screen.formatVpnTime(minutes), QString::fromLatin1(text));
    rig.screen.setLanguage(QStringLiteral("fa"));
    // Four digits show that the Persian figure carries no thousands separator.
    rig.wallet.handleCreditBalanceChange(1234);
    QCOMPARE(rig.screen.creditCount(), QStringLiteral("۱۲۳۴"));
    // The time in Persian digits, as every other figure of the page.
    QCOMPARE(rig.screen.formatVpnTime(292), QStringLiteral("۴ ساعت ۵۲ دقیقه"));
    // Zero keeps its unit in Persian too, as it does in English.
    QCOMPARE(rig.screen.formatVpnTime(0), QStringLiteral("۰ دقیقه"));
  }

  // A burst of keys makes one lookup, 500 ms after the last; an answer for an identifier the
  // field no longer holds enables nothing, and the gift needs a new confirmation.
  void giftLookupIsDebouncedAndBoundToItsIdentifier() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    // The lookup delay is measured on this clock, which the test moves by hand, so the limits can
    // be hit to the millisecond. Network answers still need the real event loop.
    brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC)};
    GiftSheetController sheet(rig.wallet, clock, QStringLiteral("Demo@Brelm.test"), 0);
    // The gift limits arrive after the sheet is built. They are awaited here so that a refusal
    // below can be put down to the recipient.
    QTRY_VERIFY(rig.wallet.giftConfig());
    sheet.setAmount(QStringLiteral("20"));
    // Counts the lookups that reached the server, not the ones the sheet meant to make.
    const auto lookups = [&] { return rig.dev.rawBodies("/tokens/gift/lookup").size(); };
    QString typed;
    for (const QChar key : QStringLiteral("friend")) {
      typed += key;
      sheet.setRecipient(typed);
      // Six keys 200 ms apart span 1200 ms, well over the delay, so a timer that was not restarted
      // by each key would have fired by now. After the loop 200 ms have passed since the last key;
      // 299 more make 499 and the final one makes 500.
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
    // The answer was for friend while the field holds friendx, so it is dropped. The clock is not
    // moved after the edit, so no lookup for friendx goes out and the count stays at 1.
    QVERIFY(!sheet.lookupResult());
    QVERIFY(!sheet.canGift());
    // Back to the confirmed text, a new lookup confirms it.
    sheet.setRecipient(QStringLiteral("friend"));
    // The earlier answer is not kept for reuse: typing the same text again still needs the delay
    // and a fresh lookup.
    QVERIFY(!sheet.canGift());
    clock.advance(std::chrono::milliseconds(500));
    QTRY_VERIFY(!sheet.lookingUp());
    QVERIFY(sheet.lookupResult() && sheet.lookupResult()->found);
    QVERIFY(sheet.canGift());
    // One more letter withdraws the confirmation at once, before any timer runs, so a gift cannot
    // go to the person found for the shorter text.
    sheet.setRecipient(QStringLiteral("friends"));
    QVERIFY(!sheet.canGift());
    // The own address, whatever its case and blanks, is refused once found.
    sheet.setRecipient(QStringLiteral(" demo@brelm.TEST "));
    clock.advance(std::chrono::milliseconds(500));
    QTRY_VERIFY(!sheet.lookingUp());
    // The sheet was opened with the address in another case and the field adds blanks around it;
    // both are disregarded when the two are compared.
    QVERIFY(sheet.isSelf());
    QVERIFY(!sheet.canGift());
    // Paths are matched whole, so the lookups made above under /tokens/gift/lookup do not count as
    // gifts.
    QCOMPARE(rig.dev.rawBodies("/tokens/gift").size(), 0u);
  }

  // The amount rules in their order (balance first) under limits of 10 to 500 with 1000 left
  // and 800 at hand, and the button's label.
  void giftAmountRulesInTheirOrder() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    rig.wallet.handleCreditBalanceChange(800);
    brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC)};
    GiftSheetController sheet(rig.wallet, clock, QString(), 0);
    // Until the limits arrive the hint falls back to 10 and the note stays empty, while the
    // available balance is already shown.
    QCOMPARE(sheet.amountHint(), QStringLiteral("10"));
    QCOMPARE(sheet.limitsNote(), QString());
    QCOMPARE(sheet.availableText(), QStringLiteral("800"));
    QTRY_VERIFY(rig.wallet.giftConfig());
    QCOMPARE(sheet.limitsNote(), QStringLiteral("Min: 10 • Max: 500 • Daily left: 1000"));
    // The recipient has to be confirmed first. Otherwise canGift would be false in all the rows
    // below and say nothing about the amount.
    sheet.setRecipient(QStringLiteral("friend@brelm.test"));
    clock.advance(std::chrono::milliseconds(GiftSheetController::kLookupDelayMs));
    QTRY_VERIFY(!sheet.lookingUp());
    QCOMPARE(sheet.recipientState(), QStringLiteral("found"));
    const QString friendName = sheet.lookupResult()->username;
    QCOMPARE(sheet.recipientChip(), friendName + QStringLiteral(" (") + sheet.lookupResult()->emailMasked + QLatin1Char(')'));
    // Empty, unreadable and zero amounts block the gift without a message. 10 and 500 are allowed,
    // so both limits are inclusive. 501 is within the 800 at hand and trips the maximum, whereas
    // 900 breaks both rules and reports the balance, which proves the order.
    const struct {
      const char* amount;
      const char* message;
      bool allowed;
    } rows[] = {{"", "", false},
                {"abc", "", false},
                {"0", "", false},
                {"5", "Minimum amount is 10 credits", false},
                {"10", "", true},
                {"500", "", true},
                {"501", "Maximum amount is 500 credits", false},
                {"900", "Exceeds available balance (800 credits)", false}};
    for (const auto& row : rows) {
      sheet.setAmount(QString::fromLatin1(row.amount));
      QCOMPARE(sheet.amountMessage(), QString::fromUtf8(row.message));
      QCOMPARE(sheet.canGift(), row.allowed);
      QCOMPARE(sheet.buttonLabel(), QString::fromLatin1(row.allowed ? "Send Gift" : "Gift"));
    }
    sheet.setLanguage(QStringLiteral("fa"));
    sheet.setAmount(QStringLiteral("5"));
    // The minimum inside the message is written in Persian digits as well.
    QVERIFY(sheet.amountMessage().contains(QStringLiteral("۱۰")));
  }

  // A gift that goes through names its recipient; one the wallet refuses before sending
  // shows the wallet's reason and keeps the form.
  void giftSentOrRefused() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    rig.wallet.handleCreditBalanceChange(100);
    brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC)};
    GiftSheetController sheet(rig.wallet, clock, QStringLiteral("demo@brelm.test"), 0);
    QTRY_VERIFY(rig.wallet.giftConfig());
    sheet.setRecipient(QStringLiteral("friend@brelm.test"));
    clock.advance(std::chrono::milliseconds(GiftSheetController::kLookupDelayMs));
    QTRY_VERIFY(!sheet.lookingUp());
    sheet.setAmount(QStringLiteral("20"));
    sheet.setMessage(QString(250, QLatin1Char('x')));
    QSignalSpy sent(&sheet, &GiftSheetController::giftSent);
    // The wallet has learnt of a smaller balance since the sheet opened.
    rig.wallet.handleCreditBalanceChange(5);
    sheet.send();
    QTRY_VERIFY(!sheet.sending());
    // The amount of 20 was entered when 100 were at hand; with 5 left the wallet refuses it on its
    // own, and the empty request list below shows that the server was not asked.
    QCOMPARE(sheet.errorMessage(), QStringLiteral("Insufficient service balance"));
    QCOMPARE(sent.count(), 0);
    QCOMPARE(rig.dev.rawBodies("/tokens/gift").size(), 0u);

    rig.wallet.handleCreditBalanceChange(100);
    // Nothing is typed again before this second try: recipient, amount and message survived the
    // refusal. Success also clears the old error.
    sheet.send();
    QTRY_COMPARE(sent.count(), 1);
    // The signal carries the amount first and the recipient's name second; the name is the one
    // from the lookup, not the text typed.
    QCOMPARE(sent.first().at(0).toLongLong(), 20);
    QCOMPARE(sent.first().at(1).toString(), sheet.lookupResult()->username);
    QCOMPARE(sheet.errorMessage(), QString());
    QCOMPARE(sheet.giftSentText(20, QStringLiteral("Sam")), QStringLiteral("You gifted 20 credits to Sam"));
    // The message is cut to its 200 characters.
    const auto bodies = rig.dev.rawBodies("/tokens/gift");
    QCOMPARE(bodies.size(), 1u);
    QVERIFY(QString::fromStdString(bodies.front()).contains(QString(200, QLatin1Char('x')) + QLatin1Char('"')));
  }

  // Each ledger type as a history entry: kind, signed amount, label and the sign's colour.
  void ledgerTypesAsHistoryEntries() {
    // The labels come from a default language object, which gives the English texts expected
    // below.
    const brelmx::ScreenLanguage language;
    const brelmx::l10n::AppLocalizations* t = &language.texts();
    const QColor green = QColor::fromRgba(0xFFC6FF3D), red = QColor::fromRgba(0xFFFF5C6C), pink = QColor::fromRgba(0xFFFF6CC0);
    // Ledger amounts are unsigned text, and the sign follows from the type: spend, stake, sent
    // gift and withdrawal turn negative. Text that is no number becomes 0, and a zero counts as
    // incoming, so an unreadable stake shows a plus and green although a stake of 50 shows a minus
    // and pink.
    const struct {
      TokenTransactionType type;
      const char* amount;
      UnifiedTxType kind;
      double signedAmount;
      const char* label;
      const char* sign;
      QColor icon;
    } rows[] = {
        {TokenTransactionType::spend, "12", UnifiedTxType::subscription, -12, "Subscription Payment", "-", pink},
        {TokenTransactionType::stake, "50", UnifiedTxType::other, -50, "Staked", "-", pink},
        {TokenTransactionType::unstake, "50", UnifiedTxType::other, 50, "Unstaked", "+", green},
        {TokenTransactionType::earn, "3", UnifiedTxType::adReward, 3, "Ad Reward", "+", green},
        {TokenTransactionType::reward, "3", UnifiedTxType::stakingBenefit, 3, "Staking Benefit", "+", green},
        {TokenTransactionType::giftSent, "10", UnifiedTxType::gift, -10, "Sent Gift", "-", pink},
        {TokenTransactionType::giftReceived, "10", UnifiedTxType::gift, 10, "Received Gift", "+", green},
        {TokenTransactionType::mining, "3", UnifiedTxType::adReward, 3, "Ad Reward", "+", green},
        {TokenTransactionType::referral, "4", UnifiedTxType::referral, 4, "Referral Bonus", "+", green},
        {TokenTransactionType::deposit, "5", UnifiedTxType::purchase, 5, "Purchased Credits", "+", green},
        {TokenTransactionType::withdraw, "6", UnifiedTxType::other, -6, "Withdrawal", "-", pink},
        {TokenTransactionType::earn, "abc", UnifiedTxType::adReward, 0, "Ad Reward", "+", green},
        {TokenTransactionType::stake, "abc", UnifiedTxType::other, 0, "Staked", "+", green},
    };
    for (const auto& row : rows) {
      TokenTransaction ledger;
      ledger.type = row.type;
      ledger.amount = QString::fromLatin1(row.amount);
      const UnifiedTransaction entry = UnifiedTransaction::fromLedger(ledger);
      QCOMPARE(entry.type, row.kind);
      QCOMPARE(entry.amount, row.signedAmount);
      // Rules out negative zero. Negating the 0 of an unreadable stake would give -0.0, which
      // equals 0 in the comparison above and would slip through it.
      QVERIFY(!std::signbit(entry.amount) || entry.amount != 0);
      QCOMPARE(entry.getLabel(*t), QString::fromLatin1(row.label));
      QCOMPARE(entry.sign(), QString::fromLatin1(row.sign));
      QCOMPARE(entry.color(true), row.icon);
      // The amount and the icon differ for outgoing entries: red for the figure, pink for the
      // icon. Incoming ones use the same green for both.
      QCOMPARE(entry.amountColor(true), QString::fromLatin1(row.sign) == QLatin1String("+") ? green : red);
      QVERIFY(!entry.isOnChain);
    }
    TokenTransaction mining;
    mining.type = TokenTransactionType::mining;
    // With no description in the ledger a text is derived from the type. It keeps mining apart,
    // although its label is the Ad Reward it shares with earn.
    QCOMPARE(UnifiedTransaction::fromLedger(mining).description, QStringLiteral("Mining Reward"));
  }

  // The history over what the wallet holds: newest first, the chips, the details, a spend in red.
  void historyNewestFirstWithItsChips() {
    Rig rig;
    // The controller starts out as loading, and load ends that at once, even over a wallet that
    // holds nothing. It reads the wallet and does not fetch, which is why the transactions are
    // loaded separately below.
    TransactionHistoryController empty(rig.wallet);
    QVERIFY(empty.loading());
    empty.load();
    QVERIFY(!empty.loading() && !empty.failed());
    QCOMPARE(empty.rows()->rowCount(), 0);

    finish(rig.wallet.loadTransactions());
    QVERIFY(rig.wallet.transactions().size() >= 2);
    TransactionHistoryController history(rig.wallet);
    history.load();
    // A reference into the controller, so it follows later loads. Iterators taken from it are a
    // different matter: the one found below is used up before the next load.
    const auto& entries = history.entries();
    QCOMPARE(entries.size(), rig.wallet.transactions().size());
    // Equal timestamps are accepted; only a newer entry after an older one fails.
    for (std::size_t i = 1; i < entries.size(); ++i) QVERIFY(entries[i - 1].timestamp >= entries[i].timestamp);
    const int all = history.rows()->rowCount();
    history.selectFilter(QStringLiteral("brelm"));
    // Ledger entries are off-chain, so the brelm chip leaves none of them and the credits chip
    // keeps them all.
    QCOMPARE(history.rows()->rowCount(), 0);
    history.selectFilter(QStringLiteral("credits"));
    QCOMPARE(history.rows()->rowCount(), all);
    // A reload keeps the chip.
    history.load();
    QCOMPARE(history.filter(), QStringLiteral("credits"));
    // With all entries shown, a position in entries is also the row in the list. The index
    // computed below relies on that.
    history.selectFilter(QStringLiteral("all"));
    const auto spend = std::find_if(entries.begin(), entries.end(), [](const UnifiedTransaction& e) { return e.type == UnifiedTxType::subscription; });
    QVERIFY(spend != entries.end());
    const int at = static_cast<int>(spend - entries.begin());
    const brelmx::ledger::TransactionHistoryRow& row = history.rows()->at(at);
    // The row shows the amount without decimals and the details show two and the unit: a spend of
    // 12 reads -12 in the list and -12.00 credits in the details.
    QCOMPARE(row.amount, QStringLiteral("-") + QString::number(std::abs(spend->amount), 'f', 0));
    QCOMPARE(row.amountColor, QColor::fromRgba(0xFFFF5C6C));
    const QVariantMap details = history.details(at);
    QCOMPARE(details.value("amount").toString(), QStringLiteral("-") + QString::number(std::abs(spend->amount), 'f', 2) + QStringLiteral(" credits"));
    QCOMPARE(details.value("type").toString(), QStringLiteral("Off-chain (Credits)"));
    QCOMPARE(details.value("description").toString(), QStringLiteral("Spent"));
    // The row count is one past the last row, and such an index gives an empty map.
    QVERIFY(history.details(all).isEmpty());

    // A reload of the same movements and a language change touch rows in place: the list's
    // delegates stand.
    QSignalSpy resets(history.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(history.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(history.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(history.rows(), &QAbstractItemModel::dataChanged);
    history.load();
    QVERIFY(!history.loading());
    // A reload that finds the same values announces no change at all. The language change then
    // announces one for each row, since the texts differ but the rows stay.
    QCOMPARE(changes.count(), 0);
    history.setLanguage(QStringLiteral("fa"));
    QCOMPARE(history.rows()->rowCount(), all);
    QCOMPARE(changes.count(), all);
    QCOMPARE(resets.count() + inserts.count() + removals.count(), 0);
  }

  // The page's formats and tier styles, the popular mark on the second tier only, and a tier
  // that can be staked from exactly its minimum.
  void stakingPageFormatsAndTiers() {
    Rig rig;
    StakingPageController page(rig.wallet, brelmx::Clock::current());
    // Only units that are not zero are written: 600 s is exactly 10m, and 5400 s is 3600 + 1800,
    // so 1h 30m.
    const std::pair<qint64, const char*> times[] = {{45, "45s"}, {600, "10m"}, {3600, "1h"}, {5400, "1h 30m"}};
    for (const auto& [seconds, text] : times) QCOMPARE(page.formatStakingSeconds(seconds), QString::fromLatin1(text));
    // Gold has no colours of its own and shares those of bronze, while diamond differs. The icon
    // is found whatever the case of the name.
    QCOMPARE(StakingPageController::tierColors(QStringLiteral("Gold")), StakingPageController::tierColors(QStringLiteral("bronze")));
    QCOMPARE(StakingPageController::tierColors(QStringLiteral("Diamond")).second, QColor::fromRgba(0xFF0099CC));
    QCOMPARE(StakingPageController::tierIcon(QStringLiteral("DIAMOND")), QStringLiteral("assets/icons/crown_line.svg"));
    page.setThemeDark(false);
    // An unknown tier name falls back to the light theme's green instead of failing.
    QCOMPARE(page.tierInk(QStringLiteral("mystery")), QColor::fromRgba(0xFF5C8A00));
    page.setThemeDark(true);
    // No stakes yet: 0.00 BRELM, no VPN-time line, no claim.
    QCOMPARE(page.totalStaked(), QStringLiteral("0.00 BRELM"));
    QCOMPARE(page.vpnTimeLine(), QString());
    QCOMPARE(page.claimAllLabel(), QString());

    finish(rig.wallet.refresh());
    const auto& tiers = rig.wallet.stakingTiers();
    QVERIFY(tiers.size() >= 2);
    const QVariantList rows = page.tiers();
    // The mark goes by position, not by name: index 1 has it and the rest do not.
    for (int i = 0; i < rows.size(); ++i) QCOMPARE(rows.at(i).toMap().value("popular").toBool(), i == 1);
    const double minimum = tiers.front().minStakeDouble();
    // One cent short is refused, and asking for the sheet then yields null, so callers have to
    // check the result. At exactly the minimum the tier opens.
    rig.wallet.handleCreditBalanceChange(minimum - 0.01);
    QVERIFY(!page.canStake(0));
    QVERIFY(!page.createStakeSheet(0, &page));
    rig.wallet.handleCreditBalanceChange(minimum);
    QVERIFY(page.canStake(0));
    QVERIFY(page.tiers().at(0).toMap().value("stakeable").toBool());
    QVERIFY(page.hasStakes());
    QVERIFY(page.vpnTimeLine().startsWith(QStringLiteral("≈ ")));
  }

  // The stake sheet's amount rules, the MAX amount cut to two decimals, and no request for a
  // refused amount.
  void stakeSheetChecksTheAmount() {
    Rig rig;
    finish(rig.wallet.refresh());
    const brelmx::ledger::StakingTier tier = rig.wallet.stakingTiers().front();
    const double minimum = tier.minStakeDouble();
    rig.wallet.handleCreditBalanceChange(minimum + 12.345);
    StakeSheetController sheet(rig.wallet, tier);
    // The cut goes down: with a minimum of 100 the balance is 112.345 and MAX gives 112.34.
    // Rounding up would offer more than the balance holds, and the sheet would refuse its own
    // suggestion.
    QCOMPARE(sheet.maxAmount(), QString::number(minimum + 12.34, 'f', 2));
    const QString atMinimum = QString::number(minimum, 'f', 2);
    const QString above = QString::number(minimum + 13, 'f', 2);
    // Zero and negative numbers count as invalid, not as below the minimum. The last amount lies
    // 0.655 above the balance. A null message marks the row whose text depends on the tier.
    const std::pair<QString, const char*> rows[] = {{QString(), "Please enter an amount"},
                                                     {QStringLiteral("abc"), "Please enter a valid amount"},
                                                     {QStringLiteral("0"), "Please enter a valid amount"},
                                                     {QStringLiteral("-5"), "Please enter a valid amount"},
                                                     {QStringLiteral("0.5"), nullptr},
                                                     {atMinimum, ""},
                                                     {sheet.maxAmount(), ""},
                                                     {above, "Exceeds service balance"}};
    for (const auto& [text, message] : rows) {
      if (!message) {
        // The expected text contains the tier's minimum, so just its start is compared. If the
        // demo tier allowed 0.5 or less, the amount would be fine and the row proves nothing.
        QVERIFY(sheet.validate(text).startsWith(QStringLiteral("Minimum ")) || minimum <= 0.5);
        continue;
      }
      QCOMPARE(sheet.validate(text), QString::fromUtf8(message));
    }
    rig.wallet.handleCreditBalanceChange(12.5);
    sheet.setLanguage(QStringLiteral("fa"));
    // Unlike the displayed figures this one keeps Latin digits and the point in Persian, as it is
    // an amount meant to go back through validate.
    QCOMPARE(sheet.maxAmount(), QStringLiteral("12.50"));
    sheet.setLanguage(QStringLiteral("en"));
    // Raised again so that the minimum is affordable for the submit further down.
    rig.wallet.handleCreditBalanceChange(minimum + 100);
    const auto stakes = [&] { return rig.dev.rawBodies("/tokens/stake").size(); };
    const auto before = stakes();
    QSignalSpy staked(&sheet, &StakeSheetController::staked);
    // A refused submit sets the field's error and sends nothing; the unchanged request count below
    // confirms it.
    sheet.submit(QStringLiteral("abc"));
    QCOMPARE(sheet.fieldError(), QStringLiteral("Please enter a valid amount"));
    // After the first press the message follows the text.
    sheet.amountEdited(atMinimum);
    QCOMPARE(sheet.fieldError(), QString());
    QCOMPARE(stakes(), before);
    sheet.submit(atMinimum);
    QTRY_COMPARE(staked.count(), 1);
    QCOMPARE(staked.first().at(0).toString(), QStringLiteral("Tokens staked successfully!"));
    QCOMPARE(stakes(), before + 1);
  }

  // The unstake dialog names its stake by id: a reload under the open dialog that puts a new stake
  // first leaves the answer on the stake the user chose.
  void unstakeAfterAReloadHitsTheStakeTheDialogNamed() {
    Rig rig;
    finish(rig.wallet.refresh());
    StakingPageController page(rig.wallet, brelmx::Clock::current());
    const auto& held = rig.wallet.activeStakes();
    const auto unlocked = std::find_if(held.begin(), held.end(), [](const auto& s) { return s.isUnlocked; });
    if (unlocked == held.end()) QSKIP("the demo account has no unlocked stake");
    // Copied out of the wallet's list, since the stake and reload below may replace the element it
    // came from.
    const QString id = unlocked->id;
    // Looks the stake up afresh on each call, because its row changes during the test; -1 means it
    // is no longer listed.
    const auto rowOf = [&] {
      const QVariantList rows = page.stakes();
      for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toMap().value("id").toString() == id) return i;
      }
      return -1;
    };
    const int shownAt = rowOf();
    QVERIFY(shownAt >= 0);
    QVERIFY(!page.unstakeQuestion(id).isEmpty());

    // Newest first: a stake made while the dialog is open comes before the chosen one.
    const brelmx::ledger::StakingTier tier = rig.wallet.stakingTiers().front();
    // Four times the minimum plus 10 leaves ample room for the one stake that follows.
    rig.wallet.handleCreditBalanceChange(tier.minStakeDouble() * 4 + 10);
    QVERIFY(finish(rig.wallet.stakeTokens(QString::number(tier.minStakeDouble(), 'f', 2), tier)));
    finish(rig.wallet.refresh());
    // The chosen stake has moved down by one. If it was row 0 it is now row 1, and an unstake that
    // remembered the row would hit the new stake.
    QCOMPARE(rowOf(), shownAt + 1);

    const auto mark = rig.dev.mark();
    const auto deletes = [&] {
      QStringList out;
      for (const std::string& line : rig.dev.requestsSince(mark)) {
        // A search from the end limited to position 0 is a starts-with test: it matches request
        // lines whose method is DELETE.
        if (line.rfind("DELETE", 0) == 0) out << QString::fromStdString(line);
      }
      return out;
    };
    page.unstake(id);
    QTRY_COMPARE(deletes().size(), 1);
    // The request must end in the chosen id, so a delete of the neighbouring stake would fail
    // here.
    QVERIFY2(deletes().first().endsWith(QStringLiteral("/tokens/stake/") + id), qPrintable(deletes().first()));

    // A stake gone by the time of the answer is not replaced by another.
    const auto later = rig.dev.mark();
    page.unstake(QStringLiteral("no-such-stake"));
    // The absence of a request cannot be awaited, so the event loop gets 100 ms in which a wrong
    // one could show up.
    QTest::qWait(100);
    for (const std::string& line : rig.dev.requestsSince(later)) QVERIFY(line.rfind("DELETE", 0) != 0);
  }

  // Claim all reports the stakes it claimed and their time; a locked stake's unstake says why.
  void stakingClaimsAndUnstake() {
    Rig rig;
    finish(rig.wallet.refresh());
    StakingPageController page(rig.wallet, brelmx::Clock::current());
    QSignalSpy snacks(&page, &StakingPageController::snackBarRequested);
    const QVariantList stakes = page.stakes();
    const auto locked = std::find_if(stakes.begin(), stakes.end(), [](const QVariant& v) { return v.toMap().value("action") == "locked"; });
    // Checked when the demo account holds a locked stake and passed over otherwise; the claims
    // below do not depend on it.
    if (locked != stakes.end()) {
      const auto mark = rig.dev.mark();
      page.unstake(locked->toMap().value("id").toString());
      QTRY_COMPARE(snacks.count(), 1);
      QCOMPARE(snacks.last().at(1).toString(), QStringLiteral("error"));
      QVERIFY(snacks.last().at(0).toString().startsWith(QStringLiteral("Tokens are still locked.")));
      // The refusal is told through the snack bar alone. It leaves no error on the wallet, and no
      // DELETE goes out.
      QVERIFY(!rig.wallet.error());
      for (const std::string& line : rig.dev.requestsSince(mark)) QVERIFY(line.rfind("DELETE", 0) != 0);
      // Emptied so that the claim's message is again the first and only one counted.
      snacks.clear();
    }
    // Taken before the claim, because claiming empties the list this number comes from. It feeds
    // the button's label and the expected message, where a single stake needs the singular.
    const std::size_t ready = rig.wallet.claimableStakes().size();
    if (ready == 0) QSKIP("the demo account has no stake ready to claim");
    QCOMPARE(page.claimAllLabel(), QStringLiteral("Claim (%1)").arg(ready));
    page.claimAll();
    QTRY_COMPARE(snacks.count(), 1);
    const QString claimed = ready == 1 ? QStringLiteral("1 stake") : QStringLiteral("%1 stakes").arg(ready);
    QVERIFY2(snacks.first().at(0).toString().startsWith(QStringLiteral("Claimed benefits from %1: ").arg(claimed)),
             qPrintable(snacks.first().at(0).toString()));
    // With nothing left to claim the label is empty, as it was for an account without stakes.
    QCOMPARE(page.claimAllLabel(), QString());
  }

  // The first loads hand the wallet state to the ads manager and start its loads; the manager
  // forgets the screen's parts when the screen goes.
  void firstLoadsHandTheWalletToTheAdsManager() {
    brelmx::testing::AdsDevserverRig ads;
    // The wallet shares the ads server's client, so both kinds of request reach one server.
    WalletProvider wallet{ads.stack.client, brelmx::Clock::current()};
    NavigationProvider navigation;
    // Declared outside the inner block, so that the manager outlives the screen and can be asked
    // afterwards what it still holds.
    brelmx::AdProviderManager manager(ads.desktopParts());
    finish(manager.initialize());
    {
      WalletScreenController screen(wallet, navigation, 0);
      screen.start(&manager);
      // All four loads must reach the server, and a failure names the path that was missing.
      for (const char* path : {"/ad/stats", "/ad/streak", "/ad/achievements", "/ad/bonuses"}) {
        QVERIFY2(ads.waitForRequests("GET", path, 1), path);
      }
      QTRY_VERIFY(manager.stats().has_value());
      // Both sides come to rest before the block ends, so the screen does not go while its loads
      // are still running.
      QTRY_VERIFY(!manager.isLoadingGamification() && !screen.refreshing());
    }
    // The screen has just been destroyed. Had the manager kept these two parts, it would hold on
    // to something whose owner is gone.
    QVERIFY(!manager.vpnPause() && !manager.balanceTargets());
    // No network can show an ad here: nothing was watched, the manager still answers.
    QVERIFY(!manager.canWatchAd());
  }
};

// Runs without a GUI application, which suffices because controllers, models and colours need no
// window. The class has Q_OBJECT in a source file, so its moc output is included below.
BRELM_QTEST_GUILESS_MAIN(WalletScreenLogicTest)

#include "wallet_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
