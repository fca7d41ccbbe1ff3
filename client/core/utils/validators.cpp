/*
 * Checks form input and address text without keeping state beyond the compiled patterns. The two
 * form checks test one rule at a time and return the text of the first that fails, so the order of
 * the tests decides which message the user sees. The address check tries dotted IPv4 by pattern
 * first and leaves IPv6 to Qt's parser.
 */
#include "core/utils/validators.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <QRegularExpression>
#include <algorithm>

namespace brelmx {

std::optional<QString> Validators::validateEmail(const std::optional<QString>& value) {
  if (!value || value->isEmpty()) return QStringLiteral("Email is required");
  static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
  // "$" also matches before a final newline, so insist that the match spans the value.
  const QRegularExpressionMatch match = pattern.match(*value, 0, QRegularExpression::NormalMatch);
  if (!match.hasMatch() || match.capturedLength() != value->size()) {
    return QStringLiteral("Please enter a valid email address");
  }
  return std::nullopt;
}

std::optional<QString> Validators::validatePassword(const std::optional<QString>& value) {
  if (!value || value->isEmpty()) return QStringLiteral("Password is required");
  // Lengths in UTF-16 code units, as the text field holds the value.
  if (value->size() < 8) return QStringLiteral("Password must be at least 8 characters");
  // Together with the check above this accepts 8 to 127 code units.
  if (value->size() >= 128) return QStringLiteral("Password must be less than 128 characters");
  const auto isAsciiLetter = [](QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
  };
  const auto isAsciiDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  // Letters outside ASCII are allowed but do not count here, so a password of Cyrillic letters and
  // digits alone is refused.
  if (std::none_of(value->begin(), value->end(), isAsciiLetter)) {
    return QStringLiteral("Password must contain at least one letter");
  }
  if (std::none_of(value->begin(), value->end(), isAsciiDigit)) {
    return QStringLiteral("Password must contain at least one number");
  }
  return std::nullopt;
}

bool Validators::isIpAddress(const QString& text) {
  static const QRegularExpression ipv4(QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
  if (const QRegularExpressionMatch m = ipv4.match(text); m.hasMatch()) {
    for (int part = 1; part <= 4; ++part) {
      if (m.captured(part).toInt() > 255) return false;
    }
    return true;
  }
  // QHostAddress also parses shortened IPv4 forms, so text without a colon must not reach it; "%"
  // would introduce a zone.
  if (!text.contains(QLatin1Char(':')) || text.contains(QLatin1Char('%'))) return false;
  const QHostAddress address(text);
  // Text that does not parse leaves the address without the IPv6 protocol, which gives false.
  return address.protocol() == QAbstractSocket::IPv6Protocol;
}

}  // namespace brelmx
