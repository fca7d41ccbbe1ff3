// The latency probe over the lab link: the test runs in lab-cli; lab-srv holds three more
// addresses, one with a listener on port 53, one where port 53 refuses and one where a rule
// drops every segment to it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/utils/system_clock.h"
#include "features/smart_dns/dns_latency_probe.h"
#include "lab_devserver.h"
#include "lab_host.h"
#include "task_runner.h"

using brelm::lab::BackgroundProcess;
using brelm::lab::Host;
using brelmx::DnsLatencyProbe;

namespace {

const std::string kListening = "10.250.0.54";
const std::string kRefusing = "10.250.0.55";
const std::string kDropping = "10.250.0.56";

void addresses(const char* action) {
  for (const std::string& address : {kListening, kRefusing, kDropping}) {
    brelm::lab::run(Host::srv, {"ip", "addr", action, address + "/32", "dev", "veth-srv"});
  }
  brelm::lab::run(Host::srv, {"iptables", action == std::string("add") ? "-I" : "-D", "INPUT", "-d", kDropping, "-p",
                              "tcp", "--dport", "53", "-j", "DROP"});
}

class DnsLatencyLabTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    brelm::lab::requireLabNamespace();
    s_app = brelmx::testing::lab::startApplication("dns_latency_lab_test");
    addresses("add");
    s_listener = new BackgroundProcess(
        Host::srv, {"python3", "-c",
                    "import socket,time\n"
                    "s=socket.socket();s.setsockopt(socket.SOL_SOCKET,socket.SO_REUSEADDR,1)\n"
                    "s.bind(('" + kListening + "',53));s.listen(16);time.sleep(3600)\n"});
    ASSERT_TRUE(brelmx::testing::lab::waitFor([] { return brelm::lab::acceptsTcp(Host::cli, kListening, 53); }));
  }
  static void TearDownTestSuite() {
    delete s_listener;
    addresses("del");
    delete s_app;
  }

  static inline QCoreApplication* s_app = nullptr;
  static inline BackgroundProcess* s_listener = nullptr;
};

}  // namespace

// The outcome and the path it came by; the times are printed for the reader, not asserted.
TEST_F(DnsLatencyLabTest, ConnectedRefusedAndDropped) {
  struct Row {
    std::string address;
    DnsLatencyProbe::Ending ending;
    bool measured;
  };
  const Row rows[] = {{kListening, DnsLatencyProbe::Ending::connected, true},
                      {kRefusing, DnsLatencyProbe::Ending::failed, false},
                      {kDropping, DnsLatencyProbe::Ending::timedOut, false}};
  brelmx::SystemClock clock;
  DnsLatencyProbe probe(clock);
  for (const Row& row : rows) {
    QElapsedTimer took;
    took.start();
    const DnsLatencyProbe::Result result = brelmx::testing::finish(probe.probe(QString::fromStdString(row.address)));
    std::printf("%s: %lld ms, %s\n", row.address.c_str(), static_cast<long long>(took.elapsed()),
                qPrintable(result.error));
    EXPECT_EQ(result.ending, row.ending) << row.address;
    EXPECT_EQ(result.latencyMs.has_value(), row.measured) << row.address;
  }
}
