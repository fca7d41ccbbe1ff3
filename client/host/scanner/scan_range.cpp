#include "host/scanner/scan_range.h"

#include <ifaddrs.h>
#include <netinet/in.h>

#include <QStringList>

namespace brelmx {

namespace {

std::optional<int> strictDecimal(const QString& part, int max) {
  if (part.isEmpty() || part.size() > 3) return std::nullopt;
  if (part.size() > 1 && part.front() == QLatin1Char('0')) return std::nullopt;
  int value = 0;
  for (const QChar c : part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    value = value * 10 + (c.unicode() - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

std::uint32_t prefixMask(int prefix) { return prefix == 0 ? 0u : ~std::uint32_t{0} << (32 - prefix); }

struct Block {
  std::uint32_t network;
  int prefix;
};

// RFC 1918 and the IPv4 link-local block.
constexpr Block kPrivateBlocks[] = {
    {0x0A000000u, 8}, {0xAC100000u, 12}, {0xC0A80000u, 16}, {0xA9FE0000u, 16}};

}  // namespace

std::optional<std::uint32_t> ScanRange::parseAddress(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) return std::nullopt;
  std::uint32_t address = 0;
  for (const QString& part : parts) {
    const auto value = strictDecimal(part, 255);
    if (!value) return std::nullopt;
    address = (address << 8) | static_cast<std::uint32_t>(*value);
  }
  return address;
}

bool ScanRange::isPrivateOrLinkLocal(std::uint32_t address) {
  for (const Block& block : kPrivateBlocks) {
    if ((address & prefixMask(block.prefix)) == block.network) return true;
  }
  return false;
}

QString ScanRange::refusalText(Refusal reason, const QString& text) {
  switch (reason) {
    case Refusal::notARange:
      return QStringLiteral("%1 is not an IPv4 range such as 192.168.1.0/24").arg(text);
    case Refusal::tooWide:
      return QStringLiteral("%1 is wider than a /%2").arg(text).arg(kWidestPrefix);
    case Refusal::notPrivate:
      return QStringLiteral("%1 is not a private or link-local network").arg(text);
    case Refusal::interfacesUnlisted:
      return QStringLiteral("the interfaces could not be listed");
    case Refusal::notAttached:
      return QStringLiteral("%1 is not a network of this machine's interfaces").arg(text);
  }
  return {};
}

ScanRange::Checked ScanRange::check(const QString& text) {
  const QStringList halves = text.split(QLatin1Char('/'));
  if (halves.size() != 2) return Refusal::notARange;
  const auto address = parseAddress(halves[0]);
  const auto prefix = strictDecimal(halves[1], 32);
  if (!address || !prefix) return Refusal::notARange;
  if (*prefix < kWidestPrefix) return Refusal::tooWide;
  const ScanRange range(*address & prefixMask(*prefix), *prefix);
  if (!isPrivateOrLinkLocal(range.network())) return Refusal::notPrivate;
  return range;
}

ScanRange::Checked ScanRange::checkAttached(const QString& text) {
  const Checked checked = check(text);
  const ScanRange* range = std::get_if<ScanRange>(&checked);
  if (!range) return checked;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Refusal::interfacesUnlisted;
  bool attached = false;
  for (const ifaddrs* a = list; a && !attached; a = a->ifa_next) {
    if (!a->ifa_addr || !a->ifa_netmask || a->ifa_addr->sa_family != AF_INET) continue;
    const std::uint32_t local = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
    const std::uint32_t mask = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr);
    // The interface's network must hold the whole range (or the range the interface).
    const std::uint32_t common = mask & range->mask();
    attached = (local & common) == (range->network() & common) && (local >> 24) != 127;
  }
  freeifaddrs(list);
  if (!attached) return Refusal::notAttached;
  return checked;
}

std::optional<ScanRange> ScanRange::described(const Checked& checked, const QString& text, QString* why) {
  if (const ScanRange* range = std::get_if<ScanRange>(&checked)) return *range;
  if (why) *why = refusalText(std::get<Refusal>(checked), text);
  return std::nullopt;
}

std::optional<ScanRange> ScanRange::parse(const QString& text, QString* why) { return described(check(text), text, why); }

std::optional<ScanRange> ScanRange::parseAttached(const QString& text, QString* why) {
  return described(checkAttached(text), text, why);
}

std::uint32_t ScanRange::mask() const { return prefixMask(m_prefix); }

std::vector<std::uint32_t> ScanRange::hosts() const {
  const std::uint32_t size = std::uint32_t{1} << (32 - m_prefix);
  std::vector<std::uint32_t> out;
  if (size <= 2) {
    for (std::uint32_t i = 0; i < size; ++i) out.push_back(m_network + i);
    return out;
  }
  out.reserve(size - 2);
  for (std::uint32_t i = 1; i + 1 < size; ++i) out.push_back(m_network + i);
  return out;
}

bool ScanRange::contains(std::uint32_t address) const { return (address & mask()) == m_network; }

QString ScanRange::text() const { return QStringLiteral("%1/%2").arg(addressText(m_network)).arg(m_prefix); }

QString ScanRange::addressText(std::uint32_t a) {
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF);
}

}  // namespace brelmx
