/*
 * Connects the wallet's screens to the WalletSession that the shell holds as a feature part.
 * joinStartup registers the factory for that session under kName, and sessionOf finds it again
 * under the same name. The create methods look the session up, give up with null when there is
 * none, and otherwise build a controller from the session's wallet, rewards or security object
 * plus small callbacks for clipboard, navigation and contract access. Controllers work on the
 * session's own objects, so they must not be used after it ends.
 */
#include "features/wallet/wallet_feature.h"

#include <QQmlEngine>
#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/platform/desktop_share.h"
#include "core/security/secret_store.h"
#include "data/api/rest/rest_api_client.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/blockchain_wallet_service.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "features/wallet/screens/claim_rewards_controller.h"
#include "features/wallet/screens/cloud_backup_controller.h"
#include "features/wallet/screens/deposit_controller.h"
#include "features/wallet/screens/onboarding_controller.h"
#include "features/wallet/screens/pin_confirmation_controller.h"
#include "features/wallet/screens/pin_setup_controller.h"
#include "features/wallet/screens/send_brelm_controller.h"
#include "features/wallet/screens/seed_phrase_controller.h"
#include "features/wallet/screens/wallet_card_controller.h"
#include "features/wallet/screens/wallet_security_controller.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "features/wallet/wallet_input_rules.h"
#include "features/wallet/wallet_session.h"
#include "presentation/clipboard/secret_clipboard.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace brelmx {

namespace {

// None without a shell: the wallet tab and the confirmation host ask before theirs is set.
WalletSession* sessionOf(AppShell* shell) {
  // qobject_cast passes null on and also gives null for a part of another type, so callers need
  // just one test.
  return shell ? qobject_cast<WalletSession*>(shell->featurePart(QString::fromLatin1(WalletFeature::kName))) : nullptr;
}

}  // namespace

// The result is borrowed from the session; callers must neither delete it nor keep it beyond the
// session.
WalletSecurityProvider* WalletFeature::security(AppShell* shell) {
  WalletSession* session = sessionOf(shell);
  if (!session) return nullptr;
  // The session owns it, not the engine that asked: unmarked, the engine would collect it.
  QQmlEngine::setObjectOwnership(&session->security(), QQmlEngine::CppOwnership);
  return &session->security();
}

WalletSecurityController* WalletFeature::createSecurityController(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  if (!session) return nullptr;
  AppNavigator* navigator = shell->navigator();
  // The callback holds the bare navigator pointer, so the controller must not open a route once
  // the navigator is gone. With a null parent the caller has to delete the controller.
  return new WalletSecurityController(
      session->security(), [navigator](const QString& route) { navigator->pushNamed(route); }, parent);
}

// The suggested backup file goes to the documents folder, or home when there is none.
CloudBackupController* WalletFeature::createCloudBackup(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  if (!session) return nullptr;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The folder is chosen once, here; a documents folder created later is not noticed by this
  // controller.
  return new CloudBackupController(session->wallet(), QDir(documents).exists() ? documents : QDir::homePath(), parent);
}

SeedPhraseController* WalletFeature::createSeedPhrase(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  // The phrase goes through SecretClipboard, not the plain clipboard call that
  // createCardController uses for its text. Keep the two apart when changing either.
  return session ? new SeedPhraseController(
                       session->wallet(), [](const QString& phrase) { SecretClipboard::copy(phrase); }, parent)
                 : nullptr;
}

void WalletFeature::openSecurity(AppShell* shell) {
  // Needs only the shell, not a session: the route is pushed even when the wallet part is absent,
  // so the page has to cope with a null controller.
  if (shell) shell->navigator()->pushNamed(QStringLiteral("/wallet/security"));
}

void WalletFeature::openBackup(AppShell* shell) {
  if (shell) shell->navigator()->pushNamed(QStringLiteral("/wallet/backup"));
}

WalletCardController* WalletFeature::createCardController(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  if (!session) return nullptr;
  // rewards() is handed on as the pointer it is, possibly null, so the card also works without
  // rewards. The last callback makes a new contract service per call, which its caller owns.
  return new WalletCardController(
      session->wallet(), session->rewards(), [](const QString& text) { QGuiApplication::clipboard()->setText(text); },
      [] { return std::make_unique<BrelmContractService>(); }, parent);
}

QString WalletFeature::storedAddress(AppShell* shell) {
  WalletSession* session = sessionOf(shell);
  // An empty string stands for no session, so QML can bind to the result without a null test.
  return session ? session->wallet().address() : QString();
}

DepositController* WalletFeature::createDepositController(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  if (!session) return nullptr;
  // The braces fill the controller's actions by position: copying first, sharing second. Swapping
  // them could still compile and exchange what the two buttons do.
  return new DepositController(session->wallet(), {copyTextToClipboard, shareThroughDesktop}, parent);
}

PinConfirmationController* WalletFeature::createPinConfirmation(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  // Works on the same provider that authorize waits in, so a PIN verified through it can end the
  // pending confirmation.
  return session ? new PinConfirmationController(session->security(), parent) : nullptr;
}

OnboardingController* WalletFeature::createOnboarding(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  if (!session) return nullptr;
  // The three actions are positional: paste, copy the phrase, make the PIN step. The last one
  // captures the bare session pointer and names no parent, so its caller has to take charge of the
  // controller it gets.
  return new OnboardingController(session->wallet(),
                                  {pastedClipboardText,
                                   [](const QString& phrase) { SecretClipboard::copy(phrase); },
                                   [session] { return new PinSetupController(session->security()); }},
                                  parent);
}

PinSetupController* WalletFeature::createPinSetup(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  // The same controller type as in the onboarding, but here the given parent owns it.
  return session ? new PinSetupController(session->security(), parent) : nullptr;
}

SendBrelmController* WalletFeature::createSendController(AppShell* shell, QObject* parent, const QString& owner) {
  WalletSession* session = sessionOf(shell);
  if (!session) return nullptr;
  // owner follows the clipboard callback and precedes parent, unlike the order of this method's
  // own parameters.
  return new SendBrelmController(
      session->wallet(), [] { return std::make_unique<BrelmContractService>(); },
      pastedClipboardText, owner, parent);
}

ClaimRewardsController* WalletFeature::createClaimController(AppShell* shell, QObject* parent) {
  WalletSession* session = sessionOf(shell);
  // Claims need the rewards object, which the session may lack. It is dereferenced below, so this
  // test has to stay ahead of the construction.
  if (!session || !session->rewards()) return nullptr;
  return new ClaimRewardsController(
      *session->rewards(), session->wallet(), session->security(),
      [shell] {
        // A build without the backup page keeps the claim sheet as it is.
        try {
          // Only RouteError is swallowed; any other exception still leaves the callback. The shell
          // is captured as a bare pointer and must outlive the controller.
          shell->navigator()->pushNamed(QStringLiteral("/wallet/backup"));
        } catch (const RouteError&) {
        }
      },
      parent);
}

// Needs no session, so an address can be checked before the wallet part exists.
bool WalletFeature::isValidAddress(const QString& text) const { return WalletAddressRule::isValid(text); }

void WalletFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), nullptr, [](AppShell& shell) -> std::unique_ptr<QObject> {
                        // Without a secret store or an auth object there is no session to build.
                        // The null result is what makes the create methods return null, too.
                        if (!serviceLocator.isRegistered<SecretStore>() || !shell.auth()) return nullptr;
                        // The REST client is optional, unlike the store: a null pointer is passed
                        // on and the session is built all the same.
                        RestApiClient* rest =
                            serviceLocator.isRegistered<RestApiClient>() ? &serviceLocator.get<RestApiClient>() : nullptr;
                        // The session gets references to the shell's auth object and the located
                        // store, so both must outlive it.
                        return WalletSession::forAccounts(*shell.auth(), serviceLocator.get<SecretStore>(), rest);
                      }});
}

}  // namespace brelmx
