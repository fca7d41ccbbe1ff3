#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// What the platform can do for split tunnelling.
struct SplitTunnelingCapabilities {
  bool isSupported = false;
  bool supportsAppLevel = false;
  bool supportsRouteBased = false;
  bool supportsIncludeMode = false;
  QString platform;
  QString description;

  // This platform's answer: nothing is supported.
  static SplitTunnelingCapabilities unsupported();
  nlohmann::ordered_json toJson() const;
  bool operator==(const SplitTunnelingCapabilities&) const = default;
};

}  // namespace brelmx
