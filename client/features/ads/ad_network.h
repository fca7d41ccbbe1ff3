#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// The ad networks the client can drive, in the order every walk over all of them takes.
enum class AdNetwork { levelplay, unity, adivery, yandex };
inline constexpr AdNetwork kAllAdNetworks[] = {AdNetwork::levelplay, AdNetwork::unity, AdNetwork::adivery,
                                               AdNetwork::yandex};

// The region that decides which networks start and in which order they are tried.
enum class AdRegion { global, iran, russia, china };

// The backend's provider name of a network: "levelplay", "unity_ads", "adivery", "yandex".
QString adNetworkApiName(AdNetwork network);
// The network of a backend provider name, compared in lower case ("unity" and "admob" too);
// nothing for a name outside the mapping.
std::optional<AdNetwork> adNetworkFromApiName(const QString& name);

}  // namespace brelmx
