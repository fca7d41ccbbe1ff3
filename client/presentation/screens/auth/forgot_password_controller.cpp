/*
 * Runs the password reset from the e-mail address to the sign-in that follows it. The user asks
 * for a link, the deep-link service delivers its token, either waiting at screenShown or later
 * through a callback, and the token with the new password goes to the auth provider. The step, the
 * token and the form fields are the shared state, and changed tells the view to read them again.
 * screenShown must come first, since notices, later tokens and the results of waits are dropped
 * while m_shown is false.
 */
#include "presentation/screens/auth/forgot_password_controller.h"

#include <QMetaEnum>

#include "core/error/error_localizer.h"
#include "core/services/deep_link_service.h"
#include "core/utils/validators.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx {

// m_messages is built from m_language, which works because the header declares m_language first.
ForgotPasswordController::ForgotPasswordController(QObject* parent)
    : QObject(parent), m_messages(std::make_unique<AppMessageLookup>(m_language)) {}

// Takes the callback out if the view did not call screenGone; the deep-link service is a plain
// pointer and must still exist here.
ForgotPasswordController::~ForgotPasswordController() { screenGone(); }

void ForgotPasswordController::setAuth(AuthProvider* auth) {
  // Also covers setting the same provider twice, which would otherwise connect twice and repeat
  // changed for one change.
  if (m_auth) disconnect(m_auth, nullptr, this, nullptr);
  m_auth = auth;
  if (m_auth) connect(m_auth, &AuthProvider::changed, this, &ForgotPasswordController::changed);
  emit changed();
}

void ForgotPasswordController::setNavigator(AppNavigator* navigator) { m_navigator = navigator; }
void ForgotPasswordController::setDeepLinks(DeepLinkService* deepLinks) { m_deepLinks = deepLinks; }

void ForgotPasswordController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  // Only the part before the first underscore picks the messages: "pt_BR" loads "pt", while
  // m_language keeps the full value.
  m_messages = std::make_unique<AppMessageLookup>(language.section(QLatin1Char('_'), 0, 0));
  emit changed();
}

void ForgotPasswordController::setEmail(const QString& email) {
  if (email == m_email) return;
  m_email = email;
  emit changed();
}

void ForgotPasswordController::setNewPassword(const QString& password) {
  if (password == m_newPassword) return;
  m_newPassword = password;
  emit changed();
}

void ForgotPasswordController::setConfirmation(const QString& password) {
  if (password == m_confirmation) return;
  m_confirmation = password;
  emit changed();
}

bool ForgotPasswordController::isLoading() const { return m_auth && m_auth->isLoading(); }

QString ForgotPasswordController::text(const char* key) const {
  // A key without a message is shown as the key itself, so a gap in the translations stays
  // visible.
  return m_messages->message(QString::fromLatin1(key)).value_or(QString::fromLatin1(key));
}

QString ForgotPasswordController::stepName() const {
  return QString::fromLatin1(QMetaEnum::fromType<ResetStep>().valueToKey(static_cast<int>(m_step)));
}

QString ForgotPasswordController::title() const {
  switch (m_step) {
    case ResetStep::enterEmail: return text("resetPassword");
    case ResetStep::waitingForLink: return text("checkYourEmail");
    case ResetStep::newPassword: return text("newPasswordTitle");
    case ResetStep::success: return text("successTitle");
  }
  return {};
}

QString ForgotPasswordController::headerIcon() const {
  switch (m_step) {
    case ResetStep::enterEmail: return QStringLiteral("assets/icons/key.svg");
    case ResetStep::waitingForLink: return QStringLiteral("assets/icons/letter.svg");
    case ResetStep::newPassword: return QStringLiteral("assets/icons/lock.svg");
    case ResetStep::success: return QStringLiteral("assets/icons/check_circle.svg");
  }
  return {};
}

int ForgotPasswordController::stepPosition() const {
  switch (m_step) {
    case ResetStep::enterEmail:
    // Both e-mail steps share position 0, so sending the link does not move the indicator.
    case ResetStep::waitingForLink: return 0;
    case ResetStep::newPassword: return 1;
    case ResetStep::success: return -1;
  }
  return -1;
}

void ForgotPasswordController::setStep(ResetStep step) {
  m_step = step;
  emit changed();
}

void ForgotPasswordController::screenShown() {
  m_shown = true;
  if (!m_deepLinks) return;
  // The waiting token is taken before the callback goes in, so it comes once and silently.
  if (const std::optional<QString> pending = m_deepLinks->pendingPasswordResetToken()) {
    m_token = *pending;
    // Cleared once taken, so that a later screen does not pick up the same token.
    m_deepLinks->clearPendingPasswordResetToken();
    setStep(ResetStep::newPassword);
  }
  // The service can hold the callback longer than this controller lives, hence the guarded pointer
  // instead of a bare this.
  QPointer<ForgotPasswordController> self(this);
  m_deepLinks->setPasswordResetCallback([self](const QString& token) {
    if (self) self->receiveToken(token);
  });
  m_callbackSet = true;
}

void ForgotPasswordController::screenGone() {
  m_shown = false;
  // m_callbackSet limits this to a callback that this controller installed, and makes a second
  // call, such as the destructor's after the view's, do nothing.
  if (m_deepLinks && m_callbackSet) m_deepLinks->clearPasswordResetCallback();
  m_callbackSet = false;
}

void ForgotPasswordController::receiveToken(const QString& token) {
  if (!m_shown) return;
  m_token = token;
  // Moves to the new password from whichever step is current, so a link opened while the e-mail is
  // being typed also works.
  setStep(ResetStep::newPassword);
  showNotice(text("resetLinkVerified"), QStringLiteral("success"));
}

void ForgotPasswordController::resendLink() {
  if (!isLoading()) handleRequestLink();
}

QCoro::Task<void> ForgotPasswordController::handleRequestLink() {
  if (!m_auth) co_return;
  const QString email = m_email.trimmed();
  // validateEmail returns a message for a bad address and nothing for a good one, so a value here
  // means rejection.
  if (email.isEmpty() || Validators::validateEmail(email)) {
    showNotice(text("pleaseEnterValidEmail"), QStringLiteral("error"));
    co_return;
  }
  QPointer<ForgotPasswordController> self(this);
  const bool sent = co_await m_auth->requestPasswordReset(email);
  // The pointer must be tested before m_shown, which is a member of an object that may be gone
  // after the wait.
  if (!self || !m_shown) co_return;
  if (sent) {
    setStep(ResetStep::waitingForLink);
    showNotice(text("resetLinkSent"), QStringLiteral("success"));
  } else {
    showNotice(providerErrorText("failedToSendResetLink"), QStringLiteral("error"));
  }
}

bool ForgotPasswordController::validateForm() {
  // Both fields are checked before returning, so their errors appear together. With "abc" and an
  // empty confirmation, the second field asks for a confirmation instead of reporting a mismatch.
  m_newPasswordError = Validators::validatePassword(m_newPassword).value_or(QString());
  if (m_confirmation.isEmpty()) {
    m_confirmationError = text("pleaseConfirmPassword");
  } else if (m_confirmation != m_newPassword) {
    m_confirmationError = text("passwordsDoNotMatch");
  } else {
    m_confirmationError.clear();
  }
  emit changed();
  return m_newPasswordError.isEmpty() && m_confirmationError.isEmpty();
}

QCoro::Task<void> ForgotPasswordController::handleResetPassword() {
  if (!m_auth || !validateForm()) co_return;
  // The form can be valid without a token; the user is then sent back to request a link.
  if (!m_token) {
    showNotice(text("resetTokenMissing"), QStringLiteral("error"));
    setStep(ResetStep::enterEmail);
    co_return;
  }
  // Copied because the field can be edited during the wait, and the sign-in below must use the
  // password that was actually set.
  const QString password = m_newPassword;
  QPointer<ForgotPasswordController> self(this);
  const bool reset = co_await m_auth->resetPassword(password, *m_token);
  if (!self || !m_shown) co_return;
  if (!reset) {
    const QString key = m_auth->error().value_or(text("failedToResetPassword"));
    showNotice(providerErrorText("failedToResetPassword"), QStringLiteral("error"));
    const QString lower = key.toLower();
    // Matches on the error's wording, ignoring case: "Token expired" drops the token and returns
    // to the first step, while "network" keeps both so the user can try again.
    if (lower.contains(QLatin1String("token")) || lower.contains(QLatin1String("expired")) ||
        lower.contains(QLatin1String("invalid"))) {
      m_token.reset();
      setStep(ResetStep::enterEmail);
    }
    co_return;
  }
  const QString email = m_email.trimmed();
  // The address is missing when the link was opened on a fresh screen. Without it no sign-in is
  // possible, but the reset itself has succeeded.
  if (email.isEmpty()) {
    setStep(ResetStep::success);
    co_return;
  }
  showNotice(text("passwordResetLoggingIn"), QStringLiteral("success"));
  const bool signedIn = co_await m_auth->login(email, password);
  if (!self || !m_shown) co_return;
  if (signedIn && m_navigator) {
    m_navigator->pushNamedAndClear(QStringLiteral("/home"));
  } else {
    // A failed sign-in still ends in success, as the password has been changed by now.
    setStep(ResetStep::success);
  }
}

void ForgotPasswordController::back() {
  switch (m_step) {
    case ResetStep::enterEmail:
    case ResetStep::success: close(); break;
    case ResetStep::newPassword:
      // Going back gives up the token, so returning to the new password takes another link.
      m_token.reset();
      setStep(ResetStep::enterEmail);
      break;
    case ResetStep::waitingForLink: setStep(ResetStep::enterEmail); break;
  }
}

void ForgotPasswordController::close() {
  if (m_navigator) m_navigator->pop();
}

void ForgotPasswordController::toggleNewPasswordHidden() {
  m_newPasswordHidden = !m_newPasswordHidden;
  emit changed();
}

void ForgotPasswordController::toggleConfirmationHidden() {
  m_confirmationHidden = !m_confirmationHidden;
  emit changed();
}

void ForgotPasswordController::showNotice(const QString& message, const QString& kind) {
  // Keeps a late result from raising a message over another screen.
  if (m_shown) emit notice(message, kind);
}

QString ForgotPasswordController::providerErrorText(const char* fallbackKey) const {
  // The provider's own error wins; the fallback key serves when it left none.
  if (m_auth && m_auth->error()) return localizeErrorKey(*m_messages, m_auth->error());
  return text(fallbackKey);
}

}  // namespace brelmx
