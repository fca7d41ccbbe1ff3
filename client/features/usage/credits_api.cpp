/*
 * Fetches the balance and single pages of the history. The balance answer is not parsed as it
 * comes: its service-only figure is reshaped into the JSON that `CreditBalance::fromJson` reads,
 * with the minutes and their text worked out beforehand. History elements are parsed one by one
 * into a page that also carries the overall count.
 */
#include "features/usage/credits_api.h"

#include <QUrlQuery>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"
#include "features/usage/vpn_time_formatter.h"

namespace brelmx {

QCoro::Task<CreditBalance> CreditsApi::getCreditBalance() {
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/tokens/balance"));
  const JsonReader reply(JsonReader::dataObjectOrWhole(answer));
  const double credits = reply.lenientDecimal({"service_only_balance"}).value_or(0);
  const qint64 minutes = reply.lenientWholeNumber({"service_only_balance"}).value_or(0);  // truncated toward zero
  RestApiClient::Json shaped = RestApiClient::Json::object();
  shaped["credits"] = credits;
  // Given explicitly so that the record does not round the credits itself: 90.7 gives 90 minutes
  // here, where its own default would be 91.
  shaped["vpn_minutes"] = minutes;
  shaped["vpn_time_formatted"] = VpnTimeFormatter::formatMinutes(minutes).toStdString();
  co_return CreditBalance::fromJson(shaped);
}

QCoro::Task<ConsumptionPage> CreditsApi::getConsumptionHistory(int page, std::optional<QString> type) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("page"), QString::number(page));
  query.addQueryItem(QStringLiteral("page_size"), QString::number(kPageSize));
  // QUrlQuery leaves characters such as a plus sign as they are, so the value is encoded first.
  if (type) query.addQueryItem(QStringLiteral("type"), encodedQueryValue(*type));
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/credits/history"), query);
  const JsonReader reply(JsonReader::dataObjectOrWhole(answer));
  ConsumptionPage result;
  const QDateTime now = m_clock.now();
  if (const auto* content = reply.objectList({"content"})) {
    for (const auto& element : *content) result.entries.push_back(ConsumptionLogEntry::fromJson(element, now));
  }
  result.totalElements = reply.integer({"total_elements"}).value_or(0);
  co_return result;
}

}  // namespace brelmx
