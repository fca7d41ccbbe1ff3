/*
 * Makes the texts, icon paths and form checks of the security sheets from plain values, with no
 * state of its own. Known event types and sign-in methods go through the two tables to a message
 * key and from there to the language's message. What is not found falls back to the event's own
 * display text or, for fixed messages, to the key.
 */
#include "presentation/screens/account/security_sheets/security_sheet_text.h"

#include <QStringList>

#include "presentation/theme/rtl_helper.h"

namespace brelmx::security_sheet_text {

namespace {

struct Row {
  const char* value;
  const char* key;
};

constexpr Row kEventTypes[] = {
    {"LOGIN_SUCCESS", "statusSignedIn"},           {"LOGIN_FAILED", "errorSignInFailed"},
    {"LOGOUT", "statusSignedOut"},                 {"TOKEN_REFRESH", "statusSessionRefreshed"},
    {"PASSWORD_RESET", "statusPasswordReset"},     {"PASSWORD_CHANGE", "statusPasswordChanged"},
};

constexpr Row kAuthMethods[] = {
    {"PASSWORD", "password"},
    {"TOTP", "authMethod2fa"},
    {"PASSKEY", "authMethodPasskey"},
    {"TOKEN_REFRESH", "authMethodToken"},
};

// nullopt means either a value that is in no row or a key the language has no message for; the
// callers use the event's display text in both cases.
template <std::size_t N>
std::optional<QString> lookup(const Row (&rows)[N], const QString& value, const MessageLookup& messages) {
  for (const Row& row : rows) {
    if (value == QLatin1String(row.value)) return messages.message(QString::fromLatin1(row.key));
  }
  return std::nullopt;
}

QString text(const MessageLookup& messages, const char* key, const QStringList& args = {}) {
  const QString name = QString::fromLatin1(key);
  return messages.message(name, args).value_or(name);
}

// Only A to Z count, so "É" does not meet the password rule.
bool hasAsciiCapital(const QString& text) {
  for (QChar c : text) {
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return true;
  }
  return false;
}

bool hasAsciiDigit(const QString& text) {
  for (QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
  }
  return false;
}

}  // namespace

QString localizedEventType(const LoginActivity& event, const MessageLookup& messages) {
  return lookup(kEventTypes, event.eventType, messages).value_or(event.eventTypeDisplay());
}

QString localizedAuthMethod(const LoginActivity& event, const MessageLookup& messages) {
  // A missing method is looked up as an empty text, which matches no row, and so ends at
  // authMethodDisplay().
  return lookup(kAuthMethods, event.authMethod.value_or(QString()), messages).value_or(event.authMethodDisplay());
}

QString deviceIcon(const std::optional<QString>& platform) {
  if (!platform) return QStringLiteral("assets/icons/devices.svg");
  const QString lower = platform->toLower();
  const auto has = [&](const char* part) { return lower.contains(QLatin1String(part)); };
  // The first match wins, so the order decides for texts that name two things: "Android browser"
  // gets the smartphone, not the globe.
  if (has("ios") || has("iphone")) return QStringLiteral("assets/icons/iphone.svg");
  if (has("android")) return QStringLiteral("assets/icons/smartphone.svg");
  if (has("mac")) return QStringLiteral("assets/icons/laptop.svg");
  if (has("windows")) return QStringLiteral("assets/icons/monitor.svg");
  if (has("web") || has("browser")) return QStringLiteral("assets/icons/globe.svg");
  return QStringLiteral("assets/icons/devices.svg");
}

QString formatDate(const QDateTime& when, const QDateTime& now, const MessageLookup& messages,
                   const QString& languageCode) {
  const qint64 seconds = when.secsTo(now);
  // Each unit is cut down to a whole number: 5399 seconds are 89 minutes and so 1 hour, shown as
  // hoursAgo with 1.
  const qint64 minutes = seconds / 60;
  const qint64 hours = minutes / 60;
  const qint64 days = hours / 24;
  // A time ahead of `now` gives a count below 1 and also reads as just now.
  if (minutes < 1) return text(messages, "justNow");
  if (minutes < 60) return text(messages, "minutesAgo", {QString::number(minutes)});
  if (hours < 24) return text(messages, "hoursAgo", {QString::number(hours)});
  // 6 days and 23 hours still count as 6 days; from 7 full days on the date is shown, in local
  // time so that it is the user's calendar day.
  if (days > 6) return ui::RtlHelper::formatDate(languageCode, when.toLocalTime());
  return text(messages, "daysAgo", {QString::number(days)});
}

QString sessionName(const LoginSession& session, const MessageLookup& messages) {
  // A name that is present but empty still wins over the system's name.
  if (session.deviceName) return *session.deviceName;
  if (session.os) return *session.os;
  return text(messages, "unknownDevice");
}

QString sessionDetail(const LoginSession& session) {
  QStringList parts;
  if (session.ipAddress) parts.append(*session.ipAddress);
  if (session.location) parts.append(*session.location);
  // The separator goes only between parts: one part stands alone, and none gives an empty text.
  return parts.join(QStringLiteral(" \u2022 "));
}

QString codeFieldText(const QString& typed) {
  QString digits;
  for (QChar c : typed) {
    // Keeps the first six ASCII digits and skips the rest, so a pasted "12 34-567" becomes
    // "123456".
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 6) digits.append(c);
  }
  return digits;
}

PasswordFormErrors validatePasswordForm(const QString& current, const QString& next, const QString& confirmation,
                                        const MessageLookup& messages) {
  PasswordFormErrors errors;
  if (current.isEmpty()) errors.current = text(messages, "pleaseEnterCurrentPassword");
  // One message for the field, from the first rule that fails: "abc" is too short, "abcdefgh"
  // lacks a capital, "Abcdefgh" lacks a digit, "Abcdefg1" passes.
  if (next.isEmpty()) {
    errors.next = text(messages, "pleaseEnterNewPassword");
  } else if (next.size() < 8) {
    errors.next = text(messages, "passwordMinLength", {QStringLiteral("8")});
  } else if (!hasAsciiCapital(next)) {
    errors.next = text(messages, "passwordNeedsUppercase");
  } else if (!hasAsciiDigit(next)) {
    errors.next = text(messages, "passwordNeedsNumber");
  }
  // Checked apart from the new password's own rules, so both fields can show an error at once.
  if (confirmation.isEmpty()) {
    errors.confirmation = text(messages, "pleaseConfirmPassword");
  } else if (confirmation != next) {
    errors.confirmation = text(messages, "passwordsDoNotMatch");
  }
  return errors;
}

}  // namespace brelmx::security_sheet_text
