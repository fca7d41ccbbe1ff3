#pragma once

#include "core/security/secret_store.h"

namespace brelmx {

// The secret store of the app: the desktop's Secret Service through qtkeychain. qtkeychain's
// plaintext fallback stays off, so without a keyring every operation fails instead of
// writing tokens to a file.
class KeychainSecretStore final : public SecretStore {
 public:
  explicit KeychainSecretStore(QString service = defaultServiceName());

  QCoro::Task<std::optional<QString>> read(const QString& key) override;
  QCoro::Task<void> write(const QString& key, const QString& value) override;
  QCoro::Task<void> remove(const QString& key) override;
  // Asks the Secret Service for the items of this service; no secret is read.
  QCoro::Task<QStringList> keys() override;

  static QString defaultServiceName();
  // Whether a keyring qtkeychain can use (the Secret Service or KWallet) runs on the session
  // bus or can be started there; asks the bus itself, which answers at once.
  static bool isKeyringReachable();

 private:
  QString m_service;
};

}  // namespace brelmx
