#include "brelmvless/tcp_nat.h"

namespace brelmvless {

namespace {

constexpr std::uint16_t kFirstPort = 1024;

bool pureSyn(const PacketInfo& info) {
  return (info.tcpFlags & (tcpflag::syn | tcpflag::ack | tcpflag::rst)) == tcpflag::syn;
}

}  // namespace

void TcpNat::setSide(std::uint8_t version, Side side) {
  std::lock_guard lock(m_mu);
  (version == 4 ? m_side4 : m_side6) = side;
}

std::optional<TcpNat::Side> TcpNat::side(std::uint8_t version) const {
  std::lock_guard lock(m_mu);
  return version == 4 ? m_side4 : m_side6;
}

std::size_t TcpNat::size() const {
  std::lock_guard lock(m_mu);
  return m_flows.size();
}

void TcpNat::rewriteTowardListener(std::span<std::uint8_t> packet, const PacketInfo& info, const TcpNatEntry& entry,
                                   bool partialChecksum) const {
  const Side& s = *(info.source.version == 4 ? m_side4 : m_side6);
  IpEndpoint source = s.synthetic;
  source.port = entry.syntheticPort;
  IpEndpoint listener = s.local;
  listener.port = entry.listenerPort;
  rewriteTcpEndpoints(packet, info, source, listener, partialChecksum);
}

TcpNat::Outcome TcpNat::translate(std::span<std::uint8_t> packet, const PacketInfo& info, bool partialChecksum) {
  std::lock_guard lock(m_mu);
  const auto& side = info.source.version == 4 ? m_side4 : m_side6;
  if (!side) return {(info.tcpFlags & tcpflag::rst) ? Verdict::drop : Verdict::reset, nullptr};

  // From our listener to a synthetic source: back to the application, as from its destination.
  if (info.source.addr == side->local.addr && info.destination.addr == side->synthetic.addr) {
    const auto& map = ports(info.source.version);
    const auto it = map.find(info.destination.port);
    if (it == map.end() || it->second->state == TcpNatEntry::State::dialing ||
        it->second->listenerPort != info.source.port) {
      return {};
    }
    rewriteTcpEndpoints(packet, info, it->second->key.destination, it->second->key.source, partialChecksum);
    return {Verdict::forward, nullptr, it->second->lane};
  }

  const FlowKey key{info.source, info.destination};
  const auto it = m_flows.find(key);
  if (it != m_flows.end()) {
    TcpNatEntry& entry = *it->second;
    if (entry.state == TcpNatEntry::State::dialing) {
      if (pureSyn(info)) entry.heldSyn.assign(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(info.size));
      return {};
    }
    if (entry.state == TcpNatEntry::State::ready || !pureSyn(info)) {
      rewriteTowardListener(packet, info, entry, partialChecksum);
      return {Verdict::forward, nullptr, entry.lane};
    }
    // A new connection on the same ports after the old one ended: a new flow.
    m_flows.erase(it);
  } else if (!pureSyn(info)) {
    // Nothing knows this connection (it ended long ago, or began before we started).
    return {(info.tcpFlags & tcpflag::rst) ? Verdict::drop : Verdict::reset, nullptr};
  }

  const auto now = std::chrono::steady_clock::now();
  expireLingering(now);
  const auto port = allocatePort(info.source.version);
  if (!port) return {Verdict::reset, nullptr};
  auto entry = std::make_shared<TcpNatEntry>();
  entry->key = key;
  entry->syntheticPort = *port;
  entry->heldSyn.assign(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(info.size));
  m_flows.emplace(key, entry);
  ports(info.source.version).emplace(*port, entry);
  return {Verdict::newFlow, entry};
}

std::vector<std::uint8_t> TcpNat::markReady(const std::shared_ptr<TcpNatEntry>& entry, std::uint16_t listenerPort) {
  std::lock_guard lock(m_mu);
  entry->state = TcpNatEntry::State::ready;
  entry->listenerPort = listenerPort;
  std::vector<std::uint8_t> syn = std::move(entry->heldSyn);
  entry->heldSyn.clear();
  if (const auto info = parsePacket(syn)) rewriteTowardListener(syn, *info, *entry);
  return syn;
}

void TcpNat::markClosed(const std::shared_ptr<TcpNatEntry>& entry) {
  std::lock_guard lock(m_mu);
  if (entry->state == TcpNatEntry::State::closed) return;
  entry->state = TcpNatEntry::State::closed;
  entry->closedAt = std::chrono::steady_clock::now();
  m_lingering.push_back(entry);
}

std::vector<std::uint8_t> TcpNat::remove(const std::shared_ptr<TcpNatEntry>& entry) {
  std::lock_guard lock(m_mu);
  eraseLocked(entry);
  return std::move(entry->heldSyn);
}

void TcpNat::eraseLocked(const std::shared_ptr<TcpNatEntry>& entry) {
  const auto it = m_flows.find(entry->key);
  if (it != m_flows.end() && it->second == entry) m_flows.erase(it);
  auto& map = ports(entry->key.source.version);
  const auto p = map.find(entry->syntheticPort);
  if (p != map.end() && p->second == entry) map.erase(p);
}

std::shared_ptr<TcpNatEntry> TcpNat::readyBySource(const IpEndpoint& synthetic) const {
  std::lock_guard lock(m_mu);
  const auto& side = synthetic.version == 4 ? m_side4 : m_side6;
  if (!side || synthetic.addr != side->synthetic.addr) return nullptr;
  const auto& map = ports(synthetic.version);
  const auto it = map.find(synthetic.port);
  if (it == map.end() || it->second->state != TcpNatEntry::State::ready) return nullptr;
  return it->second;
}

void TcpNat::expireLingering(std::chrono::steady_clock::time_point now) {
  while (!m_lingering.empty() && m_lingering.front()->closedAt + m_linger <= now) {
    eraseLocked(m_lingering.front());
    m_lingering.pop_front();
  }
}

std::optional<std::uint16_t> TcpNat::allocatePort(std::uint8_t version) {
  auto& next = version == 4 ? m_nextPort4 : m_nextPort6;
  const auto& map = ports(version);
  for (unsigned tries = 0; tries < 65536u - kFirstPort; ++tries) {
    if (next < kFirstPort) next = kFirstPort;
    const std::uint16_t candidate = next++;
    if (!map.contains(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace brelmvless
