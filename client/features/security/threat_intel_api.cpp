/*
 * Sends the three read requests through the shared client and checks the shape of each answer
 * before returning its JSON. Errors travel to the caller through the awaited task.
 */
#include "features/security/threat_intel_api.h"

#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

QCoro::Task<ThreatIntelApi::Json> ThreatIntelApi::getStats() {
  const Json answer = co_await m_client.get(QStringLiteral("/stats"));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<ThreatIntelApi::Json> ThreatIntelApi::getFeed(int page, std::optional<QString> severity,
                                                         std::optional<QString> type) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("page"), QString::number(page));
  query.addQueryItem(QStringLiteral("page_size"), QString::number(kPageSize));
  // A filter that is not set is left out altogether: page 2 without filters asks for
  // page=2&page_size=50.
  if (severity) query.addQueryItem(QStringLiteral("severity"), encodedQueryValue(*severity));
  if (type) query.addQueryItem(QStringLiteral("type"), encodedQueryValue(*type));
  const Json answer = co_await m_client.get(QStringLiteral("/intelligence"), std::move(query));
  const Json items = JsonReader::dataList(answer);
  for (const Json& item : items) {
    // One entry of the wrong kind fails the whole page, so callers can read fields from each
    // returned item without checking that it is an object.
    if (!item.is_object()) throw JsonTypeError("a threat feed entry is not an object");
  }
  co_return items;
}

QCoro::Task<ThreatIntelApi::Json> ThreatIntelApi::lookup(QString indicator) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("indicator"), encodedQueryValue(indicator));
  const Json answer = co_await m_client.get(QStringLiteral("/intelligence/lookup"), std::move(query));
  co_return JsonReader::wholeObject(answer);
}

}  // namespace brelmx
