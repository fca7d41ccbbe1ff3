/*
 * Runs the wallet provider against a local server signed in as a demo account, and checks both the
 * state it ends with and the requests it sent. Each test builds its own rig, so no balance, stake
 * or gift carries over to the next. The usual pattern is to load state, mark the request log, act,
 * and read the log from that mark. Scripted one-off answers stand in for failures and odd payloads
 * that the server would not give by itself.
 */
#include <QtTest>

#include "core/utils/clock.h"
#include "features/ledger/wallet_api.h"
#include "features/ledger/wallet_provider.h"
#include "signed_in_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::Clock;
using brelmx::ledger::ActiveStake;
using brelmx::ledger::StakingTier;
using brelmx::ledger::WalletApi;
using brelmx::ledger::WalletProvider;
using brelmx::testing::finish;

namespace {

// The server must come first: the API and the provider are built on its client, and members are
// destroyed in reverse order, so both are gone before it.
struct Rig {
  brelmx::testing::SignedInDevserver dev;
  WalletApi api{dev.stack.client};
  WalletProvider wallet{dev.stack.client, Clock::current()};

  // Keeps the requests that change something. A refused action must leave this empty, while reads
  // may still appear in the full log.
  std::vector<std::string> posts(std::uint64_t since) const {
    std::vector<std::string> found;
    for (const std::string& line : dev.requestsSince(since)) {
      if (line.rfind("POST", 0) == 0 || line.rfind("DELETE", 0) == 0) found.push_back(line);
    }
    return found;
  }

  // The friend account's service credits, read over its own sign-in.
  double friendCredits() const {
    // Asks the server directly with a token of its own, so the provider's client stays signed in
    // as the demo account.
    const auto login = dev.stack.server.request("POST", "/api/v1/auth/login",
                                                R"({"email":"friend@brelm.test","password":"friend-password"})");
    const std::string token = nlohmann::json::parse(login.body).at("data").at("access_token");
    const auto reply = dev.stack.server.request("GET", "/api/v1/tokens/balance", {}, {{"Authorization", "Bearer " + token}});
    return nlohmann::json::parse(reply.body).at("data").at("service_only_balance").get<double>();
  }
};

// A negative offset gives a past time. The text is in UTC, counted from the machine's present
// time.
std::string iso(qint64 secondsFromNow) {
  return QDateTime::currentDateTimeUtc().addSecs(secondsFromNow).toString(Qt::ISODate).toStdString();
}

// A stake the scripted answers name, claimable for a day now.
nlohmann::json claimableStake(int id) {
  return {{"id", id}, {"amount", "20"}, {"tier", {{"id", 1}, {"tier_name", "Bronze"}}}, {"staked_at", iso(-5 * 86400)},
          {"unlock_at", iso(-86400)}, {"last_benefit_claim_at", iso(-2 * 86400)}, {"is_unlocked", true}};
}

// Stands in for the credit state's balance stream.
class CreditSource : public QObject {
  Q_OBJECT

 signals:
  // Carries the whole new balance, not the difference from the last one.
  void creditBalanceChanged(double credits);
};

}  // namespace

class WalletProviderDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  void refreshSendsEveryLoadOnItsPath() {
    Rig rig;
    const auto mark = rig.dev.mark();
    finish(rig.wallet.refresh());
    // The lines are sorted because the order in which the loads go out is not part of the check;
    // the paths and their number are.
    auto lines = rig.dev.requestsSince(mark);
    std::sort(lines.begin(), lines.end());
    // Nothing was held, so the seconds come from the detailed balance too.
    QCOMPARE(lines, (std::vector<std::string>{"GET /tokens/balance-detailed", "GET /tokens/balance-detailed",
                                              "GET /tokens/stakes", "GET /tokens/staking/tiers",
                                              "GET /tokens/transactions?limit=20&offset=0"}));
    QVERIFY(rig.wallet.balance());
    QVERIFY(rig.wallet.balance()->vpnTime);
    QCOMPARE(rig.wallet.vpnSecondsBalance()->balanceSeconds, rig.wallet.balance()->vpnSeconds());
    QCOMPARE(rig.wallet.transactions().size(), 12u);
    // Newest first, every type.
    QVERIFY(rig.wallet.transactions().front().createdAt > rig.wallet.transactions().back().createdAt);
    // The retired tier is left out.
    QCOMPARE(rig.wallet.stakingTiers().size(), 5u);
    QCOMPARE(rig.wallet.activeStakes().size(), 2u);
    // Two stakes are active but one has nothing to claim yet, so the claimable list must be
    // filtered.
    QCOMPARE(rig.wallet.claimableStakes().size(), 1u);
    QVERIFY(!rig.wallet.error());
    QVERIFY(!rig.wallet.isLoading());
  }

  void secondsBalanceFromTheDetailedAnswerOrTheOlderCall() {
    Rig rig;
    // Despite its name, failNext scripts the next answer on a path with any status; with 200 it
    // swaps the body. Here 3 credits become 3 × 60 = 180 s, updated_at becomes the last activity
    // date, and the totals, which this answer lacks, are 0.
    rig.dev.failNext("GET", "/tokens/balance-detailed", 200,
                     R"({"data":{"service_only_balance":3,"updated_at":"2026-02-01T10:00:00Z"}})");
    const auto derived = finish(rig.api.getVPNSecondsBalance());
    QCOMPARE(derived.dump(), std::string(R"({"balance_seconds":180,"total_earned":0,"total_consumed":0,"last_activity_date":"2026-02-01T10:00:00Z"})"));

    // Credits sent as text: the older call answers.
    rig.dev.failNext("GET", "/tokens/balance-detailed", 200, R"({"data":{"service_only_balance":"3"}})");
    const auto mark = rig.dev.mark();
    const auto older = finish(rig.api.getVPNSecondsBalance());
    QCOMPARE(rig.dev.requestsSince(mark), (std::vector<std::string>{"GET /tokens/balance-detailed", "GET /vpn-seconds/balance"}));
    QVERIFY(older.at("balance_seconds").get<qint64>() > 0);

    // A fractional product fails the record, so the provider keeps what it had.
    rig.dev.failNext("GET", "/tokens/balance-detailed", 200, R"({"data":{"service_only_balance":2.51}})");
    finish(rig.wallet.loadVPNSecondsBalance());
    // 2.51 × 60 is about 150.6, which is no whole number of seconds. The earlier calls went
    // through the API object and not the provider, so what the provider keeps here is still
    // nothing.
    QVERIFY(!rig.wallet.vpnSecondsBalance());
  }

  void balanceFallsBackToThePlainCallThenKeepsTheOld() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    const auto seconds = rig.wallet.vpnSecondsBalance();
    rig.dev.failNext("GET", "/tokens/balance-detailed", 500, R"({"detail":"down"})");
    const auto mark = rig.dev.mark();
    finish(rig.wallet.loadBalance());
    QCOMPARE(rig.dev.requestsSince(mark), (std::vector<std::string>{"GET /tokens/balance-detailed", "GET /tokens/balance"}));
    // The plain answer brings no VPN time, so the record has none, but the seconds balance from
    // the first load is kept. A fallback that works is not reported as an error.
    QVERIFY(!rig.wallet.balance()->vpnTime);
    QCOMPARE(rig.wallet.vpnSecondsBalance(), seconds);
    QVERIFY(!rig.wallet.error());

    const auto before = rig.wallet.balance();
    rig.dev.failNext("GET", "/tokens/balance-detailed", 500, R"({"detail":"down"})");
    // Now both calls fail, the second with a good status but text where a number belongs. Only
    // then is the error set, and the balance held before stays whole.
    rig.dev.failNext("GET", "/tokens/balance", 200, R"({"data":{"vpn_time":{"seconds":"many"}}})");
    finish(rig.wallet.loadBalance());
    QCOMPARE(rig.wallet.error().value_or(QString()), QStringLiteral("Failed to load balance"));
    QCOMPARE(rig.wallet.balance(), before);
  }

  void stakeRefusalsSendNothingAndAStakeCarriesTheNormalisedAmount() {
    Rig rig;
    finish(rig.wallet.refresh());
    const StakingTier gold = rig.wallet.stakingTiers().at(2);
    QCOMPARE(gold.tierName, QStringLiteral("Gold"));
    const auto mark = rig.dev.mark();
    // 50 is below this tier's minimum of 500, so the message names the tier and its minimum. The
    // next attempt meets its tier's minimum but exceeds the service credits, which reaches the
    // other refusal.
    QVERIFY(!finish(rig.wallet.stakeTokens(QStringLiteral("50"), gold)));
    QCOMPARE(rig.wallet.error().value_or(QString()), QStringLiteral("Minimum stake for Gold is 500.00000000 BRELM"));
    StakingTier bronze = rig.wallet.stakingTiers().at(0);
    QVERIFY(!finish(rig.wallet.stakeTokens(QStringLiteral("100000"), bronze)));
    QCOMPARE(rig.wallet.error().value_or(QString()), QStringLiteral("Insufficient service balance for staking."));
    QVERIFY(rig.posts(mark).empty());

    const double credits = rig.wallet.serviceOnlyBalance();
    // The leading blank is trimmed and the amount is sent as text with eight decimals, so 12.50
    // with its blank goes out as 12.50000000.
    const auto stake = finish(rig.wallet.stakeTokens(QStringLiteral(" 12.50"), bronze));
    QVERIFY(stake);
    QCOMPARE(rig.dev.rawBodies("/tokens/stake"), (std::vector<std::string>{R"({"amount":"12.50000000","tier_id":1})"}));
    // The new stake goes to the front of the list at once, without a reload.
    QCOMPARE(rig.wallet.activeStakes().front().id, stake->id);
    QCOMPARE(rig.wallet.activeStakes().size(), 3u);
    // Paid from the service credits; the VPN time is derived again until the next load.
    QCOMPARE(rig.wallet.serviceOnlyBalance(), credits - 12.5);
    QVERIFY(!rig.wallet.balance()->vpnTime);
    QVERIFY(!rig.wallet.isStaking());
  }

  void unstakeOfALockedStakeSendsNoDelete() {
    Rig rig;
    finish(rig.wallet.loadActiveStakes());
    // The iterator points into the provider's own list. It stays usable below because a refused
    // unstake leaves that list as it was.
    const auto locked = std::find_if(rig.wallet.activeStakes().begin(), rig.wallet.activeStakes().end(),
                                     [](const ActiveStake& s) { return !s.isUnlocked; });
    QVERIFY(locked != rig.wallet.activeStakes().end());
    const auto mark = rig.dev.mark();
    QVERIFY(!finish(rig.wallet.unstakeTokens(*locked)));
    QCOMPARE(rig.wallet.error().value_or(QString()), QStringLiteral("Tokens are still locked. 3 days remaining."));
    QVERIFY(rig.posts(mark).empty());

    // With two stakes held, the one that is not locked sits at the other index. It is copied
    // because a successful unstake takes it out of the list.
    const ActiveStake open = rig.wallet.activeStakes().at(locked == rig.wallet.activeStakes().begin() ? 1 : 0);
    QVERIFY(finish(rig.wallet.unstakeTokens(open)));
    QCOMPARE(rig.posts(mark), (std::vector<std::string>{"DELETE /tokens/stake/" + open.id.toStdString()}));
    QCOMPARE(rig.wallet.activeStakes().size(), 1u);
  }

  void claimAllGoesOnPastAFailedStake() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    // Three claimable stakes replace the account's own for one answer, so that the middle claim
    // can fail between two good ones.
    const nlohmann::json three{{"data", {{"stakes", {claimableStake(101), claimableStake(102), claimableStake(103)}}}}};
    rig.dev.failNext("GET", "/tokens/stakes", 200, three.dump());
    finish(rig.wallet.loadActiveStakes());
    QCOMPARE(rig.wallet.claimableStakes().size(), 3u);
    const auto claim = [](int id, int seconds) {
      return nlohmann::json{{"data", {{"claim", {{"stake_id", id}, {"vpn_seconds_awarded", seconds}}}}}}.dump();
    };
    rig.dev.failNext("POST", "/tokens/staking/claim/101", 200, claim(101, 600));
    // The failed claim is skipped and the loop goes on, so the result holds the claims for 101 and
    // 103 but no placeholder for 102. The lists are then read again once, not after each claim.
    rig.dev.failNext("POST", "/tokens/staking/claim/102", 500, R"({"detail":"ledger busy"})");
    rig.dev.failNext("POST", "/tokens/staking/claim/103", 200, claim(103, 3600));
    const auto mark = rig.dev.mark();
    const auto claims = finish(rig.wallet.claimAllBenefits());
    QCOMPARE(claims.size(), 2u);
    QCOMPARE(claims.at(0).vpnSecondsAwarded, 600);
    QCOMPARE(claims.at(1).stakeId, QStringLiteral("103"));
    const auto lines = rig.dev.requestsSince(mark);
    QCOMPARE(lines, (std::vector<std::string>{"POST /tokens/staking/claim/101", "POST /tokens/staking/claim/102",
                                              "POST /tokens/staking/claim/103", "GET /tokens/stakes",
                                              "GET /tokens/balance-detailed", "GET /tokens/transactions?limit=20&offset=0"}));
    // A partial failure leaves no error behind; a caller learns of it from the two claims returned
    // for three stakes.
    QVERIFY(!rig.wallet.error());
    QVERIFY(!rig.wallet.isClaiming());
    // The reload shows the account's own stakes again.
    QCOMPARE(rig.wallet.activeStakes().size(), 2u);
  }

  void claimOnceThenRefusedTheSameDay() {
    Rig rig;
    finish(rig.wallet.loadActiveStakes());
    const ActiveStake ready = rig.wallet.claimableStakes().at(0);
    const auto claim = finish(rig.wallet.claimBenefits(ready));
    QVERIFY(claim);
    QCOMPARE(claim->vpnSecondsAwarded, 2 * 600);
    QVERIFY(rig.wallet.vpnSecondsBalance());
    // The claim's history entry is there without a refresh.
    QVERIFY(!rig.wallet.transactions().empty());
    QCOMPARE(rig.wallet.transactions().front().type, brelmx::ledger::TokenTransactionType::reward);
    QVERIFY(rig.wallet.claimableStakes().empty());
    // The copy taken before the claim still holds the old claim date and would look claimable. The
    // stake is therefore read again from the list and found by its id, since its position is not
    // assumed.
    const ActiveStake again = rig.wallet.activeStakes().at(0).id == ready.id ? rig.wallet.activeStakes().at(0)
                                                                               : rig.wallet.activeStakes().at(1);
    QVERIFY(!finish(rig.wallet.claimBenefits(again)));
    QCOMPARE(rig.wallet.error().value_or(QString()), QStringLiteral("Benefits already claimed today"));
  }

  void giftRefusalsSendNothing() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    // Enough credits locally that only the limits refuse.
    rig.wallet.optimisticAddServiceCredits(1000);
    // No minimum is sent, so the default of 10 applies, and the maximum of 500.9 is cut to 500, as
    // the expected messages show.
    rig.dev.failNext("GET", "/tokens/gift/config", 200, R"({"data":{"daily_remaining":20,"max_amount":500.9}})");
    finish(rig.wallet.loadGiftConfig());
    // A null message means that no response is expected, just the provider's error text. The limit
    // refusals also return an unsuccessful response with a message and a code.
    struct Case {
      double amount;
      const char* error;
      const char* message;
      const char* code;
    };
    // The order of the checks decides the text. 5000 also breaks the maximum, but the balance is
    // checked first; 600 also breaks the daily limit, but the maximum comes first. 50 lies between
    // 10 and 500 and fails only on the 20 credits left for the day.
    const Case cases[] = {
        {0, "Invalid amount", nullptr, nullptr},
        {5000, "Insufficient service balance", nullptr, nullptr},
        {600, "Maximum gift is 500 credits", "Maximum gift is 500 credits", "above_maximum"},
        {5, "Minimum gift is 10 credits", "Minimum gift is 10 credits", "below_minimum"},
        {50, "Daily limit exceeded. You can gift 20 more credits today", "Daily limit exceeded", "daily_limit_exceeded"},
    };
    const auto mark = rig.dev.mark();
    for (const Case& c : cases) {
      const auto response = finish(rig.wallet.giftServiceCredits(QStringLiteral("friend"), c.amount, std::nullopt));
      QCOMPARE(rig.wallet.error().value_or(QString()), QString::fromLatin1(c.error));
      QCOMPARE(response.has_value(), c.message != nullptr);
      if (!response) continue;
      QVERIFY(!response->success);
      QCOMPARE(response->message, QString::fromLatin1(c.message));
      QCOMPARE(response->error.value_or(QString()), QString::fromLatin1(c.code));
    }
    QVERIFY(rig.posts(mark).empty());
  }

  void aGiftMovesCreditsToTheFriend() {
    Rig rig;
    finish(rig.wallet.loadBalance());
    finish(rig.wallet.loadGiftConfig());
    const double mine = rig.wallet.serviceOnlyBalance();
    // Both sides are read before the gift, so the test can show that the 25.5 credits taken here
    // arrive there.
    const double theirs = rig.friendCredits();
    // The address is found in spite of its capitals, and the answer shows it masked, with just the
    // first two letters of the name part.
    const auto looked = finish(rig.wallet.lookupUserForGift(QStringLiteral("Friend@Brelm.test")));
    QVERIFY(looked && looked->found);
    QCOMPARE(looked->username, QStringLiteral("friend"));
    QCOMPARE(looked->emailMasked, QStringLiteral("fr***@brelm.test"));
    const auto response = finish(rig.wallet.giftServiceCredits(QStringLiteral("friend"), 25.5, QStringLiteral("enjoy")));
    QVERIFY(response && response->success);
    QCOMPARE(rig.dev.rawBodies("/tokens/gift"),
             (std::vector<std::string>{R"({"recipient_identifier":"friend","amount":25.5,"message":"enjoy"})"}));
    QCOMPARE(rig.wallet.serviceOnlyBalance(), mine - 25.5);
    QCOMPARE(rig.friendCredits(), theirs + 25.5);
    // The history shows the gift as sent, without a refresh.
    QVERIFY(!rig.wallet.transactions().empty());
    QCOMPARE(rig.wallet.transactions().front().type, brelmx::ledger::TokenTransactionType::giftSent);
    QCOMPARE(rig.wallet.transactions().front().amount.toDouble(), 25.5);
    // The config was read again: the day's gifts count.
    QCOMPARE(rig.wallet.giftConfig()->dailyUsed, 25.5);

    // Server refusals map to the fixed texts.
    const std::pair<const char*, const char*> refusals[] = {{"nobody-here", "Recipient not found"},
                                                            {"demo@brelm.test", "Cannot gift to yourself"}};
    // The provider's error and the response's message must carry the same text, because a caller
    // may show either.
    for (const auto& [who, text] : refusals) {
      const auto refused = finish(rig.wallet.giftServiceCredits(QString::fromLatin1(who), 10, std::nullopt));
      QVERIFY(refused && !refused->success);
      QCOMPARE(rig.wallet.error().value_or(QString()), QString::fromLatin1(text));
      QCOMPARE(refused->message, QString::fromLatin1(text));
    }
  }

  void lookupOfTwoCharactersSendsNothing() {
    Rig rig;
    const auto mark = rig.dev.mark();
    // An identifier of two characters gives no result at all and no request. One of three
    // characters is sent, and an unknown user then comes back as a result with found set to false,
    // so the two outcomes differ.
    QVERIFY(!finish(rig.wallet.lookupUserForGift(QStringLiteral("ab"))));
    QVERIFY(!rig.wallet.lookupResult());
    QVERIFY(rig.dev.requestsSince(mark).empty());
    const auto missing = finish(rig.wallet.lookupUserForGift(QStringLiteral("abc")));
    QVERIFY(missing && !missing->found);
    QCOMPARE(rig.dev.rawBodies("/tokens/gift/lookup"), (std::vector<std::string>{R"({"identifier":"abc"})"}));
  }

  void creditStreamReplacesAndAnAdRewardAdds() {
    Rig rig;
    CreditSource first;
    CreditSource second;
    rig.wallet.setCreditBalanceStream(&first, &CreditSource::creditBalanceChanged);
    // With no balance loaded there is no record to change, so neither the published value nor the
    // added credits may create one.
    emit first.creditBalanceChanged(12.5);
    rig.wallet.optimisticAddServiceCredits(5);
    QVERIFY(!rig.wallet.balance());
    finish(rig.wallet.loadBalance());
    const QString withdrawable = rig.wallet.balance()->withdrawableBalance;
    // A published value replaces the service credits: 12.5 gives 750 s whatever was loaded. An ad
    // reward adds to them: 12.5 + 5 = 17.5 credits, or 1050 s.
    emit first.creditBalanceChanged(12.5);
    QCOMPARE(rig.wallet.balance()->serviceOnlyBalance, QStringLiteral("12.50000000"));
    QCOMPARE(rig.wallet.balance()->withdrawableBalance, withdrawable);
    QCOMPARE(rig.wallet.balance()->vpnSeconds(), 750);
    QCOMPARE(rig.wallet.balance()->vpnTime->warningLevel, QStringLiteral("ok"));
    QCOMPARE(rig.wallet.vpnSecondsBalance()->balanceSeconds, 750);
    rig.wallet.optimisticAddServiceCredits(5);
    QCOMPARE(rig.wallet.balance()->serviceOnlyBalance, QStringLiteral("17.50000000"));
    QCOMPARE(rig.wallet.vpnSecondsBalance()->balanceSeconds, 1050);
    // A new link replaces the old one.
    rig.wallet.setCreditBalanceStream(&second, &CreditSource::creditBalanceChanged);
    // The first source is disconnected by now. If it were not, its value of 1 would overwrite the
    // 17.5 credits.
    emit first.creditBalanceChanged(1);
    QCOMPARE(rig.wallet.balance()->serviceOnlyBalance, QStringLiteral("17.50000000"));
    emit second.creditBalanceChanged(1);
    QCOMPARE(rig.wallet.balance()->vpnTime->warningLevel, QStringLiteral("critical"));
  }

  void signOutDropsTheAccountAndLateAnswers() {
    Rig rig;
    finish(rig.wallet.refresh());
    QVERIFY(rig.wallet.balance());
    // The load starts before the sign-out and is finished after it. Its answer belongs to the
    // account that left, so it must be dropped and not fill the emptied state again.
    auto late = rig.wallet.loadBalance();
    rig.wallet.resetForSignOut();
    finish(std::move(late));
    QVERIFY(!rig.wallet.balance());
    QVERIFY(rig.wallet.activeStakes().empty());
    QVERIFY(rig.wallet.transactions().empty());
  }
};

BRELM_QTEST_GUILESS_MAIN(WalletProviderDevserverTest)

#include "wallet_provider_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
