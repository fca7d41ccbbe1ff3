/*
 * Runs the sign-in screen: password with an optional two-factor code, e-mailed link, Google, and a
 * QR sign-in reported from outside. The password, Google and QR ways meet in navigatePostLogin,
 * which waits for the passkey offer before it shows the notice and opens /home; the link request
 * stops at a "sent" state. After waiting on the provider, the coroutines check that this
 * controller exists and that the screen is shown before they touch state. screenShown sets that
 * flag, so it has to run before results can take effect.
 */
#include "presentation/screens/auth/login_controller.h"

#include <QTimer>

#include "core/error/error_localizer.h"
#include "core/utils/validators.h"
#include "data/repositories/auth_repository.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/security_provider.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"

namespace brelmx {

namespace {

QString normalised(const QString& email) { return email.trimmed().toLower(); }

}  // namespace

LoginController::LoginController(QObject* parent)
    : QObject(parent), m_messages(std::make_unique<AppMessageLookup>(m_language)) {}

LoginController::~LoginController() = default;

void LoginController::setAuth(AuthProvider* auth) {
  // Setting the same provider again must not reread rememberMe or connect a second time.
  if (m_auth == auth) return;
  if (m_auth) disconnect(m_auth, nullptr, this, nullptr);
  m_auth = auth;
  if (m_auth) {
    connect(m_auth, &AuthProvider::changed, this, &LoginController::changed);
    // The provider's stored choice is the starting value; later changes go back to it through
    // toggleRememberMe.
    m_rememberMe = m_auth->rememberMe();
  }
  emit changed();
}

void LoginController::setNavigator(AppNavigator* navigator) {
  if (m_navigator == navigator) return;
  m_navigator = navigator;
  emit changed();
}

void LoginController::setSecurity(SecurityProvider* security) { m_security = security; }

void LoginController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  // "de_AT" selects the messages of "de"; the full value stays in m_language and is handed to the
  // passkey sheet.
  m_messages = std::make_unique<AppMessageLookup>(language.section(QLatin1Char('_'), 0, 0));
  emit changed();
}

bool LoginController::isLoading() const { return m_auth && m_auth->isLoading(); }
bool LoginController::isNewUser() const { return m_auth && m_auth->isNewUser(); }
// Includes the null check, so handleGoogleSignIn can use m_auth straight after it.
bool LoginController::googleAvailable() const { return m_auth && m_auth->isGoogleSignInConfigured(); }

QString LoginController::text(const char* key, const QStringList& args) const {
  return m_messages->message(QString::fromLatin1(key), args).value_or(QString::fromLatin1(key));
}

void LoginController::setEmail(const QString& email) {
  if (email == m_email) return;
  m_email = email;
  // An empty or invalid address hides the passkey button.
  const QString trimmed = email.trimmed();
  if ((trimmed.isEmpty() || Validators::validateEmail(trimmed)) && m_showPasskeyButton) m_showPasskeyButton = false;
  emit changed();
}

void LoginController::setPassword(const QString& password) {
  if (password == m_password) return;
  m_password = password;
  emit changed();
}

void LoginController::setReferralCode(const QString& code) {
  if (code == m_referralCode) return;
  m_referralCode = code;
  emit changed();
}

void LoginController::setTwoFactorCode(const QString& code) {
  QString digits;
  for (QChar c : code) {
    // Keeps the first six ASCII digits and skips the rest: "12a 34567" becomes "123456". Digits of
    // other scripts are dropped too.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 6) digits += c;
  }
  // Always notify: the field shows the filtered text even when it did not change.
  m_twoFactorCode = digits;
  emit changed();
}

void LoginController::screenShown() {
  m_shown = true;
  initPasskeyLogin();
}

void LoginController::screenGone() { m_shown = false; }

QCoro::Task<void> LoginController::initPasskeyLogin() {
  if (!m_auth) co_return;
  QPointer<LoginController> self(this);
  const bool available = co_await m_auth->isPasskeyAvailable();
  if (!self || !m_shown) co_return;
  // Published before the next wait, so the view need not wait for the remembered address.
  m_passkeyAvailable = available;
  emit changed();
  if (!available) co_return;
  const std::optional<QString> remembered = co_await m_auth->getLastLoggedInEmail();
  if (!self || !m_shown) co_return;
  // Goes through setEmail so that the address check and the notification run as for typed text.
  if (remembered && !remembered->isEmpty()) setEmail(*remembered);
}

bool LoginController::validateForm() {
  // An empty error means the field passes, so the result below is read from the two strings.
  m_emailError = Validators::validateEmail(m_email).value_or(QString());
  m_passwordError = m_password.isEmpty() ? QStringLiteral("Password is required") : QString();
  emit changed();
  return m_emailError.isEmpty() && m_passwordError.isEmpty();
}

void LoginController::submitEmail() {
  // Ignores a submit from the e-mail field in password mode or once the link was sent, which
  // prevents a second request.
  if (!m_passwordMode && !m_magicLinkSent) handleMagicLinkRequest();
}

// The code is taken by value: a coroutine keeps its own copy, while a reference to
// verifyTwoFactor's local would dangle after the first suspension.
QCoro::Task<void> LoginController::handlePasswordLogin(QString totpCode) {
  if (!m_auth || !validateForm()) co_return;
  QPointer<LoginController> self(this);
  const bool signedIn = co_await m_auth->login(normalised(m_email), m_password, totpCode);
  if (!self || !m_shown) co_return;
  if (signedIn) {
    co_await navigatePostLogin(text("welcomeBack"));
  } else if (m_auth->status() == AuthProvider::AuthStatus::requires2FA) {
    m_twoFactorCode.clear();
    m_twoFactorOpen = true;
    emit changed();
  } else {
    showProviderError();
  }
}

void LoginController::verifyTwoFactor() {
  if (m_twoFactorCode.size() != 6) return;
  const QString code = m_twoFactorCode;
  // Closed before the attempt, so that a renewed request for a code can open it afresh.
  m_twoFactorOpen = false;
  emit changed();
  handlePasswordLogin(code);
}

void LoginController::cancelTwoFactor() {
  m_twoFactorOpen = false;
  emit changed();
}

QCoro::Task<void> LoginController::handleMagicLinkRequest() {
  if (!m_auth) co_return;
  const QString email = normalised(m_email);
  if (email.isEmpty() || Validators::validateEmail(email)) {
    showNotice(text("pleaseEnterValidEmail"), QStringLiteral("error"));
    co_return;
  }
  // Sent also when the referral section was closed again after typing.
  const QString referral = m_referralCode.trimmed();
  QPointer<LoginController> self(this);
  const bool sent = co_await m_auth->requestMagicLink(email, referral);
  if (!self || !m_shown) co_return;
  if (!sent) {
    showProviderError();
    co_return;
  }
  // Set after success only, so a failed request leaves the e-mail form ready for another try.
  m_magicLinkSent = true;
  emit changed();
  showNotice(m_auth->isNewUser() ? text("welcomeCheckEmailVerify") : text("checkEmailMagicLink"),
             QStringLiteral("success"));
}

QCoro::Task<void> LoginController::handleGoogleSignIn() {
  if (!googleAvailable()) co_return;
  QPointer<LoginController> self(this);
  const bool signedIn = co_await m_auth->signInWithGoogle();
  if (!self || !m_shown) co_return;
  if (!signedIn) {
    showProviderError();
    co_return;
  }
  // After the current frame.
  QTimer::singleShot(0, this, [this] {
    if (m_shown) navigatePostLogin(text("welcomeBack"));
  });
}

QCoro::Task<void> LoginController::navigatePostLogin(QString message) {
  QPointer<LoginController> self(this);
  // The offer has to finish first, since opening /home clears the screen that hosts it. Its
  // standard exceptions are caught inside, so a failing offer does not block the sign-in.
  co_await offerPasskey();
  if (!self || !m_shown) co_return;
  showNotice(message, QStringLiteral("success"));
  if (m_navigator) m_navigator->pushNamedAndClear(QStringLiteral("/home"));
}

QCoro::Task<void> LoginController::offerPasskey() {
  // The store outlives every screen; this controller may go at any wait.
  AuthRepository* repository = m_repository;
  if (!repository) co_return;
  QPointer<LoginController> self(this);
  // A copy, because the handler below may run after this controller is gone and must not reach for
  // members.
  Logger log = m_log;
  try {
    // Every sign-in of this screen counts, so the offer comes on the first one.
    co_await repository->incrementPasswordLoginCount();
    if (!self || !m_shown) co_return;
    const bool due = co_await repository->shouldShowPasskeyPrompt();
    if (!self || !m_shown || !due) co_return;
    QPointer<PasskeyUpgradeSheetController> sheet;
    // sheet lives in the coroutine's frame, so the reference stays valid while this wait is
    // pending.
    const bool registered = co_await PasskeyUpgradeSheet::show([this, &sheet] {
      sheet = openPasskeyOffer();
      return sheet.data();
    });
    // Released only now: the wait for the sheet ends after its last signal.
    if (sheet) sheet->deleteLater();
    // Checks existence but not m_shown: the user's answer is recorded even if the screen was left
    // meanwhile.
    if (!self) co_return;
    if (registered) {
      co_await repository->resetPasswordLoginCount();
    } else {
      co_await repository->dismissPasskeyPrompt();
    }
  } catch (const std::exception& e) {
    log.warning(QStringLiteral("Passkey offer skipped: %1").arg(QString::fromUtf8(e.what())));
  }
}

PasskeyUpgradeSheetController* LoginController::openPasskeyOffer() {
  // Returns null when the offer cannot be opened, so the caller's sheet pointer may be empty.
  if (!m_security || !m_shown) return nullptr;
  std::optional<QString> email;
  if (m_auth && m_auth->user()) email = m_auth->user()->email;
  // Parented here so that it cannot outlive the controller; offerPasskey normally releases it
  // earlier.
  auto* sheet = new PasskeyUpgradeSheetController(*m_security, email, this);
  sheet->setLanguage(m_language);
  emit passkeyOfferOpened(sheet);
  return sheet;
}

void LoginController::push(const QString& route) {
  if (m_navigator) m_navigator->pushNamed(route);
}

void LoginController::showNotice(const QString& message, const QString& kind) {
  if (m_shown) emit notice(message, kind);
}

void LoginController::showProviderError() {
  // Needs a provider: m_auth is dereferenced unchecked, so call it only after a request made
  // through it.
  showNotice(localizeErrorKey(*m_messages, m_auth->error()), QStringLiteral("error"));
}

void LoginController::useDifferentEmail() {
  m_magicLinkSent = false;
  emit changed();
}

void LoginController::usePasswordInstead() {
  m_passwordMode = true;
  // Clears the "sent" state too, so that coming back to the e-mail form does not show an old
  // confirmation.
  m_magicLinkSent = false;
  emit changed();
}

void LoginController::useEmailCodeInstead() {
  m_passwordMode = false;
  m_magicLinkSent = false;
  // The password is not kept while its field is out of use, and has to be typed again on return.
  m_password.clear();
  emit changed();
}

void LoginController::toggleReferral() {
  m_referralOpen = !m_referralOpen;
  emit changed();
}

void LoginController::togglePasswordHidden() {
  m_passwordHidden = !m_passwordHidden;
  emit changed();
}

void LoginController::toggleRememberMe() {
  m_rememberMe = !m_rememberMe;
  // Passed on at once, so the choice is with the provider before a sign-in starts.
  if (m_auth) m_auth->setRememberMe(m_rememberMe);
  emit changed();
}

void LoginController::openForgotPassword() { push(QStringLiteral("/forgot-password")); }

void LoginController::qrSignInCompleted() {
  // The sign-in itself happened elsewhere; this joins the common ending, passkey offer included.
  if (m_shown) navigatePostLogin(text("welcomeBack"));
}
void LoginController::openTerms() { push(QStringLiteral("/terms")); }
void LoginController::openPrivacyPolicy() { push(QStringLiteral("/privacy-policy")); }

}  // namespace brelmx
