#pragma once

#include <QHash>
#include <memory>

#include "core/security/secret_store.h"

namespace brelmx {

// The secret store of a desktop session without a keyring: every entry lives in this
// process's memory and is gone when it ends. Secrets never go to a plain file instead.
class ProcessMemorySecretStore final : public SecretStore {
 public:
  QCoro::Task<std::optional<QString>> read(const QString& key) override;
  QCoro::Task<void> write(const QString& key, const QString& value) override;
  QCoro::Task<void> remove(const QString& key) override;
  QCoro::Task<QStringList> keys() override;

  // True for a store that forgets everything at exit.
  static bool keepsNothingAfterExit(const SecretStore& store);

 private:
  QHash<QString, QString> m_entries;
  QStringList m_order;
};

// The desktop keyring when a Secret Service (or KWallet) answers on the session bus, asked
// once; otherwise the process's memory, so no call waits for a keyring that is not there.
std::unique_ptr<SecretStore> makePlatformSecretStore();

}  // namespace brelmx
