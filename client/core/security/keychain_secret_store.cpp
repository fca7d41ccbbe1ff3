#include "core/security/keychain_secret_store.h"

#include <memory>
#include <qt6keychain/keychain.h>

#include "core/security/secret_store_error.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString& service, const QString& key) {
  auto job = std::make_unique<JobType>(service);
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

// A job may finish inside start() (no backend, say), so the completion is connected first.
QCoro::Task<void> run(QKeychain::Job& job) {
  SharedCompletion done;
  QObject::connect(&job, &QKeychain::Job::finished, &done, [&done] { done.complete(); });
  job.start();
  co_await done.wait();
}

[[noreturn]] void fail(const char* what, const QString& key, const QKeychain::Job& job) {
  throw SecretStoreError(QStringLiteral("secret store %1 \"%2\": %3")
                             .arg(QString::fromLatin1(what), key, job.errorString())
                             .toStdString());
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

QString KeychainSecretStore::defaultServiceName() { return QStringLiteral("BrelmVPN"); }

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(const QString& key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
  co_await run(*job);
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) fail("read", key, *job);
  co_return job->textData();
}

QCoro::Task<void> KeychainSecretStore::write(const QString& key, const QString& value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
  job->setTextData(value);
  co_await run(*job);
  if (job->error() != QKeychain::NoError) fail("write", key, *job);
}

QCoro::Task<void> KeychainSecretStore::remove(const QString& key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
  co_await run(*job);
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) fail("remove", key, *job);
}

}  // namespace brelmx
