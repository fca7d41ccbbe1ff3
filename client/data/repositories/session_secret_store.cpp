#include "data/repositories/session_secret_store.h"

namespace brelmx {

bool SessionSecretStore::isSessionKey(const QString& key) {
  return key == QLatin1String("auth_token") || key == QLatin1String("refresh_token") || key == QLatin1String("user_data");
}

QCoro::Task<std::optional<QString>> SessionSecretStore::read(const QString& key) {
  if (isSessionKey(key) && m_memory.contains(key)) co_return m_memory.value(key);
  co_return co_await m_keyring.read(key);
}

QCoro::Task<void> SessionSecretStore::write(const QString& key, const QString& value) {
  if (!isSessionKey(key)) {
    co_await m_keyring.write(key, value);
    co_return;
  }
  if (m_remember) {
    m_memory.remove(key);
    co_await m_keyring.write(key, value);
  } else {
    m_memory.insert(key, value);
    co_await m_keyring.remove(key);
  }
}

QCoro::Task<void> SessionSecretStore::remove(const QString& key) {
  m_memory.remove(key);
  co_await m_keyring.remove(key);
}

QCoro::Task<QStringList> SessionSecretStore::keys() {
  QStringList found = co_await m_keyring.keys();
  for (auto it = m_memory.cbegin(); it != m_memory.cend(); ++it) {
    if (!found.contains(it.key())) found << it.key();
  }
  co_return found;
}

}  // namespace brelmx
