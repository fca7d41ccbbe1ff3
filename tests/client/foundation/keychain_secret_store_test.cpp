#include "core/security/keychain_secret_store.h"

#include <QtTest>
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
  return QCoro::waitFor(task);
}

}  // namespace

// Against the real Secret Service of a private gnome-keyring (see with_keyring.sh).
class KeychainSecretStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void writesReadsAndRemovesEntries() {
    brelmx::KeychainSecretStore store(QStringLiteral("BrelmVPN-test"));
    QCOMPARE(wait(store.read(QStringLiteral("auth_token"))), std::optional<QString>());
    QCoro::waitFor(store.write(QStringLiteral("auth_token"), QStringLiteral("token-é1")));
    QCOMPARE(wait(store.read(QStringLiteral("auth_token"))), std::optional<QString>(QStringLiteral("token-é1")));
    QCoro::waitFor(store.remove(QStringLiteral("auth_token")));
    QCOMPARE(wait(store.read(QStringLiteral("auth_token"))), std::optional<QString>());
    QCoro::waitFor(store.remove(QStringLiteral("auth_token")));  // removing what is gone is fine
  }
};

BRELM_QTEST_GUILESS_MAIN(KeychainSecretStoreTest)

#include "keychain_secret_store_test.moc"

}  // namespace BRELM_TEST_FILE
