#include "internal/tun/tun_adapter.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "log_capture.h"
#include "recording_shims.h"

namespace brelmvpn::tun {
namespace BRELM_TEST_FILE {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class TUNAdapterShims : public ::testing::Test {
 protected:
  void SetUp() override {
    m_shims.add("ip");
    m_options.resolvConfPath = (m_shims.dir() / "resolv.conf").string();
    m_options.stateDir = (m_shims.dir() / "state").string();
  }
  bool logged(const std::string& text) const { return m_log.contains(text); }
  TUNAdapter adapter(int fd = -1) { return TUNAdapter("tun7", fd, m_runner, m_options); }

  brelmvpn::testing::RecordingShims m_shims;
  core::CommandRunner m_runner{m_shims.dir().string()};
  TUNOptions m_options;
  brelmvpn::testing::LogCapture m_log;
};

TEST_F(TUNAdapterShims, ConfigurationChecksArgumentsBeforeRunningAnything) {
  struct Row {
    std::string what;
    std::function<core::Result<void>(TUNAdapter&)> call;
    std::string error;  // empty: success
    Lines calls;
  };
  const std::vector<Row> rows{
      {"up", [](TUNAdapter& a) { return a.Up(); }, "", {"ip link set tun7 up"}},
      {"mtu 576", [](TUNAdapter& a) { return a.SetMTU(576); }, "", {"ip link set tun7 mtu 576"}},
      {"mtu 65535", [](TUNAdapter& a) { return a.SetMTU(65535); }, "", {"ip link set tun7 mtu 65535"}},
      {"mtu 575", [](TUNAdapter& a) { return a.SetMTU(575); }, "invalid MTU value 575 (must be 576-65535)", {}},
      {"mtu 65536", [](TUNAdapter& a) { return a.SetMTU(65536); }, "invalid MTU value 65536 (must be 576-65535)", {}},
      {"address", [](TUNAdapter& a) { return a.SetIPAddress("10.8.0.2", 24); }, "",
       {"ip addr flush dev tun7", "ip addr add 10.8.0.2/24 dev tun7"}},
      {"bad address", [](TUNAdapter& a) { return a.SetIPAddress("10.8.0.2; reboot", 24); },
       "invalid IP address: 10.8.0.2; reboot", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto a = adapter();
    auto result = row.call(a);
    EXPECT_EQ(result.ok() ? "" : result.error().message(), row.error);
    EXPECT_EQ(m_shims.calls(), row.calls);
  }
}

TEST_F(TUNAdapterShims, CommandFailuresCarryStatusAndOutput) {
  m_shims.failOn({"ip link set tun7 up", "ip addr flush dev tun7", "ip addr add fd00::2/64 dev tun7",
                  "ip link set tun7 mtu 1400"},
                 "RTNETLINK answers: Operation not permitted");
  auto a = adapter();
  const std::string tail = ": exit status 1 (output: RTNETLINK answers: Operation not permitted)";
  EXPECT_EQ(a.Up().error().message(), "failed to bring up interface tun7" + tail);
  EXPECT_EQ(a.SetMTU(1400).error().message(), "failed to set MTU 1400 on tun7" + tail);
  EXPECT_EQ(a.SetIPAddress("fd00::2", 64).error().message(), "failed to set IP address fd00::2 on tun7" + tail);
  EXPECT_TRUE(logged("Warning: failed to flush addresses on tun7: exit status 1 (output: RTNETLINK answers"));
}

TEST_F(TUNAdapterShims, SplitRoutesAndBlackholesComeAndGo) {
  m_shims.respond("ip route show default", "default via 10.250.0.1 dev veth-cli\n");
  auto a = adapter();
  // An adapter that never set them (a service stopped before any connect) touches no route.
  a.RestoreDefaultRoute();
  EXPECT_EQ(m_shims.calls(), Lines{});
  ASSERT_TRUE(a.SetDefaultRoute(""));
  EXPECT_EQ(m_shims.calls(), (Lines{"ip route show default", "ip route add 0.0.0.0/1 dev tun7",
                                    "ip route add 128.0.0.0/1 dev tun7", "ip -6 route add blackhole ::/1 metric 1",
                                    "ip -6 route add blackhole 8000::/1 metric 1"}));
  EXPECT_TRUE(logged("Saved original default gateway: 10.250.0.1"));
  a.RestoreDefaultRoute();
  EXPECT_EQ(m_shims.calls(), (Lines{"ip route del 0.0.0.0/1 dev tun7", "ip route del 128.0.0.0/1 dev tun7",
                                    "ip -6 route del blackhole ::/1 metric 1",
                                    "ip -6 route del blackhole 8000::/1 metric 1"}));
  EXPECT_TRUE(logged("Restored routing (original gateway: 10.250.0.1)"));
  a.RestoreDefaultRoute();
  EXPECT_EQ(m_shims.calls(), Lines{});
}

TEST_F(TUNAdapterShims, LeftoverSplitRoutesAreReplacedAndAFailedHalfIsUndone) {
  m_shims.failOn({"ip route add 0.0.0.0/1 dev tun7", "ip route add 128.0.0.0/1 dev tun7",
                  "ip -6 route add blackhole ::/1 metric 1"},
                 "RTNETLINK answers: File exists");
  auto a = adapter();
  ASSERT_TRUE(a.SetDefaultRoute(""));
  EXPECT_EQ(m_shims.calls(), (Lines{"ip route show default", "ip route add 0.0.0.0/1 dev tun7",
                                    "ip route replace 0.0.0.0/1 dev tun7", "ip route add 128.0.0.0/1 dev tun7",
                                    "ip route replace 128.0.0.0/1 dev tun7", "ip -6 route add blackhole ::/1 metric 1",
                                    "ip -6 route add blackhole 8000::/1 metric 1"}));
  EXPECT_FALSE(logged("Warning: failed to add IPv6 blackhole route"));

  m_shims.failOn({"ip route add 128.0.0.0/1 dev tun7"}, "Error: Nexthop device is not up.");
  auto failed = a.SetDefaultRoute("");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(),
            "failed to add route 128.0.0.0/1: exit status 1 (output: Error: Nexthop device is not up.)");
  EXPECT_EQ(m_shims.calls(), (Lines{"ip route show default", "ip route add 0.0.0.0/1 dev tun7",
                                    "ip route add 128.0.0.0/1 dev tun7", "ip route del 0.0.0.0/1 dev tun7"}));
}

TEST_F(TUNAdapterShims, HostRoutesUseTheFamilyOfTheDestination) {
  auto a = adapter();
  ASSERT_TRUE(a.AddRoute("203.0.113.7/32", "10.250.0.1", 0));
  ASSERT_TRUE(a.AddRoute("2001:db8::7/128", "fd00:250::1", 5));
  EXPECT_EQ(m_shims.calls(), (Lines{"ip route add 203.0.113.7/32 via 10.250.0.1 metric 0",
                                    "ip -6 route add 2001:db8::7/128 via fd00:250::1 metric 5"}));
  m_shims.failOn({"ip route add 203.0.113.7/32 via 10.250.0.1 metric 0"}, "RTNETLINK answers: File exists");
  EXPECT_TRUE(a.AddRoute("203.0.113.7/32", "10.250.0.1", 0));
  EXPECT_TRUE(logged("Route 203.0.113.7/32 via 10.250.0.1 already exists, skipping"));
  m_shims.failOn({"ip route add 203.0.113.7/32 via 10.250.0.1 metric 0"}, "Error: Nexthop has invalid gateway.");
  EXPECT_EQ(a.AddRoute("203.0.113.7/32", "10.250.0.1", 0).error().message(),
            "failed to add route 203.0.113.7/32 via 10.250.0.1: exit status 1 (output: Error: Nexthop has invalid "
            "gateway.)");
  m_shims.calls();
  // Only the two routes this adapter added are removed with the split routes.
  a.RestoreDefaultRoute();
  const Lines restored = m_shims.calls();
  EXPECT_EQ(Lines(restored.end() - 2, restored.end()),
            (Lines{"ip route del 203.0.113.7/32 via 10.250.0.1 metric 0",
                   "ip -6 route del 2001:db8::7/128 via fd00:250::1 metric 5"}));
}

TEST_F(TUNAdapterShims, DefaultGatewayIsTheFirstLineWithAVia) {
  const std::vector<std::pair<std::string, std::string>> rows{
      {"default via 192.168.1.1 dev eth0 proto dhcp metric 100\n", "192.168.1.1"},
      {"default dev wg0 scope link\ndefault via 10.0.0.1 dev eth1\ndefault via 10.0.0.9 dev eth2\n", "10.0.0.1"},
      {"default dev ppp0 scope link\n", "error: no default gateway found in routing table"},
      {"default dev eth0 via\n", "error: no default gateway found in routing table"},
      {"", "error: no default gateway found in routing table"},
  };
  for (const auto& [table, expected] : rows) {
    SCOPED_TRACE(table);
    m_shims.respond("ip route show default", table);
    auto gw = TUNAdapter::DefaultGateway(m_runner);
    EXPECT_EQ(gw ? *gw : "error: " + gw.error().message(), expected);
  }
}

TEST_F(TUNAdapterShims, ResolverFileIsRestoredExactlyAsItWas) {
  const fs::path resolv = m_options.resolvConfPath;
  struct Row {
    std::string what;
    std::optional<std::string> original;  // none: no file
  };
  for (const auto& row : std::vector<Row>{{"content without final newline", "search lab\nnameserver 10.250.0.1"},
                                          {"empty file", ""},
                                          {"absent file", std::nullopt}}) {
    SCOPED_TRACE(row.what);
    fs::remove(resolv);
    if (row.original) std::ofstream(resolv, std::ios::binary) << *row.original;
    auto a = adapter();
    ASSERT_TRUE(a.SetDNS({"10.8.0.1", "evil\nnameserver 6.6.6.6", "fd00::53"}));
    const std::string ours =
        "# Generated by BrelmVPN - original will be restored on disconnect\nnameserver 10.8.0.1\nnameserver fd00::53\n";
    EXPECT_EQ(readAll(resolv), ours);
    ASSERT_TRUE(a.SetDNS({"10.8.0.9"}));  // a second set keeps the first copy
    ASSERT_TRUE(a.RestoreDNS());
    EXPECT_EQ(fs::exists(resolv), row.original.has_value());
    if (row.original) {
      EXPECT_EQ(readAll(resolv), *row.original);
    }
    EXPECT_FALSE(fs::exists(fs::path(m_options.stateDir) / "resolv.conf.saved"));
    ASSERT_TRUE(a.RestoreDNS());  // nothing saved any more: writes nothing
    EXPECT_EQ(fs::exists(resolv), row.original.has_value());
  }
  EXPECT_TRUE(logged("Warning: ignoring DNS server that is not an IP address: evil"));
}

TEST_F(TUNAdapterShims, AnUnreadableResolverFileIsLeftAloneAndEmptyListsChangeNothing) {
  fs::create_directory(m_options.resolvConfPath);  // exists, cannot be read as a file
  auto a = adapter();
  auto set = a.SetDNS({"10.8.0.1"});
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error().message(), "could not read original " + m_options.resolvConfPath + ": Is a directory");
  fs::remove(m_options.resolvConfPath);
  EXPECT_TRUE(a.SetDNS({}));
  EXPECT_TRUE(a.SetDNS({"dns.example"}));
  EXPECT_FALSE(fs::exists(m_options.resolvConfPath));
}

TEST_F(TUNAdapterShims, ASavedCopyLeftByACrashIsPutBackAtStart) {
  std::ofstream(m_options.resolvConfPath) << "nameserver 10.250.0.1\n";
  {
    auto crashed = adapter();
    ASSERT_TRUE(crashed.SetDNS({"10.8.0.1"}));
  }  // gone without restoring, as after kill -9
  EXPECT_NE(readAll(m_options.resolvConfPath), "nameserver 10.250.0.1\n");
  TUNAdapter::RecoverDNS(m_options);
  EXPECT_EQ(readAll(m_options.resolvConfPath), "nameserver 10.250.0.1\n");
  EXPECT_FALSE(fs::exists(fs::path(m_options.stateDir) / "resolv.conf.saved"));
  TUNAdapter::RecoverDNS(m_options);  // nothing left to do
  EXPECT_EQ(readAll(m_options.resolvConfPath), "nameserver 10.250.0.1\n");
}

TEST_F(TUNAdapterShims, ResolvconfGetsTheServersOnItsInput) {
  {
    std::ofstream shim(m_shims.dir() / "resolvconf");
    shim << "#!/bin/sh\necho \"resolvconf $*\" >> " << m_shims.dir().string() << "/log\ncat > "
         << m_shims.dir().string() << "/stdin\n";
  }
  fs::permissions(m_shims.dir() / "resolvconf", fs::perms(0755));
  auto a = adapter();
  ASSERT_TRUE(a.SetDNS({"10.8.0.1", "10.8.0.2"}));
  EXPECT_EQ(readAll(m_shims.dir() / "stdin"), "nameserver 10.8.0.1\nnameserver 10.8.0.2\n");
  ASSERT_TRUE(a.RestoreDNS());
  EXPECT_EQ(m_shims.calls(), (Lines{"resolvconf -a tun7.brelmvpn -m 0", "resolvconf -d tun7.brelmvpn"}));
  EXPECT_FALSE(fs::exists(m_options.resolvConfPath));
  EXPECT_TRUE(logged("Set DNS servers via resolvconf: [10.8.0.1 10.8.0.2] on tun7"));
}

TEST_F(TUNAdapterShims, PacketsMoveOnlyDuringASessionAndCloseReleasesTheDescriptor) {
  // A datagram socket pair keeps packet boundaries like the device does.
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
  auto a = adapter(pair[0]);
  EXPECT_EQ(a.ReceivePacket().error().message(), "session not started");
  EXPECT_EQ(a.SendPacket({1}).error().message(), "session not started");
  ASSERT_TRUE(a.StartSession());

  auto none = a.ReceivePacket();
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value());

  const std::vector<std::uint8_t> big(TUNAdapter::kMaxPacket - 7, 0x45);
  ASSERT_EQ(::send(pair[1], big.data(), big.size(), 0), static_cast<ssize_t>(big.size()));
  EXPECT_TRUE(a.WaitReadable(-1));
  auto got = a.ReceivePacket();
  ASSERT_TRUE(got && got->has_value());
  EXPECT_EQ(**got, big);

  ASSERT_TRUE(a.SendPacket({0x45, 0, 0, 20}));
  std::uint8_t buf[16];
  EXPECT_EQ(::recv(pair[1], buf, sizeof buf, 0), 4);

  // Ending the session wakes a reader that waits with no time-out.
  std::thread reader([&] { EXPECT_FALSE(a.WaitReadable(-1)); });
  a.EndSession();
  reader.join();
  EXPECT_EQ(a.ReceivePacket().error().message(), "session not started");

  a.Close();
  EXPECT_EQ(a.FD(), -1);
  EXPECT_EQ(a.StartSession().error().message(), "TUN device not opened");
  a.Close();
  char probe = 0;
  EXPECT_EQ(::send(pair[1], &probe, 1, 0), -1);  // the adapter's end is closed
  ::close(pair[1]);
  EXPECT_TRUE(logged("Closed TUN adapter tun7"));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tun
