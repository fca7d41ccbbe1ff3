/*
 * Sends the referral requests through the REST client and unwraps each answer into the object or
 * list its caller expects. The GET calls differ only in path, query, empty shape and opener; one
 * shared coroutine awaits, checks, logs and catches for them. The payout request is a POST that
 * bypasses this coroutine, so its exceptions reach the caller.
 */
#include "features/referral/referrals_api.h"

#include "core/utils/json_reader.h"
#include "core/utils/log_masking.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

using Json = RestApiClient::Json;

// A function-local static is built on first use, so logging does not depend on the initialisation
// order of globals in other source files.
const Logger& referralsApiLog() {
  static const Logger logger(QStringLiteral("ReferralsApi"));
  return logger;
}

constexpr auto kPageSize = 50;

Json dataObject(const Json& answer) { return JsonReader::dataObjectElseWhole(answer); }
Json dataList(const Json& answer) { return JsonReader::dataListElseEmpty(answer); }
// The named key wins when it holds an array; a missing key or a value of another type falls back
// to the general list rule, so both answer layouts are accepted.
Json listUnder(const Json& answer, const char* key) {
  const auto it = answer.find(key);
  return it != answer.end() && it->is_array() ? *it : dataList(answer);
}
Json commissionsList(const Json& answer) { return listUnder(answer, "commissions"); }
Json leaderboardList(const Json& answer) { return listUnder(answer, "leaderboard"); }
Json downlineObject(const Json& answer) {
  const auto it = answer.find("downline");
  return it != answer.end() && it->is_object() ? *it : dataObject(answer);
}

// The offset goes out as given, counted by the caller: pageQuery(100) yields limit=50 and
// offset=100.
QUrlQuery pageQuery(qint64 offset) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
  query.addQueryItem(QStringLiteral("offset"), QString::number(offset));
  return query;
}

}  // namespace

// The strings and the query are taken by value because the getters return the task without
// awaiting it: the coroutine frame must own them, as references to the getters' temporaries would
// dangle after the first suspension.
QCoro::Task<Json> ReferralsApi::fetch(QString operation, QString path, QUrlQuery query, Shape shape,
                                      Json (*open)(const Json&)) {
  referralsApiLog().debug(QStringLiteral("ReferralsApi.%1: Calling %2").arg(operation, path));
  try {
    const Json answer = co_await m_client.get(path, std::move(query));
    // The result is dropped, as the call stands here for its check alone; inside the try, a throw
    // from it ends in the empty value too.
    JsonReader::wholeObject(answer);
    co_return open(answer);
  } catch (const std::exception& e) {
    referralsApiLog().warning(
        QStringLiteral("ReferralsApi.%1: Error = %2").arg(operation, maskLogSecrets(QString::fromUtf8(e.what()))));
  }
  // Reached only after a caught exception, so to the caller a failed list call looks the same as
  // an empty list.
  co_return shape == Shape::object ? Json::object() : Json::array();
}

QCoro::Task<Json> ReferralsApi::getReferralCode() {
  return fetch(QStringLiteral("getReferralCode"), QStringLiteral("/referral/code"), {}, Shape::object, dataObject);
}
QCoro::Task<Json> ReferralsApi::getReferralStats() {
  return fetch(QStringLiteral("getReferralStats"), QStringLiteral("/referral/stats"), {}, Shape::object, dataObject);
}
QCoro::Task<Json> ReferralsApi::getReferralConfig() {
  return fetch(QStringLiteral("getReferralConfig"), QStringLiteral("/referral/config"), {}, Shape::object, dataObject);
}
QCoro::Task<Json> ReferralsApi::getCommissionLevels() {
  return fetch(QStringLiteral("getCommissionLevels"), QStringLiteral("/referral/levels"), {}, Shape::list, dataList);
}
QCoro::Task<Json> ReferralsApi::getCommissions(qint64 offset) {
  return fetch(QStringLiteral("getCommissions"), QStringLiteral("/referral/commissions"), pageQuery(offset), Shape::list,
               commissionsList);
}
QCoro::Task<Json> ReferralsApi::getMLMEarnings() {
  return fetch(QStringLiteral("getMLMEarnings"), QStringLiteral("/referral/leaderboard/mlm/earnings"), {},
               Shape::object, dataObject);
}
QCoro::Task<Json> ReferralsApi::getMLMDownline() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("max_depth"), QStringLiteral("3"));
  return fetch(QStringLiteral("getMLMDownline"), QStringLiteral("/referral/leaderboard/mlm/downline"), query,
               Shape::object, downlineObject);
}
QCoro::Task<Json> ReferralsApi::getPayouts(qint64 offset) {
  return fetch(QStringLiteral("getPayouts"), QStringLiteral("/referral/payouts"), pageQuery(offset), Shape::list,
               dataList);
}
QCoro::Task<Json> ReferralsApi::getPayoutSummary() {
  return fetch(QStringLiteral("getPayoutSummary"), QStringLiteral("/referral/payouts/summary"), {}, Shape::object,
               dataObject);
}
QCoro::Task<Json> ReferralsApi::getLeaderboard() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("period"), QStringLiteral("all_time"));
  query.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
  return fetch(QStringLiteral("getLeaderboard"), QStringLiteral("/referral/leaderboard"), query, Shape::list,
               leaderboardList);
}
QCoro::Task<Json> ReferralsApi::getLeaderboardPosition() {
  return fetch(QStringLiteral("getLeaderboardPosition"), QStringLiteral("/referral/leaderboard/me"), {}, Shape::object,
               dataObject);
}

QCoro::Task<Json> ReferralsApi::requestPayout(std::optional<QString> walletAddress) {
  // Starts as an explicit object because a default-constructed Json is null, and a request without
  // an address must still send {}.
  Json body = Json::object();
  if (walletAddress) body["wallet_address"] = walletAddress->toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/referral/payouts/request"), std::move(body));
  JsonReader::wholeObject(answer);
  co_return dataObject(answer);
}

}  // namespace brelmx
