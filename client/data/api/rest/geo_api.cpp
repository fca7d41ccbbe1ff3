#include "data/api/rest/geo_api.h"

#include "core/utils/completion_wait.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

GeoApi::GeoApi(RestApiClient& client, Clock& clock) : m_client(client), m_clock(clock) {}

QCoro::Task<std::optional<QString>> GeoApi::myCountryCode() {
  QCoro::Task<std::optional<QString>> fetch = fetchCountryCode();
  const std::optional<std::optional<QString>> answer = co_await withTimeLimit(std::move(fetch), m_clock, kTimeLimit);
  co_return answer.value_or(std::nullopt);
}

QCoro::Task<std::optional<QString>> GeoApi::fetchCountryCode() {
  const QUrlQuery noQuery;
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/geo/me"), noQuery, true);
  if (!answer.is_object()) co_return std::nullopt;
  const auto data = answer.find("data");
  const RestApiClient::Json& body = data != answer.end() && data->is_object() ? *data : answer;
  const auto code = body.find("country_code");
  if (code == body.end() || !code->is_string()) co_return std::nullopt;
  const QString country = QString::fromStdString(code->get<std::string>()).trimmed().toUpper();
  if (country.isEmpty()) co_return std::nullopt;
  co_return country;
}

}  // namespace brelmx
