/*
 * Holds the signed-in account's wallet state and runs the operations that load or change it
 * through WalletApi, announcing changes with notify(). An operation that asks the server takes a
 * Ticket first and checks it after waiting, so an answer that arrives after sign-out or
 * destruction is dropped. Staking, claiming and gifting check what they can locally, send the
 * request, then reload what it affected. Failures do not leave as exceptions: they are logged, and
 * some also set the error text, which the operations share.
 */
#include "features/ledger/wallet_provider.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "features/ledger/records/ledger_reading.h"

namespace brelmx::ledger {

namespace {

// Built at its first use, so it does not depend on the order in which other statics are
// initialised.
const Logger& log() {
  static const Logger logger(QStringLiteral("WalletProvider"));
  return logger;
}

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The entries of an answer's list, each read as a record; one bad entry fails the list.
template <typename Record, typename Read>
std::vector<Record> readList(const RestApiClient::Json& answer, const char* key, Read read) {
  // Without the list under `key` the result is empty. If an entry throws, the exception leaves
  // before the caller's assignment, so the caller keeps the list it had.
  std::vector<Record> list;
  const JsonReader r(answer);
  if (const auto* entries = r.list({key})) {
    for (const auto& entry : *entries) list.push_back(read(entry));
  }
  return list;
}

// A whole number of the limit, its fraction cut off, as the refusals write it; one beyond the
// 64-bit range is written as the number it is.
QString wholeText(double value) {
  // 10.9 is written as "10", while 1e20 does not fit 64 bits and is written as "1e+20".
  const std::optional<qint64> whole = JsonReader::checkedWhole(value);
  return whole ? QString::number(*whole) : QString::number(value);
}

}  // namespace

// Marks the account an operation began under. It holds both the counter's value at that time and a
// pointer to the live counter: begun at 3, it stops being current once a sign-out makes the
// counter 4. In current() the watch has to be tested first, because the pointer leads into the
// provider and may be followed only while that is alive.
class WalletProvider::Ticket {
 public:
  Ticket(Lifetime::Watch watch, const quint64& account) : m_watch(std::move(watch)), m_account(&account), m_at(account) {}
  // Still alive and still the account the operation started for.
  bool current() const { return m_watch.alive() && *m_account == m_at; }

 private:
  Lifetime::Watch m_watch;
  const quint64* m_account;
  quint64 m_at;
};

WalletProvider::WalletProvider(RestApiClient& client, Clock& clock, QObject* parent)
    : QObject(parent), m_api(client), m_clock(clock) {}

WalletProvider::~WalletProvider() {
  // The link is cut before the lifetime ends, so it cannot call into a provider that is being
  // destroyed; waiting operations then find their tickets out of date.
  disconnect(m_creditLink);
  m_lifetime.end();
}

WalletProvider::Ticket WalletProvider::ticket() const { return Ticket(m_lifetime.watch(), m_account); }

// Zero before a balance is loaded, which makes the stake and gift checks refuse any positive
// amount until then.
double WalletProvider::serviceOnlyBalance() const { return m_balance ? m_balance->serviceOnlyDouble() : 0.0; }

// The balance takes precedence, and the separate seconds record serves only while there is none.
qint64 WalletProvider::vpnSecondsAvailable() const {
  if (m_balance) return m_balance->vpnSeconds();
  return m_vpnSecondsBalance ? m_vpnSecondsBalance->balanceSeconds : 0;
}

qint64 WalletProvider::vpnMinutesAvailable() const {
  // Without a balance the seconds are cut to whole minutes: 119 seconds count as 1.
  return m_balance ? m_balance->vpnMinutes() : vpnSecondsAvailable() / 60;
}

std::vector<ActiveStake> WalletProvider::claimableStakes() const {
  // One reading of the clock serves the whole list, so that stakes are not judged by different
  // moments.
  const QDateTime now = m_clock.now();
  std::vector<ActiveStake> list;
  for (const ActiveStake& stake : m_activeStakes) {
    if (stake.canClaimBenefits(now)) list.push_back(stake);
  }
  return list;
}

// Requires a loaded balance, as it is dereferenced unchecked; both callers make sure of it. The
// two totals are set to zero.
void WalletProvider::setSecondsFromBalance() {
  m_vpnSecondsBalance = VPNSecondsBalance{m_balance->vpnSeconds(), 0, 0, m_balance->lastActivityDate};
}

// Credits are minutes: 12.5 become 750 seconds. The earned and consumed totals of the earlier
// record are kept, or are zero without one.
void WalletProvider::setSecondsForCredits(double credits) {
  const VPNSecondsBalance before = m_vpnSecondsBalance.value_or(VPNSecondsBalance{});
  m_vpnSecondsBalance = VPNSecondsBalance{roundedAway(credits * 60), before.totalEarned, before.totalConsumed,
                                          m_clock.now()};
}

// Tries the detailed balance first and the plain one if that fails. When both fail, the previous
// balance stays and the error text is set.
QCoro::Task<void> WalletProvider::loadBalance() {
  const Ticket t = ticket();
  m_error.reset();
  notify();
  bool loaded = false;
  try {
    const RestApiClient::Json answer = co_await m_api.getDetailedBalance();
    // Has to come before the first use of a member: after a sign-out the answer belongs to the
    // former account, and after destruction there are no members left.
    if (!t.current()) co_return;
    m_balance = WalletBalance::fromJson(answer, m_clock.now());
    setSecondsFromBalance();
    loaded = true;
  } catch (const std::exception& e) {
    // The failure path needs the check too, or a late failure would put an error on the next
    // account's screen.
    if (!t.current()) co_return;
    log().warning(QStringLiteral("detailed balance failed, asking the plain balance: ") + failureText(e));
  }
  // The second request stands after the handler and not in it, because co_await is not allowed
  // inside a catch block.
  if (!loaded) {
    try {
      const RestApiClient::Json answer = co_await m_api.getBalance();
      if (!t.current()) co_return;
      m_balance = WalletBalance::fromJson(answer, m_clock.now());
      loaded = true;
    } catch (const std::exception& e) {
      if (!t.current()) co_return;
      log().warning(QStringLiteral("balance failed: ") + failureText(e));
      m_error = QString::fromLatin1(kLoadBalanceFailed);
    }
  }
  if (loaded) {
    log().info(QStringLiteral("balance %1, withdrawable %2, service-only %3, VPN time %4")
                   .arg(m_balance->balance, m_balance->withdrawableBalance, m_balance->serviceOnlyBalance,
                        m_balance->vpnTimeFormatted()));
  }
  notify();
}

QCoro::Task<void> WalletProvider::loadVPNSecondsBalance() {
  // A balance that brought its own VPN time answers this without a request. refresh() calls this
  // right after starting loadBalance(), so it normally sees the balance of an earlier load.
  if (m_balance && m_balance->vpnTime) {
    setSecondsFromBalance();
    notify();
    co_return;
  }
  const Ticket t = ticket();
  try {
    const RestApiClient::Json answer = co_await m_api.getVPNSecondsBalance();
    if (!t.current()) co_return;
    m_vpnSecondsBalance = VPNSecondsBalance::fromJson(answer);
    notify();
  } catch (const std::exception& e) {
    if (!t.current()) co_return;
    // The failure is only logged: the previous seconds stay and no error text is set.
    log().warning(QStringLiteral("seconds balance failed: ") + failureText(e));
  }
}

QCoro::Task<void> WalletProvider::loadTransactions() {
  const Ticket t = ticket();
  m_error.reset();
  notify();
  try {
    const RestApiClient::Json answer = co_await m_api.getTransactions();
    if (!t.current()) co_return;
    // Read once, so the entries of one answer share the same time.
    const QDateTime now = m_clock.now();
    m_transactions = readList<TokenTransaction>(answer, "transactions",
                                                [&](const auto& e) { return TokenTransaction::fromJson(e, now); });
  } catch (const std::exception& e) {
    if (!t.current()) co_return;
    log().warning(QStringLiteral("transactions failed: ") + failureText(e));
    // The earlier history stays in place, as the assignment above was not reached.
    m_error = QString::fromLatin1(kLoadTransactionsFailed);
  }
  notify();
}

QCoro::Task<void> WalletProvider::loadStakingTiers() {
  const Ticket t = ticket();
  m_isLoading = true;
  notify();
  try {
    const RestApiClient::Json answer = co_await m_api.getStakingTiers();
    // Leaves `m_isLoading` alone: resetForSignOut() has already cleared it, and by now it may
    // belong to a load for the next account. The staking and claiming flags are treated the same
    // way.
    if (!t.current()) co_return;
    std::vector<StakingTier> tiers =
        readList<StakingTier>(answer, "tiers", [](const auto& e) { return StakingTier::fromJson(e); });
    // Filtered in a local list that is moved in at the end, so inactive tiers do not show up in
    // between.
    std::erase_if(tiers, [](const StakingTier& tier) { return !tier.isActive; });
    m_stakingTiers = std::move(tiers);
  } catch (const std::exception& e) {
    if (!t.current()) co_return;
    log().warning(QStringLiteral("staking tiers failed: ") + failureText(e));
  }
  m_isLoading = false;
  notify();
}

QCoro::Task<void> WalletProvider::loadActiveStakes() {
  const Ticket t = ticket();
  notify();
  try {
    const RestApiClient::Json answer = co_await m_api.getActiveStakes();
    if (!t.current()) co_return;
    const QDateTime now = m_clock.now();
    m_activeStakes =
        readList<ActiveStake>(answer, "stakes", [&](const auto& e) { return ActiveStake::fromJson(e, now); });
  } catch (const std::exception& e) {
    if (!t.current()) co_return;
    // As with the tiers, a failure keeps the earlier list and sets no error text.
    log().warning(QStringLiteral("stakes failed: ") + failureText(e));
  }
  notify();
}

QCoro::Task<void> WalletProvider::refresh() {
  // Started in order before any of them waits, then awaited together.
  QCoro::Task<void> balance = loadBalance();
  // The order matters for the shared error text: the balance and transaction loads clear it as
  // they start, before their answers are in, so neither wipes out the other's later failure.
  QCoro::Task<void> seconds = loadVPNSecondsBalance();
  QCoro::Task<void> transactions = loadTransactions();
  QCoro::Task<void> tiers = loadStakingTiers();
  QCoro::Task<void> stakes = loadActiveStakes();
  // The loads catch their own failures, so one that fails does not keep the others from being
  // awaited.
  co_await balance;
  co_await seconds;
  co_await transactions;
  co_await tiers;
  co_await stakes;
}

// Builds a full balance from an answer that may hold only part of one. With a stored balance of
// "100" and a withdrawable "20", an answer with just new_balance "80" gives "80" and "20". The old
// VPN time is not carried over, so a later loadVPNSecondsBalance() may ask the server again.
void WalletProvider::applyBalanceUpdate(const RestApiClient::Json& answer) {
  const JsonReader r(answer);
  const QDateTime now = m_clock.now();
  const QString none = QStringLiteral("0");
  const auto textOr = [&](const char* key, const QString& current) { return r.anyAsText({key}).value_or(current); };
  WalletBalance updated;
  updated.id = m_balance ? m_balance->id : none;
  updated.balance = textOr("new_balance", m_balance ? m_balance->balance : none);
  updated.withdrawableBalance = textOr("withdrawable_balance", m_balance ? m_balance->withdrawableBalance : none);
  updated.serviceOnlyBalance = textOr("service_only_balance", m_balance ? m_balance->serviceOnlyBalance : none);
  updated.lastActivityDate = now;
  updated.updatedAt = now;
  updated.createdAt = m_balance ? m_balance->createdAt : now;
  // Replaced in one step at the end, so a value that cannot be read leaves the old balance whole.
  m_balance = std::move(updated);
}

namespace {

// A key holding null counts as missing. The callers test "new_balance" with this, so an answer
// without it leaves the stored balance untouched, whatever else it holds.
bool hasValue(const RestApiClient::Json& answer, const char* key) {
  const auto found = answer.find(key);
  return found != answer.end() && !found->is_null();
}

}  // namespace

// The arguments are taken by value because the coroutine still needs them after the caller's own
// variables may be gone. An empty result means refused, failed, out of date, or an answer without
// a stake.
QCoro::Task<std::optional<ActiveStake>> WalletProvider::stakeTokens(QString amount, StakingTier tier) {
  const double value = decimalValue(amount);
  // The minimum itself is enough: with a minimum of 100, 100 passes and 99.99 is refused.
  if (value < tier.minStakeDouble()) {
    m_error = QStringLiteral("Minimum stake for %1 is %2 BRELM").arg(tier.tierName, tier.minStakeAmount);
    notify();
    co_return std::nullopt;
  }
  // The stake is measured against the service-only credits, not the total or withdrawable balance;
  // staking exactly that amount is allowed.
  if (value > serviceOnlyBalance()) {
    m_error = QStringLiteral("Insufficient service balance for staking.");
    notify();
    co_return std::nullopt;
  }
  const Ticket t = ticket();
  m_isStaking = true;
  m_error.reset();
  notify();
  std::optional<ActiveStake> stake;
  try {
    // The text sent is made anew from the parsed number, so the server gets the value that was
    // checked above and not the raw input.
    const RestApiClient::Json answer = co_await m_api.stakeTokens(decimalText(value), tier.id);
    if (!t.current()) co_return std::nullopt;
    const JsonReader r(answer);
    if (const auto* created = r.object({"stake"})) {
      stake = ActiveStake::fromJson(*created, m_clock.now());
      // Put at the front, so the new stake shows first until the next load brings the server's
      // order.
      m_activeStakes.insert(m_activeStakes.begin(), *stake);
    }
    if (hasValue(answer, "new_balance")) applyBalanceUpdate(answer);
    // This load handles its own failure, so a history that cannot be read does not turn the
    // finished stake into a failed one.
    co_await loadTransactions();
    if (!t.current()) co_return std::nullopt;
  } catch (const std::exception& e) {
    if (!t.current()) co_return std::nullopt;
    log().warning(QStringLiteral("stake failed: ") + failureText(e));
    m_error = QStringLiteral("Failed to stake tokens");
  }
  m_isStaking = false;
  notify();
  co_return stake;
}

QCoro::Task<bool> WalletProvider::unstakeTokens(ActiveStake stake) {
  // Decided from the caller's copy of the stake, without asking the server.
  if (!stake.isUnlocked) {
    m_error = QStringLiteral("Tokens are still locked. %1 days remaining.").arg(stake.daysRemaining(m_clock.now()));
    notify();
    co_return false;
  }
  const Ticket t = ticket();
  m_isStaking = true;
  m_error.reset();
  notify();
  bool released = false;
  try {
    const RestApiClient::Json answer = co_await m_api.unstakeTokens(stake.id);
    if (!t.current()) co_return false;
    // Removed by id, since `stake` is a copy and the list may have been reloaded during the wait.
    std::erase_if(m_activeStakes, [&](const ActiveStake& held) { return held.id == stake.id; });
    if (hasValue(answer, "new_balance")) applyBalanceUpdate(answer);
    // Set before the history is reloaded: the release counts from the server's answer, whatever
    // becomes of that reload.
    released = true;
    co_await loadTransactions();
    if (!t.current()) co_return false;
  } catch (const std::exception& e) {
    if (!t.current()) co_return false;
    log().warning(QStringLiteral("unstake failed: ") + failureText(e));
    m_error = QStringLiteral("Failed to unstake tokens");
  }
  m_isStaking = false;
  notify();
  co_return released;
}

QCoro::Task<std::optional<StakingBenefitClaim>> WalletProvider::claimBenefits(ActiveStake stake) {
  // Refused locally when less than one day has passed since the last claim, so no request is sent.
  if (stake.daysSinceLastClaim(m_clock.now()) < 1) {
    m_error = QStringLiteral("Benefits already claimed today");
    notify();
    co_return std::nullopt;
  }
  const Ticket t = ticket();
  m_isClaiming = true;
  m_error.reset();
  notify();
  std::optional<StakingBenefitClaim> claim;
  try {
    const RestApiClient::Json answer = co_await m_api.claimStakingBenefits(stake.id);
    if (!t.current()) co_return std::nullopt;
    const JsonReader r(answer);
    if (const auto* claimed = r.object({"claim"})) claim = StakingBenefitClaim::fromJson(*claimed, m_clock.now());
    // Read now but stored only after the reloads, because loadBalance() writes its own seconds
    // record and would overwrite this one.
    std::optional<VPNSecondsBalance> seconds;
    if (const auto* balance = r.object({"vpn_seconds_balance"})) seconds = VPNSecondsBalance::fromJson(*balance);
    const bool held = std::any_of(m_activeStakes.begin(), m_activeStakes.end(),
                                  [&](const ActiveStake& s) { return s.id == stake.id; });
    // The stakes are reloaded only if this one is still in the list.
    if (held) {
      co_await loadActiveStakes();
      if (!t.current()) co_return std::nullopt;
    }
    // The benefit moves the balance and adds a history entry.
    co_await loadBalance();
    if (!t.current()) co_return std::nullopt;
    co_await loadTransactions();
    if (!t.current()) co_return std::nullopt;
    // Placed last so that the seconds from the claim's own answer prevail over those derived from
    // the balance.
    if (seconds) m_vpnSecondsBalance = seconds;
  } catch (const std::exception& e) {
    if (!t.current()) co_return std::nullopt;
    log().warning(QStringLiteral("claim failed: ") + failureText(e));
    m_error = QStringLiteral("Failed to claim benefits");
    // The claim may already have been read when a later part of the answer throws; clearing it
    // keeps a result and an error from being reported together.
    claim.reset();
  }
  m_isClaiming = false;
  notify();
  co_return claim;
}

QCoro::Task<std::vector<StakingBenefitClaim>> WalletProvider::claimAllBenefits() {
  // A separate copy: the loop waits between requests, and a reload in that time may replace the
  // member list.
  const std::vector<ActiveStake> stakes = claimableStakes();
  std::vector<StakingBenefitClaim> claims;
  // With nothing to claim it leaves before touching the flag or the error text.
  if (stakes.empty()) co_return claims;
  const Ticket t = ticket();
  m_isClaiming = true;
  m_error.reset();
  notify();
  try {
    for (const ActiveStake& stake : stakes) {
      // The inner try confines a failure to its stake: with three stakes and the second failing,
      // the other two claims are still made and returned. The failure is logged without setting
      // the error text.
      try {
        const RestApiClient::Json answer = co_await m_api.claimStakingBenefits(stake.id);
        // Hands back the claims gathered so far and sends no further ones, as the account has
        // changed or the provider is gone.
        if (!t.current()) co_return claims;
        if (const auto* claimed = JsonReader(answer).object({"claim"})) {
          claims.push_back(StakingBenefitClaim::fromJson(*claimed, m_clock.now()));
        }
      } catch (const std::exception& e) {
        if (!t.current()) co_return claims;
        log().warning(QStringLiteral("Failed to claim benefits for stake %1: %2").arg(stake.id, failureText(e)));
      }
    }
    // The reloads come once after the loop, not after each claim.
    co_await loadActiveStakes();
    if (!t.current()) co_return claims;
    co_await loadBalance();
    if (!t.current()) co_return claims;
    co_await loadTransactions();
    if (!t.current()) co_return claims;
  } catch (const std::exception& e) {
    if (!t.current()) co_return claims;
    log().warning(QStringLiteral("claim all failed: ") + failureText(e));
    m_error = QStringLiteral("Failed to claim benefits");
  }
  m_isClaiming = false;
  notify();
  co_return claims;
}

QCoro::Task<void> WalletProvider::loadGiftConfig() {
  const Ticket t = ticket();
  notify();
  try {
    const RestApiClient::Json answer = co_await m_api.getGiftConfig();
    if (!t.current()) co_return;
    m_giftConfig = GiftConfig::fromJson(answer);
    log().info(QStringLiteral("gift config: enabled %1, %2 left today")
                   .arg(m_giftConfig->enabled)
                   .arg(m_giftConfig->dailyRemaining));
  } catch (const std::exception& e) {
    if (!t.current()) co_return;
    log().warning(QStringLiteral("gift config failed, using the defaults: ") + failureText(e));
    // Unlike the other loads, a failure here replaces the earlier value: the gift checks then work
    // with the default limits.
    m_giftConfig = GiftConfig{};
  }
  notify();
}

QCoro::Task<std::optional<UserLookupResult>> WalletProvider::lookupUserForGift(QString identifier) {
  // Under three characters nothing is sent, and the previous result is cleared so that it does not
  // stand beside a different input.
  if (identifier.size() < 3) {
    m_lookupResult.reset();
    notify();
    co_return std::nullopt;
  }
  const Ticket t = ticket();
  m_error.reset();
  notify();
  UserLookupResult result;
  try {
    const RestApiClient::Json answer = co_await m_api.lookupUserForGift(identifier);
    if (!t.current()) co_return std::nullopt;
    result = UserLookupResult::fromJson(answer);
    log().info(QStringLiteral("lookup: found %1").arg(result.found));
  } catch (const std::exception& e) {
    if (!t.current()) co_return std::nullopt;
    log().warning(QStringLiteral("lookup failed: ") + failureText(e));
    // A failed lookup yields a default result and no error text; an empty return is kept for input
    // that is too short or a lookup that is out of date.
    result = UserLookupResult{};
  }
  m_lookupResult = result;
  notify();
  co_return result;
}

// Returns the text it was given, so the caller can put the same words into its GiftResponse.
QString WalletProvider::refuseGift(const QString& text) {
  m_error = text;
  notify();
  return text;
}

QCoro::Task<std::optional<GiftResponse>> WalletProvider::giftServiceCredits(QString recipient, double amount,
                                                                           std::optional<QString> message) {
  // Written as a negation so that NaN is refused too; `amount <= 0` would be false for it.
  if (!(amount > 0)) {
    refuseGift(QStringLiteral("Invalid amount"));
    co_return std::nullopt;
  }
  if (amount > serviceOnlyBalance()) {
    refuseGift(QStringLiteral("Insufficient service balance"));
    co_return std::nullopt;
  }
  // Without a loaded config these limits are skipped and the request goes out. Refusals in this
  // block return a response with a code, while the two above return nothing.
  if (m_giftConfig) {
    const GiftConfig& c = *m_giftConfig;
    if (!c.enabled) {
      const QString text = refuseGift(QStringLiteral("Gift feature is currently disabled"));
      co_return GiftResponse::refusal(text, QStringLiteral("gift_disabled"));
    }
    // Both limits are inclusive: with 10 and 500, gifts of 10 and of 500 pass.
    if (amount < c.minAmount) {
      const QString text = refuseGift(QStringLiteral("Minimum gift is %1 credits").arg(wholeText(c.minAmount)));
      co_return GiftResponse::refusal(text, QStringLiteral("below_minimum"));
    }
    if (amount > c.maxAmount) {
      const QString text = refuseGift(QStringLiteral("Maximum gift is %1 credits").arg(wholeText(c.maxAmount)));
      co_return GiftResponse::refusal(text, QStringLiteral("above_maximum"));
    }
    if (amount > c.dailyRemaining) {
      // The shown error says how much is left today, while the response carries a shorter text.
      refuseGift(QStringLiteral("Daily limit exceeded. You can gift %1 more credits today").arg(wholeText(c.dailyRemaining)));
      co_return GiftResponse::refusal(QStringLiteral("Daily limit exceeded"), QStringLiteral("daily_limit_exceeded"));
    }
  }
  const Ticket t = ticket();
  m_error.reset();
  notify();
  GiftResponse response;
  try {
    const RestApiClient::Json answer = co_await m_api.giftServiceCredits(recipient, amount, message);
    if (!t.current()) co_return std::nullopt;
    response = GiftResponse::fromJson(answer);
    // The balance and the reloads depend on a new balance in the answer. A success without one
    // changes nothing here and is still returned as a success.
    if (response.success && response.newBalance) {
      if (m_balance) m_balance = m_balance->copyWithServiceBalance(*response.newBalance, m_clock.now());
      // The gift uses up part of the daily allowance, which the next gift is checked against.
      co_await loadGiftConfig();
      if (!t.current()) co_return std::nullopt;
      co_await loadTransactions();
      if (!t.current()) co_return std::nullopt;
      log().info(QStringLiteral("gift sent: %1 credits").arg(amount));
    } else if (!response.success) {
      m_error = response.message;
    }
  } catch (const std::exception& e) {
    if (!t.current()) co_return std::nullopt;
    const QString cause = failureText(e);
    log().warning(QStringLiteral("gift failed: ") + cause);
    QString text = QStringLiteral("Failed to send gift");
    // The first match wins, so a cause with both "not_found" and "balance" is reported as a
    // missing recipient. A cause matching none keeps the general text.
    if (cause.contains(QLatin1String("not_found"))) {
      text = QStringLiteral("Recipient not found");
    } else if (cause.contains(QLatin1String("self"))) {
      text = QStringLiteral("Cannot gift to yourself");
    } else if (cause.contains(QLatin1String("balance"))) {
      text = QStringLiteral("Insufficient service balance");
    }
    m_error = text;
    response = GiftResponse::refusal(text);
  }
  notify();
  co_return response;
}

void WalletProvider::optimisticAddServiceCredits(double credits) {
  if (!m_balance) return;
  // Takes an increment: 5 credits plus 1.5 make 6.5, and the seconds become 390. The next balance
  // load replaces the figure with the server's.
  const double total = m_balance->serviceOnlyDouble() + credits;
  m_balance = m_balance->copyWithServiceBalance(total, m_clock.now());
  setSecondsForCredits(total);
  log().info(QStringLiteral("added %1 credits before the server confirmed").arg(credits));
  notify();
}

// Takes the new total, not a difference: with 10 credits held, a call with 4 leaves 4. Without a
// loaded balance it does nothing.
void WalletProvider::handleCreditBalanceChange(double credits) {
  if (!m_balance) return;
  m_balance = m_balance->copyWithServiceBalance(credits, m_clock.now());
  setSecondsForCredits(credits);
  log().info(QStringLiteral("credit balance now %1").arg(credits));
  notify();
}

void WalletProvider::clearError() {
  m_error.reset();
  notify();
}

void WalletProvider::resetForSignOut() {
  // Makes the outstanding tickets stale. Requests under way are not cancelled, but their answers
  // can no longer refill what is cleared below.
  ++m_account;
  m_balance.reset();
  m_vpnSecondsBalance.reset();
  m_transactions.clear();
  m_stakingTiers.clear();
  m_activeStakes.clear();
  // Cleared here because operations that find their ticket out of date return without resetting
  // their flag, which would otherwise stay set for the next account.
  m_isLoading = m_isStaking = m_isClaiming = false;
  m_error.reset();
  m_giftConfig.reset();
  m_lookupResult.reset();
  notify();
}

}  // namespace brelmx::ledger
