#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/wallet/screens/wallet_security_controller.h"
#include "features/wallet/screens/cloud_backup_controller.h"
#include "features/wallet/screens/seed_phrase_controller.h"
#include "features/wallet/screens/wallet_card_controller.h"
#include "features/wallet/screens/pin_confirmation_controller.h"
#include "features/wallet/screens/deposit_controller.h"
#include "features/wallet/screens/onboarding_controller.h"
#include "features/wallet/screens/pin_setup_controller.h"
#include "features/wallet/screens/send_brelm_controller.h"
#include "features/wallet/screens/claim_rewards_controller.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "presentation/navigation/app_shell.h"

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

  // Each null when there is no shell or it holds no wallet session.
  Q_INVOKABLE brelmx::WalletSecurityProvider* security(brelmx::AppShell* shell);
  Q_INVOKABLE brelmx::WalletSecurityController* createSecurityController(brelmx::AppShell* shell, QObject* parent);
  Q_INVOKABLE brelmx::CloudBackupController* createCloudBackup(brelmx::AppShell* shell, QObject* parent);
  Q_INVOKABLE brelmx::SeedPhraseController* createSeedPhrase(brelmx::AppShell* shell, QObject* parent);
  // The security and backup pages on the shell's route stack.
  Q_INVOKABLE void openSecurity(brelmx::AppShell* shell);
  Q_INVOKABLE void openBackup(brelmx::AppShell* shell);
  Q_INVOKABLE brelmx::WalletCardController* createCardController(brelmx::AppShell* shell, QObject* parent);
  Q_INVOKABLE brelmx::PinConfirmationController* createPinConfirmation(brelmx::AppShell* shell, QObject* parent);
  Q_INVOKABLE brelmx::DepositController* createDepositController(brelmx::AppShell* shell, QObject* parent);
  Q_INVOKABLE brelmx::OnboardingController* createOnboarding(brelmx::AppShell* shell, QObject* parent);
  Q_INVOKABLE brelmx::PinSetupController* createPinSetup(brelmx::AppShell* shell, QObject* parent);
  // `owner` names the page in the log: "SendBrelmSheet" or "SendBrelmScreen".
  Q_INVOKABLE brelmx::SendBrelmController* createSendController(brelmx::AppShell* shell, QObject* parent, const QString& owner);
  Q_INVOKABLE brelmx::ClaimRewardsController* createClaimController(brelmx::AppShell* shell, QObject* parent);
  // The wallet's address rule (WalletAddressRule) for any screen that takes an address.
  Q_INVOKABLE bool isValidAddress(const QString& text) const;

  // The address of the wallet the shell's session holds; empty without a shell or a session.
  static QString storedAddress(AppShell* shell);

  // Joins the start-up: the one key store over the secret store, and the session of the root view.
  static void joinStartup();
};

}  // namespace brelmx
