#pragma once

#include <optional>

#include "core/security/secret_store.h"

namespace brelmx {

// One account's part of the shared secret store: every key is stored with the account's id,
// so the wallet one account made is never read, listed or replaced while another is signed
// in. Without an account nothing is read and nothing can be written.
class AccountSecretStore final : public SecretStore {
 public:
  explicit AccountSecretStore(SecretStore& shared) : m_shared(shared) {}

  void setAccount(std::optional<QString> accountId) { m_account = std::move(accountId); }
  const std::optional<QString>& account() const { return m_account; }
  const SecretStore& shared() const { return m_shared; }
  // The shared store's key of `key` for `accountId`.
  static QString scopedKey(const QString& key, const QString& accountId);

  // Moves the entries `keys` kept for no account to `accountId`, when the first of them is there
  // and the account has none of its own; true when it did. Each is written before any goes.
  QCoro::Task<bool> adoptUnowned(QStringList keys, QString accountId);

  QCoro::Task<std::optional<QString>> read(const QString& key) override;
  QCoro::Task<void> write(const QString& key, const QString& value) override;
  QCoro::Task<void> remove(const QString& key) override;
  QCoro::Task<QStringList> keys() override;

 private:
  SecretStore& m_shared;
  std::optional<QString> m_account;
};

}  // namespace brelmx
