/*
 * Looks up messages by key in one language's generated texts and rewrites digits in a locale's own
 * numerals.
 */
#include "presentation/localization/app_message_lookup.h"

#include <QLocale>
#include <QVariantList>

#include "app_localizations.h"

namespace brelmx {

AppMessageLookup::AppMessageLookup(const QString& language)
    : m_l10n(l10n::lookupAppLocalizations(l10n::isSupported(language) ? language : QStringLiteral("en"))) {}

// Defined here, where AppLocalizations is a complete type, as the unique_ptr member needs.
AppMessageLookup::~AppMessageLookup() = default;

std::optional<QString> AppMessageLookup::message(const QString& key, const QStringList& args) const {
  // Checked first so that an unknown key yields nothing.
  if (l10n::AppLocalizations::indexOf(key) < 0) return std::nullopt;
  QVariantList values;
  for (const QString& arg : args) values.append(arg);
  return m_l10n->byName(key, values);
}

QString AppMessageLookup::formatNumberForLocale(const QString& localeName, const QString& digits) const {
  const QString zero = QLocale(localeName).zeroDigit();
  if (zero.size() != 1 || zero == QLatin1String("0")) return digits;
  QString out;
  // For Persian, zero is U+06F0, so "5" becomes U+06F5; signs and separators pass unchanged.
  for (QChar c : digits) out += c.isDigit() ? QChar(zero.at(0).unicode() + c.digitValue()) : c;
  return out;
}

}  // namespace brelmx
