#pragma once

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// "/settings/app-version": whether this build must or should be updated.
class AppVersionApi {
 public:
  explicit AppVersionApi(RestApiClient& client) : m_client(client) {}

  static QString platformId() { return QStringLiteral("linux"); }

  // Sent without the bearer token; the "data" object when there is one, else the answer.
  QCoro::Task<RestApiClient::Json> checkVersion(QString version);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
