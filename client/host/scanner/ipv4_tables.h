#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>

namespace brelmx::ipv4_tables {

// The kernel's IPv4 neighbour table: address (host order) to hardware address in upper case,
// complete entries only.
std::map<std::uint32_t, QString> neighbours();
struct DefaultRoute {
  QString interfaceName;
  std::uint32_t gateway = 0;
};
// The main table's default route through a gateway, when there is one.
std::optional<DefaultRoute> defaultRoute();
// The name reverse DNS gives an address, empty when none.
QString reverseName(std::uint32_t address);

}  // namespace brelmx::ipv4_tables
