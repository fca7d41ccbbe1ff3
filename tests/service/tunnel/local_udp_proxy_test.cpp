#include "internal/tunnel/local_udp_proxy.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "log_capture.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

// An HTTPS tunnel in memory: what the relay sends is recorded, what the test injects comes out.
class FakeTunnel final : public HttpsTunnel {
 public:
  core::Result<void> Connect(const HttpsTunnelConfig&) override { return {}; }
  core::Result<void> SendPacket(Packet packet) override {
    std::unique_lock lock(m_mu);
    m_cv.wait(lock, [this] { return !m_held; });
    if (m_stopped) return core::Error(kTunnelStopped);
    m_sent.push_back(std::move(packet));
    m_cv.notify_all();
    return {};
  }
  core::Result<Packet> ReceivePacketCancellable(std::stop_token cancel) override {
    std::stop_callback wake(cancel, [this] {
      std::lock_guard lock(m_mu);
      m_cv.notify_all();
    });
    std::unique_lock lock(m_mu);
    ++m_receiveCalls;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return m_stopped || !m_inbound.empty() || cancel.stop_requested(); });
    if (m_stopped) return core::Error(kTunnelStopped);
    if (m_inbound.empty()) return core::Error(kCancelled);
    Packet p = std::move(m_inbound.front());
    m_inbound.pop_front();
    ++m_taken;
    m_cv.notify_all();
    return p;
  }
  TrafficCounts GetStatistics() const override { return {}; }
  void UpdateToken(const std::string&) override {}
  void Stop() override {
    std::lock_guard lock(m_mu);
    m_stopped = true;
    m_cv.notify_all();
  }

  // While held, SendPacket waits: a tunnel writer that is behind.
  void hold() {
    std::lock_guard lock(m_mu);
    m_held = true;
  }
  void release() {
    std::lock_guard lock(m_mu);
    m_held = false;
    m_cv.notify_all();
  }

  void inject(const std::string& s) {
    std::lock_guard lock(m_mu);
    m_inbound.emplace_back(s.begin(), s.end());
    m_cv.notify_all();
  }
  // Waits until `n` packets were sent into the tunnel.
  std::vector<Packet> sent(std::size_t n) {
    std::unique_lock lock(m_mu);
    m_cv.wait_for(lock, std::chrono::seconds(5), [&] { return m_sent.size() >= n; });
    return m_sent;
  }
  // Waits until every injected packet was taken and handled: the pump is back for the next one.
  bool drained() {
    std::unique_lock lock(m_mu);
    return m_cv.wait_for(lock, std::chrono::seconds(5),
                         [&] { return m_inbound.empty() && m_receiveCalls > m_taken; });
  }

 private:
  std::mutex m_mu;
  std::condition_variable m_cv;
  bool m_stopped = false;
  bool m_held = false;
  std::vector<Packet> m_sent;
  std::deque<Packet> m_inbound;
  std::size_t m_receiveCalls = 0;
  std::size_t m_taken = 0;
};

// A UDP socket of the "engine" on the loopback.
class Peer {
 public:
  Peer() : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~Peer() { ::close(m_fd); }
  void send(int port, const std::string& s) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(m_fd, s.data(), s.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // The next datagram within `ms`, or nothing.
  std::optional<std::string> receive(int ms = 2000) const {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1) return std::nullopt;
    char buf[2048];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
    return std::string(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  }

 private:
  int m_fd;
};

// Each test has its own port: CTest runs them side by side.
constexpr int kPort = 51899;
constexpr int kStoppedPort = 51898;
constexpr int kTakenPort = 51897;
constexpr int kBurstPort = 51896;

TEST(LocalUdpProxy, DatagramsBecomePacketsAndRepliesGoToTheLatestSender) {
  auto tunnel = std::make_shared<FakeTunnel>();
  LocalUdpProxy relay("127.0.0.1", kPort, tunnel);
  ASSERT_TRUE(relay.Start());
  EXPECT_EQ(relay.Endpoint(), "127.0.0.1:51899");

  // Before anyone has sent a datagram there is nobody to deliver to: dropped, not counted.
  tunnel->inject("early");
  ASSERT_TRUE(tunnel->drained());

  Peer first;
  Peer second;
  first.send(kPort, "one");
  ASSERT_EQ(tunnel->sent(1).size(), 1u);
  tunnel->inject("to-first");
  EXPECT_EQ(first.receive(), "to-first");

  second.send(kPort, "two");
  const auto sent = tunnel->sent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::string(sent[1].begin(), sent[1].end()), "two");
  tunnel->inject("to-second");
  EXPECT_EQ(second.receive(), "to-second");
  EXPECT_FALSE(first.receive(100));

  EXPECT_EQ(relay.PacketsSent(), 2);
  EXPECT_EQ(relay.PacketsReceived(), 2);
  relay.Stop();
  relay.Stop();
  // The relay never stops the tunnel it borrows.
  EXPECT_TRUE(tunnel->SendPacket({1}));
}

TEST(LocalUdpProxy, AStoppedTunnelIsLoggedByBothPumps) {
  testing::LogCapture log;
  auto tunnel = std::make_shared<FakeTunnel>();
  LocalUdpProxy relay("127.0.0.1", kStoppedPort, tunnel);
  ASSERT_TRUE(relay.Start());
  tunnel->Stop();
  Peer peer;
  peer.send(kStoppedPort, "x");
  for (int i = 0; i < 200 && !(log.contains("LocalUdpProxy: Tunnel send error: tunnel stopped") &&
                               log.contains("LocalUdpProxy: Tunnel receive error: tunnel stopped"));
       ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(log.contains("LocalUdpProxy: Tunnel send error: tunnel stopped"));
  EXPECT_TRUE(log.contains("LocalUdpProxy: Tunnel receive error: tunnel stopped"));
  relay.Stop();
}

// wireguard-go sends its datagrams in bursts; while the tunnel's writer is behind, the relay's
// socket holds them instead of dropping all but the first ninety.
TEST(LocalUdpProxy, ABurstWaitsInTheSocketWhileTheTunnelIsBehind) {
  auto tunnel = std::make_shared<FakeTunnel>();
  LocalUdpProxy relay("127.0.0.1", kBurstPort, tunnel);
  ASSERT_TRUE(relay.Start());
  tunnel->hold();
  Peer engine;
  constexpr std::size_t kBurst = 1000;
  for (std::size_t i = 0; i < kBurst; ++i) engine.send(kBurstPort, std::string(1400, static_cast<char>('a' + i % 26)));
  tunnel->release();
  const auto sent = tunnel->sent(kBurst);
  ASSERT_EQ(sent.size(), kBurst);
  for (std::size_t i = 0; i < kBurst; ++i) {
    ASSERT_EQ(sent[i], HttpsTunnel::Packet(1400, static_cast<std::uint8_t>('a' + i % 26))) << "datagram " << i;
  }
  // The relay counts a datagram once the tunnel has taken it, a moment after the tunnel has it.
  for (int i = 0; i < 200 && relay.PacketsSent() < static_cast<std::int64_t>(kBurst); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(relay.PacketsSent(), static_cast<std::int64_t>(kBurst));
}

TEST(LocalUdpProxy, ATakenPortFailsStart) {
  auto tunnel = std::make_shared<FakeTunnel>();
  LocalUdpProxy first("127.0.0.1", kTakenPort, tunnel);
  ASSERT_TRUE(first.Start());
  LocalUdpProxy second("127.0.0.1", kTakenPort, tunnel);
  auto started = second.Start();
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().message().rfind("failed to listen on 127.0.0.1:51897: ", 0), 0u);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
