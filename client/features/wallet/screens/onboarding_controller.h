#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/wallet/screens/pin_setup_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class BlockchainWalletProvider;

// The onboarding sheet's state: its pages, creating a wallet after the risk warning, importing a
// typed phrase and the success page. The new phrase stays in memory for the sheet's life and
// leaves it only through the secret clipboard; without a wallet PIN the sheet first asks for one.
class OnboardingController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(QString step READ step NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool acknowledged READ acknowledged NOTIFY changed)
  Q_PROPERTY(QStringList words READ words NOTIFY changed)
  Q_PROPERTY(QString phrase READ phrase WRITE setPhrase NOTIFY changed)
  Q_PROPERTY(bool canImport READ canImport NOTIFY changed)
  // Cloud backups cannot be read on this desktop: the cloud page says so before it asks anything.
  Q_PROPERTY(QString cloudNotice READ cloudNotice NOTIFY changed)
  Q_PROPERTY(QString address READ address NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // No keyring: a wallet would be lost at exit, so none is created or imported.
  Q_PROPERTY(bool keyringMissing READ keyringMissing CONSTANT)

 public:
  static const QString createFailedText;
  static const QString importFailedText;

  struct Io {
    std::function<QString()> clipboardText;
    std::function<void(const QString&)> copySecret;
    // The PIN set-up sheet's controller, owned by the caller.
    std::function<PinSetupController*()> makePinSetup;
  };

  OnboardingController(BlockchainWalletProvider& wallet, Io io, QObject* parent = nullptr);
  ~OnboardingController() override;

  QString step() const { return m_step; }
  bool loading() const { return m_loading; }
  QString error() const { return m_error; }
  bool acknowledged() const { return m_acknowledged; }
  QStringList words() const { return m_words; }
  QString phrase() const { return m_phrase; }
  void setPhrase(const QString& text);
  // 12 or 24 words, whatever whitespace separates or surrounds them.
  bool canImport() const { return canImportPhrase(m_phrase); }
  static bool canImportPhrase(const QString& text);
  QString cloudNotice() const;
  // The success page reads the wallet once, when it is shown.
  QString address() const { return m_address; }
  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool keyringMissing() const;

  Q_INVOKABLE void chooseCreate() { go(QStringLiteral("createWarning")); }
  Q_INVOKABLE void chooseImport() { go(QStringLiteral("importSeedPhrase")); }
  Q_INVOKABLE void chooseCloud() { go(QStringLiteral("restoreFromCloud")); }
  Q_INVOKABLE void backToChoice() { go(QStringLiteral("chooseMethod")); }
  Q_INVOKABLE void toggleAcknowledged();
  Q_INVOKABLE void createWallet();
  Q_INVOKABLE void importWallet();
  // The clipboard's text, trimmed, into the phrase; false (and nothing changed) when it holds none.
  Q_INVOKABLE bool paste();
  // False when there is no phrase to copy.
  Q_INVOKABLE bool copyPhrase();
  Q_INVOKABLE void writtenDown();
  Q_INVOKABLE void done();
  Q_INVOKABLE brelmx::PinSetupController* createPinSetup() { return m_io.makePinSetup ? m_io.makePinSetup() : nullptr; }
  // The PIN sheet closed: a stored PIN resumes the create or import that asked for it.
  Q_INVOKABLE void pinSetupFinished(bool stored);

 signals:
  void changed();
  // A wallet PIN must be set before a wallet can exist on this machine.
  void pinSetupRequested();
  void finished(bool created);

 private:
  enum class Pending { none, create, import };

  // A step's error stays with that step.
  void go(const QString& step);
  void start(Pending action);
  QCoro::Task<void> run(Pending action);
  QCoro::Task<void> create();
  QCoro::Task<void> import();
  void fail(const QString& fallback);
  void showSuccess();

  BlockchainWalletProvider& m_wallet;
  Io m_io;
  QString m_step = QStringLiteral("chooseMethod");
  bool m_loading = false;
  QString m_error;
  bool m_acknowledged = false;
  QString m_mnemonic;
  QStringList m_words;
  QString m_phrase;
  QString m_address;
  ScreenLanguage m_language;
  Pending m_pending = Pending::none;
  Lifetime m_lifetime;
};

}  // namespace brelmx
