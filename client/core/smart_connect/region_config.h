#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

#include "data/models/mimicry_protocol.h"
#include "data/models/vpn_protocol.h"

namespace brelmx {

// Compiled-in connection defaults per country, plus the two fixed country lists (restricted
// regions, countries whose servers are never picked automatically).
struct RegionConfig {
  VPNProtocol primaryProtocol;
  QList<VPNProtocol> fallbackProtocols;
  MimicryProtocol primaryMimicry;
  QList<MimicryProtocol> alternateMimicry;
  bool bridgeLikely;
  double timeoutMultiplier;
  QString regionName;
  QString countryCode;

  // The row of the upper-cased code (not trimmed); the global "*" row for none, empty or unknown.
  static const RegionConfig& forCountry(const std::optional<QString>& code);
  static bool isRestrictedRegion(const std::optional<QString>& code);
  static bool isNoAutoSelectCountry(const QString& code);

  // Whole milliseconds times the factor, halves rounded away from zero.
  std::chrono::milliseconds adjustTimeout(std::chrono::microseconds timeout) const;
  // "RegionConfig(region: Iran, vpn: VLESS, mimicry: Shaparak Banking, bridgeLikely: true)"
  QString toString() const;
};

}  // namespace brelmx
