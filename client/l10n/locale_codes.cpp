/*
 * Turns language and country codes into one canonical spelling: the case is folded first, then a
 * fixed table swaps an outdated code for its current one. A code the table lacks comes back folded
 * but otherwise unchanged, so a result does not prove that the code exists.
 */
#include "locale_codes.h"

#include <QHash>

namespace brelmx::l10n {

// Expects a bare language code: "GER" becomes "ger" and then "de", while "iw_IL" matches no entry
// and returns as "iw_il".
QString LocaleCodes::canonicalLanguage(const QString& code) {
  // Deprecated two-letter codes and the retired three-letter codes that name our languages.
  static const QHash<QString, QString> replaced = {
      {QStringLiteral("in"), QStringLiteral("id")},  {QStringLiteral("iw"), QStringLiteral("he")},
      {QStringLiteral("ji"), QStringLiteral("yi")},  {QStringLiteral("jw"), QStringLiteral("jv")},
      {QStringLiteral("mo"), QStringLiteral("ro")},  {QStringLiteral("ara"), QStringLiteral("ar")},
      {QStringLiteral("ben"), QStringLiteral("bn")}, {QStringLiteral("deu"), QStringLiteral("de")},
      {QStringLiteral("ger"), QStringLiteral("de")}, {QStringLiteral("eng"), QStringLiteral("en")},
      {QStringLiteral("spa"), QStringLiteral("es")}, {QStringLiteral("fas"), QStringLiteral("fa")},
      {QStringLiteral("per"), QStringLiteral("fa")}, {QStringLiteral("fra"), QStringLiteral("fr")},
      {QStringLiteral("fre"), QStringLiteral("fr")}, {QStringLiteral("hin"), QStringLiteral("hi")},
      {QStringLiteral("ind"), QStringLiteral("id")}, {QStringLiteral("ita"), QStringLiteral("it")},
      {QStringLiteral("jpn"), QStringLiteral("ja")}, {QStringLiteral("kor"), QStringLiteral("ko")},
      {QStringLiteral("mya"), QStringLiteral("my")}, {QStringLiteral("bur"), QStringLiteral("my")},
      {QStringLiteral("nld"), QStringLiteral("nl")}, {QStringLiteral("dut"), QStringLiteral("nl")},
      {QStringLiteral("pol"), QStringLiteral("pl")}, {QStringLiteral("por"), QStringLiteral("pt")},
      {QStringLiteral("rus"), QStringLiteral("ru")}, {QStringLiteral("tur"), QStringLiteral("tr")},
      {QStringLiteral("urd"), QStringLiteral("ur")}, {QStringLiteral("zho"), QStringLiteral("zh")},
      {QStringLiteral("chi"), QStringLiteral("zh")}, {QStringLiteral("heb"), QStringLiteral("he")},
  };
  // The table's keys are all lower case, so the lookup depends on this step.
  const QString lower = code.toLower();
  // The second argument is the fallback for a code without an entry; an empty code therefore stays
  // empty.
  return replaced.value(lower, lower);
}

// Works like canonicalLanguage() but in upper case: "zr" becomes "ZR" and then "CD", and "us"
// becomes "US".
QString LocaleCodes::canonicalCountry(const QString& code) {
  static const QHash<QString, QString> replaced = {
      {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
      {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
      {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
  };
  const QString upper = code.toUpper();
  return replaced.value(upper, upper);
}

}  // namespace brelmx::l10n
