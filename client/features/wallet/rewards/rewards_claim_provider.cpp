/*
 * Holds the reward amounts and claim terms read from the backend and pays them out as tokens to
 * the wallet or as service credits. loadClaimableRewards fills the amounts, the minimum and the
 * pause state, then loads the options that claimAsCredits consults. Both claims start at refusal,
 * hold m_claiming while they wait, and set the amounts to zero on success. A wallet claim ends
 * with a hash from the server or with a voucher that claimWithVoucher checks and sends through the
 * contract service. Loads and claims check a watch on m_lifetime when a wait returns, since
 * resetForAccount renews that lifetime and the destructor ends it.
 */
#include "features/wallet/rewards/rewards_claim_provider.h"

#include <charconv>

#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "core/utils/value_text.h"
#include "features/wallet/blockchain_wallet_service.h"
#include "features/wallet/brelm_contract_service.h"

namespace brelmx {

namespace {

void claimSay(const QString& line) { printConsoleLine(QStringLiteral("RewardsClaimProvider: ") + line); }

ClaimResult failure(QString text) { return {false, QString(), std::move(text)}; }

}  // namespace

RewardsClaimProvider::RewardsClaimProvider(std::unique_ptr<BrelmContractService> contract,
                                           BlockchainWalletService& wallet, RestApiClient& rest, WalletGate& gate,
                                           Clock& clock, QObject* parent)
    : QObject(parent), m_contract(std::move(contract)), m_wallet(wallet), m_api(rest), m_gate(gate), m_clock(clock) {}

// A coroutine may still be waiting here; its watch must be dead before the members go.
RewardsClaimProvider::~RewardsClaimProvider() { m_lifetime.end(); }

QString RewardsClaimProvider::shortestDecimal(double value) {
  char buffer[64];
  // Without a precision, to_chars ignores the locale and writes at most 24 characters for a
  // double, so the buffer cannot run out.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  QString text = QString::fromLatin1(buffer, static_cast<int>(end - buffer));
  // 100 becomes "100.0" and 250.5 stays. A text with an exponent, such as "1e+05", must not get
  // ".0", or it would no longer read as a number.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

// A total equal to the minimum passes. After a successful claim the amounts are zero, not absent,
// so the minimum refuses another claim until a load brings new ones.
bool RewardsClaimProvider::canClaim() const {
  return m_rewards && m_rewards->total() >= m_minimumClaim && !m_paused && !m_claiming;
}

// With a minimum of 100, a total of 99.5 gives 0 and 100 gives 100. A pause or a running claim
// does not change the amount.
double RewardsClaimProvider::claimableAmount() const {
  if (!m_rewards) return 0;
  return m_rewards->total() >= m_minimumClaim ? m_rewards->total() : 0;
}

// The reasons go from missing amounts to a short total; what then remains is a pause or a claim
// already running, which share the last text.
std::optional<QString> RewardsClaimProvider::refusal() const {
  if (canClaim()) return std::nullopt;
  if (!m_rewards) return QStringLiteral("No rewards to claim");
  if (m_rewards->total() < m_minimumClaim)
    return QStringLiteral("Minimum claim is ") + shortestDecimal(m_minimumClaim) + QStringLiteral(" BRELM");
  return QStringLiteral("Cannot claim at this time");
}

// The signal goes last so that listeners read a fully cleared state. The minimum returns to its
// floor because the loaded one came with the previous account's amounts.
void RewardsClaimProvider::resetForAccount() {
  m_lifetime.renew();
  m_rewards.reset();
  m_options = {};
  m_loading = m_claiming = m_paused = false;
  m_minimumClaim = leastMinimumClaim;
  emit changed();
}

void RewardsClaimProvider::setClaiming(bool on) {
  m_claiming = on;
  emit changed();
}

// Without an address nothing is requested. A failed request is only logged and leaves the amounts
// of the last load in place.
QCoro::Task<void> RewardsClaimProvider::loadClaimableRewards() {
  const auto watch = m_lifetime.watch();
  m_loading = true;
  emit changed();
  try {
    const auto address = co_await m_wallet.getAddress();
    watch.ensureAlive();
    if (address) {
      const auto reply = co_await m_api.getClaimableRewards();
      watch.ensureAlive();
      const JsonReader reader(reply);
      if (const auto* claimable = reader.object({"claimable"})) {
        const JsonReader amounts(*claimable);
        const auto* breakdown = amounts.object({"breakdown"});
        // Stands in for a missing breakdown, so the parts are read from an object in either case.
        const auto empty = nlohmann::ordered_json::object();
        const JsonReader parts(breakdown ? *breakdown : empty);
        m_rewards = ClaimableRewards{parts.lenientNumber({"mining"}), parts.lenientNumber({"referral"}),
                                     parts.lenientNumber({"bonus"})};
        amounts.lenientNumber({"daily_claim_limit"});
        amounts.lenientNumber({"daily_claimed"});
        // The server can raise the minimum but not lower it under the floor: 50 becomes 100, 250
        // stays 250.
        m_minimumClaim = std::max(amounts.lenientNumber({"minimum_claim"}), leastMinimumClaim);
      }
      if (const auto* wallet = reader.object({"wallet"})) {
        const JsonReader funds(*wallet);
        funds.text({"eth_balance"});
        funds.flag({"eth_sufficient"});
      }
      m_paused = reader.text({"contract_status"}).value_or(QStringLiteral("active")) == QStringLiteral("paused");
      // Awaited here so that m_loading covers the options too. A failed options request is caught
      // inside and does not undo the amounts set above.
      co_await loadClaimOptions();
      watch.ensureAlive();
    }
  } catch (const std::exception& error) {
    claimSay(QStringLiteral("Failed to load rewards: ") + exceptionText(error));
  }
  m_loading = false;
  emit changed();
}

QCoro::Task<void> RewardsClaimProvider::loadClaimOptions() {
  const auto watch = m_lifetime.watch();
  try {
    const auto reply = co_await m_api.getClaimOptions();
    watch.ensureAlive();
    m_options = ClaimOptions::fromJson(reply);
    emit changed();
  } catch (const std::exception& error) {
    claimSay(QStringLiteral("Failed to load claim options: ") + exceptionText(error));
  }
}

// No wait lies between the refusal check and setClaiming, so a second call made while this one
// waits is refused. Every later return must clear the flag again.
QCoro::Task<ClaimResult> RewardsClaimProvider::claimRewards(bool authorized) {
  if (const auto refused = refusal()) co_return failure(*refused);
  const auto watch = m_lifetime.watch();
  setClaiming(true);
  QString failed;
  try {
    const auto address = co_await m_wallet.getAddress();
    watch.ensureAlive();
    if (!address) {
      setClaiming(false);
      co_return failure(QStringLiteral("No wallet address"));
    }
    // The total can be read here: refusal saw the amounts set, and only resetForAccount empties
    // them, which the watch covers.
    const auto reply = co_await m_api.claimGasless(*address, m_rewards->total());
    watch.ensureAlive();
    const auto response = GaslessClaimResponse::fromJson(reply);
    // Both are needed: a gasless reply without a hash is not a success and falls through to the
    // checks below.
    if (response.gasless && response.txHash) {
      claimSay(QStringLiteral("Gasless claim submitted: ") + *response.txHash);
      m_rewards = ClaimableRewards{};
      setClaiming(false);
      co_return ClaimResult{true, *response.txHash, std::nullopt};
    }
    if (response.status == QStringLiteral("voucher_only") && response.voucher) {
      auto result = co_await claimWithVoucher(*address, *response.voucher, authorized);
      watch.ensureAlive();
      // A failed voucher claim keeps the amounts, so the user can try again.
      if (result.success) m_rewards = ClaimableRewards{};
      setClaiming(false);
      co_return result;
    }
    setClaiming(false);
    co_return failure(QStringLiteral("Unexpected response from server"));
  } catch (const std::exception& error) {
    failed = exceptionText(error);
  }
  claimSay(QStringLiteral("Claim failed: ") + failed);
  setClaiming(false);
  co_return failure(failed);
}

QCoro::Task<ClaimResult> RewardsClaimProvider::claimWithVoucher(QString address, ClaimVoucher voucher,
                                                                bool authorized) {
  const auto watch = m_lifetime.watch();
  claimSay(QStringLiteral("User pays gas, executing claim..."));
  // The key signs only a voucher for this wallet that has not expired.
  if (voucher.wallet.compare(address, Qt::CaseInsensitive) != 0)
    co_return failure(QStringLiteral("The claim voucher is for another wallet"));
  // The voucher ends at the named second itself: with expiresAt 1000, a clock at 999 goes on and
  // one at 1000 is refused.
  if (voucher.expiresAt <= m_clock.now().toSecsSinceEpoch())
    co_return failure(QStringLiteral("Claim has expired. Please request a new one."));
  const ClaimRequest request = voucher.toClaimRequest();
  bool allowed = authorized;
  if (!allowed) {
    allowed = co_await m_gate.authorize(QStringLiteral("Authenticate to sign transaction"), WalletGate::Purpose::claim);
    watch.ensureAlive();
  }
  if (!allowed) co_return failure(QStringLiteral("Authentication required to sign transaction"));
  auto key = co_await m_wallet.getCredentials();
  watch.ensureAlive();
  // Called before the key is tested, so the gate hears of it whether or not a key came back.
  m_gate.released();
  if (!key) co_return failure(QStringLiteral("Failed to get wallet credentials"));
  const auto sent = co_await m_contract->claimRewards(request, *key);
  watch.ensureAlive();
  if (!sent.success()) co_return failure(sent.error.value_or(QStringLiteral("Transaction failed")));
  co_return ClaimResult{true, sent.txHash, std::nullopt};
}

QCoro::Task<ClaimAsCreditsResult> RewardsClaimProvider::claimAsCredits() {
  if (const auto refused = refusal()) co_return ClaimAsCreditsResult{false, 0, *refused};
  // Tested before setClaiming, so this return has no flag to clear.
  if (!m_options.claimAsCreditsEnabled)
    co_return ClaimAsCreditsResult{false, 0, QStringLiteral("Claim as credits is currently disabled")};
  const auto watch = m_lifetime.watch();
  setClaiming(true);
  QString failed;
  try {
    const auto reply = co_await m_api.claimAsCredits(m_rewards->total());
    watch.ensureAlive();
    const JsonReader reader(reply);
    if (reader.flag({"success"}) != true) {
      setClaiming(false);
      co_return ClaimAsCreditsResult{false, 0,
                                     reader.text({"error"}).value_or(QStringLiteral("Failed to claim as credits"))};
    }
    reader.lenientNumber({"credits_added"});
    const double bonus = reader.lenientNumber({"bonus_credits"});
    const double total = reader.lenientNumber({"total_credits"});
    claimSay(QStringLiteral("Claimed as credits: ") + QString::number(total) + QStringLiteral(" (bonus: ") +
             QString::number(bonus) + QLatin1Char(')'));
    m_rewards = ClaimableRewards{};
    setClaiming(false);
    co_return ClaimAsCreditsResult{true, total, std::nullopt};
  } catch (const std::exception& error) {
    failed = exceptionText(error);
  }
  claimSay(QStringLiteral("Claim as credits failed: ") + failed);
  setClaiming(false);
  co_return ClaimAsCreditsResult{false, 0, failed};
}

// Folds "no receipt" and "failed on chain" into false; receiptOutcome keeps them apart.
QCoro::Task<bool> RewardsClaimProvider::waitForConfirmation(QString txHash) {
  const auto outcome = co_await receiptOutcome(txHash);
  co_return outcome.value_or(false);
}

QCoro::Task<std::optional<bool>> RewardsClaimProvider::receiptOutcome(QString txHash) {
  const auto receipt = co_await m_contract->waitForConfirmation(txHash);
  if (!receipt) co_return std::nullopt;
  co_return std::optional<bool>(BrelmContractService::receiptSucceeded(*receipt));
}

}  // namespace brelmx
