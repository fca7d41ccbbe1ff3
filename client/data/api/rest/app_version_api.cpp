/*
 * Asks the backend about this platform and version and unwraps the answer.
 */
#include "data/api/rest/app_version_api.h"

namespace brelmx {

QCoro::Task<RestApiClient::Json> AppVersionApi::checkVersion(QString version) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("platform"), platformId());
  query.addQueryItem(QStringLiteral("version"), version);
  RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/settings/app-version"), std::move(query), true);
  if (answer.is_object()) {
    auto data = answer.find("data");
    // A "data" that is missing, null or not an object is no error here: the caller then gets the
    // whole answer.
    if (data != answer.end() && data->is_object()) {
      RestApiClient::Json inner = *data;
      co_return inner;
    }
  }
  co_return answer;
}

}  // namespace brelmx
