/*
 * Converts a region to and from its stored name and to a country code. One table serves both name
 * directions, so they cannot disagree.
 */
#include "core/network/user_region.h"

#include <array>
#include <utility>

namespace brelmx {

namespace {
// Renaming an entry makes names saved earlier unreadable. A region without an entry is written as
// "other" and reads back as that.
constexpr std::array<std::pair<UserRegion, const char*>, 5> kNames = {{
    {UserRegion::iran, "iran"},
    {UserRegion::russia, "russia"},
    {UserRegion::china, "china"},
    {UserRegion::eastAsia, "eastAsia"},
    {UserRegion::other, "other"},
}};
}  // namespace

QString userRegionName(UserRegion region) {
  for (const auto& [value, name] : kNames) {
    if (value == region) return QString::fromLatin1(name);
  }
  return QStringLiteral("other");
}

std::optional<UserRegion> userRegionFromName(const QString& name) {
  for (const auto& [value, text] : kNames) {
    // The match is exact: "iran" is found, "Iran" gives nullopt.
    if (name == QLatin1String(text)) return value;
  }
  return std::nullopt;
}

std::optional<QString> detectedCountryCode(UserRegion region) {
  // Without a default label, compilers can warn about a region not handled here.
  switch (region) {
    case UserRegion::iran:
      return QStringLiteral("IR");
    case UserRegion::russia:
      return QStringLiteral("RU");
    case UserRegion::china:
      return QStringLiteral("CN");
    case UserRegion::eastAsia:
      return QStringLiteral("JP");
    case UserRegion::other:
      break;
  }
  return std::nullopt;
}

}  // namespace brelmx
