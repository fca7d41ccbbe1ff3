#include <QCoreApplication>
#include <gtest/gtest.h>

#include "core/utils/console.h"
#include "features/mesh/mdns_discovery_service.h"
#include "features/mesh/screens/mdns_discovery_controller.h"
#include "fake_mdns_browser.h"
#include "manual_clock.h"
#include "qstring_printer.h"
#include "task_runner.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::FakeMdnsBrowser;
using brelmx::testing::ManualClock;
using brelmx::testing::meshService;

namespace {

class MdnsDiscoveryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "mdns_discovery_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  void SetUp() override {
    setConsoleSink([this](const QString& line) { lines.push_back(line); });
  }
  void TearDown() override {
    setConsoleSink({});
    for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("739184"))) << line.toStdString();
  }
  void start(MdnsDiscoveryService& service) { brelmx::testing::finish(service.startDiscovery()); }
  bool said(const QString& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  FakeMdnsBrowser browser;
  ManualClock clock;
  std::vector<QString> lines;
};

}  // namespace

TEST_F(MdnsDiscoveryTest, FoundServicesBecomeDevicesNewestFirst) {
  MdnsDiscoveryService service(browser, clock);
  browser.known = {meshService("box-a", "BM-A")};
  start(service);
  EXPECT_EQ(browser.lastType, "_brelmmesh._tcp");
  ASSERT_EQ(service.devices().size(), 1u);
  const DiscoveredBrelmMeshDevice& a = service.devices()[0];
  EXPECT_EQ(a.deviceId, "BM-A");
  EXPECT_EQ(a.model, "BM-1");
  EXPECT_EQ(a.status, "UNCLAIMED");
  EXPECT_EQ(a.version, QStringLiteral("1.4.2"));
  EXPECT_TRUE(a.canPair());
  EXPECT_EQ(a.localApiUrl(), "https://192.168.1.20:8443");

  clock.advance(std::chrono::seconds(1));
  browser.announce(meshService("box-b", "BM-B"));
  clock.advance(std::chrono::seconds(1));
  // Announced again: still one entry for it, now at the top.
  browser.announce(meshService("box-a", "BM-A", "claimed"));
  ASSERT_EQ(service.devices().size(), 2u);
  EXPECT_EQ(service.devices()[0].deviceId, "BM-A");
  EXPECT_EQ(service.devices()[0].status, "claimed");
  EXPECT_FALSE(service.devices()[0].canPair());
  EXPECT_EQ(service.devices()[1].deviceId, "BM-B");

  // A lost service removes the device it named, though its id is not the service name.
  int changes = 0;
  QObject::connect(&service, &MdnsDiscoveryService::devicesChanged, [&] { ++changes; });
  browser.announce(meshService("box-a", {}), MdnsServiceStatus::lost);
  ASSERT_EQ(service.devices().size(), 1u);
  EXPECT_EQ(service.devices()[0].deviceId, "BM-B");
  browser.announce(meshService("nobody", {}), MdnsServiceStatus::lost);
  EXPECT_EQ(service.devices().size(), 1u);
  EXPECT_EQ(changes, 2);
}

TEST_F(MdnsDiscoveryTest, FallbacksAndUnreadableTxt) {
  MdnsDiscoveryService service(browser, clock);
  start(service);

  MdnsService bare = meshService("bare-box", {});
  bare.txt.clear();
  bare.addresses.clear();
  browser.announce(bare);
  ASSERT_EQ(service.devices().size(), 1u);
  EXPECT_EQ(service.devices()[0].deviceId, "bare-box");
  EXPECT_EQ(service.devices()[0].model, "BrelmMesh Device");
  EXPECT_EQ(service.devices()[0].status, "UNKNOWN");
  EXPECT_EQ(service.devices()[0].ip, "bare-box.local");
  EXPECT_FALSE(service.devices()[0].version.has_value());

  MdnsService broken = meshService("broken", "BM-X");
  broken.txt["status"] = QByteArray("\xff\xfe", 2);
  broken.txt["model"] = QByteArray();
  broken.txt["setup_code"] = QByteArray("7391\xc3", 5);
  browser.announce(broken);
  EXPECT_EQ(service.devices()[0].status, "UNKNOWN");
  EXPECT_EQ(service.devices()[0].model, "BrelmMesh Device");

  for (auto strip : {+[](MdnsService& s) { s.port.reset(); },
                     +[](MdnsService& s) { s.addresses.clear(); s.hostName.clear(); }}) {
    MdnsService incomplete = meshService("incomplete", "BM-I");
    strip(incomplete);
    browser.announce(incomplete);
  }
  EXPECT_EQ(service.devices().size(), 2u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), QStringLiteral("[MDNS] Service missing IP or port")), 2);
  for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("setup_code"))) << line.toStdString();
}

TEST_F(MdnsDiscoveryTest, RefusedStartIsRetriedEveryFiveSeconds) {
  browser.refusal = QStringLiteral("avahi: Daemon not running");
  MdnsDiscoveryController page(browser, clock);
  MdnsDiscoveryService& service = page.service();
  brelmx::testing::finish(page.startDiscovery());
  EXPECT_EQ(browser.starts, 1);
  EXPECT_FALSE(service.isDiscovering());
  EXPECT_EQ(service.error(), QStringLiteral("Failed to start discovery: avahi: Daemon not running"));

  clock.advance(std::chrono::milliseconds(4999));
  EXPECT_EQ(browser.starts, 1);
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(browser.starts, 2);

  // The daemon is back: the next tick starts the browse and later ticks leave it alone.
  browser.refusal.reset();
  clock.advance(std::chrono::seconds(5));
  EXPECT_EQ(browser.starts, 3);
  EXPECT_TRUE(service.isDiscovering());
  EXPECT_FALSE(service.error().has_value());
  clock.advance(std::chrono::seconds(15));
  EXPECT_EQ(browser.starts, 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), QStringLiteral("[MDNS] Discovery already in progress")), 3);

  // The daemon goes away under a running browse, reported twice: the next tick starts a new one.
  browser.dropBrowse(QStringLiteral("avahi: Daemon connection failed"), 2);
  EXPECT_FALSE(service.isDiscovering());
  EXPECT_EQ(service.error(), QStringLiteral("Failed to start discovery: avahi: Daemon connection failed"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  clock.advance(std::chrono::seconds(5));
  EXPECT_EQ(browser.starts, 4);
  EXPECT_TRUE(service.isDiscovering());
  EXPECT_TRUE(browser.running());

  // Stopped by the user: nothing restarts it until the refresh control.
  brelmx::testing::finish(page.stopDiscovery());
  EXPECT_FALSE(service.isDiscovering());
  EXPECT_FALSE(browser.running());
  clock.advance(std::chrono::seconds(30));
  EXPECT_EQ(browser.starts, 4);
  brelmx::testing::finish(page.startDiscovery());
  EXPECT_EQ(browser.starts, 5);
  EXPECT_TRUE(browser.running());
}

// A daemon that went away reports through its client after its browser, the second report maybe
// after the page's next tick started a new browse: that browse keeps running.
TEST_F(MdnsDiscoveryTest, ALateSecondFailureReportLeavesTheNextBrowseAlone) {
  MdnsDiscoveryController page(browser, clock);
  MdnsDiscoveryService& service = page.service();
  brelmx::testing::finish(page.startDiscovery());
  ASSERT_TRUE(service.isDiscovering());
  browser.dropBrowse(QStringLiteral("avahi: Daemon connection failed"));
  EXPECT_FALSE(service.isDiscovering());
  clock.advance(std::chrono::seconds(5));
  ASSERT_TRUE(service.isDiscovering());
  ASSERT_TRUE(browser.running());

  ASSERT_TRUE(browser.reportDroppedAgain(QStringLiteral("avahi: Daemon connection failed")));
  EXPECT_TRUE(service.isDiscovering());
  EXPECT_FALSE(service.error().has_value());
  browser.announce(meshService("box-a", "BM-A"));
  EXPECT_EQ(service.devices().size(), 1u);
  clock.advance(std::chrono::seconds(5));
  EXPECT_EQ(browser.starts, 2);
}

// Anyone on the LAN may announce: a flood of devices keeps the newest kMaxDevices, and a flood of
// names for one device keeps only the newest kMaxServices names, so the oldest one no longer
// holds the device once the others are gone.
TEST_F(MdnsDiscoveryTest, AnnouncementFloodsAreBounded) {
  MdnsDiscoveryService service(browser, clock);
  start(service);
  const size_t flood = MdnsDiscoveryService::kMaxDevices + 10;
  for (size_t i = 0; i < flood; ++i) {
    clock.advance(std::chrono::milliseconds(10));
    browser.announce(meshService(QStringLiteral("box-%1").arg(i), QStringLiteral("BM-%1").arg(i)));
  }
  ASSERT_EQ(service.devices().size(), MdnsDiscoveryService::kMaxDevices);
  EXPECT_EQ(service.devices().front().deviceId, QStringLiteral("BM-%1").arg(flood - 1));
  EXPECT_EQ(service.devices().back().deviceId, QStringLiteral("BM-10"));
  // A dropped device's service going is no news.
  browser.announce(meshService("box-0", {}), MdnsServiceStatus::lost);
  EXPECT_EQ(service.devices().size(), MdnsDiscoveryService::kMaxDevices);

  MdnsDiscoveryService one(browser, clock);
  brelmx::testing::finish(service.stopDiscovery());
  start(one);
  for (size_t i = 0; i <= MdnsDiscoveryService::kMaxServices; ++i) {
    browser.announce(meshService(QStringLiteral("alias-%1").arg(i), QStringLiteral("BM-SAME")));
  }
  ASSERT_EQ(one.devices().size(), 1u);
  for (size_t i = 1; i <= MdnsDiscoveryService::kMaxServices; ++i) {
    browser.announce(meshService(QStringLiteral("alias-%1").arg(i), {}), MdnsServiceStatus::lost);
  }
  EXPECT_TRUE(one.devices().empty());
}

// Names and TXT values are the LAN's: on the console they stay one quoted token, without line
// breaks or terminal escapes of their own.
TEST_F(MdnsDiscoveryTest, LanTextReachesTheConsoleQuoted) {
  MdnsDiscoveryService service(browser, clock);
  start(service);
  const QString name = QStringLiteral("box\n[MDNS] Discovery stopped\x1b[2J\u202e\"");
  browser.announce(meshService(name, QStringLiteral("BM-\r\nQ"), "UNCLAIMED", "192.168.1.20", "M\x1b]0;x\x07"));
  browser.announce(meshService(name, {}), MdnsServiceStatus::lost);
  ASSERT_FALSE(lines.empty());
  for (const QString& line : lines) {
    for (const QChar c : line) EXPECT_TRUE(c.isPrint()) << line.toStdString();
    EXPECT_NE(line, QStringLiteral("[MDNS] Discovery stopped"));
  }
  const QString quotedName = QStringLiteral("\"box\\u{a}[MDNS] Discovery stopped\\u{1b}[2J\\u{202e}\\\"\"");
  EXPECT_TRUE(said(QStringLiteral("[MDNS] Service %1: found").arg(quotedName)));
  EXPECT_TRUE(said(QStringLiteral("[MDNS] Device removed: %1").arg(quotedName)));
  // The parsed values are contained first (their C0 controls but the line feed dropped), then quoted.
  EXPECT_TRUE(said(QStringLiteral("[MDNS] Parsed device: \"BM-\\u{a}Q\" (\"M]0;x\") at \"192.168.1.20\":8443")));
}

TEST_F(MdnsDiscoveryTest, StopWithoutBrowseAndClosingThePage) {
  {
    MdnsDiscoveryService service(browser, clock);
    brelmx::testing::finish(service.stopDiscovery());
    EXPECT_FALSE(service.isDiscovering());
    start(service);
    EXPECT_TRUE(browser.running());
  }
  // Closing the page stops its browse.
  EXPECT_FALSE(browser.running());
}

}  // namespace BRELM_TEST_FILE
