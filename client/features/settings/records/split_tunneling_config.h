#pragma once

#include <QStringList>
#include <nlohmann/json.hpp>

namespace brelmx {

enum class SplitTunnelingMode { excludeApps, includeApps, routeBased };

// "excludeApps", "includeApps", "routeBased": the stored form of a mode.
QString splitTunnelingModeName(SplitTunnelingMode mode);

// The stored split-tunnelling choice ("split_tunneling_config"). This platform only reads it.
struct SplitTunnelingConfig {
  using Json = nlohmann::ordered_json;

  bool isEnabled = false;
  SplitTunnelingMode mode = SplitTunnelingMode::excludeApps;
  QStringList excludedApps;
  QStringList includedApps;
  QStringList excludedIpRanges;
  QStringList excludedDomains;

  // Missing or null fields take their defaults; a flag or a list of another type throws
  // JsonTypeError naming the key, so the whole record is unreadable.
  static SplitTunnelingConfig fromJson(const Json& json);
  // The mode from any stored value, compared in lower case; unknown words give excludeApps.
  static SplitTunnelingMode parseMode(const Json& value);
  Json toJson() const;
  bool operator==(const SplitTunnelingConfig&) const = default;
};

}  // namespace brelmx
