/*
 * Turns the ledger's operations into REST requests and returns the unwrapped JSON. Reads go
 * through getData() and writes through postData(), except unstaking, which sends a DELETE itself.
 * Failures reach the caller's co_await as exceptions; getVPNSecondsBalance() alone catches one, in
 * order to try a second route. The class keeps no state beyond the client reference, so the client
 * must outlive it and its running calls.
 */
#include "features/ledger/wallet_api.h"

#include <QUrlQuery>

#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"

namespace brelmx::ledger {

// An answer {"data": {"a": 1}} becomes {"a": 1}, while {"a": 1} is returned as it is.
RestApiClient::Json WalletApi::unwrapData(const Json& answer) { return JsonReader::dataObjectElseWhole(answer); }

QCoro::Task<RestApiClient::Json> WalletApi::getData(QString path, QUrlQuery query) {
  const Json answer = co_await m_client.get(std::move(path), std::move(query));
  co_return unwrapData(answer);
}

// `body` defaults to a JSON null, which is what a call without arguments, such as
// claimStakingBenefits(), hands to the client.
QCoro::Task<RestApiClient::Json> WalletApi::postData(QString path, Json body) {
  const Json answer = co_await m_client.post(std::move(path), std::move(body));
  co_return unwrapData(answer);
}

// Not a coroutine itself: it passes getData()'s task straight on, and a failure shows when the
// caller awaits that task.
QCoro::Task<RestApiClient::Json> WalletApi::getBalance() {
  return getData(QStringLiteral("/tokens/balance"));
}

QCoro::Task<RestApiClient::Json> WalletApi::getDetailedBalance() {
  return getData(QStringLiteral("/tokens/balance-detailed"));
}

QCoro::Task<RestApiClient::Json> WalletApi::getActiveStakes() {
  return getData(QStringLiteral("/tokens/stakes"));
}

QCoro::Task<RestApiClient::Json> WalletApi::getStakingTiers() {
  return getData(QStringLiteral("/tokens/staking/tiers"));
}

// Asks for one page of at most 20 entries from the start; there is no parameter for going further
// back.
QCoro::Task<RestApiClient::Json> WalletApi::getTransactions() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("limit"), QStringLiteral("20"));
  query.addQueryItem(QStringLiteral("offset"), QStringLiteral("0"));
  return getData(QStringLiteral("/tokens/transactions"), query);
}

namespace {

// The seconds of a detailed balance, in the older call's shape; throws for a wrong type.
RestApiClient::Json secondsFromDetailed(const RestApiClient::Json& detailed) {
  const JsonReader r(detailed);
  RestApiClient::Json seconds;
  const auto* time = r.object({"vpn_time"});
  // Seconds stated by the server win over seconds worked out from the credits. They are taken over
  // unchecked, so a wrong type shows only when the record is read.
  const auto* timeSeconds = time ? JsonReader(*time).find({"seconds"}) : nullptr;
  if (timeSeconds) {
    seconds = *timeSeconds;
  } else {
    const auto* credits = r.find({"service_only_balance"});
    // A balance sent as text throws here, which makes getVPNSecondsBalance() turn to the older
    // call.
    if (credits && !credits->is_number()) throw JsonTypeError("type error: \"service_only_balance\" is not a number");
    // Not rounded: a fractional product fails the record's whole-number seconds later.
    if (!credits) {
      seconds = 0;
    } else if (credits->is_number_integer()) {
      // Whole credits are multiplied as integers, which keeps large values exact: 90 gives 5400.
      // Above 153722867280912930 credits the product no longer fits 64 bits and the function
      // throws.
      const std::optional<qint64> whole = JsonReader::signedInteger(*credits);
      const std::optional<qint64> product = whole ? JsonReader::checkedProduct(*whole, 60) : std::nullopt;
      if (!product) throw JsonTypeError("type error: \"service_only_balance\" is beyond the 64-bit range in seconds");
      seconds = *product;
    } else {
      // 1.5 credits give 90.0 seconds, which is whole; 1.51 give 90.6, which is not.
      seconds = credits->get<double>() * 60;
    }
  }
  RestApiClient::Json shaped = RestApiClient::Json::object();
  shaped["balance_seconds"] = seconds;
  shaped["total_earned"] = 0;
  shaped["total_consumed"] = 0;
  // The key is present even without a date, holding null, so the reader meets one shape in both
  // cases.
  shaped["last_activity_date"] = detailed.contains("updated_at") ? detailed.at("updated_at") : RestApiClient::Json(nullptr);
  return shaped;
}

}  // namespace

QCoro::Task<RestApiClient::Json> WalletApi::getVPNSecondsBalance() {
  // Kept outside the try block because C++ does not allow co_await inside a catch handler: the
  // handler leaves this empty, and the second request follows after it.
  std::optional<Json> derived;
  try {
    const Json detailed = co_await getDetailedBalance();
    derived = secondsFromDetailed(detailed);
  } catch (const std::exception&) {
    derived.reset();
  }
  if (derived) co_return *derived;
  // Reached when the detailed request failed or its answer could not be converted. A failure here
  // is no longer caught and goes to the caller.
  const Json older = co_await getData(QStringLiteral("/vpn-seconds/balance"));
  co_return older;
}

// The amount travels as text, so its decimal digits do not pass through a floating-point number
// here; the gift and claim calls send a JSON number.
QCoro::Task<RestApiClient::Json> WalletApi::stakeTokens(QString amount, qint64 tierId) {
  const Json body{{"amount", amount.toStdString()}, {"tier_id", tierId}};
  return postData(QStringLiteral("/tokens/stake"), body);
}

// A coroutine of its own, since there is no helper for DELETE; it has to unwrap the answer itself.
QCoro::Task<RestApiClient::Json> WalletApi::unstakeTokens(QString stakeId) {
  const QString path = QStringLiteral("/tokens/stake/") + pathSegment(stakeId);
  const Json answer = co_await m_client.del(path);
  co_return unwrapData(answer);
}

QCoro::Task<RestApiClient::Json> WalletApi::claimStakingBenefits(QString stakeId) {
  const QString path = QStringLiteral("/tokens/staking/claim/") + pathSegment(stakeId);
  return postData(path);
}

QCoro::Task<RestApiClient::Json> WalletApi::getGiftConfig() {
  return getData(QStringLiteral("/tokens/gift/config"));
}

QCoro::Task<RestApiClient::Json> WalletApi::lookupUserForGift(QString identifier) {
  const Json body{{"identifier", identifier.toStdString()}};
  return postData(QStringLiteral("/tokens/gift/lookup"), body);
}

QCoro::Task<RestApiClient::Json> WalletApi::giftServiceCredits(QString recipientIdentifier, double amount,
                                                              std::optional<QString> message) {
  Json body{{"recipient_identifier", recipientIdentifier.toStdString()}, {"amount", amount}};
  // An absent and an empty message are treated alike: the key is left out instead of being sent
  // empty.
  if (message && !message->isEmpty()) body["message"] = message->toStdString();
  return postData(QStringLiteral("/tokens/gift"), body);
}

QCoro::Task<RestApiClient::Json> WalletApi::claimAsCredits(double amount) {
  const Json body{{"amount", amount}};
  return postData(QStringLiteral("/rewards/claim-as-credits"), body);
}

// Both values go out as given; checking them is left to the caller and the server.
QCoro::Task<RestApiClient::Json> WalletApi::claimGasless(QString walletAddress, double amount) {
  const Json body{{"wallet_address", walletAddress.toStdString()}, {"amount", amount}};
  return postData(QStringLiteral("/rewards/claim-gasless"), body);
}

QCoro::Task<RestApiClient::Json> WalletApi::getClaimOptions() {
  return getData(QStringLiteral("/rewards/claim-options"));
}

QCoro::Task<RestApiClient::Json> WalletApi::getClaimableRewards() {
  return getData(QStringLiteral("/rewards/claimable"));
}

}  // namespace brelmx::ledger
