// Discovery through a real avahi-daemon in lab-cli, on a D-Bus system bus of the test's own:
// services published with avahi-publish appear with their TXT fields, a re-announced one moves
// to the top, an unpublished one goes, and without the daemon the start fails and is retried.
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>

#include "core/utils/console.h"
#include "core/utils/system_clock.h"
#include "features/mesh/mdns_discovery_service.h"
#include "host/avahi_mdns_browser.h"
#include "lab_devserver.h"
#include "lab_host.h"
#include "qstring_printer.h"
#include "task_runner.h"
#include "temp_dir.h"

using brelm::lab::BackgroundProcess;
using brelm::lab::Host;
using brelmx::DiscoveredBrelmMeshDevice;
using brelmx::MdnsDiscoveryService;

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class MdnsAvahiLabTest : public ::testing::Test {
 protected:
  // One bus for the whole run: libdbus reads the system bus address once per process.
  static void SetUpTestSuite() {
    brelm::lab::requireLabNamespace();
    s_app = brelmx::testing::lab::startApplication("mdns_avahi_lab_test");
    s_dir = new brelm::testing::TempDir("mesh-avahi");
    const std::filesystem::path bus = s_dir->path() / "system_bus";
    writeFile(s_dir->path() / "bus.conf",
              "<busconfig><type>system</type><listen>unix:path=" + bus.string() +
                  "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                  "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>");
    writeFile(s_dir->path() / "avahi.conf",
              "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=veth-cli\nenable-dbus=yes\n"
              "[wide-area]\nenable-wide-area=no\n[publish]\npublish-hinfo=no\npublish-workstation=no\n");
    // avahi-daemon, avahi-publish and the client's browser all reach the daemon over this bus.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + bus.string()).c_str(), 1);
    s_dbus = new BackgroundProcess(Host::cli, {"dbus-daemon", "--nofork", "--config-file",
                                               (s_dir->path() / "bus.conf").string()});
    ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return std::filesystem::exists(bus); }, 10000));
  }
  static void TearDownTestSuite() {
    delete s_dbus;
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    delete s_dir;
    delete s_app;
  }

  void SetUp() override {
    brelmx::setConsoleSink([this](const QString& line) { lines << line; });
    startDaemon();
  }
  void TearDown() override {
    publishers.clear();
    avahi.reset();
    brelmx::setConsoleSink({});
    for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("739184"))) << line.toStdString();
  }

  void startDaemon() {
    avahi = std::make_unique<BackgroundProcess>(
        Host::cli, std::vector<std::string>{"avahi-daemon", "--no-drop-root", "--no-chroot", "--no-rlimits", "-f",
                                            (s_dir->path() / "avahi.conf").string()});
    // Ready once it owns its name on the bus.
    ASSERT_TRUE(brelmx::testing::lab::waitFor(
        [] {
          return brelm::lab::run(Host::cli, {"dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.Avahi",
                                             "/", "org.freedesktop.Avahi.Server.GetVersionString"})
                     .exitCode == 0;
        },
        15000));
  }

  BackgroundProcess& publish(const std::string& name, const std::string& deviceId, const std::string& status) {
    publishers.push_back(std::make_unique<BackgroundProcess>(
        Host::cli, std::vector<std::string>{"avahi-publish", "-s", name, "_brelmmesh._tcp", "8443",
                                            "device_id=" + deviceId, "model=BM-1", "status=" + status,
                                            "version=1.2.0", "setup_code=739184"}));
    return *publishers.back();
  }

  std::optional<DiscoveredBrelmMeshDevice> device(const MdnsDiscoveryService& s, const QString& id) const {
    for (const auto& d : s.devices()) {
      if (d.deviceId == id) return d;
    }
    return std::nullopt;
  }

  static inline QCoreApplication* s_app = nullptr;
  static inline brelm::testing::TempDir* s_dir = nullptr;
  static inline BackgroundProcess* s_dbus = nullptr;
  std::unique_ptr<BackgroundProcess> avahi;
  std::vector<std::unique_ptr<BackgroundProcess>> publishers;
  brelmx::SystemClock clock;
  brelmx::AvahiMdnsBrowser browser;
  QStringList lines;
};

}  // namespace

TEST_F(MdnsAvahiLabTest, PublishedServicesComeAndGo) {
  MdnsDiscoveryService service(browser, clock);
  brelmx::testing::finish(service.startDiscovery());
  ASSERT_TRUE(service.isDiscovering()) << service.error().value_or(QString()).toStdString();

  publish("Mesh Box A", "BM-LAB-A", "UNCLAIMED");
  ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return device(service, "BM-LAB-A").has_value(); }, 20000));
  const DiscoveredBrelmMeshDevice a = *device(service, "BM-LAB-A");
  EXPECT_EQ(a.model, "BM-1");
  EXPECT_EQ(a.status, "UNCLAIMED");
  EXPECT_EQ(a.version, QStringLiteral("1.2.0"));
  EXPECT_EQ(a.port, 8443);
  EXPECT_EQ(a.ip, QString::fromLatin1(brelm::lab::addressV4(Host::cli)));
  EXPECT_TRUE(a.canPair());

  BackgroundProcess& b = publish("Mesh Box B", "BM-LAB-B", "\xff\xfe");
  ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return device(service, "BM-LAB-B").has_value(); }, 20000));
  EXPECT_EQ(device(service, "BM-LAB-B")->status, "UNKNOWN");
  EXPECT_EQ(service.devices().front().deviceId, "BM-LAB-B");

  // A announces itself again: one entry for it, at the top.
  publishers.front()->stop();
  ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return !device(service, "BM-LAB-A"); }, 20000));
  publish("Mesh Box A", "BM-LAB-A", "UNCLAIMED");
  ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return device(service, "BM-LAB-A").has_value(); }, 20000));
  EXPECT_EQ(service.devices().size(), 2u);
  EXPECT_EQ(service.devices().front().deviceId, "BM-LAB-A");

  b.stop();
  ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return service.devices().size() == 1; }, 20000));
  EXPECT_EQ(service.devices().front().deviceId, "BM-LAB-A");
  brelmx::testing::finish(service.stopDiscovery());
  EXPECT_FALSE(service.isDiscovering());
}

// A device's name and TXT values are the LAN's text: a control character in them goes, and a
// right-to-left override they open is closed with the value, so none turns the list around.
TEST_F(MdnsAvahiLabTest, AnnouncedTextsAreContained) {
  MdnsDiscoveryService service(browser, clock);
  brelmx::testing::finish(service.startDiscovery());
  ASSERT_TRUE(service.isDiscovering()) << service.error().value_or(QString()).toStdString();
  const std::string rlo = "\xe2\x80\xae";
  publishers.push_back(std::make_unique<BackgroundProcess>(
      Host::cli, std::vector<std::string>{"avahi-publish", "-s", "Mesh " + rlo + "Box", "_brelmmesh._tcp", "8443",
                                          "model=BM\x1b[2J" + rlo + "1", "status=UNCLAIMED\x07"}));
  const QString id = QString::fromUtf8("Mesh \u202eBox\u202c");
  ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return device(service, id).has_value(); }, 20000));
  const DiscoveredBrelmMeshDevice found = *device(service, id);
  EXPECT_EQ(found.model, QString::fromUtf8("BM[2J\u202e1\u202c"));
  EXPECT_EQ(found.status, "UNCLAIMED");
  brelmx::testing::finish(service.stopDiscovery());
}

// A browse kept after its browser went (a screen that holds the browse longer than the browser)
// still frees its client through a live poll. Freed memory is filled, so a call into a freed poll
// crashes instead of finding the old function pointers there.
TEST_F(MdnsAvahiLabTest, ABrowseOutlivesItsBrowser) {
  struct Perturbed {
    Perturbed() { mallopt(M_PERTURB, 0xa5); }
    ~Perturbed() { mallopt(M_PERTURB, 0); }  // also when an assertion ends the test early
  } perturbed;
  auto own = std::make_unique<brelmx::AvahiMdnsBrowser>();
  std::unique_ptr<brelmx::MdnsBrowse> browse;
  auto start = [&]() -> QCoro::Task<void> { browse = co_await own->startBrowse(QStringLiteral("_brelmmesh._tcp")); };
  brelmx::testing::finish(start());
  ASSERT_TRUE(browse);
  own.reset();
  bool found = false;
  QObject::connect(browse.get(), &brelmx::MdnsBrowse::serviceUpdated, [&found] { found = true; });
  publish("Mesh Box C", "BM-LAB-C", "UNCLAIMED");
  EXPECT_TRUE(brelmx::testing::lab::waitFor([&] { return found; }, 20000));
  browse.reset();
}

// A LAN that announces more services than a browse keeps pushes out the one seen first: it is
// reported lost and known no more, while the newer ones stay.
TEST_F(MdnsAvahiLabTest, ABrowseKeepsABoundedNumberOfServices) {
  brelmx::AvahiMdnsBrowser small(brelmx::AvahiMdnsBrowser::Limits{2, 1});
  std::unique_ptr<brelmx::MdnsBrowse> browse;
  auto start = [&]() -> QCoro::Task<void> { browse = co_await small.startBrowse(QStringLiteral("_brelmmesh._tcp")); };
  brelmx::testing::finish(start());
  ASSERT_TRUE(browse);
  QStringList found;
  QStringList lost;
  QObject::connect(browse.get(), &brelmx::MdnsBrowse::serviceUpdated,
                   [&](const brelmx::MdnsService& service, brelmx::MdnsServiceStatus status) {
                     (status == brelmx::MdnsServiceStatus::found ? found : lost) << service.name;
                   });
  const auto names = [&] {
    QStringList known;
    for (const brelmx::MdnsService& service : browse->knownServices()) known << service.name;
    known.sort();
    return known;
  };
  for (const char* name : {"Mesh Flood 1", "Mesh Flood 2", "Mesh Flood 3"}) {
    publish(name, name, "UNCLAIMED");
    ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return found.contains(QString::fromLatin1(name)); }, 20000)) << name;
  }
  EXPECT_EQ(lost, QStringList{QStringLiteral("Mesh Flood 1")});
  EXPECT_EQ(names(), (QStringList{QStringLiteral("Mesh Flood 2"), QStringLiteral("Mesh Flood 3")}));
  browse.reset();
}

TEST_F(MdnsAvahiLabTest, WithoutTheDaemonTheBrowseFails) {
  avahi.reset();
  MdnsDiscoveryService service(browser, clock);
  brelmx::testing::finish(service.startDiscovery());
  EXPECT_FALSE(service.isDiscovering());
  ASSERT_TRUE(service.error().has_value());
  EXPECT_TRUE(service.error()->startsWith(QStringLiteral("Failed to start discovery: avahi: "))) << service.error()->toStdString();

  // Back again: the next start browses.
  startDaemon();
  brelmx::testing::finish(service.startDiscovery());
  EXPECT_TRUE(service.isDiscovering()) << service.error().value_or(QString()).toStdString();
  EXPECT_FALSE(service.error().has_value());

  // The daemon goes away under the running browse: the service says so, ready for a restart.
  avahi.reset();
  ASSERT_TRUE(brelmx::testing::lab::waitFor([&] { return !service.isDiscovering(); }, 10000));
  EXPECT_TRUE(service.error().has_value());
}
