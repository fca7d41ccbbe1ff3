#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// The censorship region the API host order is chosen for; stored by its name.
enum class UserRegion { iran, russia, china, eastAsia, other };

QString userRegionName(UserRegion region);
std::optional<UserRegion> userRegionFromName(const QString& name);
// The country a region's Smart Connect hints are asked for: IR, RU, CN, JP; none for other.
std::optional<QString> detectedCountryCode(UserRegion region);

}  // namespace brelmx
