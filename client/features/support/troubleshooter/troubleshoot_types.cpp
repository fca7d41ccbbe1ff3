/*
 * Maps the troubleshooter's enums to fixed texts and reads a category back from its name. Most of
 * the lookups use the enum value as an array index, so each table must keep the order of its enum
 * in the header. The functions hold no state and can be called in any order.
 */
#include "features/support/troubleshooter/troubleshoot_types.h"

#include <array>

namespace brelmx {

namespace {

// Read in both directions: name() goes from value to text and troubleshootCategoryNamed from text
// to value, so one reordering would change both.
constexpr std::array<const char*, 4> kCategoryNames = {"connectionFailed", "slowConnection", "frequentDisconnects",
                                                       "cantAccessSites"};

}  // namespace

QString name(TroubleshootCategory category) {
  return QString::fromLatin1(kCategoryNames[static_cast<std::size_t>(category)]);
}

// The match is exact and case-sensitive: "cantAccessSites" is found at index 3 and becomes that
// category, while "CantAccessSites" gives none.
std::optional<TroubleshootCategory> troubleshootCategoryNamed(const QString& name) {
  for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
    if (name == QLatin1String(kCategoryNames[i])) return static_cast<TroubleshootCategory>(i);
  }
  return std::nullopt;
}

QString name(DiagnosticCheckType type) {
  // A new type needs its text at the same position and a larger array size. If only the size
  // grows, the last entry is a null pointer.
  static constexpr std::array<const char*, 10> kNames = {
      "internetConnectivity", "dnsResolution", "serverReachability", "tunnelEstablishment", "dnsLeak",
      "appPermissions",       "networkTypeCheck", "censorshipDetection", "speedTest",         "certificateValidity"};
  return QString::fromLatin1(kNames[static_cast<std::size_t>(type)]);
}

QString name(OneTapFixType type) {
  static constexpr std::array<const char*, 11> kNames = {
      "retryConnection", "switchServer",     "switchProtocol",    "resetDns",       "clearCache",         "resetConfig",
      "redownloadCerts", "toggleKillSwitch", "toggleSplitTunnel", "restartService", "openNetworkSettings"};
  return QString::fromLatin1(kNames[static_cast<std::size_t>(type)]);
}

// A switch does not depend on the enum's order; a value outside the enum gives a null string.
QString name(TroubleshootSessionStatus status) {
  switch (status) {
    case TroubleshootSessionStatus::inProgress:
      return QStringLiteral("inProgress");
    case TroubleshootSessionStatus::resolved:
      return QStringLiteral("resolved");
    case TroubleshootSessionStatus::escalated:
      return QStringLiteral("escalated");
  }
  return {};
}

// These texts are for display and differ from name(): tunnelEstablishment, index 3, is "VPN
// Tunnel" here.
QString resultLabel(DiagnosticCheckType type) {
  static constexpr std::array<const char*, 10> kLabels = {
      "Internet Connection", "DNS Resolution", "Server Reachability", "VPN Tunnel", "DNS Leak Check",
      "App Permissions",     "Network Type",   "Censorship Detection", "Speed Test", "Certificate Validity"};
  return QString::fromLatin1(kLabels[static_cast<std::size_t>(type)]);
}

}  // namespace brelmx
