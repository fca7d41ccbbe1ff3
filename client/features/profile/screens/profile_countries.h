#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <utility>

namespace brelmx {

// The profile's country table (53 entries in a fixed order: the pickers show it so and the phone
// split takes the first match) with the states or provinces of the seven countries that have them.
struct ProfileCountry {
  const char* code;
  // English; the pickers show the localised name where one exists.
  const char* name;
  const char* dialCode;
  bool hasStates;

  static std::span<const ProfileCountry> all();
  static const ProfileCountry* byCode(const QString& code);
  // The first entry whose code or English name equals `stored`, ignoring case.
  static const ProfileCountry* matching(const QString& stored);
  // A stored phone as its dial country and local number: the first dial code that starts it,
  // else the United States with the whole text.
  static std::pair<const ProfileCountry*, QString> splitPhone(const std::optional<QString>& stored);
  // The dial code, one blank and the trimmed local number; "" without a number.
  static QString composePhone(const QString& dialCode, const QString& localNumber);

  QString flag() const;
  // In the table's order; empty for a country without states.
  QStringList states() const;
};

}  // namespace brelmx
