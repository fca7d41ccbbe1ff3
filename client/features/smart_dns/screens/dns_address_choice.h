#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/smart_dns/records/dns_config.h"
#include "features/smart_dns/records/dns_regional_server.h"

namespace brelmx {

// Which DNS server addresses the setup tab offers: the usable servers (healthy, with IPv4)
// first, then the configuration, then the two fallbacks fixed at build time.
class DnsAddressChoice {
 public:
  enum class Order {
    // Latency rising (none counts as 9999), then priority rising, then list order.
    address,
    // Latency rising only, then list order.
    latency,
  };
  struct Offer {
    QString address;
    // The server the address came from; none for the configuration's or a fallback.
    std::optional<DnsRegionalServer> server;
  };

  static std::vector<DnsRegionalServer> usable(const std::vector<DnsRegionalServer>& servers, Order order);
  // The addresses card and the configuration sheet.
  static std::pair<Offer, Offer> forCard(const std::vector<DnsRegionalServer>& servers,
                                         const std::optional<DnsConfig>& config);
  // The protection card's status line: servers by latency, else the fallbacks.
  static std::pair<QString, QString> forStatusLine(const std::vector<DnsRegionalServer>& servers);

  static QString fallbackPrimary();
  static QString fallbackSecondary();
};

}  // namespace brelmx
