#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "data/models/tls_fragment_mode.h"

namespace brelmx {

// How the service cuts the first TLS record and later writes; four presets from off to
// aggressive.
struct FragmentConfig {
  bool fragmentEnabled = false;
  TlsFragmentMode fragmentMode = TlsFragmentMode::off;
  int fragmentFirstChunk = 0;
  int fragmentMinChunk = 100;
  int fragmentMaxChunk = 500;
  int fragmentMinDelay = 0;
  int fragmentMaxDelay = 0;
  bool tcpSplitEnabled = false;
  int tcpSegmentSize = 512;
  std::optional<int> mtuOverride;

  static FragmentConfig preset(TlsFragmentMode mode);
  static FragmentConfig forRegion(const QString& countryCode);
  // Fragmenting cannot help on a plain TCP or CDN-fronted VLESS transport.
  static FragmentConfig forTransport(const QString& transport, const std::optional<FragmentConfig>& config);

  FragmentConfig copyWith(std::optional<int> newMtuOverride, std::optional<bool> newTcpSplitEnabled) const;
  // The flat form that joins every connect map; "mtuOverride" only when present.
  nlohmann::ordered_json toMap() const;

  friend bool operator==(const FragmentConfig&, const FragmentConfig&) = default;
};

}  // namespace brelmx
