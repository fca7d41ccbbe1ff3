#include "core/services/token_refresh_outcome.h"

namespace brelmx {

QString outcomeText(TokenRefreshOutcome outcome) {
  const char* name = "unknown";
  switch (outcome) {
    case TokenRefreshOutcome::success:
      name = "success";
      break;
    case TokenRefreshOutcome::noToken:
      name = "noToken";
      break;
    case TokenRefreshOutcome::authRejected:
      name = "authRejected";
      break;
    case TokenRefreshOutcome::networkError:
      name = "networkError";
      break;
    case TokenRefreshOutcome::unknown:
      break;
  }
  return QStringLiteral("TokenRefreshOutcome.") + QString::fromLatin1(name);
}

}  // namespace brelmx
