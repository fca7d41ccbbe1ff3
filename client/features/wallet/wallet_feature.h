#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace brelmx {

// The wallet's entry from QML: its screens' controllers over the session the root view holds
// as this feature's part, so the core knows nothing of the wallet.
class WalletFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(WalletFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Wallet";

  explicit WalletFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Each null when the shell holds no wallet session.
  Q_INVOKABLE QObject* security(QObject* shell);
  Q_INVOKABLE QObject* createCardController(QObject* shell, QObject* parent);
  Q_INVOKABLE QObject* createPinConfirmation(QObject* shell, QObject* parent);
  Q_INVOKABLE QObject* createDepositController(QObject* shell, QObject* parent);
  Q_INVOKABLE QObject* createOnboarding(QObject* shell, QObject* parent);
  Q_INVOKABLE QObject* createPinSetup(QObject* shell, QObject* parent);
  // `owner` names the page in the log: "SendBrelmSheet" or "SendBrelmScreen".
  Q_INVOKABLE QObject* createSendController(QObject* shell, QObject* parent, const QString& owner);
  Q_INVOKABLE QObject* createClaimController(QObject* shell, QObject* parent);
  // The wallet's address rule (WalletAddressRule) for any screen that takes an address.
  Q_INVOKABLE bool isValidAddress(const QString& text) const;

  // Joins the start-up: the one key store over the secret store, and the session of the root view.
  static void joinStartup();
};

}  // namespace brelmx
