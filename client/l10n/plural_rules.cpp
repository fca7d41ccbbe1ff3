/*
 * Expands message patterns in one pass from left to right, copying the text between placeholders
 * as it stands. Inserted arguments are not scanned again, so braces inside them stay literal.
 */
#include "plural_rules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <QRegularExpression>
#include <memory>

namespace brelmx::l10n {

namespace {
QString argumentText(const QVariant& value) {
  if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) return QString::number(value.toLongLong());
  return value.toString();
}
}  // namespace

bool PluralRules::isOne(qint64 count, const QString& localeName) {
  // Holds even where the locale has no "one" category, as in Japanese.
  if (count == 1) return true;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(localeName.toLatin1().constData());
  std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
  // If ICU cannot load the rules, fill() uses the "other" text.
  if (U_FAILURE(status)) return false;
  return rules->select(static_cast<double>(count)) == icu::UnicodeString(u"one");
}

QString PluralRules::fill(const QString& pattern, const QVariantList& args, const QString& localeName) {
  static const QRegularExpression placeholder(
      QStringLiteral("\\{(\\d+)(?:,plural,one\\{([^{}]*)\\}other\\{([^{}]*)\\})?\\}"));
  QString out;
  qsizetype last = 0;
  auto it = placeholder.globalMatch(pattern);
  while (it.hasNext()) {
    const auto match = it.next();
    out += QStringView(pattern).mid(last, match.capturedStart() - last);
    const int index = match.captured(1).toInt();
    // A missing argument becomes an invalid value: empty as text, 0 as a count.
    const QVariant value = index < args.size() ? args.at(index) : QVariant();
    // Group 3 starts at -1 for a plain {0}. Testing its position, not its text, keeps an empty
    // other{} a plural.
    if (match.capturedStart(3) >= 0) {
      out += isOne(value.toLongLong(), localeName) ? match.captured(2) : match.captured(3);
    } else {
      out += argumentText(value);
    }
    last = match.capturedEnd();
  }
  out += QStringView(pattern).mid(last);
  return out;
}

}  // namespace brelmx::l10n
