/*
 * Masks log text by running regular expression replacements one after another over a copy, so each
 * step sees what the earlier ones left. The sharing mask builds on the credential mask and then
 * hides the caller's own values and network identifiers. The patterns are function-local statics,
 * compiled on first use and reused by later calls.
 */
#include "core/utils/log_masking.h"

#include <QRegularExpression>
#include <algorithm>

namespace brelmx {

namespace {

constexpr auto kHidden = "***";

void maskIdentifyingValues(QString& text, QStringList values) {
  // Longest first, so a name that contains another is masked whole.
  std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  // With "Berlin 2" and "Berlin" in the list, the longer one goes first and becomes "B***"; the
  // other order would leave "B*** 2".
  for (const QString& value : values) {
    // Replacement works on plain substrings, so a one- or two-letter value would also hit the
    // inside of ordinary words.
    if (value.size() < 3) continue;
    text.replace(value, value.left(1) + QLatin1String(kHidden));
  }
}

}  // namespace

QString maskLogSecrets(const QString& text) {
  static const QRegularExpression uuid(
      QStringLiteral("\\b([0-9A-Fa-f]{8})-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\b"));
  static const QRegularExpression bearer(QStringLiteral("\\b(Bearer)\\s+[A-Za-z0-9._~+/=-]+"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression jwt(QStringLiteral("\\beyJ[A-Za-z0-9_-]+\\.[A-Za-z0-9_.-]+"));
  static const QRegularExpression secretValue(
      QStringLiteral("\\b((?:access_|refresh_|auth_|api_|id_)?token|password|passwd|secret|api_?key|private_?key)"
                     "(\"?\\s*[:=]\\s*\"?)[^\\s\"&,;]+"),
      QRegularExpression::CaseInsensitiveOption);
  QString masked = text;
  masked.replace(uuid, QStringLiteral("\\1-****-****-****-************"));
  masked.replace(bearer, QStringLiteral("\\1 ***"));
  masked.replace(jwt, QStringLiteral("eyJ***"));
  // Groups 1 and 2 put back the key and its separator, so "password: abc" becomes "password: ***".
  masked.replace(secretValue, QStringLiteral("\\1\\2***"));
  return masked;
}

QString maskLogForSharing(const QString& text, const QStringList& identifying) {
  static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)+"));
  static const QRegularExpression userId(QStringLiteral("\\b(user_?id|uid)(\"?\\s*[:=]\\s*\"?)[^\\s\"&,;]+"),
                                         QRegularExpression::CaseInsensitiveOption);
  // Full and compressed forms; a time of day ("09:05:12") has too few groups to match.
  static const QRegularExpression ipv6(QStringLiteral(
      "(?<![\\w:.])(?:([0-9A-Fa-f]{1,4})(?::[0-9A-Fa-f]{1,4}){3,7}|([0-9A-Fa-f]{1,4})?(?::[0-9A-Fa-f]{1,4})*::"
      "(?:[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4})*)?)(?![\\w:])"));
  static const QRegularExpression ipv4(
      QStringLiteral("(?<![\\w.])(\\d{1,3})\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}(?![\\w.])"));
  static const QRegularExpression hostName(QStringLiteral(
      "(?<![\\w.-])(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\\.)+([A-Za-z][A-Za-z0-9-]*[A-Za-z])(?![\\w-])"));
  QString masked = maskLogSecrets(text);
  maskIdentifyingValues(masked, identifying);
  masked.replace(email, QStringLiteral("***@***"));
  masked.replace(userId, QStringLiteral("\\1\\2***"));
  // Only one of the two groups takes part in a match and the other inserts nothing: "2001:db8::1"
  // becomes "2001:****" and "::1" becomes ":****".
  masked.replace(ipv6, QStringLiteral("\\1\\2:****"));
  masked.replace(ipv4, QStringLiteral("\\1.*.*.*"));
  masked.replace(hostName, QStringLiteral("***.\\1"));
  return masked;
}

}  // namespace brelmx
