#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "brelmvless/ip_endpoint.h"
#include "brelmvless/packet.h"

namespace brelmvless {

// One application TCP connection handed to the kernel's TCP stack: its packets reach our
// listener from a synthetic source (an unused neighbour address of the TUN and a port of
// its own) and the replies are turned back into packets from the real destination.
struct TcpNatEntry {
  enum class State {
    dialing,  // the application's SYN is held until the server side stands
    ready,    // packets pass both ways
    closed,   // the flow ended; packets still pass while the kernel winds the connection down
  };
  FlowKey key;
  std::uint16_t syntheticPort = 0;
  std::uint16_t listenerPort = 0;  // of the listener that takes the connection, from markReady
  std::size_t lane = 0;            // of the flow's lane; set by the packet path as the flow begins
  State state = State::dialing;
  std::vector<std::uint8_t> heldSyn;
  std::chrono::steady_clock::time_point closedAt;
};

// The translation table, shared by the packet path and the flow tasks (one lock).
class TcpNat {
 public:
  struct Side {
    IpEndpoint local;      // the TUN address (port 0: each flow names its listener's)
    IpEndpoint synthetic;  // port 0
  };

  enum class Verdict { forward, drop, newFlow, reset };
  struct Outcome {
    Verdict verdict = Verdict::drop;
    std::shared_ptr<TcpNatEntry> entry;  // for newFlow
    std::size_t lane = 0;                // for forward: the flow's lane, whose writer keeps its packets in order
  };

  explicit TcpNat(std::chrono::steady_clock::duration linger) : m_linger(linger) {}

  void setSide(std::uint8_t version, Side side);
  std::optional<Side> side(std::uint8_t version) const;

  // A packet read from the TUN: either from our listener (turned back to the application) or
  // from an application (turned toward the listener, or the start of a new flow). Forwarded
  // packets are rewritten in place. `partialChecksum`: the TCP checksum field holds only the
  // pseudo header's sum (a segment whose checksum the kernel left to the device).
  Outcome translate(std::span<std::uint8_t> packet, const PacketInfo& info, bool partialChecksum = false);

  // The dial of a flow succeeded: the held SYN, rewritten toward the listener on the TUN
  // address and `listenerPort`, the one the flow's connection is to reach.
  std::vector<std::uint8_t> markReady(const std::shared_ptr<TcpNatEntry>& entry, std::uint16_t listenerPort);
  // The flow ended; the mapping stays for the linger time.
  void markClosed(const std::shared_ptr<TcpNatEntry>& entry);
  // The flow never stood (failed dial): its mapping goes at once; gives the held SYN.
  std::vector<std::uint8_t> remove(const std::shared_ptr<TcpNatEntry>& entry);
  // The flow whose packets come from this synthetic source, when it is ready.
  std::shared_ptr<TcpNatEntry> readyBySource(const IpEndpoint& synthetic) const;

  std::size_t size() const;

 private:
  using PortMap = std::unordered_map<std::uint16_t, std::shared_ptr<TcpNatEntry>>;
  PortMap& ports(std::uint8_t version) { return version == 4 ? m_ports4 : m_ports6; }
  const PortMap& ports(std::uint8_t version) const { return version == 4 ? m_ports4 : m_ports6; }
  std::optional<std::uint16_t> allocatePort(std::uint8_t version);
  void expireLingering(std::chrono::steady_clock::time_point now);
  void eraseLocked(const std::shared_ptr<TcpNatEntry>& entry);
  void rewriteTowardListener(std::span<std::uint8_t> packet, const PacketInfo& info, const TcpNatEntry& entry,
                             bool partialChecksum = false) const;

  const std::chrono::steady_clock::duration m_linger;
  mutable std::mutex m_mu;
  std::optional<Side> m_side4;
  std::optional<Side> m_side6;
  std::unordered_map<FlowKey, std::shared_ptr<TcpNatEntry>, FlowKeyHash> m_flows;
  PortMap m_ports4;
  PortMap m_ports6;
  std::deque<std::shared_ptr<TcpNatEntry>> m_lingering;
  std::uint16_t m_nextPort4 = 0;
  std::uint16_t m_nextPort6 = 0;
};

}  // namespace brelmvless
