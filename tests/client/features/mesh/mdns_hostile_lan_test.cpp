// The discovery page over a real avahi-daemon in lab-cli, on a D-Bus system bus of the test's
// own: a device announces itself with markup and an <img> (pointing at an https tracker this
// process trusts) in its service name and every TXT value. The discovery page shows the
// characters, in English and Persian, and so does the pairing sheet of that device; nothing
// reaches the tracker.
#include <QQuickItem>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "../../ui_kit/ui_kit_qml_case.h"
#include "core/utils/system_clock.h"
#include "features/mesh/screens/discovery_screen_controller.h"
#include "host/avahi_mdns_browser.h"
#include "https_tracker.h"
#include "lab_host.h"
#include "markup_readers.h"
#include "mesh_devserver_rig.h"
#include "temp_dir.h"

using brelm::lab::BackgroundProcess;
using brelm::lab::Host;

namespace {

const QUrl kDiscovery(QStringLiteral("qrc:/qt/qml/BrelmX/Mesh/MDNSDiscoveryScreen.qml"));

// The stream is a temporary, so it is flushed and closed when the statement ends. The daemon
// started on the next lines therefore finds the whole text in its config file.
void writeFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

bool waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

// Whether a visible item under `item` draws a text holding `marker`.
bool draws(QQuickItem* item, const QString& marker) {
  // In Qt Quick an item under a hidden parent is itself not visible, so the search can stop here.
  // An item without a text property gives an empty string, which holds no marker, and the search
  // goes on into its children.
  if (!item->isVisible()) return false;
  if (item->property("text").toString().contains(marker)) return true;
  const QList<QQuickItem*> children = item->childItems();
  return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return draws(child, marker); });
}

}  // namespace

// The bus, the daemon and the tracker are started once in initTestCase, while the QML harness is
// made and destroyed around the test function. The announcement travels from avahi-publish through
// the daemon to the browser in this process, then to the page and from there to the sheet.
class MdnsHostileLanTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

  brelm::testing::TempDir m_dir{"mesh-hostile-lan"};
  // The three processes are declared in the order they depend on one another. Members are
  // destroyed in reverse, so the publisher goes before the daemon and the daemon before its bus.
  // The directory holding their config files and the socket is declared first and outlives them.
  std::unique_ptr<BackgroundProcess> m_bus;
  std::unique_ptr<BackgroundProcess> m_avahi;
  std::unique_ptr<BackgroundProcess> m_publisher;
  std::unique_ptr<brelmx::testing::HttpsTracker> m_tracker;

  // The tracker's count covers the whole run, so a picture fetched in an earlier language or on an
  // earlier screen fails this check too. A failing QVERIFY2 returns from this helper alone: the
  // test is marked failed, but its caller carries on.
  void checkShown(const char* where) {
    const QStringList found = brelmx::testing::markupReaders(m_harness->view().contentItem(), QStringLiteral("<img"));
    QVERIFY2(found.isEmpty(), qPrintable(QString::fromLatin1(where) + QStringLiteral(": ") + found.join(QStringLiteral(", "))));
    QVERIFY2(m_tracker->connections() == 0, m_tracker->requests().join(", ").constData());
  }
  void setLanguage(const char* language) {
    l10n()->setProperty("language", QString::fromLatin1(language));
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QString::fromLatin1(language)));
    QVERIFY(nextFrame());
  }

 private slots:
  void initTestCase() {
    brelm::lab::requireLabNamespace();
    registerFonts();
    const std::filesystem::path bus = m_dir.path() / "system_bus";
    // The policy lets any user connect and own a name. Avahi has to own org.freedesktop.Avahi on
    // this bus before a client can address it there.
    writeFile(m_dir.path() / "bus.conf",
              "<busconfig><type>system</type><listen>unix:path=" + bus.string() +
                  "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                  "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>");
    // IPv4 on one interface fixes the kind of address the device is found under, which the /24
    // computed in the test relies on.
    writeFile(m_dir.path() / "avahi.conf",
              "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=veth-cli\nenable-dbus=yes\n"
              "[wide-area]\nenable-wide-area=no\n[publish]\npublish-hinfo=no\npublish-workstation=no\n");
    // D-Bus clients read this variable when they open the system bus, so it is set before the
    // daemon, dbus-send and this process's own browser connect.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + bus.string()).c_str(), 1);
    m_bus = std::make_unique<BackgroundProcess>(
        Host::cli, std::vector<std::string>{"dbus-daemon", "--nofork", "--config-file", (m_dir.path() / "bus.conf").string()});
    // The socket file shows that the bus is listening. Avahi needs the bus when it starts, so it
    // waits for this.
    QVERIFY(waitFor([&] { return std::filesystem::exists(bus); }, 10000));
    m_avahi = std::make_unique<BackgroundProcess>(
        Host::cli, std::vector<std::string>{"avahi-daemon", "--no-drop-root", "--no-chroot", "--no-rlimits", "-f",
                                            (m_dir.path() / "avahi.conf").string()});
    QVERIFY(waitFor(
        [] {
          // A running process is not yet a ready one. The version call succeeds once the daemon
          // owns its name and answers, so it is repeated until the exit code is 0.
          return brelm::lab::run(Host::cli, {"dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.Avahi", "/",
                                             "org.freedesktop.Avahi.Server.GetVersionString"})
                     .exitCode == 0;
        },
        15000));
    m_tracker = std::make_unique<brelmx::testing::HttpsTracker>();
    QVERIFY(m_tracker->listening());
  }
  void cleanupTestCase() {
    m_publisher.reset();
    m_avahi.reset();
    m_bus.reset();
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  }
  void init() { createHarness(); }
  void cleanup() { destroyHarness(); }

  void hostileAnnouncementShowsAsCharacters() {
    const std::string picture = "<img src=\"" + m_tracker->origin().toStdString() + "/lan.png\">";
    // avahi-publish keeps the service registered for as long as it runs, which is why it is held
    // in a member. The status is left as plain UNCLAIMED, since the device must be offered for
    // pairing before its sheet can open.
    m_publisher = std::make_unique<BackgroundProcess>(
        Host::cli, std::vector<std::string>{"avahi-publish", "-s", "<b>Box</b>" + picture, "_brelmmesh._tcp", "8443",
                                            "device_id=<b>BM-1</b>" + picture, "model=<i>BM</i>" + picture,
                                            "status=UNCLAIMED", "version=<a href=\"https://x.example\">1</a>" + picture,
                                            "setup_code=739184"});
    brelmx::testing::MeshRig mesh;
    brelmx::SystemClock clock;
    // The device announces from this host's own address, which the page never offers to pair
    // with; the link is named by its network address instead, so the card opens its sheet.
    const QHostAddress own(QString::fromLatin1(brelm::lab::addressV4(Host::cli)));
    const QHostAddress link(own.toIPv4Address() & 0xFFFFFF00u);
    brelmx::DiscoveryScreenController page(
        std::make_shared<brelmx::AvahiMdnsBrowser>(), mesh.client, clock,
        [link] { return std::vector<brelmx::LocalPairingController::Subnet>{{link, 24}}; },
        brelmx::DiscoveryScreenController::Actions{[] {}, [] {}, [](const QString&) {}, [](const QString&) {}});
    m_harness->useAppNetworkRule();
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&page)}});
    QCOMPARE(m_harness->show(kDiscovery, QSize(420, 860)), QString());
    QTRY_VERIFY_WITH_TIMEOUT(showing("discoveryDevices"), 20000);
    // A request that must not happen cannot be waited for, so this pause gives a wrongly loaded
    // picture time to reach the tracker before the count is read.
    QTest::qWait(800);
    for (const char* language : {"en", "fa"}) {
      setLanguage(language);
      QTest::qWait(500);
      checkShown("discovery page");
      m_harness->screenshot(QStringLiteral("mesh-discovery-hostile-lan-%1").arg(QString::fromLatin1(language)));
    }
    // The pairing sheet of the announced device shows its name, model and version again.
    tap("discoveryDevice0");
    QTRY_VERIFY(showing("meshPairDeviceSheet"));
    // The literal tags must be found in the sheet first. Otherwise a sheet that had not yet filled
    // in the model would pass the checks below without showing anything hostile.
    QTRY_VERIFY(draws(m_harness->view().contentItem(), QStringLiteral("<i>BM</i>")));
    for (const char* language : {"en", "fa"}) {
      setLanguage(language);
      QTest::qWait(300);
      checkShown("pairing sheet");
      m_harness->screenshot(QStringLiteral("mesh-pair-sheet-hostile-lan-%1").arg(QString::fromLatin1(language)));
    }
  }
};

QTEST_MAIN(MdnsHostileLanTest)

#include "mdns_hostile_lan_test.moc"
