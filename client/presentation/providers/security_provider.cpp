/*
 * Runs the account's security requests as coroutines and keeps their results for the screens,
 * announcing state changes through the one signal changed(). Most operations raise a busy flag
 * with startFlagged, await the server, hold a caught exception and finish in endFlagged, which
 * settles error and flag together. Actions that alter the account reload the affected data through
 * the load methods, which keep their own failures. Two guards deal with answers that come too
 * late: a lifetime watch for the three loads, and a generation counter for the TOTP secrets.
 */
#include "presentation/providers/security_provider.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/error/security_error_code.h"
#include "core/security/passkey_authenticator_exception.h"
#include "core/security/secret_store.h"
#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "core/utils/value_text.h"
#include "data/models/security_json.h"

namespace brelmx {

namespace {

// Worded for this desktop: a screen lock does not make a passkey authenticator here.
const QString kPasskeyUnavailable = QStringLiteral(
    "Passkeys are not available on this device. This computer offers the app no passkey authenticator (a security "
    "key or fingerprint reader): sign in with your password or a login QR code.");

// What the user reads for each kind of authenticator failure.
QString authenticatorMessage(PasskeyAuthenticatorException::Kind kind) {
  using Kind = PasskeyAuthenticatorException::Kind;
  switch (kind) {
    case Kind::userCancelled:
      return QStringLiteral("Passkey setup was cancelled");
    case Kind::domainNotAssociated:
      return QStringLiteral(
          "This app is not yet associated with the passkey domain. Please update the app or try again later.");
    case Kind::noCredentials:
      return QStringLiteral("No passkey is available for this account on this device.");
    case Kind::deviceNotSupported:
      return QStringLiteral("This device does not support passkeys.");
    case Kind::other:
      break;
  }
  // Reached by Kind::other and by a value the switch does not list.
  return QStringLiteral("Passkey operation failed. Please try again.");
}

// Classifies a failure by words in its lower-cased text; the order of the tests decides when
// several fit. "401: Invalid password" gives currentPasswordIncorrect, not sessionExpired, because
// the password words are tested first.
SecurityErrorCode errorCodeOf(const QString& text) {
  const QString lower = text.toLower();
  if (lower.contains(QLatin1String("invalid password")) || lower.contains(QLatin1String("incorrect"))) {
    return SecurityErrorCode::currentPasswordIncorrect;
  }
  if (lower.contains(QLatin1String("invalid code"))) return SecurityErrorCode::invalidVerificationCode;
  if (lower.contains(QLatin1String("401")) || lower.contains(QLatin1String("unauthorized"))) {
    return SecurityErrorCode::sessionExpired;
  }
  if (lower.contains(QLatin1String("timeout"))) return SecurityErrorCode::requestTimeout;
  return SecurityErrorCode::generic;
}

// One spelling per address, so that the marker written at registration is found again at deletion
// whatever case or outer spaces were typed.
QString normalisedEmail(const QString& email) { return email.trimmed().toLower(); }

}  // namespace

SecurityProvider::SecurityProvider(RestApiClient& client, SecretStore& secrets,
                                   std::unique_ptr<PlatformPasskeyAuthenticator> authenticator, Clock& clock,
                                   QObject* parent)
    : QObject(parent), m_api(client), m_secrets(secrets), m_passkeys(std::move(authenticator)), m_clock(clock) {}

// Takes the shortest run after "message:" up to a comma, a closing brace or the end of the text:
// "{code: 7, message: Try later, retry: 1}" gives "Try later". A message that itself holds a comma
// is therefore cut there. The search is case-sensitive, and a text that ends right after
// "message:" does not match and falls through to the error key.
QString SecurityProvider::extractErrorMessage(const std::exception& failure) {
  const QString text = exceptionText(failure);
  if (text.contains(QLatin1String("message:"))) {
    static const QRegularExpression pattern(QStringLiteral(R"(message:\s*(.+?)(?:,|$|\}))"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) return match.captured(1).trimmed();
  }
  return messageKey(errorCodeOf(text));
}

// The user sees only the extracted text or key; the full exception text goes to the console.
void SecurityProvider::fail(const QString& prefix, const std::exception& failure) {
  m_error = extractErrorMessage(failure);
  printConsoleLine(prefix + exceptionText(failure));
}

QString SecurityProvider::markerKey(const QString& email) { return QStringLiteral("passkey_") + normalisedEmail(email); }

// The flag is passed as a member pointer so that all flagged operations share this code. Flag and
// cleared error are announced in a single notification.
void SecurityProvider::startFlagged(bool SecurityProvider::*flag) {
  this->*flag = true;
  m_error.reset();
  emit changed();
}

bool SecurityProvider::endFlagged(bool SecurityProvider::*flag, const QString& prefix, std::exception_ptr failure) {
  if (failure) {
    try {
      // Rethrowing is how the stored exception becomes a std::exception reference again; the
      // callers store only exceptions of that type, so the handler here catches it.
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      fail(prefix, e);
    }
  } else {
    // Success also wipes an error that a nested reload left behind, so an action counts as done
    // even when the reload after it failed.
    m_error.reset();
  }
  // Lowered after the error is settled and before the signal, so listeners never see the operation
  // ended with its outcome still open.
  this->*flag = false;
  emit changed();
  return !failure;
}

void SecurityProvider::resetForSignOut() {
  // Makes the watches held by running loads report dead, so an answer for the old account is not
  // stored after the fields below are emptied.
  m_lifetime.renew();
  m_status.reset();
  m_sessions.clear();
  m_loginActivities.clear();
  m_totpSetup.reset();
  m_recoveryCodes.reset();
  m_error.reset();
  m_passkeySessionId.reset();
  // An enableTOTP still waiting compares this number and then keeps no recovery codes for the
  // account that left.
  ++m_totpGeneration;
  // The flags must fall here, because a load that finds its watch dead returns without calling
  // endFlagged.
  m_isLoading = m_isLoadingSessions = m_isLoadingActivity = m_isChangingPassword = false;
  m_isEnablingTOTP = m_isDisablingTOTP = m_isRegisteringPasskey = false;
  emit changed();
}

QCoro::Task<void> SecurityProvider::loadSecurityStatus() {
  // Taken before the request, so that a sign-out at any moment of the wait is noticed.
  const Lifetime::Watch account = m_lifetime.watch();
  startFlagged(&SecurityProvider::m_isLoading);
  std::exception_ptr failure;
  try {
    const Json answer = co_await m_api.getSecurityStatus();
    // Leaves the flag alone on purpose: resetForSignOut has already lowered it, and by now it may
    // belong to a load for the next account.
    if (!account.alive()) co_return;
    m_status = SecurityStatus::fromJson(answer);
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  endFlagged(&SecurityProvider::m_isLoading, QStringLiteral("Error loading security status: "), failure);
}

// Has no busy flag. The earlier set-up is dropped before the request, so a failure leaves none and
// enableTOTP then refuses to run.
QCoro::Task<bool> SecurityProvider::setupTOTP() {
  m_error.reset();
  m_totpSetup.reset();
  emit changed();
  try {
    const Json answer = co_await m_api.setupTOTP();
    m_totpSetup = TOTPSetup::fromJson(answer);
    m_error.reset();
    emit changed();
    co_return true;
  } catch (const std::exception& e) {
    fail(QStringLiteral("Error setting up TOTP: "), e);
  }
  emit changed();
  co_return false;
}

// The code is taken by value, so the coroutine owns its copy across the waits; a reference could
// outlive the caller's string.
QCoro::Task<bool> SecurityProvider::enableTOTP(QString code) {
  if (!m_totpSetup) {
    m_error = QStringLiteral("Please setup TOTP first");
    emit changed();
    co_return false;
  }
  // Copied because m_totpSetup can be reset while the request is under way.
  const QString secret = m_totpSetup->secret;
  // Remembers which set-up this call belongs to. If it starts at 3 and the sheet closes meanwhile,
  // the member is 4 and both comparisons below fail.
  const quint64 generation = m_totpGeneration;
  startFlagged(&SecurityProvider::m_isEnablingTOTP);
  std::exception_ptr failure;
  try {
    const Json answer = co_await m_api.enableTOTP(code, secret);
    const Json* codes = JsonReader(security_json::envelope(answer)).find({"recovery_codes"});
    // Codes that arrive after the sheet let go of the set-up are not kept anywhere.
    if (codes && generation == m_totpGeneration) {
      // Thrown into the handler below, so a malformed answer ends as an ordinary failure with the
      // earlier codes untouched.
      if (!codes->is_array()) throw JsonTypeError("type error: \"recovery_codes\" is not a list");
      QStringList texts;
      for (const Json& entry : *codes) texts.append(JsonReader::textForm(entry));
      m_recoveryCodes = texts;
    }
    // A failure of this reload does not reach the handler: loadSecurityStatus keeps it itself, and
    // the closing endFlagged clears it.
    co_await loadSecurityStatus();
    // Without the comparison, a set-up begun after the old one was discarded would be deleted by
    // this late finish.
    if (generation == m_totpGeneration) m_totpSetup.reset();
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_return endFlagged(&SecurityProvider::m_isEnablingTOTP, QStringLiteral("Error enabling TOTP: "), failure);
}

QCoro::Task<bool> SecurityProvider::disableTOTP(QString code) {
  startFlagged(&SecurityProvider::m_isDisablingTOTP);
  std::exception_ptr failure;
  try {
    co_await m_api.disableTOTP(code);
    // Runs only after the server accepted the code; a refused one jumps to the handler and leaves
    // the status as it was.
    co_await loadSecurityStatus();
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_return endFlagged(&SecurityProvider::m_isDisablingTOTP, QStringLiteral("Error disabling TOTP: "), failure);
}

// Unlike discardTotpSecrets, leaves the set-up and the generation alone, so an enabling under way
// may still store its codes.
void SecurityProvider::clearRecoveryCodes() {
  m_recoveryCodes.reset();
  emit changed();
}

void SecurityProvider::discardTotpSecrets() {
  // Clearing the fields alone would not be enough, since a running enableTOTP could fill the codes
  // in again afterwards.
  ++m_totpGeneration;
  m_totpSetup.reset();
  m_recoveryCodes.reset();
  emit changed();
}

// No stored data depends on the password here, so nothing is reloaded; only the flag and the error
// change.
QCoro::Task<bool> SecurityProvider::changePassword(QString currentPassword, QString newPassword) {
  startFlagged(&SecurityProvider::m_isChangingPassword);
  std::exception_ptr failure;
  try {
    co_await m_api.changePassword(currentPassword, newPassword);
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_return endFlagged(&SecurityProvider::m_isChangingPassword, QStringLiteral("Error changing password: "), failure);
}

QCoro::Task<void> SecurityProvider::loadLoginHistory() {
  const Lifetime::Watch account = m_lifetime.watch();
  startFlagged(&SecurityProvider::m_isLoadingSessions);
  std::exception_ptr failure;
  try {
    const Json answer = co_await m_api.getLoginHistory();
    if (!account.alive()) co_return;
    Json entries = Json::array();
    const Json* data = answer.is_object() ? JsonReader(answer).find({"data"}) : nullptr;
    // Two shapes are accepted: "data" as the list itself, or as an object holding it under
    // "sessions" or "devices". With any other shape the entries stay empty, and the empty list
    // replaces the earlier one.
    if (data && data->is_array()) {
      entries = *data;
    } else if (data && data->is_object()) {
      entries = security_json::objectList(JsonReader(*data).find({"sessions", "devices"}), "sessions");
    }
    // Built apart from m_sessions, so an entry that throws while being read leaves the previous
    // list whole.
    QList<LoginSession> sessions;
    for (const Json& entry : entries) sessions.append(LoginSession::fromJson(entry, m_clock));
    // Newest activity first; the stable sort keeps the server's order for sessions with equal
    // times.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const auto& a, const auto& b) { return a.latestActivity() > b.latestActivity(); });
    m_sessions = sessions;
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  endFlagged(&SecurityProvider::m_isLoadingSessions, QStringLiteral("Error loading login history: "), failure);
}

QCoro::Task<bool> SecurityProvider::revokeSession(QString deviceId) {
  startFlagged(&SecurityProvider::m_isLoading);
  std::exception_ptr failure;
  try {
    co_await m_api.revokeSession(deviceId);
    // Gone from the list even when the reload below fails.
    m_sessions.removeIf([&](const LoginSession& session) { return session.id == deviceId; });
    // Announced before the reload, so the revoked device vanishes without waiting for a second
    // answer.
    emit changed();
    co_await loadLoginHistory();
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_return endFlagged(&SecurityProvider::m_isLoading, QStringLiteral("Error revoking session: "), failure);
}

// Changes nothing stored on success; emptying the account's data is left to resetForSignOut.
QCoro::Task<bool> SecurityProvider::signOutAllDevices() {
  m_error.reset();
  emit changed();
  try {
    co_await m_api.signOutAllDevices();
    co_return true;
  } catch (const std::exception& e) {
    fail(QStringLiteral("Error signing out all devices: "), e);
  }
  emit changed();
  co_return false;
}

QCoro::Task<void> SecurityProvider::loadLoginActivityHistory() {
  const Lifetime::Watch account = m_lifetime.watch();
  startFlagged(&SecurityProvider::m_isLoadingActivity);
  std::exception_ptr failure;
  try {
    const Json answer = co_await m_api.getLoginActivityHistory();
    if (!account.alive()) co_return;
    const JsonReader read(security_json::envelope(answer));
    read.integer({"total"});
    // Collected first and assigned at the end, so a bad entry does not leave half a history
    // behind.
    QList<LoginActivity> events;
    for (const Json& entry : security_json::objectList(read.find({"items"}), "items")) {
      events.append(LoginActivity::fromJson(entry, m_clock));
    }
    m_loginActivities = events;
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  endFlagged(&SecurityProvider::m_isLoadingActivity, QStringLiteral("Error loading login activity history: "),
             failure);
}

// First step of a registration: keeps the session id for the finishing request and returns the
// unwrapped answer. No value means failure, with the reason already in m_error for the caller to
// pass on.
QCoro::Task<std::optional<SecurityProvider::Json>> SecurityProvider::beginPasskeyRegistration() {
  m_error.reset();
  emit changed();
  try {
    const Json answer = co_await m_api.beginPasskeyRegistration();
    const Json& data = security_json::envelope(answer);
    m_passkeySessionId = JsonReader(data).text({"session_id"});
    co_return data;
  } catch (const std::exception& e) {
    fail(QStringLiteral("Error beginning passkey registration: "), e);
  }
  emit changed();
  co_return std::nullopt;
}

// Only answers the question: neither the stored error nor the listeners are touched.
QCoro::Task<std::optional<QString>> SecurityProvider::passkeyUnavailableReason() {
  const bool available = co_await m_passkeys.isAvailable();
  if (available) co_return std::nullopt;
  co_return kPasskeyUnavailable;
}

QCoro::Task<std::pair<std::optional<QString>, bool>> SecurityProvider::registerPasskeyWithBiometrics(
    QString name, std::optional<QString> email) {
  using Outcome = std::pair<std::optional<QString>, bool>;
  // The flag is tested and set before the first wait, so a second call made during the system
  // prompt is turned away. That call leaves m_error alone and reports its refusal only in the
  // result.
  if (m_isRegisteringPasskey) co_return Outcome{QStringLiteral("Passkey registration already in progress"), false};
  m_isRegisteringPasskey = true;
  m_error.reset();
  emit changed();
  Outcome outcome{std::nullopt, true};
  try {
    const bool available = co_await m_passkeys.isAvailable();
    if (!available) {
      m_error = kPasskeyUnavailable;
      outcome = {m_error, false};
    } else {
      const std::optional<Json> begun = co_await beginPasskeyRegistration();
      const Json* options = nullptr;
      if (begun && begun->is_object()) {
        // The first of the two keys that holds an object wins: with "options" null and "publicKey"
        // an object, the latter is taken. The pointer refers into `begun`, which must live until
        // the authenticator has answered.
        for (const char* key : {"options", "publicKey"}) {
          auto it = begun->find(key);
          if (it != begun->end() && it->is_object()) {
            options = &*it;
            break;
          }
        }
      }
      // The failed begin has already set m_error; the fallback text serves only if that is empty.
      if (!begun) {
        outcome = {m_error.value_or(QStringLiteral("Failed to start passkey registration")), false};
      } else if (!options || !m_passkeySessionId) {
        m_error = QStringLiteral("Invalid registration options from server");
        outcome = {m_error, false};
      } else {
        const Json registration = co_await m_passkeys.register_(*options);
        // No device model to ask for on this platform.
        const QString passkeyName = name.isEmpty() ? QStringLiteral("Unknown Device Passkey") : name;
        const QString sessionId = *m_passkeySessionId;
        co_await m_api.finishPasskeyRegistrationWebAuthn(passkeyName, registration, sessionId);
        // Dropped only once the server has accepted the registration, as the id belongs to that
        // one exchange.
        m_passkeySessionId.reset();
        co_await loadSecurityStatus();
        // The marker stores the credential id under the email's key; with a blank email or no id
        // in the registration none is written. deletePasskey removes the same key.
        if (email && !email->trimmed().isEmpty()) {
          const JsonReader read(registration);
          const QString credentialId = read.anyAsText({"id", "rawId"}).value_or(QString());
          if (!credentialId.isEmpty()) co_await m_secrets.write(markerKey(*email), credentialId);
        }
        // Clears what a failed status reload may have left, so a success is not shown with an
        // error.
        m_error.reset();
      }
    }
  } catch (const PasskeyAuthenticatorException& e) {
    // The raw text goes to the console only; the user gets the wording for the failure's kind.
    printConsoleLine(QStringLiteral("Passkey authenticator failed: ") + exceptionText(e));
    m_error = authenticatorMessage(e.kind());
    outcome = {m_error, false};
  } catch (const std::exception& e) {
    fail(QStringLiteral("Error in passkey registration: "), e);
    outcome = {m_error, false};
  }
  // Every path past the guard that ends normally or in a handler comes through here, so the flag
  // does not stay up and block later registrations.
  m_isRegisteringPasskey = false;
  emit changed();
  co_return outcome;
}

QCoro::Task<bool> SecurityProvider::renamePasskey(QString name, QString passkeyId) {
  startFlagged(&SecurityProvider::m_isLoading);
  std::exception_ptr failure;
  try {
    co_await m_api.renamePasskey(name, passkeyId);
    // The reload uses the same m_isLoading flag, so it falls when the reload ends, just before
    // endFlagged lowers it again.
    co_await loadSecurityStatus();
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_return endFlagged(&SecurityProvider::m_isLoading, QStringLiteral("Error renaming passkey: "), failure);
}

QCoro::Task<bool> SecurityProvider::deletePasskey(QString passkeyId, std::optional<QString> email) {
  startFlagged(&SecurityProvider::m_isLoading);
  std::exception_ptr failure;
  try {
    co_await m_api.deletePasskey(passkeyId);
    if (email && !email->trimmed().isEmpty()) {
      // Comes after the server's deletion, so a refused request keeps the local marker.
      co_await m_secrets.remove(markerKey(*email));
      printConsoleLine(QStringLiteral("Local passkey credential removed for: ") + normalisedEmail(*email));
    }
    co_await loadSecurityStatus();
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_return endFlagged(&SecurityProvider::m_isLoading, QStringLiteral("Error deleting passkey: "), failure);
}

}  // namespace brelmx
