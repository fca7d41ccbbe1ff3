#pragma once

#include <boost/asio/experimental/channel.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brelmvless/flow_dialer.h"
#include "brelmvless/flow_summary.h"
#include "brelmvless/flow_worker.h"
#include "brelmvless/interface_addresses.h"
#include "brelmvless/ip_endpoint.h"
#include "brelmvless/packet.h"
#include "brelmvless/result.h"
#include "brelmvless/tcp_nat.h"
#include "brelmvless/tun_device.h"
#include "brelmvless/tun_writers.h"
#include "brelmvless/virtio_net_header.h"
#include "brelmvless/vision_conn.h"

namespace brelmvless {

struct NetstackOptions {
  std::chrono::steady_clock::duration udpIdleTimeout = std::chrono::seconds(60);
  std::chrono::steady_clock::duration dnsIdleTimeout = std::chrono::seconds(60);
  std::size_t maxUdpFlows = 1024;  // UDP and DNS flows alive at once; datagrams of new pairs beyond it are dropped
  std::chrono::steady_clock::duration tcpLinger = std::chrono::seconds(60);
  // Threads that run the flow tasks, and as many TUN writers; 0: min(4, hardware threads).
  std::size_t flowThreads = 0;
};

struct NetstackStats {
  std::int64_t tcpFlows = 0;
  std::int64_t udpFlows = 0;
  std::int64_t tcpDialErrors = 0;
  std::int64_t udpDialErrors = 0;
  std::int64_t udpDropped = 0;
  std::int64_t packetsDropped = 0;  // the queue toward the TUN was full
  std::uint64_t bytesIn = 0;
  std::uint64_t bytesOut = 0;
  std::int64_t liveUdpFlows = 0;
  std::int64_t tcpAttemptsDropped = 0;  // new connections beyond the bound on attempts in flight
  // Summed over ended Vision flows.
  std::int64_t visionReads = 0;
  std::int64_t visionBytesFromServer = 0;
  std::int64_t visionBytesUnpadded = 0;
  std::int64_t visionFirstMatched = 0;
  std::int64_t visionFirstAttempted = 0;
};

class UdpFlow;

// Terminates every TCP connection and UDP exchange that applications send into the TUN and
// relays each over a VLESS connection of its own. TCP goes to the kernel's own stack: a NAT
// on the packet path turns each new connection toward one listener on the TUN address
// (the application's SYN held until the server side stands), and the accepted socket is
// copied to the server connection. UDP and DNS are handled here on the packet path.
//
// Threads: one reads the TUN and translates packets, a few flow workers run the flow tasks, and
// as many write packets to the TUN. Each new flow goes to the next worker in turn and all its
// tasks stay there, so a flow's state is touched by one thread only; its packets to the TUN go
// through its worker's writer, so they stay in order while the flows' writes run side by side. On a device with the
// virtio-net header, TCP segments of up to 64 KiB pass the NAT whole, their checksums still
// left to the device.
class Netstack {
 public:
  ~Netstack();
  Netstack(const Netstack&) = delete;
  Netstack& operator=(const Netstack&) = delete;

  // Binds the listeners on the device's addresses and starts the reader, writers and workers.
  Status runTUN(TunDevice& device, const InterfaceAddresses& addresses);
  // Stops everything and waits for every task; the device is closed, not its descriptor.
  void Close();

  NetstackStats stats() const;
  std::string getLastErr() const;
  // The diagnostics line of the last Vision flow that sent a frame.
  std::string getVisionReadErr() const;
  std::string GetFlowHistoryJSON() const;
  std::size_t natSize() const { return m_nat.size(); }

 private:
  friend Result<std::unique_ptr<Netstack>> newNetstack(std::int64_t mtu, DialFunc dial, NetstackOptions options);
  Netstack(std::int64_t mtu, DialFunc dial, NetstackOptions options);

  using AcceptChannel = boost::asio::experimental::channel<void(boost::system::error_code,
                                                                std::unique_ptr<boost::asio::ip::tcp::socket>)>;
  // A flow worker with listeners of its own: the NAT sends each flow's connection to its
  // lane's listener, so the connection is accepted on the thread that serves the flow. All
  // but `worker` is its thread's only.
  struct FlowLane {
    FlowWorker worker;
    std::size_t index = 0;  // in m_lanes; also the TUN writer of its flows' packets
    std::list<boost::asio::ip::tcp::acceptor> acceptors;
    std::uint16_t listenerPort4 = 0;
    std::uint16_t listenerPort6 = 0;
    std::unordered_map<TcpNatEntry*, AcceptChannel*> acceptWaiters;
    std::unordered_set<Connection*> liveConns;  // closed when the lane closes
  };
  struct Counters {
    std::atomic<std::int64_t> tcpFlows{0}, udpFlows{0}, tcpDialErrors{0}, udpDialErrors{0}, udpDropped{0},
        packetsDropped{0};
    std::atomic<std::uint64_t> bytesIn{0}, bytesOut{0};
    std::atomic<std::int64_t> tcpAttempts{0}, tcpAttemptsDropped{0};
    std::atomic<std::int64_t> visionReads{0}, visionBytesFromServer{0}, visionBytesUnpadded{0}, visionFirstMatched{0},
        visionFirstAttempted{0};
  };

  void readerLoop();
  // True when the packet's buffer went to the writer whole (the reader needs a new one).
  bool handlePacket(PacketBuffer& read);
  void handleUdp(std::span<const std::uint8_t> packet, const PacketInfo& info);
  // A packet to the TUN through writer `writer` (a flow's lane index); `offload` is its
  // virtio-net header when the device has one.
  void writePacket(std::size_t writer, std::span<const std::uint8_t> packet, const VirtioNetHeader& offload = {});
  void writeUdp(std::size_t writer, const FlowKey& key, std::span<const std::uint8_t> payload);

  Status listen(FlowLane& lane, const InterfaceAddress& local);
  // The lane for a new flow: each in turn (reader thread only).
  FlowLane& nextLane();
  // Runs a task on the lane's worker, from any thread; Close waits for it.
  static void spawnOn(FlowLane& lane, std::function<boost::asio::awaitable<void>()> make);
  boost::asio::awaitable<void> acceptLoop(FlowLane& lane, boost::asio::ip::tcp::acceptor& acceptor);
  boost::asio::awaitable<void> tcpFlow(FlowLane& lane, std::shared_ptr<TcpNatEntry> entry);
  boost::asio::awaitable<void> udpFlow(FlowLane& lane, std::shared_ptr<UdpFlow> flow);
  boost::asio::awaitable<void> dnsFlow(FlowLane& lane, std::shared_ptr<UdpFlow> flow);
  boost::asio::awaitable<void> dnsQuery(FlowLane& lane, std::shared_ptr<UdpFlow> flow,
                                        std::vector<std::uint8_t> query);
  void forgetUdpFlow(const std::shared_ptr<UdpFlow>& flow);
  // Takes a UDP or DNS flow out of the table when its task ends, however it ends.
  struct ForgetUdpFlow {
    Netstack* ns;
    std::shared_ptr<UdpFlow> flow;
    ~ForgetUdpFlow();
  };
  // On the lane's thread as the stack closes.
  static void closeLane(FlowLane& lane);

  void setLastErr(std::string text);
  void recordFlow(FlowSummary summary);
  // Adds an ended Vision flow's diagnostics to the counters, its record and the diagnostics line.
  void recordVision(const VisionDiagnostics& diagnostics, FlowSummary& summary);

  const std::int64_t m_mtu;
  const DialFunc m_dial;
  const NetstackOptions m_options;

  std::vector<std::unique_ptr<FlowLane>> m_lanes;
  std::size_t m_nextLane = 0;  // reader thread only
  std::atomic<bool> m_closing{false};
  std::once_flag m_closeOnce;

  TunDevice* m_device = nullptr;
  std::size_t m_offloadHeaderSize = 0;
  std::thread m_reader;
  TunWriters m_writers;
  TcpNat m_nat;
  std::atomic<std::uint32_t> m_fragmentId{1};

  mutable std::mutex m_udpMu;
  std::unordered_map<FlowKey, std::shared_ptr<UdpFlow>, FlowKeyHash> m_udpFlows;

  Counters m_counters;
  mutable std::mutex m_lastErrMu;
  std::string m_lastErr;
  mutable std::mutex m_visionLastReadErrMu;
  std::string m_visionLastReadErr;
  mutable std::mutex m_flowHistMu;
  std::deque<FlowSummary> m_flowHist;
  static constexpr std::size_t kFlowHistMax = 30;
  // The bound of each writer's queue.
  static constexpr std::size_t kOutboundPackets = 1024;
  static constexpr std::size_t kOutboundBytes = 8u << 20;
  // Packets from this size on are handed to the writer in the reader's buffer; smaller ones
  // (ACKs, single packets) are copied, so the pool's large buffers stay few.
  static constexpr std::size_t kHandOverSize = 4096;
  // Connection attempts whose dial is still running; a port scan through the tunnel cannot open
  // more server connections than this at once.
  static constexpr std::int64_t kMaxTcpAttempts = 2048;
};

// Fails with "dial function is required" without one. Nothing reads packets until runTUN.
Result<std::unique_ptr<Netstack>> newNetstack(std::int64_t mtu, DialFunc dial, NetstackOptions options = {});

}  // namespace brelmvless
