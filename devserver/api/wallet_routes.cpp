/*
 * Holds each account's claimable rewards and pays them out in one of two ways: as a signed
 * voucher, or as service credits with a bonus. Both ways go through checkedAmount, which loads the
 * row, planting the demo amounts on first use, and accepts only a claim for the full total. They
 * then set the three reward columns to zero, so a total is paid out by one way or the other. The
 * credits way also adds an entry to the shared CreditLedger, which raises the service balance.
 */
#include <cmath>
#include <optional>

#include "api/credit_ledger.h"
#include "api/routes.h"
#include "core/database.h"
#include "features/wallet/crypto/claim_voucher.h"
#include "features/wallet/crypto/hex_codec.h"

namespace brelmvpn::devserver {

namespace {

using brelmx::wallet::EthAddress;
using brelmx::wallet::Uint256;

// Amounts in thousandths of a BRELM: the store keeps whole numbers only.
constexpr std::string_view kRewardsTable = R"sql(
CREATE TABLE IF NOT EXISTS wallet_rewards (
  user_id INTEGER PRIMARY KEY,
  mining_milli INTEGER NOT NULL,
  referral_milli INTEGER NOT NULL,
  bonus_milli INTEGER NOT NULL,
  next_nonce INTEGER NOT NULL,
  credits_milli INTEGER NOT NULL
))sql";

// Claimable rewards in thousandths of a token: the first demo account's, then the second's.
struct SeededRewards {
  std::int64_t mining, referral, bonus;
};
// Totals 203,500 thousandths, or 203.5 tokens; the second account's come to 113.25. Both lie above
// the minimum claim.
constexpr SeededRewards kSeededRewards{150750, 40500, 12250};
constexpr SeededRewards kSecondDemoAccountRewards{88250, 19000, 6000};
// Used for the figure shown to the client and for the payout, so the two stay in step.
constexpr double kBonusPercentage = 10.0;
constexpr double kMinimumClaim = 100.0;
// In seconds, added to the context's clock.
constexpr std::int64_t kVoucherLifetime = 3600;
constexpr std::uint64_t kChainId = 8453;

double tokens(std::int64_t milli) { return static_cast<double>(milli) / 1000.0; }

struct Rewards {
  std::int64_t mining = 0;
  std::int64_t referral = 0;
  std::int64_t bonus = 0;
  std::int64_t nonce = 0;
  std::int64_t total() const { return mining + referral + bonus; }
};

// The table is the only record of what is left to claim; the signer and distributor are read once,
// when the object is made.
class WalletRewardsState {
 public:
  WalletRewardsState(ApiContext& ctx, std::shared_ptr<CreditLedger> credits)
      : m_ctx(ctx), m_db(ctx.accounts.database()), m_credits(std::move(credits)) {
    m_db.execute(kRewardsTable);
    const auto signer = brelmx::wallet::fromHex(ctx.config.rewardsSignerKey);
    // A key that doesn't decode leaves the signer empty instead of throwing. The other reward
    // routes keep working, and only claimGasless answers 503.
    m_signer = signer ? brelmx::wallet::Secp256k1Key::fromPrivateKey(*signer) : std::nullopt;
    m_distributor = EthAddress::parse(ctx.config.rewardsDistributor);
  }

  Json claimable(std::int64_t userId) {
    const Rewards r = load(userId);
    return Json{{"claimable",
                 {{"breakdown", {{"mining", tokens(r.mining)}, {"referral", tokens(r.referral)}, {"bonus", tokens(r.bonus)}}},
                  {"total", tokens(r.total())},
                  {"daily_claim_limit", 1000.0},
                  {"daily_claimed", 0.0},
                  {"minimum_claim", kMinimumClaim}}},
                {"contract_status", "active"}};
  }

  static Json options() {
    return Json{{"bonus_percentage", kBonusPercentage}, {"minimum_claim_for_bonus", kMinimumClaim}, {"claim_as_credits_enabled", true}};
  }

  // A voucher the user submits with their own key; the amounts are spent once it is issued.
  Json claimGasless(std::int64_t userId, const Json& body) {
    const auto address = body.contains("wallet_address") && body["wallet_address"].is_string()
                             ? EthAddress::parse(body["wallet_address"].get<std::string>())
                             : std::nullopt;
    if (!address) throw validationError("wallet_address must be an account address");
    // Tested before the rewards are touched, so an unconfigured server leaves them claimable.
    if (!m_signer || !m_distributor) throw HttpError(503, "Claims are not configured", "service_unavailable");
    Rewards r = checkedAmount(userId, body);
    // A token has 10^18 units, so a thousandth has 10^15: 203,500 becomes
    // 203,500,000,000,000,000,000. That is beyond 64 bits, hence Uint256. The checked product can
    // be dereferenced because a 64-bit number times 10^15 stays far below 256 bits.
    const Uint256 units = *Uint256(static_cast<std::uint64_t>(r.total())).checkedMul(Uint256(1000000000000000ULL));
    const std::int64_t expiresAt = m_ctx.now() + kVoucherLifetime;
    const std::string rewardType = "mining";
    // The signature covers every value listed here, so the wallet, amount, nonce, type and expiry
    // returned below must be the very same ones.
    const auto signature = brelmx::wallet::signClaimVoucher(
        *m_signer, {*address, units, Uint256(static_cast<std::uint64_t>(r.nonce)), rewardType,
                    Uint256(static_cast<std::uint64_t>(expiresAt)), Uint256(kChainId), *m_distributor});
    // Runs after signing, so an exception there leaves the rewards in place. The nonce rises with
    // each voucher, which keeps two vouchers for the same account apart.
    m_db.execute("UPDATE wallet_rewards SET mining_milli = 0, referral_milli = 0, bonus_milli = 0, next_nonce = ? WHERE user_id = ?",
                 {r.nonce + 1, userId});
    return Json{{"gasless", false},
                {"status", "voucher_only"},
                {"voucher",
                 {{"wallet", address->checksummed()},
                  {"amount", units.toDecimal()},
                  {"nonce", r.nonce},
                  {"expires_at", expiresAt},
                  {"reward_type", rewardType},
                  {"signature", brelmx::wallet::toHex(signature)}}},
                {"gas_estimate", {{"gas_limit", 200000}, {"gas_price_gwei", "0.1"}, {"estimated_fee_usd", "0.06"}}}};
  }

  // Pays the total plus the bonus. For 203,500 thousandths the bonus is 20,350, so credits_milli
  // grows by 223,850 and the answer reports 223.85 credits. The nonce stays as it is, since no
  // voucher is issued.
  Json claimAsCredits(std::int64_t userId, const Json& body) {
    const Rewards r = checkedAmount(userId, body);
    const std::int64_t bonus = static_cast<std::int64_t>(std::llround(static_cast<double>(r.total()) * kBonusPercentage / 100.0));
    m_db.execute("UPDATE wallet_rewards SET mining_milli = 0, referral_milli = 0, bonus_milli = 0, "
                 "credits_milli = credits_milli + ? WHERE user_id = ?",
                 {r.total() + bonus, userId});
    // The claimed credits join the one service balance the wallet and usage screens show.
    const std::int64_t tenths = (r.total() + bonus + 50) / 100;
    // Negative because the ledger stores consumption; a positive number would lower the balance.
    m_credits->record(userId, "reward_claim", -tenths);
    return Json{{"success", true},
                {"credits_added", tokens(r.total())},
                {"bonus_credits", tokens(bonus)},
                {"total_credits", tokens(r.total() + bonus)}};
  }

 private:
  // Plants the demo amounts only if the account has no row yet. Rewards already claimed stay at
  // zero, as the ignored insert doesn't restore them.
  Rewards load(std::int64_t userId) {
    const SeededRewards& seeded = m_ctx.isSecondDemoAccount(userId) ? kSecondDemoAccountRewards : kSeededRewards;
    // Values go in by position, so they must follow the table's column order; the two zeros are
    // next_nonce and credits_milli.
    m_db.execute("INSERT OR IGNORE INTO wallet_rewards VALUES (?, ?, ?, ?, 0, 0)",
                 {userId, seeded.mining, seeded.referral, seeded.bonus});
    const auto rows = m_db.query("SELECT mining_milli, referral_milli, bonus_milli, next_nonce FROM wallet_rewards WHERE user_id = ?", {userId});
    const auto& row = rows.at(0);
    return {Database::integer(row[0]), Database::integer(row[1]), Database::integer(row[2]), Database::integer(row[3])};
  }

  // The rewards when the body asks for exactly their total, which must reach the minimum.
  Rewards checkedAmount(std::int64_t userId, const Json& body) {
    if (!body.contains("amount") || !body["amount"].is_number()) throw validationError("amount must be a number");
    const Rewards r = load(userId);
    const double asked = body["amount"].get<double>();
    // Half a thousandth of tolerance absorbs floating-point noise but no real difference: for
    // 203.5, an amount of 203.5004 passes and 203.501 fails.
    if (std::fabs(asked - tokens(r.total())) > 0.0005) throw validationError("amount must equal the claimable total");
    // Also stops a repeated claim: after a payout the total is 0, so asking for 0 passes the test
    // above and is refused here.
    if (tokens(r.total()) < kMinimumClaim) throw validationError("Minimum claim is 100 BRELM");
    return r;
  }

  ApiContext& m_ctx;
  Database& m_db;
  // Empty when the configured key is unusable; claimGasless needs both this and the distributor.
  std::optional<brelmx::wallet::Secp256k1Key> m_signer;
  std::optional<EthAddress> m_distributor;
  std::shared_ptr<CreditLedger> m_credits;
};

}  // namespace

// The ledger passed in should be the one the usage routes read from, or claimed credits won't show
// in the balance.
void registerWalletRoutes(Router& router, ApiContext& ctx, std::shared_ptr<CreditLedger> credits) {
  auto state = std::make_shared<WalletRewardsState>(ctx, std::move(credits));
  router.add("GET", "/api/v1/rewards/claimable", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->claimable(ctx.requireUserId(req))}});
  });
  // The answer is the same for every account, but a signed-in user is still required.
  router.add("GET", "/api/v1/rewards/claim-options", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", WalletRewardsState::options()}});
  });
  router.add("POST", "/api/v1/rewards/claim-gasless", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", state->claimGasless(userId, parseJsonObject(req.raw))}});
  });
  router.add("POST", "/api/v1/rewards/claim-as-credits", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", state->claimAsCredits(userId, parseJsonObject(req.raw))}});
  });
}

}  // namespace brelmvpn::devserver
