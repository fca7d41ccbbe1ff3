#pragma once

#include <QHash>
#include <QSet>

#include "core/security/secret_store.h"

namespace brelmx {

// The secret store as the token store sees it: with "Remember me" off, the session's own
// entries (tokens and account) live in memory for this run only and are removed from the
// keyring; every other entry always goes to the keyring.
class SessionSecretStore final : public SecretStore {
 public:
  explicit SessionSecretStore(SecretStore& keyring) : m_keyring(keyring) {}

  bool remember() const { return m_remember; }
  // Takes effect with the next write of a session entry.
  void setRemember(bool remember) { m_remember = remember; }

  QCoro::Task<std::optional<QString>> read(const QString& key) override;
  QCoro::Task<void> write(const QString& key, const QString& value) override;
  QCoro::Task<void> remove(const QString& key) override;
  // The keyring's keys, then the session entries held in memory.
  QCoro::Task<QStringList> keys() override;

 private:
  static bool isSessionKey(const QString& key);

  SecretStore& m_keyring;
  bool m_remember = true;
  QHash<QString, QString> m_memory;
};

}  // namespace brelmx
