#include "brelmvless/netstack.h"

#include "brelmvless/vision_conn.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/experimental/channel.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

#include "brelmvless/dns_round_trip.h"
#include "brelmvless/splice_stream.h"
#include "brelmvless/thread_name.h"
#include "brelmvless/udp_flow.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

constexpr auto kTcpDialLimit = std::chrono::seconds(30);
constexpr auto kUdpDialLimit = std::chrono::seconds(15);
constexpr auto kAcceptLimit = std::chrono::seconds(30);
constexpr std::size_t kCopyBuffer = 16 * 1024;
constexpr int kListenBacklog = 4096;
// An IPv6 segment of 64 KiB with its header, and room.
constexpr std::size_t kLargestPacket = 65536 + 1024;

IpEndpoint toIpEndpoint(const tcp::endpoint& e) {
  IpEndpoint out;
  out.port = e.port();
  if (e.address().is_v4()) {
    const auto b = e.address().to_v4().to_bytes();
    std::copy(b.begin(), b.end(), out.addr.begin());
  } else {
    out.version = 6;
    const auto b = e.address().to_v6().to_bytes();
    std::copy(b.begin(), b.end(), out.addr.begin());
  }
  return out;
}

std::int64_t unixMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void printDeviceError(const char* what, const std::string& error) {
  std::printf("[brelmvless/netstack] TUN %s: %s\n", what, error.c_str());
  std::fflush(stdout);
}

// Ends when the flow has seen no datagram for `idle`.
asio::awaitable<void> idleWatch(UdpFlow& flow, std::chrono::steady_clock::duration idle) {
  asio::steady_timer timer(co_await asio::this_coro::executor);
  for (;;) {
    const auto deadline = flow.lastActive() + idle;
    if (std::chrono::steady_clock::now() >= deadline) co_return;
    timer.expires_at(deadline);
    auto [ec] = co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
    if (ec) co_return;
  }
}

// A few lanes: a bulk flow keeps its thread busy with the kernel's TCP inside its splice
// calls, and its writer with the kernel's TCP receive inside its writes, so flows on lanes of
// their own run side by side; more lanes than cores would only wait.
std::size_t laneCount(const NetstackOptions& options) {
  return options.flowThreads != 0 ? options.flowThreads
                                  : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

}  // namespace

Result<std::unique_ptr<Netstack>> newNetstack(std::int64_t mtu, DialFunc dial, NetstackOptions options) {
  if (!dial) return Error("dial function is required");
  return std::unique_ptr<Netstack>(new Netstack(mtu, std::move(dial), options));
}

Netstack::Netstack(std::int64_t mtu, DialFunc dial, NetstackOptions options)
    : m_mtu(mtu > 0 ? mtu : 1500),
      m_dial(std::move(dial)),
      m_options(options),
      m_writers(laneCount(options), kOutboundPackets, kOutboundBytes),
      m_nat(options.tcpLinger) {
  for (std::size_t i = 0; i < m_writers.count(); ++i) {
    m_lanes.push_back(std::make_unique<FlowLane>());
    m_lanes.back()->index = i;
  }
}

Netstack::~Netstack() { Close(); }

Status Netstack::runTUN(TunDevice& device, const InterfaceAddresses& addresses) {
  if (m_device != nullptr) return Error("the stack already runs on a device");
  if (const auto h = device.offloadHeaderSize(); h != 0 && h != VirtioNetHeader::kSize) {
    return Error("unsupported virtio-net header size " + std::to_string(h));
  }
  bool listening = false;
  for (const auto& local : {addresses.v4, addresses.v6}) {
    if (!local) continue;
    const auto synthetic = neighbourAddress(*local);
    if (!synthetic) continue;
    for (auto& lane : m_lanes) {
      if (auto r = listen(*lane, *local); !r) return r;
    }
    m_nat.setSide(local->address.version, TcpNat::Side{local->address, *synthetic});
    listening = true;
  }
  if (!listening) return Error("the TUN device has no address with room for the flow forwarder");
  m_device = &device;
  m_offloadHeaderSize = device.offloadHeaderSize();
  for (auto& lane : m_lanes) {
    for (auto& acceptor : lane->acceptors) {
      spawnOn(*lane, [this, &lane = *lane, &acceptor] { return acceptLoop(lane, acceptor); });
    }
    lane->worker.start("flow-lane-" + std::to_string(lane->index));
  }
  m_writers.start(device, [this](const Error& e) {
    if (!m_closing) printDeviceError("write", e.message());
  });
  m_reader = std::thread([this] {
    nameThisThread("tun-reader");
    readerLoop();
  });
  return success();
}

Status Netstack::listen(FlowLane& lane, const InterfaceAddress& local) {
  boost::system::error_code ec;
  const tcp::endpoint at(asio::ip::make_address(local.address.addressText(), ec), 0);
  auto& acceptor = lane.acceptors.emplace_back(lane.worker.io());
  if (!ec) acceptor.open(at.protocol(), ec);
  if (!ec) acceptor.bind(at, ec);
  if (!ec) acceptor.listen(kListenBacklog, ec);
  if (ec) return Error("listen on " + local.address.addressText() + ": " + ec.message());
  (local.address.version == 4 ? lane.listenerPort4 : lane.listenerPort6) = acceptor.local_endpoint().port();
  return success();
}

void Netstack::Close() {
  std::call_once(m_closeOnce, [this] {
    m_closing = true;
    if (m_device != nullptr) m_device->Close();
    if (m_reader.joinable()) m_reader.join();
    m_writers.close();
    {
      std::lock_guard lock(m_udpMu);
      for (auto& [key, flow] : m_udpFlows) flow->inbox().close();
    }
    for (auto& lane : m_lanes) asio::post(lane->worker.io(), [&lane = *lane] { closeLane(lane); });
    for (auto& lane : m_lanes) lane->worker.finish();
  });
}

void Netstack::closeLane(FlowLane& lane) {
  lane.worker.cancelTasks();
  for (auto& acceptor : lane.acceptors) {
    boost::system::error_code ignored;
    acceptor.close(ignored);
  }
  for (auto* conn : lane.liveConns) conn->close();
  lane.liveConns.clear();
}

Netstack::FlowLane& Netstack::nextLane() {
  m_nextLane = (m_nextLane + 1) % m_lanes.size();
  return *m_lanes[m_nextLane];
}

void Netstack::spawnOn(FlowLane& lane, std::function<asio::awaitable<void>()> make) {
  asio::post(lane.worker.io(), [&lane, make = std::move(make)]() mutable { lane.worker.spawn(std::move(make)); });
}

void Netstack::readerLoop() {
  const std::size_t size = m_offloadHeaderSize + kLargestPacket;
  PacketBuffer buffer = m_writers.pool().acquire(size);
  while (!m_closing) {
    buffer.resize(size);
    auto n = m_device->Read(buffer.bytes());
    if (!n) {
      if (!m_closing) printDeviceError("read", n.error().message());
      return;
    }
    if (n.value() == 0) return;  // the device is closed
    buffer.resize(n.value());
    // A segment handed to the writer leaves the buffer empty: the next one comes from the pool.
    if (handlePacket(buffer)) buffer = m_writers.pool().acquire(size);
  }
}

bool Netstack::handlePacket(PacketBuffer& read) {
  VirtioNetHeader offload;
  std::span<std::uint8_t> packet = read.bytes();
  if (m_offloadHeaderSize != 0) {
    if (packet.size() < m_offloadHeaderSize) return false;
    offload = VirtioNetHeader::read(packet);
    packet = packet.subspan(m_offloadHeaderSize);
  }
  const auto info = parsePacket(packet);
  if (!info) return false;
  // Only TCP segmentation is on; a checksum left to the device that the NAT can carry is TCP's own.
  const bool tcpChecksumLeft = offload.partialChecksum() && info->protocol == kProtocolTcp &&
                               offload.checksumStart == info->ipHeaderSize && offload.checksumOffset == 16;
  if (offload.segmented()) {
    if (!tcpChecksumLeft) return false;
  } else if (offload.partialChecksum() && (!tcpChecksumLeft || (info->tcpFlags & tcpflag::syn) != 0)) {
    // Finished here, so a held SYN and everything else that reads the packet see a whole one. Other
    // TCP packets leave with the checksum still the device's, like segments: on a device with a
    // large MTU every segment comes as one such packet of up to 64 KiB.
    if (!completeChecksum(packet.first(info->size), offload.checksumStart, offload.checksumOffset)) return false;
    offload = {};
  }
  if (info->protocol == kProtocolUdp) {
    handleUdp(packet, *info);
    return false;
  }
  const auto outcome = m_nat.translate(packet, *info, offload.partialChecksum());
  switch (outcome.verdict) {
    case TcpNat::Verdict::forward:
      if (info->size < kHandOverSize) {
        writePacket(outcome.lane, packet.first(info->size), offload);
        return false;
      }
      // Translated in place: the buffer goes to the writer as it is, header and all.
      if (m_offloadHeaderSize != 0) offload.write(read.bytes().first(m_offloadHeaderSize));
      read.resize(m_offloadHeaderSize + info->size);
      if (m_writers.hand(outcome.lane, read)) return true;
      ++m_counters.packetsDropped;
      return false;
    case TcpNat::Verdict::reset:  // no flow, so no order to keep: the first writer
      writePacket(0, buildTcpReset(*info));
      break;
    case TcpNat::Verdict::newFlow: {
      if (++m_counters.tcpAttempts > kMaxTcpAttempts) {
        // Dropped like a lost SYN: the application's retry may find room.
        --m_counters.tcpAttempts;
        ++m_counters.tcpAttemptsDropped;
        m_nat.remove(outcome.entry);
        break;
      }
      FlowLane& lane = nextLane();
      outcome.entry->lane = lane.index;
      spawnOn(lane, [this, &lane, entry = outcome.entry] { return tcpFlow(lane, entry); });
      break;
    }
    case TcpNat::Verdict::drop:
      break;
  }
  return false;
}

void Netstack::handleUdp(std::span<const std::uint8_t> packet, const PacketInfo& info) {
  const FlowKey key{info.source, info.destination};
  std::shared_ptr<UdpFlow> flow;
  FlowLane* lane = nullptr;
  {
    std::lock_guard lock(m_udpMu);
    if (const auto it = m_udpFlows.find(key); it != m_udpFlows.end()) {
      flow = it->second;
    } else if (m_udpFlows.size() >= m_options.maxUdpFlows) {
      ++m_counters.udpDropped;
      return;
    } else {
      lane = &nextLane();
      flow = std::make_shared<UdpFlow>(lane->worker.io(), key, info.destination.port == 53);
      m_udpFlows.emplace(key, flow);
    }
  }
  std::vector<std::uint8_t> payload(packet.begin() + static_cast<std::ptrdiff_t>(info.payloadOffset),
                                    packet.begin() + static_cast<std::ptrdiff_t>(info.size));
  if (!flow->inbox().try_send(boost::system::error_code{}, std::move(payload))) ++m_counters.udpDropped;
  if (lane != nullptr) {
    spawnOn(*lane, [this, lane, flow] { return flow->dns() ? dnsFlow(*lane, flow) : udpFlow(*lane, flow); });
  }
}

void Netstack::writePacket(std::size_t writer, std::span<const std::uint8_t> packet, const VirtioNetHeader& offload) {
  std::array<std::uint8_t, VirtioNetHeader::kSize> header{};
  if (m_offloadHeaderSize != 0) offload.write(header);
  if (!m_writers.push(writer, std::span(header.data(), m_offloadHeaderSize), packet)) ++m_counters.packetsDropped;
}

void Netstack::writeUdp(std::size_t writer, const FlowKey& key, std::span<const std::uint8_t> payload) {
  for (const auto& p :
       buildUdpPackets(key.destination, key.source, payload, static_cast<std::size_t>(m_mtu), m_fragmentId++)) {
    writePacket(writer, p);
  }
}

asio::awaitable<void> Netstack::acceptLoop(FlowLane& lane, tcp::acceptor& acceptor) {
  asio::steady_timer pause(co_await asio::this_coro::executor);
  for (;;) {
    auto [ec, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
    if (ec == asio::error::operation_aborted || lane.worker.cancelled()) co_return;
    if (ec) {
      // Out of descriptors and the like: wait a little instead of spinning.
      pause.expires_after(std::chrono::milliseconds(50));
      co_await pause.async_wait(asio::as_tuple(asio::use_awaitable));
      continue;
    }
    boost::system::error_code pec;
    const auto peer = socket.remote_endpoint(pec);
    // Only connections that our NAT made reach a flow; anything else that found the
    // listener (a local process) is closed.
    const auto entry = pec ? nullptr : m_nat.readyBySource(toIpEndpoint(peer));
    const auto waiter = entry ? lane.acceptWaiters.find(entry.get()) : lane.acceptWaiters.end();
    if (waiter == lane.acceptWaiters.end() ||
        !waiter->second->try_send(boost::system::error_code{}, std::make_unique<tcp::socket>(std::move(socket)))) {
      socket.close(pec);
    }
  }
}

asio::awaitable<void> Netstack::tcpFlow(FlowLane& lane, std::shared_ptr<TcpNatEntry> entry) {
  const std::string target = entry->key.destination.text();
  setLastErr("last tcp target=" + target);
  struct AttemptDone {
    explicit AttemptDone(std::atomic<std::int64_t>& counter) : attempts(counter) {}
    ~AttemptDone() { --attempts; }
    std::atomic<std::int64_t>& attempts;
  };
  std::optional<AttemptDone> attempt(std::in_place, m_counters.tcpAttempts);
  auto dialed = co_await m_dial("tcp", target, kTcpDialLimit);
  attempt.reset();
  if (!dialed) {
    ++m_counters.tcpDialErrors;
    setLastErr("tcp dial to " + target + ": " + dialed.error().message());
    const auto syn = m_nat.remove(entry);
    if (const auto info = parsePacket(syn)) writePacket(lane.index, buildTcpReset(*info));
    co_return;
  }
  std::unique_ptr<Connection> server = std::move(dialed.value());
  AcceptChannel accepted(co_await asio::this_coro::executor, 1);
  lane.liveConns.insert(server.get());
  lane.acceptWaiters.emplace(entry.get(), &accepted);
  struct Cleanup {
    TcpNat& nat;
    FlowLane& lane;
    std::shared_ptr<TcpNatEntry> entry;
    Connection* server;
    ~Cleanup() {
      lane.acceptWaiters.erase(entry.get());
      lane.liveConns.erase(server);
      server->close();
      nat.markClosed(entry);
    }
  } cleanup{m_nat, lane, entry, server.get()};

  const auto listenerPort = entry->key.source.version == 4 ? lane.listenerPort4 : lane.listenerPort6;
  writePacket(lane.index, m_nat.markReady(entry, listenerPort));
  auto got = co_await withTimeout(accepted.async_receive(asio::as_tuple(asio::use_awaitable)), kAcceptLimit);
  if (!got || std::get<0>(*got)) co_return;  // the application gave up before its handshake completed
  tcp::socket app = std::move(*std::get<1>(*got));
  app.set_option(asio::socket_base::keep_alive(true));
  app.set_option(tcp::no_delay(true));
  ++m_counters.tcpFlows;

  FlowSummary summary;
  summary.Target = target;
  summary.StartMs = unixMillis();
  const auto started = std::chrono::steady_clock::now();

  // A direction whose reads fill the buffer carries bulk data: on a plain TCP server
  // connection it goes on in the kernel (splice) from then on.
  auto toServer = [&]() -> asio::awaitable<void> {
    std::vector<std::uint8_t> buffer(kCopyBuffer);
    const auto wroteText = [&] { return " (wrote=" + std::to_string(summary.BytesOut) + ")"; };
    bool inKernel = false;
    for (;;) {
      auto* unframed = inKernel ? nullptr : server->unframedSocket(Connection::Way::toServer);
      if (unframed != nullptr && summary.BytesOut >= static_cast<std::int64_t>(kCopyBuffer)) {
        inKernel = true;
        const auto end = co_await spliceStream(app, *unframed, [&](std::size_t n) {
          summary.BytesOut += static_cast<std::int64_t>(n);
          m_counters.bytesOut += n;
        });
        switch (end.kind) {
          case SpliceEnd::Kind::unavailable:  // no pipe to be had: copied here as before
            break;
          case SpliceEnd::Kind::endOfStream: {
            auto closed = co_await server->closeWrite();
            (void)closed;
            co_return;
          }
          case SpliceEnd::Kind::readFailed:
            setLastErr("tcp write " + target + ": " + end.error.message() + wroteText());
            server->close();
            co_return;
          case SpliceEnd::Kind::writeFailed: {
            setLastErr("tcp write " + target + ": " + end.error.message() + wroteText());
            boost::system::error_code ignored;
            app.close(ignored);
            co_return;
          }
        }
      }
      auto [ec, n] = co_await app.async_read_some(asio::buffer(buffer), asio::as_tuple(asio::use_awaitable));
      if (ec) {
        if (ec != asio::error::eof) {
          setLastErr("tcp write " + target + ": " + ec.message() + wroteText());
          server->close();
        } else {
          // The application's FIN goes on to the server; its answer still comes back.
          auto closed = co_await server->closeWrite();
          (void)closed;
        }
        co_return;
      }
      auto w = co_await server->writeAll(asio::buffer(buffer.data(), n));
      if (!w) {
        setLastErr("tcp write " + target + ": " + w.error().message() + wroteText());
        boost::system::error_code ignored;
        app.close(ignored);
        co_return;
      }
      summary.BytesOut += static_cast<std::int64_t>(n);
      m_counters.bytesOut += n;
      // A full read means bulk data: the transport may take it in larger writes.
      if (n == buffer.size() && buffer.size() < server->bulkWriteSize()) buffer.resize(server->bulkWriteSize());
    }
  };
  auto fromServer = [&]() -> asio::awaitable<void> {
    std::vector<std::uint8_t> buffer(kCopyBuffer);
    bool inKernel = false;
    for (;;) {
      auto* unframed = inKernel ? nullptr : server->unframedSocket(Connection::Way::fromServer);
      if (unframed != nullptr && summary.BytesIn >= static_cast<std::int64_t>(kCopyBuffer)) {
        inKernel = true;
        const auto end = co_await spliceStream(*unframed, app, [&](std::size_t n) {
          summary.BytesIn += static_cast<std::int64_t>(n);
          m_counters.bytesIn += n;
        });
        if (end.kind == SpliceEnd::Kind::writeFailed) {
          server->close();
          co_return;
        }
        if (end.kind == SpliceEnd::Kind::readFailed) {
          summary.CloseErr = end.error.message();
          setLastErr("tcp read " + target + " (wrote=" + std::to_string(m_counters.bytesOut.load()) +
                     "): " + summary.CloseErr);
        }
        if (end.kind != SpliceEnd::Kind::unavailable) break;
      }
      auto r = co_await server->readSome(asio::buffer(buffer));
      const std::string head = "tcp read " + target + " (wrote=" + std::to_string(m_counters.bytesOut.load()) + ")";
      if (!r) {
        summary.CloseErr = r.error().message();
        setLastErr(head + ": " + summary.CloseErr);
        break;
      }
      if (r.value() == 0) {
        if (summary.BytesIn == 0) {
          summary.CloseErr = "server returned 0 bytes (eof)";
          setLastErr(head + ": 0 bytes — server silently dropped (probably UUID-reject)");
        }
        break;
      }
      auto [ec, n] =
          co_await asio::async_write(app, asio::buffer(buffer.data(), r.value()), asio::as_tuple(asio::use_awaitable));
      if (ec) {
        server->close();
        co_return;
      }
      summary.BytesIn += static_cast<std::int64_t>(n);
      m_counters.bytesIn += n;
    }
    boost::system::error_code ignored;
    app.shutdown(tcp::socket::shutdown_send, ignored);  // the application sees the server's end as a FIN
  };
  using namespace asio::experimental::awaitable_operators;
  co_await (toServer() && fromServer());
  if (const auto* vision = dynamic_cast<const VisionConn*>(server.get())) recordVision(vision->Diagnostics(), summary);
  summary.DurationMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  recordFlow(std::move(summary));
}

asio::awaitable<void> Netstack::udpFlow(FlowLane& lane, std::shared_ptr<UdpFlow> flow) {
  const ForgetUdpFlow forget{this, flow};
  const std::string target = flow->key().destination.text();
  auto dialed = co_await m_dial("udp", target, kUdpDialLimit);
  if (!dialed) {
    ++m_counters.udpDialErrors;
    setLastErr("udp dial to " + target + ": " + dialed.error().message());
    co_return;
  }
  ++m_counters.udpFlows;
  Connection& server = *dialed.value();

  // VLESS carries each datagram behind a two-byte big-endian length, both ways.
  auto up = [&]() -> asio::awaitable<void> {
    for (;;) {
      auto [ec, datagram] = co_await flow->inbox().async_receive(asio::as_tuple(asio::use_awaitable));
      if (ec) co_return;
      flow->touch();
      const auto framed = lengthPrefixed(datagram);
      auto written = co_await server.writeAll(asio::buffer(framed));
      if (!written) co_return;
      m_counters.bytesOut += datagram.size();
    }
  };
  auto down = [&]() -> asio::awaitable<void> {
    std::array<std::uint8_t, 2> length{};
    std::vector<std::uint8_t> body(65535);
    for (;;) {
      auto lengthRead = co_await readFull(server, asio::buffer(length));
      if (!lengthRead.error.empty()) co_return;
      const std::size_t n = std::size_t{length[0]} << 8 | length[1];
      auto bodyRead = co_await readFull(server, asio::buffer(body.data(), n));
      if (!bodyRead.error.empty()) co_return;
      flow->touch();
      m_counters.bytesIn += n;
      writeUdp(lane.index, flow->key(), std::span(body.data(), n));
    }
  };
  using namespace asio::experimental::awaitable_operators;
  co_await (up() || down() || idleWatch(*flow, m_options.udpIdleTimeout));
  server.close();
}

asio::awaitable<void> Netstack::dnsFlow(FlowLane& lane, std::shared_ptr<UdpFlow> flow) {
  const ForgetUdpFlow forget{this, flow};
  ++m_counters.udpFlows;
  auto queries = [&]() -> asio::awaitable<void> {
    for (;;) {
      auto [ec, query] = co_await flow->inbox().async_receive(asio::as_tuple(asio::use_awaitable));
      if (ec) co_return;
      flow->touch();
      m_counters.bytesOut += query.size();
      lane.worker.spawn(
          [this, &lane, flow, q = std::move(query)]() mutable { return dnsQuery(lane, flow, std::move(q)); });
    }
  };
  using namespace asio::experimental::awaitable_operators;
  co_await (queries() || idleWatch(*flow, m_options.dnsIdleTimeout));
}

asio::awaitable<void> Netstack::dnsQuery(FlowLane& lane, std::shared_ptr<UdpFlow> flow,
                                         std::vector<std::uint8_t> query) {
  const std::string target = flow->key().destination.text();
  auto reply = co_await dnsTCPRoundTrip(m_dial, target, query);
  if (!reply) {
    setLastErr("dns tcp rt to " + target + ": " + reply.error().message());
    co_return;
  }
  m_counters.bytesIn += reply.value().size();
  writeUdp(lane.index, flow->key(), reply.value());
}

Netstack::ForgetUdpFlow::~ForgetUdpFlow() { ns->forgetUdpFlow(flow); }

void Netstack::forgetUdpFlow(const std::shared_ptr<UdpFlow>& flow) {
  flow->inbox().close();
  std::lock_guard lock(m_udpMu);
  const auto it = m_udpFlows.find(flow->key());
  if (it != m_udpFlows.end() && it->second == flow) m_udpFlows.erase(it);
}

void Netstack::setLastErr(std::string text) {
  std::lock_guard lock(m_lastErrMu);
  m_lastErr = std::move(text);
}

std::string Netstack::getLastErr() const {
  std::lock_guard lock(m_lastErrMu);
  return m_lastErr;
}

void Netstack::recordFlow(FlowSummary summary) {
  std::lock_guard lock(m_flowHistMu);
  m_flowHist.push_back(std::move(summary));
  while (m_flowHist.size() > kFlowHistMax) m_flowHist.pop_front();
}

std::string Netstack::GetFlowHistoryJSON() const {
  std::lock_guard lock(m_flowHistMu);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& s : m_flowHist) list.push_back(s);
  return list.dump();
}

void Netstack::recordVision(const VisionDiagnostics& d, FlowSummary& summary) {
  m_counters.visionReads += d.reads;
  m_counters.visionBytesFromServer += d.rawBytes;
  m_counters.visionBytesUnpadded += d.unpadded;
  if (d.firstUUIDAttempted) ++m_counters.visionFirstAttempted;
  if (d.firstUUIDMatched) ++m_counters.visionFirstMatched;
  summary.VisionReads = d.reads;
  summary.VisionRawIn = d.rawBytes;
  summary.VisionUnpad = d.unpadded;
  summary.FirstFrameHex = d.firstFrame;
  summary.FirstReadByte = d.firstReadByte;
  summary.FirstReadErr = d.firstReadErr;
  if (d.firstFrame.empty()) return;
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned>(d.firstReadByte & 0xff));
  std::string line = "target=" + summary.Target + " writes=" + std::to_string(d.writes) +
                     " writeBytes=" + std::to_string(d.writeBytes) +
                     " firstFrameLen=" + std::to_string(d.firstFrameLen) + " firstFrame=" + d.firstFrame +
                     " | reads=" + std::to_string(d.reads) + " rawBytes=" + std::to_string(d.rawBytes) +
                     " unpadded=" + std::to_string(d.unpadded) + " dlCmd1=" + std::to_string(d.dlCmd1) +
                     " dlCmd2=" + std::to_string(d.dlCmd2) + " firstReadByte=" + byte +
                     " firstReadErr=" + d.firstReadErr;
  std::lock_guard lock(m_visionLastReadErrMu);
  m_visionLastReadErr = std::move(line);
}

std::string Netstack::getVisionReadErr() const {
  std::lock_guard lock(m_visionLastReadErrMu);
  return m_visionLastReadErr;
}

NetstackStats Netstack::stats() const {
  NetstackStats s;
  s.tcpAttemptsDropped = m_counters.tcpAttemptsDropped;
  s.visionReads = m_counters.visionReads;
  s.visionBytesFromServer = m_counters.visionBytesFromServer;
  s.visionBytesUnpadded = m_counters.visionBytesUnpadded;
  s.visionFirstMatched = m_counters.visionFirstMatched;
  s.visionFirstAttempted = m_counters.visionFirstAttempted;
  s.tcpFlows = m_counters.tcpFlows;
  s.udpFlows = m_counters.udpFlows;
  s.tcpDialErrors = m_counters.tcpDialErrors;
  s.udpDialErrors = m_counters.udpDialErrors;
  s.udpDropped = m_counters.udpDropped;
  s.packetsDropped = m_counters.packetsDropped;
  s.bytesIn = m_counters.bytesIn;
  s.bytesOut = m_counters.bytesOut;
  {
    std::lock_guard lock(m_udpMu);
    s.liveUdpFlows = static_cast<std::int64_t>(m_udpFlows.size());
  }
  return s;
}

}  // namespace brelmvless
