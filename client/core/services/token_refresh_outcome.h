#pragma once

#include <QString>

namespace brelmx {

// How the token store's last refresh ended.
enum class TokenRefreshOutcome { success, noToken, authRejected, networkError, unknown };

// "TokenRefreshOutcome.<name>", as log lines show it.
QString outcomeText(TokenRefreshOutcome outcome);

}  // namespace brelmx
