#include "presentation/screens/settings/connection_settings/sheets/region_sheet.h"

#include "app_localizations.h"

namespace brelmx::region_sheet {

const QList<std::optional<UserRegion>>& choices() {
  static const QList<std::optional<UserRegion>> kChoices = {
      std::nullopt, UserRegion::iran, UserRegion::china, UserRegion::russia, UserRegion::eastAsia, UserRegion::other};
  return kChoices;
}

QString regionLabel(const l10n::AppLocalizations& l, std::optional<UserRegion> region) {
  if (!region) return l.auto_();
  if (*region == UserRegion::other) return l.regionGlobal();
  return *regionName(l, *region);
}

QString regionIconPath(std::optional<UserRegion> region) {
  if (!region || *region == UserRegion::other) return QStringLiteral("assets/icons/global.svg");
  if (*region == UserRegion::eastAsia) return QStringLiteral("assets/icons/map.svg");
  return QStringLiteral("assets/icons/flag.svg");
}

std::optional<QString> regionName(const l10n::AppLocalizations& l, UserRegion region) {
  switch (region) {
    case UserRegion::iran:
      return l.countryIR();
    case UserRegion::russia:
      return l.countryRU();
    case UserRegion::china:
      return l.countryCN();
    case UserRegion::eastAsia:
      return l.regionEastAsia();
    case UserRegion::other:
      break;
  }
  return std::nullopt;
}

}  // namespace brelmx::region_sheet
