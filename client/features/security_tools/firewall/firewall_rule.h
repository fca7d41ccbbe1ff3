#pragma once

#include <QString>
#include <optional>

namespace brelmx::security_tools {

// One packet-filter rule of the firewall tool's sample set; only `enabled` changes in place.
struct FirewallRule {
  QString id;
  QString name;
  QString description;
  QString action;    // "allow" or "deny"
  QString protocol;  // "TCP", "UDP" or "TCP/UDP"
  QString port;      // as typed, or "Any"; never parsed
  QString source;
  QString destination;
  bool enabled = true;
  bool isSystem = false;
  std::optional<QString> appPath;
  bool isSuspicious = false;

  bool operator==(const FirewallRule&) const = default;
};

// The rule editor's working values.
struct FirewallRuleDraft {
  QString name;
  QString description;
  QString port;
  QString action = QStringLiteral("allow");
  QString protocol = QStringLiteral("TCP");
  bool outbound = false;
};

}  // namespace brelmx::security_tools
