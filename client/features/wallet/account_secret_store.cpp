/*
 * Maps each key to one in the shared store by adding a mark and the account id, and strips that
 * ending again when listing. Reading, writing, removing and listing use the account set on the
 * object, while adoptUnowned works for the id it is given.
 */
#include "features/wallet/account_secret_store.h"

#include <stdexcept>

namespace brelmx {

namespace {

const QString kAccountMark = QStringLiteral("@account:");

}  // namespace

QString AccountSecretStore::scopedKey(const QString& key, const QString& accountId) {
  return key + kAccountMark + accountId;
}

// Each call takes the account in force when it starts, so a read or write still running at a
// switch of account stays with the account it began for.
QCoro::Task<std::optional<QString>> AccountSecretStore::read(const QString& key) {
  if (!m_account) co_return std::nullopt;
  const QString scoped = scopedKey(key, *m_account);
  auto value = co_await m_shared.read(scoped);
  co_return value;
}

QCoro::Task<void> AccountSecretStore::write(const QString& key, const QString& value) {
  // Reading or removing without an account ends quietly, but a write must fail, or the caller
  // would believe the secret was kept.
  if (!m_account) throw std::runtime_error("no account is signed in to keep a wallet secret for");
  const QString scoped = scopedKey(key, *m_account);
  co_await m_shared.write(scoped, value);
}

QCoro::Task<void> AccountSecretStore::remove(const QString& key) {
  if (!m_account) co_return;
  const QString scoped = scopedKey(key, *m_account);
  co_await m_shared.remove(scoped);
}

// The first key decides for the whole set, so callers must put the entry that is always present at
// the front. The arguments are taken by value because they are needed after suspensions.
QCoro::Task<bool> AccountSecretStore::adoptUnowned(QStringList keys, QString accountId) {
  if (keys.isEmpty()) co_return false;
  const auto unowned = co_await m_shared.read(keys.first());
  if (!unowned) co_return false;
  const auto own = co_await m_shared.read(scopedKey(keys.first(), accountId));
  if (own) co_return false;
  for (const QString& key : keys) {
    const auto value = co_await m_shared.read(key);
    // Later keys may be absent and are then skipped.
    if (value) co_await m_shared.write(scopedKey(key, accountId), *value);
  }
  // Removal waits for a second pass: if a write throws, no unowned entry has been removed yet.
  for (const QString& key : keys) co_await m_shared.remove(key);
  co_return true;
}

QCoro::Task<QStringList> AccountSecretStore::keys() {
  if (!m_account) co_return QStringList();
  const QString suffix = kAccountMark + *m_account;
  const QStringList all = co_await m_shared.keys();
  QStringList own;
  for (const QString& key : all) {
    // For account "7", "phrase@account:7" lists as "phrase". The mark in the suffix keeps account
    // "17" from matching, and unowned keys do not match either.
    if (key.endsWith(suffix)) own << key.chopped(suffix.size());
  }
  co_return own;
}

}  // namespace brelmx
