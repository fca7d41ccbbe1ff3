#pragma once

#include <QString>
#include <QVariantList>

namespace brelmx::l10n {

// Fills a message pattern: {n} is the n-th argument in its text form (an integer in plain
// ASCII decimal), {n,plural,one{a}other{b}} picks a or b by the CLDR plural category of the
// n-th argument in the locale.
class PluralRules {
 public:
  static QString fill(const QString& pattern, const QVariantList& args, const QString& localeName);
  // True when the count falls in the category "one" of the locale (1 always does).
  static bool isOne(qint64 count, const QString& localeName);
};

}  // namespace brelmx::l10n
