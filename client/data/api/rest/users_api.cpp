#include "data/api/rest/users_api.h"

namespace brelmx {

QCoro::Task<RestApiClient::Json> UsersApi::getProfile() { co_return co_await m_client.get(QStringLiteral("/users/me")); }

}  // namespace brelmx
