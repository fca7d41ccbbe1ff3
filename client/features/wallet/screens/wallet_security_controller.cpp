/*
 * Presents the security provider's settings to a page and passes the page's choices back to it.
 * The settings are not copied here: getters read the provider each time, and its change signal is
 * forwarded as this class's own, so the view refreshes when the provider reports a change. Only
 * the language and the busy flag are kept locally. Changing a PIN is the one asynchronous path: it
 * awaits an authorisation and then asks the page to open PIN setup.
 */
#include "features/wallet/screens/wallet_security_controller.h"

#include <QVariantMap>

#include "app_localizations.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

// Both the rows offered and the values setAutoLock accepts. 0 locks at once and -1 stands for
// never.
const QList<int>& WalletSecurityController::choices() {
  static const QList<int> minutes{0, 1, 5, 15, 30, -1};
  return minutes;
}

WalletSecurityController::WalletSecurityController(WalletSecurityProvider& security,
                                                   std::function<void(const QString&)> openRoute, QObject* parent)
    : QObject(parent), m_security(security), m_openRoute(std::move(openRoute)) {
  connect(&m_security, &WalletSecurityProvider::changed, this, &WalletSecurityController::changed);
}

WalletSecurityController::~WalletSecurityController() { m_lifetime.end(); }

void WalletSecurityController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool WalletSecurityController::pinSet() const { return m_security.isPinSet(); }

bool WalletSecurityController::biometricAvailable() const { return m_security.isBiometricAvailable(); }

int WalletSecurityController::autoLockMinutes() const { return m_security.autoLockTimeoutMinutes(); }

bool WalletSecurityController::requireAuthForClaims() const { return m_security.requireAuthForClaims(); }

QString WalletSecurityController::describe(int minutes) const {
  const auto& texts = m_language.texts();
  // 0, 1 and negative values have messages of their own, so they must be taken before the general
  // one; 15 falls through to it.
  if (minutes == 0) return texts.autoLockImmediate();
  if (minutes == 1) return texts.autoLockMinute(1);
  if (minutes < 0) return texts.autoLockNever();
  // The message takes a plain number: its digits become the language's own.
  return ui::RtlHelper::formatNumberForLocale(m_language.code(), texts.autoLockMinutes(minutes));
}

QVariantList WalletSecurityController::autoLockChoices() const {
  QVariantList out;
  for (const int minutes : choices())
    out.append(QVariantMap{{QStringLiteral("minutes"), minutes},
                           {QStringLiteral("text"), describe(minutes)},
                           {QStringLiteral("current"), minutes == autoLockMinutes()}});
  return out;
}

void WalletSecurityController::viewSeedPhrase() { m_openRoute(QStringLiteral("/wallet/seed-phrase")); }

void WalletSecurityController::openBackup() { m_openRoute(QStringLiteral("/wallet/backup")); }

void WalletSecurityController::managePin() {
  // Keeps a second press from opening another authorisation while one is pending. changePin does
  // not test this itself.
  if (m_busy) return;
  // With no PIN set there is nothing to confirm, so setup is requested directly.
  if (!pinSet()) {
    emit pinSetupRequested();
    return;
  }
  changePin();
}

QCoro::Task<void> WalletSecurityController::changePin() {
  const auto watch = m_lifetime.watch();
  // Set before the first await, so managePin already sees it when changePin hands back control.
  m_busy = true;
  emit changed();
  // Stays false if authorize throws, so a failure counts as a refusal and setup is not requested.
  bool confirmed = false;
  try {
    confirmed = co_await m_security.authorize(QStringLiteral("Authenticate to change your PIN"),
                                              WalletGate::Purpose::pinChange);
  } catch (const std::exception&) {
  }
  // The page may have been closed while the prompt was open; no member may be touched before this
  // test.
  if (!watch.alive()) co_return;
  // Cleared before setup is requested, so whoever handles that signal finds the controller idle
  // again.
  m_busy = false;
  emit changed();
  if (confirmed) emit pinSetupRequested();
}

void WalletSecurityController::setAutoLock(int minutes) {
  // The value comes from the view, so one outside the list, such as 10 or -5, is ignored and the
  // stored time-out stays.
  if (!choices().contains(minutes)) return;
  m_security.setAutoLockTimeout(minutes);
}

void WalletSecurityController::setRequireAuthForClaims(bool on) { m_security.setRequireAuthForClaims(on); }

void WalletSecurityController::lockNow() {
  // The lock comes first, so the wallet has been told to lock before anyone reacts to the close
  // request.
  m_security.lock();
  emit closeRequested();
}

}  // namespace brelmx
