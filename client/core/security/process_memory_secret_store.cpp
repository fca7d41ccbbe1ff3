#include "core/security/process_memory_secret_store.h"

#include "core/security/keychain_secret_store.h"
#include "core/utils/logger.h"

namespace brelmx {

QCoro::Task<std::optional<QString>> ProcessMemorySecretStore::read(const QString& key) {
  if (!m_entries.contains(key)) co_return std::nullopt;
  const QString value = m_entries.value(key);
  co_return value;
}

QCoro::Task<void> ProcessMemorySecretStore::write(const QString& key, const QString& value) {
  if (!m_entries.contains(key)) m_order << key;
  m_entries.insert(key, value);
  co_return;
}

QCoro::Task<void> ProcessMemorySecretStore::remove(const QString& key) {
  m_entries.remove(key);
  m_order.removeAll(key);
  co_return;
}

QCoro::Task<QStringList> ProcessMemorySecretStore::keys() {
  const QStringList order = m_order;
  co_return order;
}

bool ProcessMemorySecretStore::keepsNothingAfterExit(const SecretStore& store) {
  return dynamic_cast<const ProcessMemorySecretStore*>(&store) != nullptr;
}

std::unique_ptr<SecretStore> makePlatformSecretStore() {
  if (KeychainSecretStore::isKeyringReachable()) return std::make_unique<KeychainSecretStore>();
  Logger(QStringLiteral("SecretStore"))
      .warning(QStringLiteral("No Secret Service or KWallet on the session bus: the session is kept in memory "
                              "until the app exits"));
  return std::make_unique<ProcessMemorySecretStore>();
}

}  // namespace brelmx
