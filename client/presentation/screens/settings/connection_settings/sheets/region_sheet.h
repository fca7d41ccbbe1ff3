#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/network/user_region.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The region choices as the region sheet lists them; none stands for automatic detection.
namespace region_sheet {

const QList<std::optional<UserRegion>>& choices();
QString regionLabel(const l10n::AppLocalizations& l, std::optional<UserRegion> region);
QString regionIconPath(std::optional<UserRegion> region);
// The name a region has in the sheets' texts; none for other.
std::optional<QString> regionName(const l10n::AppLocalizations& l, UserRegion region);

}  // namespace region_sheet

}  // namespace brelmx
