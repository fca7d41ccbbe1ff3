/*
 * Writes a password-protected wallet backup to a file and has the wallet record it. backUp admits
 * one run at a time; run gets the text from the wallet provider, hands storing and reading back to
 * a worker thread through storeAndCheck, and records the backup last. A stage starts only when the
 * one before it succeeded. A failure is kept as a kind and a reason, which error turns into text
 * when read, so the message follows a change of language.
 */
#include "features/wallet/screens/cloud_backup_controller.h"

#include <sys/stat.h>

#include <QCoroFuture>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

#include "app_localizations.h"
#include "features/wallet/backup/wallet_backup_file.h"
#include "features/wallet/blockchain_wallet_provider.h"

namespace brelmx {

namespace {

void wipe(QString& text) {
  text.fill(QChar(u'\0'));
  text.clear();
}

}  // namespace

// The day is taken once, so the suggested name stays the same while the page is open. Backups made
// on one day share it, and a later one replaces the earlier.
CloudBackupController::CloudBackupController(BlockchainWalletProvider& wallet, const QString& directory,
                                             QObject* parent)
    : QObject(parent),
      m_wallet(wallet),
      m_destination(QDir(directory).filePath(QStringLiteral("brelm-wallet-backup-%1.json")
                                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))) {}

CloudBackupController::~CloudBackupController() {
  m_lifetime.end();
  wipe(m_password);
  wipe(m_confirmation);
}

void CloudBackupController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

void CloudBackupController::setPassword(const QString& text) {
  if (text == m_password) return;
  wipe(m_password);
  m_password = text;
  emit changed();
}

void CloudBackupController::setConfirmation(const QString& text) {
  if (text == m_confirmation) return;
  wipe(m_confirmation);
  m_confirmation = text;
  emit changed();
}

void CloudBackupController::setDestination(const QString& path) {
  if (path == m_destination) return;
  m_destination = path;
  emit changed();
}

// With the minimum of 8, seven characters give the message and eight do not. An empty field stays
// quiet, as nothing has been typed yet.
QString CloudBackupController::passwordError() const {
  if (m_password.isEmpty() || m_password.size() >= minPasswordLength) return {};
  return m_language.texts().passwordMinLength(minPasswordLength);
}

QString CloudBackupController::confirmError() const {
  if (m_confirmation.isEmpty() || m_confirmation == m_password) return {};
  return m_language.texts().passwordsDoNotMatch();
}

// Repeats the rules instead of asking for the two errors, because those are also empty for empty
// fields.
bool CloudBackupController::canBackup() const {
  return m_password.size() >= minPasswordLength && m_confirmation == m_password && !m_destination.trimmed().isEmpty();
}

QString CloudBackupController::error() const {
  switch (m_failure) {
    case Failure::none:
      return {};
    case Failure::notCreated:
      return m_language.texts().failedToCreateBackup();
    case Failure::failed:
      return m_language.texts().backupFailed(m_reason);
  }
  return {};
}

// Sets the state without a signal; the caller emits changed once the rest is in place.
void CloudBackupController::fail(Failure kind, const QString& reason) {
  m_failure = kind;
  m_reason = reason;
}

// "~/" stands for the home folder; anything else must name an absolute path.
QString CloudBackupController::resolvedDestination() const {
  QString path = m_destination.trimmed();
  // Both characters are cut: "~/a.json" must become "a.json", since QDir::filePath returns a path
  // starting with "/" unchanged and would ignore the home folder.
  if (path.startsWith(QLatin1String("~/"))) path = QDir::home().filePath(path.mid(2));
  return path;
}

void CloudBackupController::backUp() {
  // run sets m_loading before its first wait, so a second press during a backup does nothing.
  if (!canBackup() || m_loading) return;
  run();
}

void CloudBackupController::writePrivately(const QString& path, const QByteArray& bytes) {
  if (!QDir::isAbsolutePath(path)) throw std::runtime_error("the path is not absolute");
  const QFileInfo target(path);
  if (target.isDir()) throw std::runtime_error("the path is a folder");
  if (!target.dir().exists()) throw std::runtime_error("the folder does not exist");
  QSaveFile file(path);
  // With the fallback on, a folder that takes no new files would have the target overwritten in
  // place, and a broken write would cost the old backup.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.cancelWriting();
    throw std::runtime_error("the file could not be made private");
  }
  // A short write throws before commit, so QSaveFile drops its temporary file and an existing
  // target stays as it was.
  if (file.write(bytes) != bytes.size() || !file.commit()) throw std::runtime_error(file.errorString().toStdString());
  struct stat written {};
  // The mode is read back because a file system may accept the change without keeping it. The mask
  // drops the file type bits; 0600 passes and 0640 throws.
  if (::stat(QFile::encodeName(path).constData(), &written) != 0 || (written.st_mode & 0777) != 0600)
    throw std::runtime_error("the file is readable by others");
}

// Runs on a worker thread, so it is static and works on its own arguments. Errors return as text,
// so no exception has to cross threads.
QString CloudBackupController::storeAndCheck(QString path, QString backup, QString password, QString address) {
  try {
    writePrivately(path, backup.toUtf8());
    // The file must open with the password before the wallet counts as backed up.
    QFile check(path);
    if (!check.open(QIODevice::ReadOnly)) throw std::runtime_error(check.errorString().toStdString());
    const auto opened = WalletBackupFile::open(QString::fromUtf8(check.readAll()), password);
    // Opening is not enough: the backup must hold this wallet. Letter case is ignored, as the same
    // hex address can be written in either.
    if (!opened || opened->address.compare(address, Qt::CaseInsensitive) != 0)
      throw std::runtime_error("the saved file does not read back");
  } catch (const std::exception& error) {
    return QString::fromStdString(error.what());
  }
  return {};
}

QCoro::Task<void> CloudBackupController::run() {
  const auto watch = m_lifetime.watch();
  m_loading = true;
  fail(Failure::none);
  emit changed();
  // The fields stay editable during the run, so the password and path are copied at the start.
  QString password = m_password;
  const QString path = resolvedDestination();
  std::optional<QString> backup;
  try {
    // An exception and an empty result both leave backup unset and end as notCreated.
    backup = co_await m_wallet.createCloudBackup(password);
  } catch (const std::exception&) {
  }
  if (!watch.alive()) co_return;
  bool stored = false;
  if (!backup) {
    fail(Failure::notCreated);
  } else {
    // The write and the read-back (a second key derivation) run off the window's thread.
    const QString failure =
        co_await QtConcurrent::run(&CloudBackupController::storeAndCheck, path, *backup, password, m_wallet.address());
    wipe(*backup);
    if (!watch.alive()) co_return;
    if (failure.isEmpty())
      stored = true;
    else
      fail(Failure::failed, failure);
  }
  if (stored) {
    const bool recorded = co_await m_wallet.recordCloudBackup();
    if (!watch.alive()) co_return;
    if (!recorded) fail(Failure::notCreated);
    stored = recorded;
  }
  wipe(password);
  m_loading = false;
  emit changed();
  // Sent after changed, so listeners find loading already off; the path is the resolved one, with
  // "~/" replaced.
  if (stored) emit saved(path);
}

}  // namespace brelmx
