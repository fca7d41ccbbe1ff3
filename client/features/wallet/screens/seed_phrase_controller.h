#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/wallet/screens/seed_phrase_verify_controller.h"

namespace brelmx {

class BlockchainWalletProvider;

// The recovery phrase page: the phrase asked of the provider (after the PIN), hidden until the
// user taps it open, then copied through the secret clipboard or handed to the verification.
class SeedPhraseController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
  Q_PROPERTY(bool hasPhrase READ hasPhrase NOTIFY changed)
  Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)
  Q_PROPERTY(QStringList words READ words NOTIFY changed)

 public:
  SeedPhraseController(BlockchainWalletProvider& wallet, std::function<void(const QString&)> copySecret,
                       QObject* parent = nullptr);
  ~SeedPhraseController() override;

  bool loading() const { return m_loading; }
  bool revealed() const { return m_revealed; }
  bool hasPhrase() const { return !m_phrase.isEmpty(); }
  // The message key of the failure shown, empty for none.
  QString errorKey() const { return m_errorKey; }
  // Empty until revealed.
  QStringList words() const { return m_revealed ? m_phrase.split(QLatin1Char(' ')) : QStringList(); }

  Q_INVOKABLE void load();
  Q_INVOKABLE void reveal();
  Q_INVOKABLE bool copyPhrase();
  // The verification page's controller over this phrase; null before it was revealed.
  Q_INVOKABLE brelmx::SeedPhraseVerifyController* createVerification(QObject* parent);

 signals:
  void changed();

 private:
  QCoro::Task<void> fetch();

  BlockchainWalletProvider& m_wallet;
  std::function<void(const QString&)> m_copySecret;
  QString m_phrase;
  bool m_loading = true;
  bool m_revealed = false;
  QString m_errorKey;
  Lifetime m_lifetime;
};

}  // namespace brelmx
