#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace brelmx {

// The secret store (the desktop keyring in the app, memory in unit tests).
class SecretStore {
 public:
  // The entry of the signed-in session's access token.
  static inline const QString kAuthTokenKey = QStringLiteral("auth_token");

  virtual ~SecretStore() = default;

  virtual QCoro::Task<std::optional<QString>> read(const QString& key) = 0;
  virtual QCoro::Task<void> write(const QString& key, const QString& value) = 0;
  virtual QCoro::Task<void> remove(const QString& key) = 0;
  // The keys of all entries, in the store's order; fails when the store cannot be read.
  virtual QCoro::Task<QStringList> keys() = 0;
};

}  // namespace brelmx
