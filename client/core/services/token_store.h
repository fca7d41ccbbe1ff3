#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/services/token_refresh_outcome.h"

namespace brelmx {

// What the token lifecycle needs of the token store (AuthRepository).
class TokenStore {
 public:
  virtual ~TokenStore() = default;

  virtual std::optional<QString> cachedAccessToken() const = 0;
  virtual std::optional<QString> cachedRefreshToken() const = 0;
  virtual TokenRefreshOutcome lastRefreshOutcome() const = 0;

  // True when a new access token is in cachedAccessToken(); the outcome is recorded before
  // it returns. Concurrent callers share one refresh.
  virtual QCoro::Task<bool> refreshToken() = 0;
  // Nothing exactly when no refresh runs, else the running refresh's result.
  virtual QCoro::Task<std::optional<bool>> awaitRefreshIfInProgress() = 0;
  // Reads the account from the backend; fails with the REST client's exceptions.
  virtual QCoro::Task<void> refreshUser() = 0;
};

}  // namespace brelmx
