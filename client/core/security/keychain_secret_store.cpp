/*
 * Keeps secrets in the desktop keyring, with one qtkeychain job for each read, write or removal.
 * Each job is built by one helper and then driven by run(), which turns the job's finished signal
 * into something to await and gives up after a time limit. Listing the keys goes past qtkeychain
 * and asks the Secret Service over D-Bus. Apart from a missing entry, which reading and removing
 * accept, failures surface as SecretStoreError.
 */
#include "core/security/keychain_secret_store.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

#include "core/security/secret_store_error.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

// Applies to each job and each bus call separately. Listing three items takes four calls, one
// search and three reads, so it can last close to 40 s.
constexpr auto kJobTimeout = std::chrono::seconds(10);

using Attributes = QMap<QString, QString>;

// One call to the Secret Service on the session bus; fails with the bus's error.
QCoro::Task<QDBusMessage> callSecretService(const QString& path, const QString& interface, const QString& method,
                                            const QVariantList& arguments) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), path, interface, method);
  call.setArguments(arguments);
  const QDBusPendingCall pending =
      QDBusConnection::sessionBus().asyncCall(call, static_cast<int>(std::chrono::milliseconds(kJobTimeout).count()));
  QDBusMessage answer = co_await pending;
  // An error reply, a time-out among them, arrives as an ordinary message and not as an exception,
  // so it has to be checked before its arguments are used.
  if (answer.type() == QDBusMessage::ErrorMessage) {
    throw SecretStoreError(
        QStringLiteral("secret store list: %1: %2").arg(answer.errorName(), answer.errorMessage()).toStdString());
  }
  co_return answer;
}

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString& service, const QString& key) {
  auto job = std::make_unique<JobType>(service);
  // Jobs delete themselves after finishing by default. Here the unique_ptr owns the job and
  // callers read its error and text afterwards, so self-deletion would leave them a dangling
  // pointer and free it twice.
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

// A job may finish inside start() (no backend, say), so the completion is connected first.
// Without a reachable Secret Service a job may never finish: after the time-out the job is
// left to delete itself should it ever finish, and the operation fails.
QCoro::Task<void> run(std::unique_ptr<QKeychain::Job>& job, const char* what, const QString& key) {
  SharedCompletion done;
  bool timedOut = false;
  QObject::connect(job.get(), &QKeychain::Job::finished, &done, [&done] { done.complete(); });
  // With done as the context, the callback is dropped when this frame ends before the limit;
  // otherwise it would write to locals that no longer exist.
  QTimer::singleShot(kJobTimeout, &done, [&done, &timedOut] {
    timedOut = true;
    done.complete();
  });
  job->start();
  co_await done.wait();
  if (timedOut) {
    // Takes the job out of the caller's pointer, which is why run() gets it by reference. After
    // this throw the pointer is null, so callers use the job only when run() returns normally.
    QKeychain::Job* abandoned = job.release();
    QObject::connect(abandoned, &QKeychain::Job::finished, abandoned, &QObject::deleteLater);
    throw SecretStoreError(QStringLiteral("secret store %1 \"%2\": no answer from the Secret Service")
                               .arg(QString::fromLatin1(what), key)
                               .toStdString());
  }
}

[[noreturn]] void failKeychainJob(const char* what, const QString& key, const QKeychain::Job& job) {
  throw SecretStoreError(QStringLiteral("secret store %1 \"%2\": %3")
                             .arg(QString::fromLatin1(what), key, job.errorString())
                             .toStdString());
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

QString KeychainSecretStore::defaultServiceName() { return QStringLiteral("BrelmVPN"); }

bool KeychainSecretStore::isKeyringReachable() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
  // Without a session bus there is no interface to ask, and no keyring can be reached.
  if (!names) return false;
  const QDBusReply<QStringList> activatable = names->activatableServiceNames();
  for (const char* service : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5", "org.kde.kwalletd"}) {
    const QString name = QString::fromLatin1(service);
    const QDBusReply<bool> running = names->isServiceRegistered(name);
    if (running.isValid() && running.value()) return true;
    // A service that is not running still counts when the bus can start it on demand. If the list
    // of such names could not be fetched, only running services count.
    if (activatable.isValid() && activatable.value().contains(name)) return true;
  }
  return false;
}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(const QString& key) {
  std::unique_ptr<QKeychain::Job> owner = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
  // run() needs a pointer to the base class, so this typed view is kept for textData(). It owns
  // nothing and is valid only while owner holds the job.
  auto* job = static_cast<QKeychain::ReadPasswordJob*>(owner.get());
  co_await run(owner, "read", key);
  // A missing entry is a normal result and gives no value; other errors throw, so callers can tell
  // "nothing stored" from "could not look".
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) failKeychainJob("read", key, *job);
  co_return job->textData();
}

QCoro::Task<void> KeychainSecretStore::write(const QString& key, const QString& value) {
  auto typed = makeJob<QKeychain::WritePasswordJob>(m_service, key);
  // Set before the move below, because the base class has no setTextData().
  typed->setTextData(value);
  std::unique_ptr<QKeychain::Job> job = std::move(typed);
  co_await run(job, "write", key);
  if (job->error() != QKeychain::NoError) failKeychainJob("write", key, *job);
}

QCoro::Task<void> KeychainSecretStore::remove(const QString& key) {
  std::unique_ptr<QKeychain::Job> job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
  co_await run(job, "remove", key);
  // Removing a key that is not there counts as done, so a removal can be repeated.
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
    failKeychainJob("remove", key, *job);
}

QCoro::Task<QStringList> KeychainSecretStore::keys() {
  // qtkeychain files each entry as an item with the attributes "server" (our service) and
  // "user" (the key). Attributes are not secret, so nothing needs unlocking here.
  static const QMetaType registered = qDBusRegisterMetaType<Attributes>();
  // The variable exists for its initializer, which runs once and lets Qt's D-Bus layer pack and
  // unpack the attribute map used below.
  Q_UNUSED(registered);
  Attributes ours;
  ours.insert(QStringLiteral("server"), m_service);
  const QVariantList search{QVariant::fromValue(ours)};
  const QDBusMessage found = co_await callSecretService(QStringLiteral("/org/freedesktop/secrets"),
                                                        QStringLiteral("org.freedesktop.Secret.Service"),
                                                        QStringLiteral("SearchItems"), search);
  QList<QDBusObjectPath> items;
  // SearchItems answers with two lists, the unlocked and the locked items. Both are taken, so keys
  // in a locked keyring are listed too.
  for (const QVariant& group : found.arguments()) items += qdbus_cast<QList<QDBusObjectPath>>(group);
  const QVariantList attributesProperty{QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Attributes")};
  QStringList keys;
  for (const QDBusObjectPath& item : items) {
    // One call per item, each awaited in turn. If one fails, for example because the item was
    // removed meanwhile, the whole listing fails.
    const QDBusMessage property = co_await callSecretService(
        item.path(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), attributesProperty);
    // Get wraps its result in a variant, which is opened here before the map is unpacked. A reply
    // without a usable value gives an empty map, and the item is skipped below.
    const QVariant value = property.arguments().value(0).value<QDBusVariant>().variant();
    const Attributes attributes = qdbus_cast<Attributes>(value);
    const QString key = attributes.value(QStringLiteral("user"));
    // Takes only items of this service that name a key, each key once: two items for "a" give a
    // single "a".
    if (attributes.value(QStringLiteral("server")) == m_service && !key.isEmpty() && !keys.contains(key)) keys << key;
  }
  co_return keys;
}

}  // namespace brelmx
