// The network probes over the lab link: the test runs in lab-cli, lab-srv holds a listener on
// the control port, firewall rules that reject or drop it, and UDP responders that answer the
// DNS query with a full header, with a short datagram, or not at all.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/services/connectivity_probe.h"
#include "lab_devserver.h"
#include "lab_host.h"

using brelm::lab::BackgroundProcess;
using brelm::lab::Host;
using brelmx::ConnectivityProbe;
using brelmx::NetworkProfile;
using brelmx::PortStatus;

namespace BRELM_TEST_FILE {

constexpr quint16 kOpenPort = 9451;
constexpr quint16 kRejectedPort = 9452;
constexpr quint16 kDroppedPort = 9453;
constexpr quint16 kDnsPort = 9454;       // answers with a 12-byte header
constexpr quint16 kShortDnsPort = 9455;  // answers with 5 bytes
constexpr quint16 kSilentDnsPort = 9456;  // dropped

std::string udpResponder(quint16 port, int replyBytes) {
  return "import socket\n"
         "s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM)\n"
         "s.bind(('10.250.0.1'," + std::to_string(port) + "))\n"
         "while True:\n"
         "  d,a=s.recvfrom(512)\n"
         "  s.sendto((d[:2]+b'\\x81\\x80'+d[4:]+b'\\0'*12)[:" + std::to_string(replyBytes) + "],a)\n";
}

std::vector<std::vector<std::string>> rules() {
  return {{"INPUT", "-p", "tcp", "--dport", std::to_string(kRejectedPort), "-j", "REJECT", "--reject-with", "tcp-reset"},
          {"INPUT", "-p", "tcp", "--dport", std::to_string(kDroppedPort), "-j", "DROP"},
          {"INPUT", "-p", "udp", "--dport", std::to_string(kSilentDnsPort), "-j", "DROP"}};
}

void applyRules(const char* action) {
  for (auto rule : rules()) {
    rule.insert(rule.begin(), {"iptables", action});
    brelm::lab::run(Host::srv, rule);
  }
}

template <typename T>
T wait(QCoro::Task<T> task) {
  return QCoro::waitFor(task);
}

ConnectivityProbe probe(quint16 controlPort, quint16 dnsPort) {
  brelmx::ProbeEndpoints endpoints;
  endpoints.controlPort = controlPort;
  endpoints.dnsResolver = QStringLiteral("10.250.0.1");
  endpoints.dnsPort = dnsPort;
  return ConnectivityProbe(endpoints);
}

class ConnectivityProbeLabTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    brelm::lab::requireLabNamespace();
    s_app = brelmx::testing::lab::startApplication("connectivity_probe_lab_test");
    s_listener = new BackgroundProcess(
        Host::srv, {"python3", "-c",
                    "import socket,time\n"
                    "s=socket.socket();s.setsockopt(socket.SOL_SOCKET,socket.SO_REUSEADDR,1)\n"
                    "s.bind(('10.250.0.1'," + std::to_string(kOpenPort) + "));s.listen(16);time.sleep(3600)\n"});
    s_dns = new BackgroundProcess(Host::srv, {"python3", "-c", udpResponder(kDnsPort, 512)});
    s_shortDns = new BackgroundProcess(Host::srv, {"python3", "-c", udpResponder(kShortDnsPort, 5)});
    applyRules("-I");
    ASSERT_TRUE(brelmx::testing::lab::waitFor([] { return brelm::lab::acceptsTcp(Host::cli, "10.250.0.1", kOpenPort); }));
    // The responders are up once the full one answers.
    ASSERT_TRUE(brelmx::testing::lab::waitFor([] { return wait(probe(kOpenPort, kDnsPort).udpLikelyAlive()); }));
  }
  static void TearDownTestSuite() {
    applyRules("-D");
    delete s_shortDns;
    delete s_dns;
    delete s_listener;
    delete s_app;
  }

  static inline QCoreApplication* s_app = nullptr;
  static inline BackgroundProcess* s_listener = nullptr;
  static inline BackgroundProcess* s_dns = nullptr;
  static inline BackgroundProcess* s_shortDns = nullptr;
};

TEST_F(ConnectivityProbeLabTest, PortStatusByRule) {
  const std::pair<quint16, PortStatus> rows[] = {
      {kOpenPort, PortStatus::reachable}, {kRejectedPort, PortStatus::refused}, {kDroppedPort, PortStatus::dropped}};
  for (const auto& [port, expected] : rows) {
    EXPECT_EQ(wait(probe(port, kDnsPort).probePort(QStringLiteral("10.250.0.1"))), expected) << port;
  }
}

TEST_F(ConnectivityProbeLabTest, NetworkProfileByRules) {
  struct Row {
    quint16 controlPort;
    quint16 dnsPort;
    NetworkProfile expected;
  };
  const Row rows[] = {
      {kRejectedPort, kSilentDnsPort, NetworkProfile::open},
      {kOpenPort, kSilentDnsPort, NetworkProfile::open},
      {kDroppedPort, kSilentDnsPort, NetworkProfile::shutdown},
      {kDroppedPort, kShortDnsPort, NetworkProfile::shutdown},
      {kDroppedPort, kDnsPort, NetworkProfile::controlHostile},
  };
  for (const Row& row : rows) {
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(wait(probe(row.controlPort, row.dnsPort).classifyNetwork(QStringLiteral("10.250.0.1"))), row.expected)
        << row.controlPort << "/" << row.dnsPort;
    // Both probes run at once, so the TCP bound of 2 s caps the whole classification.
    EXPECT_LT(took.elapsed(), 3000) << row.controlPort << "/" << row.dnsPort;
  }
}

}  // namespace BRELM_TEST_FILE
