#include "data/api/rest/auth_api.h"

namespace brelmx {

QCoro::Task<RestApiClient::Json> AuthApi::refreshToken(QString refreshToken) {
  RestApiClient::Json body{{"refresh_token", refreshToken.toStdString()}};
  co_return co_await m_client.post(QStringLiteral("/auth/refresh"), std::move(body), true);
}

}  // namespace brelmx
