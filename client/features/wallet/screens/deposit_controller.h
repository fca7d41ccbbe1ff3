#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>

#include "presentation/localization/screen_language.h"

namespace brelmx {

class BlockchainWalletProvider;

// The deposit sheet's state: the wallet's address as the provider holds it now, and its copy.
class DepositController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(bool hasWallet READ hasWallet NOTIFY changed)
  Q_PROPERTY(QString address READ address NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  struct Platform {
    std::function<void(const QString&)> copyText;
    // Hands a message and its subject to the desktop's share facility.
    std::function<void(const QString& text, const QString& subject)> shareText;
  };
  DepositController(BlockchainWalletProvider& wallet, Platform platform, QObject* parent = nullptr);

  bool hasWallet() const;
  QString address() const;
  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  // The address stays on the clipboard: it is no secret.
  Q_INVOKABLE bool copyAddress();
  // The address in the language's share message, without waiting for what the share did.
  Q_INVOKABLE bool shareAddress();

 signals:
  void changed();

 private:
  BlockchainWalletProvider& m_wallet;
  Platform m_platform;
  ScreenLanguage m_language;
};

}  // namespace brelmx
