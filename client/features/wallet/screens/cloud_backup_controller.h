#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class BlockchainWalletProvider;

// The backup page: a password typed twice, the file it is saved to, and the save. The backup
// text is made after the PIN, written readable by the owner only, read back with the password,
// and only then does the wallet count as backed up; a failed write leaves the status as it was.
class CloudBackupController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
  Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY changed)
  Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY changed)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
  Q_PROPERTY(QString confirmError READ confirmError NOTIFY changed)
  Q_PROPERTY(bool canBackup READ canBackup NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  static constexpr int minPasswordLength = 8;

  // `directory` is where the suggested file goes.
  CloudBackupController(BlockchainWalletProvider& wallet, const QString& directory, QObject* parent = nullptr);
  ~CloudBackupController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString password() const { return m_password; }
  void setPassword(const QString& text);
  QString confirmation() const { return m_confirmation; }
  void setConfirmation(const QString& text);
  QString destination() const { return m_destination; }
  void setDestination(const QString& path);
  // Empty for an empty field; the rule's message otherwise.
  QString passwordError() const;
  QString confirmError() const;
  bool canBackup() const;
  bool loading() const { return m_loading; }
  QString error() const;

  Q_INVOKABLE void backUp();
  QCoro::Task<void> run();

  // Writes through a temporary file in the same folder, mode 0600 before the first byte, then
  // renames it into place. Throws std::runtime_error with the reason.
  static void writePrivately(const QString& path, const QByteArray& bytes);
  // Writes the backup and opens it again with the password; the reason it failed, empty for none.
  static QString storeAndCheck(QString path, QString backup, QString password, QString address);

 signals:
  void changed();
  void saved(const QString& path);

 private:
  enum class Failure { none, notCreated, failed };
  void fail(Failure kind, const QString& reason = {});
  QString resolvedDestination() const;

  BlockchainWalletProvider& m_wallet;
  ScreenLanguage m_language;
  QString m_password;
  QString m_confirmation;
  QString m_destination;
  bool m_loading = false;
  Failure m_failure = Failure::none;
  QString m_reason;
  Lifetime m_lifetime;
};

}  // namespace brelmx
