#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <future>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "brelmvless/client.h"
#include "brelmvless/fd_tun_device.h"
#include "brelmvless/log.h"
#include "brelmvless/netstack.h"
#include "brelmvless/vless_handler.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include "lab_host.h"
#include "lab_peers.h"
#include "packet_capture.h"
#include "reality_lab_server.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using testing::LabPeers;
using testing::LabTun;
using Clock = std::chrono::steady_clock;

std::size_t entriesOf(const char* directory) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(directory), std::filesystem::directory_iterator{}));
}

std::size_t openDescriptors() { return entriesOf("/proc/self/fd"); }
std::size_t runningThreads() { return entriesOf("/proc/self/task"); }

// The namespace's TcpExt counters by name, to say what moved when a check of ordering fails.
std::map<std::string, std::uint64_t> tcpExtCounters() {
  std::ifstream netstat("/proc/net/netstat");
  std::map<std::string, std::uint64_t> counters;
  std::string names;
  std::string values;
  while (std::getline(netstat, names) && std::getline(netstat, values)) {
    if (names.rfind("TcpExt:", 0) != 0) continue;
    std::istringstream n(names.substr(7));
    std::istringstream v(values.substr(7));
    std::string name;
    std::uint64_t value = 0;
    while (n >> name && v >> value) counters[name] = value;
  }
  return counters;
}

std::string countersMoved(const std::map<std::string, std::uint64_t>& before,
                          const std::map<std::string, std::uint64_t>& after) {
  std::string moved;
  for (const auto& [name, value] : after) {
    const auto was = before.find(name);
    const std::uint64_t from = was == before.end() ? 0 : was->second;
    if (value != from) moved += " " + name + "+" + std::to_string(value - from);
  }
  return moved.empty() ? " none" : moved;
}

// The counters of packets the host's own TCP drops or gives up waiting for.
const std::vector<std::string> kHostLossCounters{"PruneCalled", "RcvPruned", "TCPRcvQDrop", "TCPBacklogDrop",
                                                 "TCPOFODrop", "TCPTimeouts"};

std::uint64_t countersSum(const std::map<std::string, std::uint64_t>& before,
                          const std::map<std::string, std::uint64_t>& after, const std::vector<std::string>& names) {
  std::uint64_t sum = 0;
  for (const auto& name : names) {
    const auto was = before.find(name);
    const auto now = after.find(name);
    if (now != after.end()) sum += now->second - (was == before.end() ? 0 : was->second);
  }
  return sum;
}

// Packets the kernel dropped because a CPU's input backlog was full (every CPU, every namespace).
std::uint64_t backlogDrops() {
  std::ifstream stat("/proc/net/softnet_stat");
  std::uint64_t total = 0;
  std::string line;
  while (std::getline(stat, line)) {
    std::istringstream fields(line);
    std::string processed;
    std::string dropped;
    if (fields >> processed >> dropped) total += std::stoull(dropped, nullptr, 16);
  }
  return total;
}

// Segments that the connections on the TUN's side received ahead of a gap: the applications'
// ends and the listener's, both on the device's address, so that on the lab's lossless road,
// with no packet dropped on the way (`tunDrops`), packets of one connection written to the TUN
// out of order make them. Only the open ones count (an earlier round's may linger closing). The
// forwarder's connections to the server are left out: their order is the lab link's and the
// server's, not our writers'.
std::uint64_t tunSideOutOfOrder() {
  const auto r = brelm::lab::run(Host::cli, {"ss", "-tinH", "state", "established", "src",
                                             std::string("[") + LabTun::kAddress6 + "]"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::uint64_t total = 0;
  constexpr std::string_view kField = "rcv_ooopack:";
  for (auto at = r.output.find(kField); at != std::string::npos; at = r.output.find(kField, at + 1)) {
    total += std::stoull(r.output.substr(at + kField.size()));
  }
  return total;
}

// Packets that the kernel dropped on their way to our reader (the device's queue was full).
std::uint64_t tunDrops() {
  std::ifstream counter(std::string("/sys/class/net/") + LabTun::kName + "/statistics/tx_dropped");
  std::uint64_t dropped = 0;
  if (!(counter >> dropped)) ADD_FAILURE() << "no tx_dropped counter for " << LabTun::kName;
  return dropped;
}

sockaddr_in target(int port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, LabPeers::kTarget, &sa.sin_addr);
  return sa;
}

// A connection to lab-srv's TCP echo on its IPv6 address behind the tunnel; -1 when it failed.
int connectEcho6() {
  const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const timeval limit{20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in6 to{};
  to.sin6_family = AF_INET6;
  to.sin6_port = htons(LabPeers::kTcpEchoPort);
  ::inet_pton(AF_INET6, LabPeers::kTarget6, &to.sin6_addr);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One flow to the TCP echo carrying `size` bytes of its own (a function of `seed` and the
// offset, so no copy is kept): a thread writes them while `readEcho` checks what comes back.
// The writer stays at most kInFlight ahead of the echo: socat's PIPE echo blocks for good
// once its pipe fills while its way back is full.
class EchoFlow {
 public:
  EchoFlow(std::uint64_t seed, std::size_t size) : m_seed(seed), m_size(size), m_fd(connectEcho6()) {
    if (m_fd >= 0) m_writer = std::async(std::launch::async, [this] { return writeAll(); });
  }
  ~EchoFlow() {
    end();
    if (m_writer.valid()) m_writer.wait();
    if (m_fd >= 0) ::close(m_fd);
  }
  EchoFlow(const EchoFlow&) = delete;
  EchoFlow& operator=(const EchoFlow&) = delete;

  bool connected() const { return m_fd >= 0; }
  // Ends the write and any read still waiting, as on a flow whose forwarder has gone.
  void end() {
    {
      std::lock_guard lock(m_mu);
      m_ended = true;
    }
    m_progress.notify_all();
    if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
  }
  // Reads the echo until `upTo` bytes came back or the connection ends; false at the first
  // byte that differs from the one sent at its offset.
  bool readEcho(std::size_t upTo) {
    char buffer[65536];
    while (echoed() < upTo) {
      const ssize_t n = ::read(m_fd, buffer, std::min(sizeof buffer, upTo - echoed()));
      if (n <= 0) return true;
      const std::size_t at = echoed();
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != byteAt(at + static_cast<std::size_t>(i))) return false;
      }
      {
        std::lock_guard lock(m_mu);
        m_echoed += static_cast<std::size_t>(n);
      }
      m_progress.notify_all();
    }
    return true;
  }
  std::size_t echoed() const {
    std::lock_guard lock(m_mu);
    return m_echoed;
  }

 private:
  char byteAt(std::size_t offset) const {
    std::uint64_t x = m_seed * 0x9e3779b97f4a7c15u + offset / 8;  // splitmix64 of the word's index
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    x ^= x >> 31;
    return static_cast<char>(x >> (offset % 8 * 8));
  }
  bool writeAll() {
    std::vector<char> chunk(65536);
    for (std::size_t at = 0; at < m_size;) {
      {
        std::unique_lock lock(m_mu);
        m_progress.wait(lock, [&] { return m_ended || at - m_echoed <= kInFlight; });
        if (m_ended) return false;
      }
      const std::size_t n = std::min(chunk.size(), m_size - at);
      for (std::size_t i = 0; i < n; ++i) chunk[i] = byteAt(at + i);
      for (std::size_t done = 0; done < n;) {
        const ssize_t w = ::send(m_fd, chunk.data() + done, n - done, MSG_NOSIGNAL);
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
      }
      at += n;
    }
    return true;
  }

  static constexpr std::size_t kInFlight = 128 << 10;
  const std::uint64_t m_seed;
  const std::size_t m_size;
  const int m_fd;
  mutable std::mutex m_mu;
  std::condition_variable m_progress;
  std::size_t m_echoed = 0;
  bool m_ended = false;
  std::future<bool> m_writer;  // last: its thread uses everything above
};

// Sends one datagram to the echo and gives what comes back within two seconds.
std::string udpRoundTrip(int fd, const std::string& text) {
  const auto to = target(9000);
  ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 2000) != 1) return "";
  char buffer[2048];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
}

template <class Predicate>
bool eventually(Predicate done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

class VlessLabBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_peers = new LabPeers;
    s_tun = new LabTun;
  }
  static void TearDownTestSuite() {
    delete s_tun;
    s_tun = nullptr;
    delete s_peers;
  }

  static Config config(int port = LabPeers::kServerPort, const std::string& uuid = LabPeers::kUuid) {
    Config c;
    c.ServerAddress = LabPeers::kServer;
    c.ServerPort = port;
    c.UUID = uuid;
    c.TunFD = s_tun->fd();
    c.TunMTU = LabTun::kMtu;
    return c;
  }

  static std::unique_ptr<Client> started(const Config& c, NetstackOptions options = {}) {
    auto client = NewClient(c, options);
    const auto r = client->Start();
    EXPECT_TRUE(r.ok()) << r.error().message();
    EXPECT_EQ(client->GetState(), Client::armed);
    return client;
  }

  static brelm::lab::CommandResult shell(const std::string& command) {
    return brelm::lab::run(Host::cli, {"bash", "-c", command});
  }

  static inline LabPeers* s_peers = nullptr;
  static inline LabTun* s_tun = nullptr;
};

// The whole road twice: on a TUN as the service opens it, and on one with the virtio-net
// header, where the kernel hands TCP over in segments of up to 64 KiB with their checksums
// left to us.
class VlessLab : public VlessLabBase, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (s_offloads != GetParam()) {
      delete s_tun;
      s_tun = new LabTun(GetParam());
      s_offloads = GetParam();
    }
  }
  static void TearDownTestSuite() {
    VlessLabBase::TearDownTestSuite();
    s_offloads = false;
  }
  // Sixteen echo flows of `size` bytes each, on a client with four flow threads (whatever the
  // machine's count): four flows to every lane.
  static std::vector<std::unique_ptr<EchoFlow>> echoFlowsOnFourThreads(std::unique_ptr<Client>& client,
                                                                       std::size_t size) {
    NetstackOptions options;
    options.flowThreads = 4;
    client = started(config(), options);
    std::vector<std::unique_ptr<EchoFlow>> flows;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) flows.push_back(std::make_unique<EchoFlow>(seed, size));
    return flows;
  }
  static inline bool s_offloads = false;
};

TEST_P(VlessLab, ADownloadThroughTheTunnelKeepsEveryByte) {
  auto client = started(config());
  const auto r = shell("curl -sf --max-time 40 http://10.251.0.1:8080/big.bin | sha256sum");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.substr(0, 64), s_peers->bigFileSha256());
  EXPECT_GE(client->stats().bytesIn, 10u * 1024 * 1024);
  EXPECT_EQ(client->stats().tcpFlows, 1);
}

// A whole run (start, a flow with its data, a refused dial, stop) logs lines, and none names the
// user id in any of its text forms.
TEST_P(VlessLab, TheLogOfAWholeRunNeverCarriesTheUserId) {
  std::mutex guard;
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) {
    std::lock_guard lock(guard);
    lines.emplace_back(line);
  });
  {
    auto client = started(config());
    const auto r = shell("curl -sf --max-time 40 http://10.251.0.1:8080/big.bin | sha256sum");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    shell("curl -s --max-time 5 http://10.251.0.1:1/ || true");
    EXPECT_TRUE(client->Stop().ok());
  }
  setLogSink(nullptr);
  std::string compact = LabPeers::kUuid;
  std::erase(compact, '-');
  const std::string forms[] = {LabPeers::kUuid, compact, compact.substr(0, 8)};
  std::lock_guard lock(guard);
  EXPECT_GE(lines.size(), 2u);  // the run's own lines reached the sink
  for (std::string line : lines) {
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string& form : forms) EXPECT_EQ(line.find(form), std::string::npos) << line;
  }
}

// The request carries the IPv6 destination as address type 3 with its 16 bytes, v2ray reaches
// the echo that listens only on that address, and every byte comes back.
TEST_P(VlessLab, AnIpv6FlowTravelsAsAddressTypeThreeAndCarriesBytesBothWays) {
  brelm::lab::PacketCapture capture("veth-cli");
  auto client = started(config());
  const int fd = connectEcho6();
  ASSERT_GE(fd, 0) << std::strerror(errno);

  std::vector<char> sent(2 << 20);
  std::mt19937 random(17);
  for (auto& c : sent) c = static_cast<char>(random());
  auto writing = std::async(std::launch::async, [&] {
    for (std::size_t at = 0; at < sent.size();) {
      const ssize_t n = ::write(fd, sent.data() + at, sent.size() - at);
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
    }
    return true;
  });
  std::vector<char> echoed;
  char buffer[65536];
  while (echoed.size() < sent.size()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    echoed.insert(echoed.end(), buffer, buffer + n);
  }
  EXPECT_TRUE(writing.get());
  ::close(fd);
  EXPECT_EQ(echoed.size(), sent.size());
  EXPECT_TRUE(echoed == sent);
  EXPECT_EQ(client->stats().tcpFlows, 1);
  EXPECT_GE(client->stats().bytesOut, sent.size());
  // The count follows the write to the application, which may have read the bytes already.
  EXPECT_TRUE(eventually([&] { return client->stats().bytesIn >= sent.size(); }, std::chrono::seconds(2)))
      << client->stats().bytesIn;
  EXPECT_EQ(client->getLastErr(), "last tcp target=[fd00:251::1]:9001");

  // version, user id, no addons, command 1 (TCP), port 9001, type 3, fd00:251::1
  std::vector<std::uint8_t> header{0x00, 0x2d, 0x1f, 0x4a, 0x8e, 0x9b, 0x3c, 0x4e, 0x57, 0x8a, 0x61, 0xc0, 0xd2,
                                   0xe3, 0xf4, 0xa5, 0xb6, 0x00, 0x01, 0x23, 0x29, 0x03, 0xfd, 0x00, 0x02, 0x51};
  header.resize(header.size() + 11, 0x00);
  header.push_back(0x01);
  const auto segments = capture.take(LabPeers::kServerPort, header.size() + sent.size(), std::chrono::seconds(2));
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.front().head, header) << "the first bytes to the server are the request header, alone";
}

// Flows spread over four flow threads, each on a listener of its lane, and each past the size
// from which it goes on by splice. Their packets to the TUN go through four writers at once,
// each flow's through one: every connection takes its segments in order.
// A packet this host loses on its own (a CPU's backlog full, a receive queue pruned, a timeout
// under load) also leaves later segments ahead of a gap, so the order is judged on a round in
// which the host lost none; every byte is checked in every round.
TEST_P(VlessLab, ConcurrentFlowsOnEveryFlowThreadEachKeepTheirOwnBytes) {
  constexpr std::size_t kSize = 4 << 20;
  constexpr int kRounds = 4;
  // Room in the device's queue for every flow's packets in flight (sixteen times 128 KiB in
  // packets of 1,420 bytes), so that none is lost before our reader takes it.
  ASSERT_EQ(shell(std::string("ip link set ") + LabTun::kName + " txqueuelen 4096").exitCode, 0);
  std::string lossyRounds;
  for (int round = 1; round <= kRounds; ++round) {
    const std::uint64_t tunDropsBefore = tunDrops();
    const std::uint64_t backlogDropsBefore = backlogDrops();
    const auto countersBefore = tcpExtCounters();
    std::unique_ptr<Client> client;
    const auto flows = echoFlowsOnFourThreads(client, kSize);
    const std::size_t count = flows.size();
    std::vector<std::future<bool>> readers;
    for (auto& flow : flows) {
      ASSERT_TRUE(flow->connected()) << std::strerror(errno);
      readers.push_back(std::async(std::launch::async, [&flow] { return flow->readEcho(kSize); }));
    }
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_TRUE(readers[i].get()) << "flow " << i << " got bytes of another or out of order at " << flows[i]->echoed();
      EXPECT_EQ(flows[i]->echoed(), kSize) << "flow " << i;
    }
    EXPECT_EQ(client->stats().tcpFlows, static_cast<std::int64_t>(count));
    EXPECT_GE(client->stats().bytesOut, count * kSize);
    EXPECT_EQ(client->stats().packetsDropped, 0);
    EXPECT_EQ(tunDrops() - tunDropsBefore, 0u);
    if (HasFailure()) return;
    const std::uint64_t outOfOrder = tunSideOutOfOrder();
    const auto countersAfter = tcpExtCounters();
    if (outOfOrder == 0) return;
    const std::uint64_t backlogLost = backlogDrops() - backlogDropsBefore;
    const std::uint64_t hostLosses = backlogLost + countersSum(countersBefore, countersAfter, kHostLossCounters);
    ASSERT_GT(hostLosses, 0u) << "segments reached a connection out of order on a road that lost none; TCP counters "
                                 "that moved:"
                              << countersMoved(countersBefore, countersAfter);
    lossyRounds += "\n round " + std::to_string(round) + ": " + std::to_string(outOfOrder) + " out of order, " +
                   std::to_string(backlogLost) + " backlog drops;" +
                   countersMoved(countersBefore, countersAfter);
    client.reset();
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  FAIL() << "the host lost packets in every round, so the order could not be judged:" << lossyRounds;
}

// On a device with a large MTU the applications' TCP sends whole segments of up to 64 KiB as
// single packets (with the offloads, their checksums left to us): they cross the tunnel both
// ways, over IPv4 and IPv6, every byte in place.
TEST_P(VlessLab, ADeviceWithALargeMtuCarriesWholeSegmentsBothWays) {
  const std::string device = std::string("ip link set ") + LabTun::kName;
  ASSERT_EQ(shell(device + " mtu 65000").exitCode, 0);
  struct MtuBack {
    std::string command;
    ~MtuBack() { shell(command); }
  } back{device + " mtu " + std::to_string(LabTun::kMtu)};
  auto client = started(config());

  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const auto web = target(8080);
  ASSERT_EQ(::connect(probe, reinterpret_cast<const sockaddr*>(&web), sizeof web), 0) << std::strerror(errno);
  int segment = 0;
  socklen_t length = sizeof segment;
  ASSERT_EQ(::getsockopt(probe, IPPROTO_TCP, TCP_MAXSEG, &segment, &length), 0);
  ::close(probe);
  // Bounded at first by half the peer's window, far above what 1,420 bytes allow.
  EXPECT_GT(segment, 16000) << "the connection did not take the device's MTU";

  const auto r = shell("curl -sf --max-time 40 http://10.251.0.1:8080/big.bin | sha256sum");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.substr(0, 64), s_peers->bigFileSha256());

  constexpr std::size_t kSize = 8 << 20;
  EchoFlow flow(7, kSize);
  ASSERT_TRUE(flow.connected()) << std::strerror(errno);
  EXPECT_TRUE(flow.readEcho(kSize)) << "a byte differed at " << flow.echoed();
  EXPECT_EQ(flow.echoed(), kSize);
  EXPECT_EQ(client->stats().packetsDropped, 0);
}

TEST_P(VlessLab, StopWhileFlowsCarryDataOnEveryFlowThreadEndsThemAllAndGivesBackEveryDescriptor) {
  const std::size_t baseline = openDescriptors();
  const std::size_t threadsBefore = runningThreads();
  constexpr std::size_t kBeforeStop = 256 << 10;
  std::unique_ptr<Client> client;
  // Far more than passes before the stop: every flow is still sending when it comes.
  auto flows = echoFlowsOnFourThreads(client, std::size_t{1} << 34);
  for (std::size_t i = 0; i < flows.size(); ++i) {
    ASSERT_TRUE(flows[i]->connected()) << std::strerror(errno);
    ASSERT_TRUE(flows[i]->readEcho(kBeforeStop)) << "flow " << i << " at " << flows[i]->echoed();
    ASSERT_EQ(flows[i]->echoed(), kBeforeStop) << "flow " << i;
  }
  // The echoes go on while the stop runs, on every thread at once.
  std::vector<std::future<bool>> readers;
  for (auto& flow : flows)
    readers.push_back(std::async(std::launch::async, [&flow] { return flow->readEcho(SIZE_MAX); }));
  const auto began = Clock::now();
  EXPECT_TRUE(client->Stop().ok());
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(3));
  EXPECT_EQ(client->GetState(), Client::idle);
  client.reset();
  for (auto& flow : flows) flow->end();
  for (auto& reader : readers) EXPECT_TRUE(reader.get()) << "a flow got bytes that were not its own";
  readers.clear();
  flows.clear();
  EXPECT_EQ(openDescriptors(), baseline);
  // The reader, every writer and every flow thread have ended (and the flows' own).
  EXPECT_EQ(runningThreads(), threadsBefore);
}

TEST_P(VlessLab, AFailedDialRefusesTheApplicationsConnectionQuickly) {
  auto client = started(config(LabPeers::kServerPort + 1));  // nothing listens there
  const auto began = Clock::now();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const auto to = target(8080);
  EXPECT_NE(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
  EXPECT_EQ(errno, ECONNREFUSED);
  ::close(fd);
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(3));
  // curl's words for a refused connection.
  const auto r = shell("curl -sS --max-time 10 http://10.251.0.1:8080/hello.txt");
  EXPECT_EQ(r.exitCode, 7) << r.output;
  EXPECT_NE(r.output.find("Couldn't connect to server"), std::string::npos) << r.output;
  EXPECT_EQ(client->stats().tcpDialErrors, 2);
  EXPECT_NE(client->getLastErr().find("tcp dial to 10.251.0.1:8080: dial server: TCP dial failed"), std::string::npos)
      << client->getLastErr();
}

TEST_P(VlessLab, AWrongUserIdEndsTheFlowBeforeAnyByte) {
  auto client = started(config(LabPeers::kServerPort, "00000000-0000-4000-8000-000000000000"));
  const auto r = shell("curl -sS --max-time 10 http://10.251.0.1:8080/hello.txt");
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_TRUE(eventually([&] { return client->getLastErr().find("got 0 bytes") != std::string::npos; },
                         std::chrono::seconds(5)))
      << client->getLastErr();
}

TEST_P(VlessLab, StopWithTwoHundredOpenFlowsReturnsAndGivesBackEveryDescriptor) {
  const std::size_t baseline = openDescriptors();
  auto client = started(config());
  std::vector<int> sockets;
  for (int i = 0; i < 200; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto to = target(8080);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0) << i;
    sockets.push_back(fd);
  }
  EXPECT_TRUE(eventually([&] { return client->stats().tcpFlows == 200; }, std::chrono::seconds(10)))
      << client->stats().tcpFlows;
  const auto began = Clock::now();
  EXPECT_TRUE(client->Stop().ok());
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(3));
  EXPECT_EQ(client->GetState(), Client::idle);
  for (int fd : sockets) ::close(fd);
  client.reset();
  EXPECT_EQ(openDescriptors(), baseline);
}

TEST_P(VlessLab, DnsQueriesGoOverTheTunnelAndLargeRepliesArriveWhole) {
  auto client = started(config());
  const auto a = shell("dig +short +tries=1 +time=3 @10.251.0.1 vless.lab.test");
  ASSERT_EQ(a.exitCode, 0) << a.output;
  EXPECT_EQ(a.output, "10.251.0.9\n");
  // About 3 kB of TXT: the reply is fragmented on its way into the TUN.
  const auto txt = shell("dig +short +ignore +bufsize=4096 +tries=1 +time=3 @10.251.0.1 big.lab.test TXT");
  ASSERT_EQ(txt.exitCode, 0) << txt.output;
  EXPECT_NE(txt.output.find(std::string(250, 'l')), std::string::npos) << txt.output.size();
  EXPECT_EQ(client->stats().udpFlows, 2);
}

TEST_P(VlessLab, UdpDatagramsEchoAndAnIdleFlowClosesAfterItsTimeOut) {
  NetstackOptions options;
  options.udpIdleTimeout = std::chrono::seconds(1);
  auto client = started(config(), options);
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  EXPECT_EQ(udpRoundTrip(fd, "ping"), "ping");
  EXPECT_EQ(udpRoundTrip(fd, std::string(1200, 'x')), std::string(1200, 'x'));
  EXPECT_EQ(client->stats().liveUdpFlows, 1);
  EXPECT_TRUE(eventually([&] { return client->stats().liveUdpFlows == 0; }, std::chrono::seconds(4)));
  EXPECT_EQ(udpRoundTrip(fd, "again"), "again");  // a new flow for the same pair
  EXPECT_EQ(client->stats().udpFlows, 2);
  ::close(fd);
}

// A UDP dial that never finishes must hold neither the packets of other flows nor the device;
// UDP and DNS flows beyond the cap are dropped.
TEST_P(VlessLab, AHangingUdpDialHoldsNoOtherFlowAndTheFlowCapHolds) {
  const Config c = config();
  auto handler = NewVLESSHandler(c);
  FlowDialer dialer(c, *handler.value());
  DialFunc dial =
      [&dialer](
          const std::string& network, const std::string& destination,
          std::chrono::steady_clock::duration limit) -> boost::asio::awaitable<Result<std::unique_ptr<Connection>>> {
    if (network == "udp") {
      boost::asio::steady_timer never(co_await boost::asio::this_coro::executor, std::chrono::hours(1));
      co_await never.async_wait(boost::asio::use_awaitable);
    }
    co_return co_await dialer.dialVLESS(network, destination, limit);
  };
  NetstackOptions options;
  options.maxUdpFlows = 2;
  auto stack = newNetstack(c.TunMTU, dial, options);
  auto device = newTUNFromFD(c.TunFD, c.TunMTU);
  auto addresses = interfaceAddresses(device.value()->interfaceName().value());
  ASSERT_TRUE(stack.value()->runTUN(*device.value(), addresses.value()).ok());

  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  for (int port : {9001, 9002, 9003}) {
    const auto to = target(port);
    ::sendto(fd, "x", 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  EXPECT_TRUE(eventually([&] { return stack.value()->stats().udpDropped == 1; }, std::chrono::seconds(2)));
  EXPECT_EQ(stack.value()->stats().liveUdpFlows, 2);

  const auto began = Clock::now();
  const auto r = shell("curl -sf --max-time 20 http://10.251.0.1:8080/big.bin | sha256sum");
  EXPECT_EQ(r.output.substr(0, 64), s_peers->bigFileSha256());
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(5));
  const auto closing = Clock::now();
  stack.value()->Close();  // also ends the dials that still wait
  EXPECT_LT(Clock::now() - closing, std::chrono::seconds(2));
  ::close(fd);
}

TEST_P(VlessLab, StartRefusesADescriptorThatIsNoTun) {
  int pipeFds[2];
  ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
  Config c = config();
  c.TunFD = pipeFds[0];
  auto client = NewClient(c);
  const auto r = client->Start();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message().rfind("invalid TUN FD: " + std::to_string(pipeFds[0]) + ": not a TUN descriptor", 0),
            0u)
      << r.error().message();
  EXPECT_EQ(client->GetState(), Client::error);
  EXPECT_EQ(client->Start().error().message(), "client already running");
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST_P(VlessLab, AReadWaitingOnTheDeviceReturnsSoonAfterClose) {
  auto device = newTUNFromFD(s_tun->fd(), 0);
  ASSERT_TRUE(device.ok()) << device.error().message();
  EXPECT_EQ(device.value()->mtu(), 1500);
  EXPECT_EQ(device.value()->name(), "tun-fd-" + std::to_string(s_tun->fd()));
  // Reads until the device is closed; packets left over from earlier flows may still come in.
  auto reading = std::async(std::launch::async, [&] {
    std::vector<std::uint8_t> buffer(2048);
    for (;;) {
      auto r = device.value()->Read(buffer);
      if (!r || r.value() == 0) return r;
    }
  });
  EXPECT_EQ(reading.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  const auto closedAt = Clock::now();
  device.value()->Close();
  ASSERT_EQ(reading.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  EXPECT_LT(Clock::now() - closedAt, std::chrono::milliseconds(200));
  auto r = reading.get();
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), 0u);
  device.value()->Close();  // a second close does nothing
  EXPECT_EQ(device.value()->Write(std::vector<std::uint8_t>(20)).value(), 0u);
  EXPECT_GE(::fcntl(s_tun->fd(), F_GETFL), 0);  // the descriptor is still the owner's
}

// Separate suites, so each runs whole on its own device.
INSTANTIATE_TEST_SUITE_P(Plain, VlessLab, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Offloads, VlessLab, ::testing::Values(true));

// REALITY through the TUN: our REALITY server in lab-srv on 10.250.0.1:2443 relays to v2ray's
// plain VLESS inbound; its cover site is OpenSSL's s_server with a certificate of its own.
class RealityLab : public VlessLabBase {
 protected:
  static constexpr int kRealityPort = testing::RealityLabServer::kPort;

  static void SetUpTestSuite() {
    VlessLabBase::SetUpTestSuite();
    s_lab = std::make_unique<testing::RealityLabServer>();
    s_reality = &s_lab->server();
  }
  static void TearDownTestSuite() {
    s_reality = nullptr;
    s_lab.reset();
    VlessLabBase::TearDownTestSuite();
  }

  static Config realityConfig() {
    Config c = config();
    s_lab->configure(c);
    c.ConnectTimeout = 10;
    return c;
  }

  static inline std::unique_ptr<testing::RealityLabServer> s_lab;
  static inline testing::RealityTestServer* s_reality = nullptr;
};

TEST_F(RealityLab, ADownloadOverRealityKeepsEveryByte) {
  const int before = s_reality->authenticated();
  auto client = started(realityConfig());
  const auto r = shell("set -o pipefail; curl -sSf --max-time 60 http://10.251.0.1:8080/big.bin | sha256sum");
  ASSERT_EQ(r.exitCode, 0) << r.output << client->getLastErr() << " / " << s_reality->lastRefusal();
  EXPECT_EQ(r.output.substr(0, 64), s_peers->bigFileSha256());
  EXPECT_EQ(s_reality->authenticated(), before + 1);
  EXPECT_GE(client->stats().bytesIn, 10u * 1024 * 1024);
}

TEST_F(RealityLab, AWrongKeyOrShortIdIsRefusedWithoutAVlessByte) {
  for (const auto& [what, change] : std::vector<std::pair<std::string, std::function<void(Config&)>>>{
           {"public key", [](Config& c) { c.RealityPubKey = "q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeJA"; }},
           {"short id", [](Config& c) { c.RealityShortID = "badc0df"; }}}) {
    Config c = realityConfig();
    change(c);
    const auto vlessBefore = s_reality->vlessBytes();
    const int coverBefore = s_reality->passedToCover();
    auto client = started(c);
    const auto r = shell("curl -sS --max-time 15 http://10.251.0.1:8080/hello.txt");
    EXPECT_NE(r.exitCode, 0) << what;
    EXPECT_NE(client->getLastErr().find("did not return a Reality-signed certificate"), std::string::npos)
        << what << ": " << client->getLastErr();
    EXPECT_EQ(s_reality->vlessBytes(), vlessBefore) << what;
    EXPECT_GT(s_reality->passedToCover(), coverBefore) << what;
  }
}

TEST_F(RealityLab, APlainProbeOfTheRealityPortGetsTheCoverSitesCertificate) {
  // The probe offers X25519, as browsers and probes do, whatever groups this machine's OpenSSL prefers.
  const auto r = shell(std::string("openssl s_client -groups X25519 -connect ") + LabPeers::kServer + ":" +
                       std::to_string(kRealityPort) + " -servername cover.lab.test </dev/null 2>/dev/null");
  EXPECT_NE(r.output.find("subject=CN = cover.lab.test"), std::string::npos) << r.output;
  EXPECT_NE(s_reality->lastRefusal().find("does not open"), std::string::npos) << s_reality->lastRefusal();
}

TEST_F(RealityLab, UdpOverRealityFailsWithItsText) {
  auto client = started(realityConfig());
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  EXPECT_EQ(udpRoundTrip(fd, "ping"), "");
  ::close(fd);
  EXPECT_TRUE(eventually([&] { return client->stats().udpDialErrors >= 1; }, std::chrono::seconds(3)));
  EXPECT_EQ(client->getLastErr(),
            "udp dial to 10.251.0.1:9000: UDP unsupported on Reality transport (use TCP/DoH fallback)");
}

// The hello leaves the veth in pieces of 40 bytes with one cut through the server name, paced
// by the pause (read from the capture's kernel time stamps).
TEST_F(RealityLab, TheFragmentedHelloLeavesInPiecesWithPauses) {
  Config c = realityConfig();
  c.RealityFingerprint = "edge";  // a 517-byte hello
  c.TLSFragmentEnabled = true;
  c.TLSFragmentSize = 40;
  c.TLSFragmentDelayMs = 50;
  brelm::lab::PacketCapture capture("veth-cli");
  auto client = started(c);
  const auto r = shell("curl -sf --max-time 20 http://10.251.0.1:8080/hello.txt");
  ASSERT_EQ(r.exitCode, 0) << r.output << client->getLastErr();
  auto segments = capture.take(kRealityPort, 517, std::chrono::seconds(3));
  ASSERT_GE(segments.size(), 14u);
  std::size_t total = 0;
  std::size_t pieces = 0;
  std::vector<std::size_t> lengths;
  for (const auto& s : segments) {
    if (total >= 517) break;
    total += s.length;
    lengths.push_back(s.length);
    ++pieces;
  }
  EXPECT_EQ(total, 517u);
  EXPECT_EQ(pieces, 14u);
  // Twelve pieces of 40 less the one the server name splits in two, and the last 37 bytes.
  EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 40u), 11);
  EXPECT_EQ(lengths.back(), 37u);
  EXPECT_GE(segments[pieces - 1].time - segments[0].time, std::chrono::milliseconds(650));
}

// XTLS Vision on top: curl's own TLS to a TLS site behind the tunnel is padded through its
// handshake, then both directions go straight over TCP (the server sees command 2 and raw bytes).
TEST_F(RealityLab, VisionSwitchesToDirectCopyForTheProxiedTls) {
  const auto dir = s_lab->coverDir();
  ASSERT_EQ(brelm::lab::run(Host::srv,
                            {"dd", "if=/dev/urandom", "of=" + dir + "/site.bin", "bs=64K", "count=16", "status=none"})
                .exitCode,
            0);
  const auto sum = brelm::lab::run(Host::srv, {"sha256sum", dir + "/site.bin"});
  // -WWW serves the files of its working directory.
  brelm::lab::BackgroundProcess site(Host::srv,
                                     {"bash", "-c",
                                      "cd " + dir + " && exec openssl s_server -accept " + LabPeers::kTarget +
                                          ":8444 -WWW -cert cover.pem -key cover.key -quiet"});
  Config c = realityConfig();
  c.Flow = "xtls-rprx-vision";
  auto client = started(c);
  for (int i = 0; i < 100 && !brelm::lab::acceptsTcp(Host::srv, LabPeers::kTarget, 8444); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const int directBefore = s_reality->visionDirectFlows();
  const auto rawToClient = s_reality->rawBytesToClient();
  const auto r =
      shell("set -o pipefail; curl -sSfk --tlsv1.3 --max-time 20 https://10.251.0.1:8444/site.bin | sha256sum");
  ASSERT_EQ(r.exitCode, 0) << r.output << client->getLastErr();
  EXPECT_EQ(r.output.substr(0, 64), sum.output.substr(0, 64));
  EXPECT_EQ(s_reality->visionDirectFlows(), directBefore + 1) << "the client ended its padding with command 2";
  EXPECT_GT(s_reality->rawBytesToClient(), rawToClient) << "the answer came straight over TCP";
  EXPECT_TRUE(eventually([&] { return client->stats().visionFirstAttempted == 1; }, std::chrono::seconds(3)));
  EXPECT_EQ(client->stats().visionFirstMatched, 1) << "the server's first frame began with the user id";
  const std::string line = client->getVisionReadErr();
  EXPECT_NE(line.find("firstFrame=" + std::string(32, '0')), std::string::npos) << line;
  EXPECT_NE(line.find("dlCmd2=1"), std::string::npos) << line;
  EXPECT_EQ(client->GetFlowHistoryJSON().find("2d1f4a8e"), std::string::npos) << "no user id in the records";

  // Plain HTTP in Vision: every byte of the 10 MiB file arrives.
  const auto big = shell("set -o pipefail; curl -sSf --max-time 60 http://10.251.0.1:8080/big.bin | sha256sum");
  ASSERT_EQ(big.exitCode, 0) << big.output << client->getLastErr();
  EXPECT_EQ(big.output.substr(0, 64), s_peers->bigFileSha256());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
