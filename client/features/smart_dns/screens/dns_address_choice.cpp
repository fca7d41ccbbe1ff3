#include "features/smart_dns/screens/dns_address_choice.h"

#include <algorithm>

namespace brelmx {

namespace {

qint64 latencyKey(const DnsRegionalServer& s) { return s.latency.value_or(9999); }

}  // namespace

QString DnsAddressChoice::fallbackPrimary() { return QStringLiteral(BRELMX_SMART_DNS_FALLBACK_PRIMARY); }

QString DnsAddressChoice::fallbackSecondary() { return QStringLiteral(BRELMX_SMART_DNS_FALLBACK_SECONDARY); }

std::vector<DnsRegionalServer> DnsAddressChoice::usable(const std::vector<DnsRegionalServer>& servers, Order order) {
  std::vector<DnsRegionalServer> list;
  for (const DnsRegionalServer& s : servers) {
    if (s.healthy && s.ipv4 && !s.ipv4->isEmpty()) list.push_back(s);
  }
  std::stable_sort(list.begin(), list.end(), [order](const DnsRegionalServer& a, const DnsRegionalServer& b) {
    if (latencyKey(a) != latencyKey(b)) return latencyKey(a) < latencyKey(b);
    return order == Order::address && a.priority < b.priority;
  });
  return list;
}

std::pair<DnsAddressChoice::Offer, DnsAddressChoice::Offer> DnsAddressChoice::forCard(
    const std::vector<DnsRegionalServer>& servers, const std::optional<DnsConfig>& config) {
  const std::vector<DnsRegionalServer> list = usable(servers, Order::address);
  Offer primary;
  if (!list.empty()) {
    primary = {*list[0].ipv4, list[0]};
  } else {
    primary.address = config ? config->primaryDns : fallbackPrimary();
  }
  Offer secondary;
  if (list.size() >= 2) {
    secondary = {*list[1].ipv4, list[1]};
  } else {
    secondary.address = config && config->secondaryDns ? *config->secondaryDns : fallbackSecondary();
  }
  return {primary, secondary};
}

std::pair<QString, QString> DnsAddressChoice::forStatusLine(const std::vector<DnsRegionalServer>& servers) {
  const std::vector<DnsRegionalServer> list = usable(servers, Order::latency);
  return {list.empty() ? fallbackPrimary() : *list[0].ipv4, list.size() < 2 ? fallbackSecondary() : *list[1].ipv4};
}

}  // namespace brelmx
