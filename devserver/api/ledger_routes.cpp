/*
 * Serves the token ledger's routes: a handler resolves the account, then calls the one LedgerState
 * they share, which keeps history, stakes and gifts in its own tables. Credits themselves move
 * only through CreditLedger::record, so an operation that changes a balance makes two separate
 * entries, one there and one in the history table. Stored stakes and gifts count whole tenths of a
 * credit, and turn into decimals when an answer or history row is written. Demo rows are added the
 * first time an account lists its history or stakes, or places a stake.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "api/credit_ledger.h"
#include "api/routes.h"
#include "core/database.h"
#include "core/text_case.h"

namespace brelmvpn::devserver {

namespace {

// The constructor runs these on each start, and IF NOT EXISTS leaves present tables alone, so a
// column added here does not reach a state file that already has the table. Times are text and are
// compared as text in the queries.
constexpr std::array<std::string_view, 4> kTables{
    R"sql(CREATE TABLE IF NOT EXISTS ledger_transactions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  amount TEXT NOT NULL,
  type TEXT NOT NULL,
  source_type TEXT NOT NULL,
  ad_vendor TEXT,
  region TEXT,
  created_at TEXT NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ledger_stakes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  tenths INTEGER NOT NULL,
  tier_id INTEGER NOT NULL,
  staked_at TEXT NOT NULL,
  unlock_at TEXT NOT NULL,
  last_claim_at TEXT
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ledger_gifts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sender_id INTEGER NOT NULL,
  recipient_id INTEGER NOT NULL,
  tenths INTEGER NOT NULL,
  message TEXT,
  created_at TEXT NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ledger_seeded (user_id INTEGER PRIMARY KEY))sql"};

// One staking plan. Its id is stored with the stakes, so an entry must stay in the table, inactive
// if need be, while stakes still refer to it.
struct Tier {
  std::int64_t id;
  const char* name;
  std::int64_t minTenths;
  // Also decides the perks in tierJson and the daily AI credits, so changing a lock changes those
  // as well.
  std::int64_t lockDays;
  double apy;
  // VPN time earned per day staked. Claiming turns it into tenths by dividing by 6, so a multiple
  // of 6 keeps the credited amount exact: 600 seconds are 100 tenths, or 10 credits.
  std::int64_t secondsPerDay;
  double bandwidthGb;
  bool active;
};

// The plans; the retired one is served too, so the client's filter has something to drop.
constexpr std::array<Tier, 6> kTiers{{{1, "Bronze", 100, 7, 5.0, 600, 0.5, true},
                                     {2, "Silver", 1000, 30, 8.5, 1800, 1.0, true},
                                     {3, "Gold", 5000, 90, 12.0, 3600, 2.7, true},
                                     {4, "Platinum", 20000, 180, 15.0, 7200, 5.0, true},
                                     {5, "Diamond", 100000, 365, 20.0, 14400, 10.0, true},
                                     {6, "Legacy", 100, 14, 3.0, 300, 0.0, false}}};

// Gift limits in credits.
constexpr double kGiftMin = 10;
constexpr double kGiftMax = 500;
constexpr double kGiftDaily = 1000;

// Finds retired plans too, so old stakes can still be shown; stake() checks the active flag
// itself. Null means an unknown id, which stakeJson and claim do not expect for a stored stake.
const Tier* tierById(std::int64_t id) {
  for (const Tier& tier : kTiers) {
    if (tier.id == id) return &tier;
  }
  return nullptr;
}

// For example, 125 tenths become 12.5 and are written as "12.50000000".
std::string tenthsText(std::int64_t tenths) { return ledgerDecimal(static_cast<double>(tenths) / 10.0); }

// Several perks are derived from the lock: Gold's 90 days give the 10 percent discount and
// priority access, but not the ad-free perk, which starts at 180, and 90 / 7 gives 12 AI credits a
// day.
Json tierJson(const Tier& t) {
  return Json{{"id", t.id},
              {"tier_name", t.name},
              {"min_stake_amount", tenthsText(t.minTenths)},
              {"lock_duration_days", t.lockDays},
              {"apy_percent", t.apy},
              {"vpn_seconds_per_day", t.secondsPerDay},
              {"bandwidth_bonus_gb", t.bandwidthGb},
              {"discount_percent", t.lockDays >= 90 ? 10.0 : 0.0},
              {"priority_access", t.lockDays >= 90},
              {"ad_free", t.lockDays >= 180},
              {"ai_credits_per_day", t.lockDays / 7},
              {"is_active", t.active}};
}

// A plain decimal ("12", "12.5", "12.50000000") as tenths of a credit; a finer amount, a sign,
// blanks or anything else is refused, since the store keeps tenths.
std::int64_t amountTenths(const std::string& text) {
  // Without a dot, find gives npos and substr then takes the whole text. "12.5" splits into "12"
  // and "5".
  const auto dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  const auto digits = [](const std::string& s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); };
  // Twelve digits at most keep the value times ten well inside 64 bits, which is why the
  // from_chars result needs no check below. The last two conditions refuse "5." and "12.55", while
  // zeros after the first decimal pass.
  if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(fraction) ||
      (dot != std::string::npos && fraction.empty()) ||
      (fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string::npos)) {
    throw validationError("amount must be a decimal number with at most one decimal place");
  }
  std::int64_t value = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), value);
  // Only the first decimal counts: "12.50000000" gives 12 * 10 + 5 = 125.
  return value * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
}

// The counterpart of amountTenths for amounts sent as JSON numbers. It lets negative values
// through, so the caller has to check the range.
std::int64_t numberTenths(const Json& body, const char* field) {
  const auto it = body.find(field);
  if (it == body.end() || !it->is_number()) throw validationError(std::string("field '") + field + "' must be a number");
  const double tenths = it->get<double>() * 10;
  // Most decimal fractions have no exact double, hence the small tolerance: 12.3 passes as 123,
  // while 12.34 gives 123.4 and is refused. The finite and size checks keep llround within its
  // range.
  if (!std::isfinite(tenths) || std::abs(tenths - std::round(tenths)) > 1e-6 || std::abs(tenths) > 1e12) {
    throw validationError(std::string("field '") + field + "' must have at most one decimal place");
  }
  return std::llround(tenths);
}

std::string maskedEmail(const std::string& email) {
  const auto at = email.find('@');
  if (at == std::string::npos) return "***";
  return email.substr(0, std::min<std::size_t>(2, at)) + "***" + email.substr(at);
}

// Text made only of blanks comes back empty, which findUser then treats as no match.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Holds the ledger's rules. The context and the database are references and must outlive it, while
// the credit ledger is shared with its other owners. Public methods take a user id that the route
// has already resolved.
class LedgerState {
 public:
  LedgerState(ApiContext& ctx, std::shared_ptr<CreditLedger> credits)
      : m_ctx(ctx), m_db(ctx.accounts.database()), m_credits(std::move(credits)) {
    for (const std::string_view table : kTables) m_db.execute(table);
  }

  Json balance(std::int64_t userId) { return walletBalanceJson(userId, m_credits->serviceTenths(userId), m_ctx.nowIso()); }

  // Reads one credit as one minute of VPN time, so a tenth is 6 seconds. With 905 tenths the
  // answer has 90.5 credits, 5430 seconds and, rounded to 91 minutes, "1 hr 31 min".
  Json detailedBalance(std::int64_t userId) {
    const std::int64_t tenths = m_credits->serviceTenths(userId);
    Json answer = walletBalanceJson(userId, tenths, m_ctx.nowIso());
    const double credits = static_cast<double>(tenths) / 10.0;
    const std::int64_t minutes = std::llround(credits);
    std::string formatted = "0 min";
    // A zero remainder is left out, so 120 minutes read "2 hr".
    if (minutes >= 60) {
      formatted = std::to_string(minutes / 60) + " hr" + (minutes % 60 ? " " + std::to_string(minutes % 60) + " min" : "");
    } else if (minutes >= 1) {
      formatted = std::to_string(minutes) + " min";
    }
    // The first matching bound wins, and it tests the unrounded credits: 4 tenths read "0 min" but
    // are "critical", not "depleted".
    const char* level = credits <= 0 ? "depleted" : credits <= 1 ? "critical" : credits <= 5 ? "low" : "ok";
    answer["vpn_time"] = Json{{"credits", credits},       {"minutes", minutes}, {"seconds", tenths * 6},
                              {"hours", credits / 60.0},  {"formatted", formatted}, {"warning_level", level}};
    return answer;
  }

  // Derives the seconds from the same service credits, so there is no second balance to keep in
  // step. The earned and consumed totals are fixed zeros. claim() reuses this answer.
  Json secondsBalance(std::int64_t userId) {
    return Json{{"balance_seconds", m_credits->serviceTenths(userId) * 6},
                {"total_earned", 0},
                {"total_consumed", 0},
                {"last_activity_date", m_ctx.nowIso()}};
  }

  Json transactions(std::int64_t userId, std::int64_t limit, std::int64_t offset) {
    // Has to run before the queries, so that an account's first look already includes the demo
    // entries in both the page and the total.
    seed(userId);
    Json list = Json::array();
    // Rows written in the same second can share created_at; the id settles their order, so pages
    // neither repeat nor skip entries while the history stands still.
    for (const auto& r : m_db.query("SELECT id, amount, type, source_type, ad_vendor, region, created_at FROM "
                                    "ledger_transactions WHERE user_id = ? ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?",
                                    {userId, limit, offset})) {
      list.push_back(Json{{"id", Database::integer(r[0])},
                          {"amount", Database::text(r[1])},
                          {"type", Database::text(r[2])},
                          {"source_type", Database::text(r[3])},
                          {"ad_vendor", nullable(r[4])},
                          {"region", nullable(r[5])},
                          {"created_at", Database::text(r[6])}});
    }
    // Counts all of the account's rows, not just this page, so a client can tell whether more
    // follow. COUNT yields a row even when there are none to count.
    const auto total = m_db.query("SELECT COUNT(*) FROM ledger_transactions WHERE user_id = ?", {userId});
    return Json{{"transactions", list}, {"total", Database::integer(total[0][0])}, {"limit", limit}, {"offset", offset}};
  }

  Json stakes(std::int64_t userId) {
    seed(userId);
    Json list = Json::array();
    for (const auto& r : m_db.query("SELECT id FROM ledger_stakes WHERE user_id = ? ORDER BY id DESC", {userId})) {
      // Goes back to the database for each id, so a listed stake has the same shape as the one
      // stake() returns.
      list.push_back(stakeJson(Database::integer(r[0])));
    }
    return Json{{"stakes", list}};
  }

  // All checks come before the stake is written, so a refused request changes nothing beyond the
  // demo rows that seed() may add.
  Json stake(std::int64_t userId, const Json& body) {
    // Seeding first gives the demo stakes the lower ids, so a new stake heads the list that
    // stakes() orders by id.
    seed(userId);
    const auto amount = body.find("amount");
    if (amount == body.end() || !amount->is_string()) throw validationError("field 'amount' must be a decimal text");
    const auto tierId = body.find("tier_id");
    if (tierId == body.end() || !tierId->is_number_integer()) throw validationError("field 'tier_id' must be an integer");
    const Tier* tier = tierById(tierId->get<std::int64_t>());
    // A retired plan gets the same answer as an unknown one, though the tier list still shows it.
    if (!tier || !tier->active) throw HttpError(404, "Staking tier not found", "not_found");
    const std::int64_t tenths = amountTenths(amount->get<std::string>());
    // Both sides are tenths: "9.5" is 95 and falls short of Bronze's 100.
    if (tenths < tier->minTenths) throw validationError(std::string("the minimum stake for ") + tier->name + " is " + tenthsText(tier->minTenths));
    if (tenths > m_credits->serviceTenths(userId)) throw HttpError(422, "insufficient_balance", "insufficient_balance");
    m_db.execute("INSERT INTO ledger_stakes (user_id, tenths, tier_id, staked_at, unlock_at, last_claim_at) VALUES (?, ?, ?, ?, ?, NULL)",
                 {userId, tenths, tier->id, m_ctx.nowIso(), isoAt(tier->lockDays * kDay)});
    // Must be read before addTransaction inserts a row of its own, or it would name that row
    // instead.
    const std::int64_t id = m_db.lastInsertId();
    m_credits->record(userId, "stake", tenths);
    addTransaction(userId, tenthsText(tenths), "STAKE", 0);
    // Reads the balance after the credits were recorded, so the answer already lacks the staked
    // amount.
    Json answer = balances(userId);
    answer["stake"] = stakeJson(id);
    return answer;
  }

  // Gives the staked credits back in full and removes the stake. Days not yet claimed are not paid
  // out here, and a later claim for this id finds no stake.
  Json unstake(std::int64_t userId, const std::string& idText) {
    const auto row = ownStake(userId, idText);
    // Comparing text works because ISO times of one format sort in time order. A stake whose
    // unlock time equals the present second is already free.
    if (Database::text(row[2]) > m_ctx.nowIso()) throw HttpError(422, "Tokens are still locked", "stake_locked");
    const std::int64_t tenths = Database::integer(row[1]);
    m_db.execute("DELETE FROM ledger_stakes WHERE id = ?", {Database::integer(row[0])});
    // The sign is what returns the credits; the history row below carries the positive amount and
    // tells the direction by its type.
    m_credits->record(userId, "unstake", -tenths);
    addTransaction(userId, tenthsText(tenths), "UNSTAKE", 0);
    return balances(userId);
  }

  // Pays for whole days since the last claim, whether or not the lock has ended. Two days on
  // Bronze give 2 * 600 = 1200 seconds, which are 200 tenths, or 20 credits.
  Json claim(std::int64_t userId, const std::string& idText) {
    const auto row = ownStake(userId, idText);
    const std::int64_t id = Database::integer(row[0]);
    // A stake never claimed counts from the moment it was placed.
    const std::string since = Database::isNull(row[4]) ? Database::text(row[3]) : Database::text(row[4]);
    // Integer division keeps whole days only: 2 days and 5 hours count as 2. The next count then
    // starts from the time of this claim.
    const std::int64_t days = (m_ctx.now() - secondsOf(since)) / kDay;
    if (days < 1) throw HttpError(422, "Benefits already claimed today", "already_claimed");
    const Tier& tier = *tierById(Database::integer(row[5]));
    const std::int64_t seconds = days * tier.secondsPerDay;
    // Moves the start of the count to now, so a repeated request finds less than a day and gets
    // the 422 above.
    m_db.execute("UPDATE ledger_stakes SET last_claim_at = ? WHERE id = ?", {m_ctx.nowIso(), id});
    // Six seconds make a tenth, and the minus sign adds the credits. Only the VPN time is
    // credited; the bandwidth and AI figures below are just reported in the answer.
    m_credits->record(userId, "stake_benefit", -(seconds / 6));
    addTransaction(userId, ledgerDecimal(static_cast<double>(seconds) / 60.0), "REWARD", 0);
    return Json{{"claim", Json{{"stake_id", id},
                               {"vpn_seconds_awarded", seconds},
                               {"bandwidth_bonus_awarded", tier.bandwidthGb * static_cast<double>(days)},
                               {"ai_credits_awarded", days * (tier.lockDays / 7)},
                               {"claimed_at", m_ctx.nowIso()}}},
                {"vpn_seconds_balance", secondsBalance(userId)}};
  }

  // Uses the same sum that gift() checks, turned from tenths into credits, so the remaining amount
  // shown agrees with what a gift may still use.
  Json giftConfig(std::int64_t userId) {
    const double used = static_cast<double>(giftedToday(userId)) / 10.0;
    return Json{{"enabled", true},           {"daily_limit", kGiftDaily},          {"min_amount", kGiftMin},
                {"max_amount", kGiftMax},    {"daily_used", used},                 {"daily_remaining", kGiftDaily - used},
                {"description", "Gift service credits to friends and family"}};
  }

  Json lookup(std::int64_t userId, const Json& body) {
    // findUser compares with lower-cased columns, so the identifier must be lower-cased here.
    const std::string identifier = lowerCase(trimmed(requireText(body, "identifier")));
    const auto found = findUser(identifier);
    // An unknown person is a normal answer with id 0, not an error, and it has no "is_self" key.
    if (!found) return Json{{"id", 0}, {"username", ""}, {"email_masked", ""}, {"found", false}};
    return Json{{"id", found->id}, {"username", found->username}, {"email_masked", maskedEmail(found->email)},
                {"found", true}, {"is_self", found->id == userId}};
  }

  // Moves credits from one account to another after checking the recipient, the amount, the day's
  // total and the balance, in that order. Nothing is written until all of them pass.
  Json gift(std::int64_t userId, const Json& body) {
    const std::string identifier = lowerCase(trimmed(requireText(body, "recipient_identifier")));
    const std::int64_t tenths = numberTenths(body, "amount");
    const std::string message = optionalText(body, "message");
    // Counts bytes, so a character outside ASCII uses up more than one of the 800.
    if (message.size() > 800) throw validationError("message is too long");
    const auto recipient = findUser(identifier);
    if (!recipient) throw HttpError(404, "recipient_not_found", "recipient_not_found");
    if (recipient->id == userId) throw HttpError(422, "cannot gift to self", "self_gift");
    // The limits are in credits and the amount in tenths, so the accepted range is 100 to 5000
    // tenths, both ends included. This also turns away zero and negative amounts.
    if (tenths < kGiftMin * 10 || tenths > kGiftMax * 10) {
      throw validationError("a gift is from " + std::to_string(static_cast<int>(kGiftMin)) + " to " +
                            std::to_string(static_cast<int>(kGiftMax)) + " credits");
    }
    // Reaching the limit exactly is allowed: 9000 tenths sent today plus 1000 pass, plus 1010 do
    // not. Unlike the other refusals, this one is a normal answer with success false.
    if (static_cast<double>(giftedToday(userId) + tenths) > kGiftDaily * 10) {
      return Json{{"success", false}, {"message", "Daily limit exceeded"}, {"error", "daily_limit_exceeded"}};
    }
    if (tenths > m_credits->serviceTenths(userId)) throw HttpError(422, "insufficient_balance", "insufficient_balance");
    // An empty message is stored as null. This row is also what giftedToday sums, so without it
    // the gift would not count towards the daily limit.
    m_db.execute("INSERT INTO ledger_gifts (sender_id, recipient_id, tenths, message, created_at) VALUES (?, ?, ?, ?, ?)",
                 {userId, recipient->id, tenths, message.empty() ? Database::Value(nullptr) : Database::Value(message),
                  m_ctx.nowIso()});
    const std::int64_t giftId = m_db.lastInsertId();
    // The two records carry the same amount with opposite signs, so the credits of both accounts
    // together stay the same.
    m_credits->record(userId, "gift", tenths);
    m_credits->record(recipient->id, "gift", -tenths);
    // Both history rows hold a positive amount; the type alone tells the sender's entry from the
    // recipient's.
    addTransaction(userId, tenthsText(tenths), "GIFT_SENT", 0);
    addTransaction(recipient->id, tenthsText(tenths), "GIFT_RECEIVED", 0);
    return Json{{"success", true},
                {"gift_id", giftId},
                {"amount", static_cast<double>(tenths) / 10.0},
                {"recipient", Json{{"id", recipient->id}, {"username", recipient->username},
                                   {"email_masked", maskedEmail(recipient->email)}}},
                {"new_balance", static_cast<double>(m_credits->serviceTenths(userId)) / 10.0},
                {"message", "Gift sent"}};
  }

 private:
  struct User {
    std::int64_t id;
    std::string username;
    std::string email;
  };

  static Json nullable(const Database::Value& v) { return Database::isNull(v) ? Json(nullptr) : Json(Database::text(v)); }

  std::optional<User> findUser(const std::string& identifier) {
    // Without this, an empty identifier would match an active account whose username is an empty
    // string.
    if (identifier.empty()) return std::nullopt;
    // Only active accounts are found, by email or username. COALESCE turns a missing username into
    // empty text for the answer.
    const auto rows = m_db.query("SELECT id, COALESCE(username, ''), email FROM users WHERE active = 1 AND "
                                 "(lower(email) = ? OR lower(username) = ?) LIMIT 1",
                                 {identifier, identifier});
    if (rows.empty()) return std::nullopt;
    return User{Database::integer(rows[0][0]), Database::text(rows[0][1]), Database::text(rows[0][2])};
  }

  // Sums the sender's gifts since midnight UTC. Dividing by the day length and multiplying back
  // drops the time of day, so 18:30 becomes 00:00 of the same date; COALESCE gives 0 when there
  // are no gifts.
  std::int64_t giftedToday(std::int64_t userId) {
    const std::string dayStart = isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(m_ctx.now() / kDay * kDay)));
    return Database::integer(m_db.query("SELECT COALESCE(SUM(tenths), 0) FROM ledger_gifts WHERE sender_id = ? AND created_at >= ?",
                                        {userId, dayStart})[0][0]);
  }

  // Finds a stake by its id within one account. Text that is not a whole number, an unknown id and
  // another account's stake all end in the same 404. Callers read the columns by position, and the
  // order here differs from stakeJson's, so a change to the SELECT must be carried into unstake
  // and claim.
  Database::Row ownStake(std::int64_t userId, const std::string& idText) {
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    const auto rows = ec == std::errc{} && end == idText.data() + idText.size()
                          ? m_db.query("SELECT id, tenths, unlock_at, staked_at, last_claim_at, tier_id FROM ledger_stakes "
                                       "WHERE id = ? AND user_id = ?",
                                       {id, userId})
                          : std::vector<Database::Row>{};
    if (rows.empty()) throw HttpError(404, "Stake not found", "not_found");
    return rows[0];
  }

  // The id must exist, since the first row is taken unchecked; callers pass one they have just
  // inserted or selected. The unlocked flag follows the same time rule as unstake.
  Json stakeJson(std::int64_t id) {
    const auto r = m_db.query("SELECT id, tenths, tier_id, staked_at, unlock_at, last_claim_at FROM ledger_stakes WHERE id = ?", {id})[0];
    return Json{{"id", Database::integer(r[0])},
                {"amount", tenthsText(Database::integer(r[1]))},
                {"tier", tierJson(*tierById(Database::integer(r[2])))},
                {"staked_at", Database::text(r[3])},
                {"unlock_at", Database::text(r[4])},
                {"last_benefit_claim_at", nullable(r[5])},
                {"is_unlocked", Database::text(r[4]) <= m_ctx.nowIso()}};
  }

  // Adds the fixed withdrawable tokens to the service credits: 500 tenths give 1250 + 50, so
  // "1300.00000000". Call it after record(), or it shows the old balance.
  Json balances(std::int64_t userId) {
    const std::int64_t tenths = m_credits->serviceTenths(userId);
    return Json{{"new_balance", ledgerDecimal(std::stod(kWithdrawableTokens) + static_cast<double>(tenths) / 10.0)},
                {"withdrawable_balance", kWithdrawableTokens},
                {"service_only_balance", tenthsText(tenths)}};
  }

  // Writes a history row and moves no credits, so a real movement needs record() as well. A
  // positive age puts the entry in the past, and the region is filled in only along with a vendor.
  void addTransaction(std::int64_t userId, const std::string& amount, const char* type, std::int64_t ageSeconds,
                      const char* source = "SERVICE_ONLY", const char* vendor = nullptr) {
    m_db.execute("INSERT INTO ledger_transactions (user_id, amount, type, source_type, ad_vendor, region, created_at) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {userId, amount, std::string(type), std::string(source),
                  vendor ? Database::Value(std::string(vendor)) : Database::Value(nullptr),
                  vendor ? Database::Value(std::string("EU")) : Database::Value(nullptr), isoAt(-ageSeconds)});
  }

  std::string isoAt(std::int64_t secondsFromNow) const {
    return isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(m_ctx.now() + secondsFromNow)));
  }

  // Reads the first six numbers and ignores what follows the seconds. struct tm counts years from
  // 1900 and months from 0, and timegm takes the fields as UTC, where mktime would shift them by
  // the local zone.
  static std::int64_t secondsOf(const std::string& iso) {
    std::tm tm{};
    std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<std::int64_t>(timegm(&tm));
  }

  // Every kind of entry over the last two weeks, and two stakes: one past its lock with a
  // benefit to claim, one locked for three more days and claimed today.
  void seed(std::int64_t userId) {
    // The marker row decides, not the presence of entries: an account that received a gift before
    // its first look still gets its demo rows, and a second call inserts nothing and returns.
    if (m_db.execute("INSERT OR IGNORE INTO ledger_seeded (user_id) VALUES (?)", {userId}) == 0) return;
    if (m_ctx.isSecondDemoAccount(userId)) {
      seedSecondDemoAccount(userId);
      return;
    }
    struct Entry {
      const char* amount;
      const char* type;
      std::int64_t hoursAgo;
      const char* source;
      const char* vendor;
    };
    const Entry entries[] = {{"5.00000000", "AD", 2, "SERVICE_ONLY", "unity"},
                             {"12.00000000", "SPEND", 7, "SERVICE_ONLY", nullptr},
                             {"3.50000000", "REWARD", 20, "SERVICE_ONLY", nullptr},
                             {"25.00000000", "REFERRAL", 30, "WITHDRAWABLE", nullptr},
                             {"50.00000000", "STAKE", 50, "SERVICE_ONLY", nullptr},
                             {"100.00000000", "PURCHASE", 70, "SERVICE_ONLY", nullptr},
                             {"8.00000000", "EARN", 90, "SERVICE_ONLY", nullptr},
                             {"40.00000000", "UNSTAKE", 120, "SERVICE_ONLY", nullptr},
                             {"2.25000000", "MINING", 150, "WITHDRAWABLE", nullptr},
                             {"75.00000000", "DEPOSIT", 200, "WITHDRAWABLE", nullptr},
                             {"30.00000000", "WITHDRAW", 260, "WITHDRAWABLE", nullptr},
                             {"5.00000000", "AD", 300, "SERVICE_ONLY", "yandex"}};
    // Goes into the history alone, without record(), so the demo entries do not alter the balance.
    for (const Entry& e : entries) addTransaction(userId, e.amount, e.type, e.hoursAgo * 3600, e.source, e.vendor);
    // A Bronze stake of 20 credits, placed 10 days ago with a 7-day lock and so free for 3 days.
    // Two days since the last claim leave 1200 seconds to collect.
    m_db.execute("INSERT INTO ledger_stakes (user_id, tenths, tier_id, staked_at, unlock_at, last_claim_at) VALUES (?, ?, ?, ?, ?, ?)",
                 {userId, 200, 1, isoAt(-10 * kDay), isoAt(-3 * kDay), isoAt(-2 * kDay)});
    // A Silver stake of 150 credits on day 27 of 30. The extra hour keeps the time left above
    // three full days for a while after seeding, and a claim 5 hours ago makes a new one fail.
    m_db.execute("INSERT INTO ledger_stakes (user_id, tenths, tier_id, staked_at, unlock_at, last_claim_at) VALUES (?, ?, ?, ?, ?, ?)",
                 {userId, 1500, 2, isoAt(-27 * kDay), isoAt(3 * kDay + 3600), isoAt(-5 * 3600)});
  }
  // The second demo account: four entries of its own over the last days, and one stake still locked.
  void seedSecondDemoAccount(std::int64_t userId) {
    addTransaction(userId, "15.00000000", "REFERRAL", 4 * 3600, "WITHDRAWABLE");
    addTransaction(userId, "4.00000000", "SPEND", 30 * 3600);
    addTransaction(userId, "3.00000000", "AD", 55 * 3600, "SERVICE_ONLY", "unity");
    addTransaction(userId, "60.00000000", "DEPOSIT", 140 * 3600, "WITHDRAWABLE");
    // A Bronze stake of 30 credits on day 2 of 7: unstaking is refused, but one day, 600 seconds,
    // can be claimed.
    m_db.execute("INSERT INTO ledger_stakes (user_id, tenths, tier_id, staked_at, unlock_at, last_claim_at) VALUES (?, ?, ?, ?, ?, ?)",
                 {userId, 300, 1, isoAt(-2 * kDay), isoAt(5 * kDay), isoAt(-kDay)});
  }


  ApiContext& m_ctx;
  Database& m_db;
  std::shared_ptr<CreditLedger> m_credits;
};

// Reads an optional whole number from the query. A missing or empty value takes the fallback,
// while one out of range is refused rather than clamped, so a limit of 101 is an error and not
// 100.
std::int64_t boundedQuery(const RouteRequest& req, const char* name, std::int64_t fallback, std::int64_t least,
                          std::int64_t most) {
  const std::string text = req.queryParam(name);
  if (text.empty()) return fallback;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
    throw validationError(std::string(name) + " must be a whole number from " + std::to_string(least) + " to " +
                          std::to_string(most));
  }
  return value;
}

}  // namespace

// The token ledger: balances with VPN time, the transaction history, staking tiers, stakes and
// their daily benefits, and credit gifts between accounts, kept per account in the state file.
// "/tokens/balance" itself is the usage area's; the service credits are its ledger's.
void registerLedgerRoutes(Router& router, ApiContext& ctx, std::shared_ptr<CreditLedger> credits) {
  // The handlers that use the state hold copies of this pointer, which keep it alive after this
  // function returns. Building it here also creates the tables before a request can reach them.
  auto state = std::make_shared<LedgerState>(ctx, std::move(credits));
  // Captured by copy in the handlers, since this local is gone by the time they run.
  const auto data = [](const Json& payload) { return jsonResponse(200, Json{{"data", payload}}); };
  router.add("GET", "/api/v1/tokens/balance-detailed", [&ctx, state, data](const RouteRequest& req) {
    return data(state->detailedBalance(ctx.requireUserId(req)));
  });
  router.add("GET", "/api/v1/vpn-seconds/balance", [&ctx, state, data](const RouteRequest& req) {
    return data(state->secondsBalance(ctx.requireUserId(req)));
  });
  router.add("GET", "/api/v1/tokens/transactions", [&ctx, state, data](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return data(state->transactions(userId, boundedQuery(req, "limit", 20, 1, 100), boundedQuery(req, "offset", 0, 0, 1000000)));
  });
  router.add("GET", "/api/v1/tokens/staking/tiers", [&ctx, data](const RouteRequest& req) {
    // The result is dropped because the plans are the same for everyone; the call is there to
    // demand an account.
    ctx.requireUserId(req);
    Json tiers = Json::array();
    for (const Tier& tier : kTiers) tiers.push_back(tierJson(tier));
    return data(Json{{"tiers", tiers}});
  });
  router.add("GET", "/api/v1/tokens/stakes", [&ctx, state, data](const RouteRequest& req) {
    return data(state->stakes(ctx.requireUserId(req)));
  });
  router.add("POST", "/api/v1/tokens/stake", [&ctx, state, data](const RouteRequest& req) {
    // Resolved in a statement of its own, so the account check comes before the body is parsed.
    const std::int64_t userId = ctx.requireUserId(req);
    return data(state->stake(userId, parseJsonObject(req.raw)));
  });
  router.add("DELETE", "/api/v1/tokens/stake/{id}", [&ctx, state, data](const RouteRequest& req) {
    // The name given to at() must match the placeholder in the route pattern, as at() throws on a
    // missing key.
    return data(state->unstake(ctx.requireUserId(req), req.params.at("id")));
  });
  router.add("POST", "/api/v1/tokens/staking/claim/{id}", [&ctx, state, data](const RouteRequest& req) {
    return data(state->claim(ctx.requireUserId(req), req.params.at("id")));
  });
  router.add("GET", "/api/v1/tokens/gift/config", [&ctx, state, data](const RouteRequest& req) {
    return data(state->giftConfig(ctx.requireUserId(req)));
  });
  router.add("POST", "/api/v1/tokens/gift/lookup", [&ctx, state, data](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return data(state->lookup(userId, parseJsonObject(req.raw)));
  });
  router.add("POST", "/api/v1/tokens/gift", [&ctx, state, data](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return data(state->gift(userId, parseJsonObject(req.raw)));
  });
}

}  // namespace brelmvpn::devserver
