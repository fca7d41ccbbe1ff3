/*
 * Tests the static IP screen and the sheet that adds a port forward, both driven through their
 * controllers over a signed-in devserver. Input goes in through setters, submitNow() checks it and
 * sends the request, and the outcome comes back as recorded messages and close calls. The
 * devserver's request log shows the exact body sent, or that nothing was sent. The sheet comes in
 * two kinds with different rules: the plain one, and the one opened for a scanned device.
 */
#include <climits>
#include <QtTest>

#include "features/static_ip/screens/port_forward_sheet_controller.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "features/static_ip/static_ip_provider.h"
#include "signed_in_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::PortForwardSheetController;
using brelmx::StaticIpProvider;
using brelmx::StaticIpRepository;
using brelmx::StaticIpScreenController;
using brelmx::testing::finish;

namespace {

// Messages are stored with their kind in front, such as "error: ", while a plain success from the
// sheet has no prefix. Tests can thus compare text and kind in one string.
struct Said {
  QStringList lines;
  int closes = 0;
};

// The callbacks given to the controllers capture this rig, so it must be declared before them and
// stay in place while they live. The provider and repository refer to the members above them,
// which fixes the member order.
struct Rig {
  brelmx::testing::SignedInDevserver dev;
  StaticIpRepository repository{dev.stack.client};
  StaticIpProvider provider{repository};
  Said said;

  Rig() { finish(provider.loadDashboard()); }

  // Takes the first listed allocation without looking at its status. The list must not be empty,
  // which the constructor's load ensures.
  qint64 activeId() const { return provider.allocations().front().id; }
  std::unique_ptr<PortForwardSheetController> sheet() {
    return std::make_unique<PortForwardSheetController>(
        provider, activeId(),
        PortForwardSheetController::Actions{[this] { ++said.closes; },
                                            [this](const QString& m, bool isError) {
                                              said.lines << (isError ? QStringLiteral("error: ") : QString()) + m;
                                            }});
  }
  // The scanner device page's sheet for a printer whose first open port is 631.
  std::unique_ptr<PortForwardSheetController> deviceSheet() {
    // Unlike sheet(), this passes a third callback, which receives warnings; the prefix keeps them
    // apart from errors.
    return std::unique_ptr<PortForwardSheetController>(PortForwardSheetController::forDevice(
        provider,
        QVariantMap{
            {"ipAddress", "192.168.1.23"},
            {"displayName", "Office printer"},
            {"openPorts", QVariantList{QVariantMap{{"port", 631}, {"service", "ipp"}}, QVariantMap{{"port", 9100}}}}},
        PortForwardSheetController::Actions{
            [this] { ++said.closes; },
            [this](const QString& m, bool isError) {
              said.lines << (isError ? QStringLiteral("error: ") : QString()) + m;
            },
            [this](const QString& m) { said.lines << QStringLiteral("warning: ") + m; }}));
  }
  // The controller is returned as a temporary and built directly in the caller's variable, so it
  // needs no copy or move constructor.
  StaticIpScreenController screen() {
    return StaticIpScreenController(
        provider,
        {[] {}, [](qint64) {}, [this](const QString& m, const QString& kind) { said.lines << kind + ": " + m; },
         [](const QString&) {}});
  }
};

}  // namespace

// Qt Test runs the private slots as separate tests. Those that need the devserver build their own
// Rig, so rules or addresses added by one don't reach the next.
class StaticIpScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void flagsFromUpperCaseCodesOnly() {
    QCOMPARE(StaticIpScreenController::countryFlag(QStringLiteral("DE")), QStringLiteral("🇩🇪"));
    // A lower-case pair is not turned into upper case: it still gives two code points, but not the
    // German flag. The globe is for codes that don't have exactly two characters.
    const QString lower = StaticIpScreenController::countryFlag(QStringLiteral("de"));
    QVERIFY(lower != QStringLiteral("🇩🇪"));
    QCOMPARE(int(lower.toUcs4().size()), 2);
    for (const char* code : {"DEU", "", "D"}) {
      QCOMPARE(StaticIpScreenController::countryFlag(QString::fromLatin1(code)), QStringLiteral("🌐"));
    }
  }

  void dashboardCardsFromTheSeededAccount() {
    Rig rig;
    auto screen = rig.screen();
    QCOMPARE(screen.body(), QStringLiteral("content"));
    QCOMPARE(screen.subscription().value("price").toString(), QStringLiteral("$9.50"));
    QCOMPARE(screen.subscription().value("plan").toString(), QStringLiteral("Multi-Region"));
    QVERIFY(screen.showRegionSelector());
    // Held (Frankfurt), once held and released (Los Angeles) and full (London) are not offered.
    QStringList offered;
    // The tiles are compared as an ordered list, so both the filter and the order of the regions
    // are checked.
    for (const QVariant& tile : screen.regions()) offered << tile.toMap().value("region").toString();
    QCOMPARE(offered, (QStringList{"us-east", "asia-east", "ca-central"}));
    QCOMPARE(screen.regions().front().toMap().value("subtitle").toString(), QStringLiteral("9 IPs available - 92ms"));
    // This region has no latency to show, so the subtitle ends after the count, without the dash
    // that the first tile has.
    QCOMPARE(screen.regions()[1].toMap().value("subtitle").toString(), QStringLiteral("4 IPs available"));
    const QVariantMap first = screen.allocations().front().toMap();
    QCOMPARE(first.value("flag").toString(), QStringLiteral("🇩🇪"));
    QCOMPARE(first.value("badge").toMap().value("text").toString(), QStringLiteral("Active"));
    const QVariantList chips = first.value("chips").toList();
    // The chips read, in order, ports used, ports left and latency.
    QCOMPARE(int(chips.size()), 3);
    QCOMPARE(chips[0].toMap().value("text").toString(), QStringLiteral("2 ports"));
    QCOMPARE(chips[1].toMap().value("text").toString(), QStringLiteral("3 available"));
    QCOMPARE(chips[2].toMap().value("text").toString(), QStringLiteral("28ms"));
    screen.setLanguage(QStringLiteral("fa"));
    // The price is formatted when it is read, so the new language applies without a reload: the
    // dollar sign stays and the 9 of 9.50 becomes a Persian digit.
    QCOMPARE(screen.subscription().value("price").toString().left(2), QStringLiteral("$۹"));
  }

  void portChecksOnSubmit() {
    struct Case {
      const char* external;
      const char* error;
    };
    // An empty field and the reserved port 22 have messages of their own; the others share the
    // range message. The values 0 and 65536 lie just outside the range. A sign, a leading space
    // and Arabic-Indic digits are refused even though they could be read as numbers.
    const Case cases[] = {{"", "Required"},
                          {"22", "Port 22 is reserved"},
                          {"0", "Invalid port (1-65535)"},
                          {"65536", "Invalid port (1-65535)"},
                          {"abc", "Invalid port (1-65535)"},
                          {"+80", "Invalid port (1-65535)"},
                          {" 8080", "Invalid port (1-65535)"},
                          {"٨٠٨٠", "Invalid port (1-65535)"}};
    Rig rig;
    for (const Case& c : cases) {
      // A new sheet for each case keeps an error from the previous one from passing as this one's.
      auto sheet = rig.sheet();
      sheet->setExternalPort(QString::fromUtf8(c.external));
      finish(sheet->submitNow());
      QCOMPARE(sheet->externalError(), QString::fromLatin1(c.error));
    }
    // A refused port leaves the sheet open, so the user can correct it.
    QCOMPARE(rig.said.closes, 0);
    auto internal = rig.sheet();
    internal->setExternalPort(QStringLiteral("2222"));
    // Turning the switch off fills the internal field with the external port, so editing starts
    // from 2222 rather than from nothing.
    internal->setUseSamePort(false);
    QCOMPARE(internal->internalPort(), QStringLiteral("2222"));
    internal->setInternalPort(QStringLiteral("70000"));
    finish(internal->submitNow());
    QCOMPARE(internal->internalError(), QStringLiteral("Invalid port (1-65535)"));
    // The error belongs to the field at fault: 2222 is valid, so the external field shows none.
    QVERIFY(internal->externalError().isEmpty());
    // Both ends of the range are valid ports.
    QCOMPARE(PortForwardSheetController::parsePort(QStringLiteral("1")), 1);
    QCOMPARE(PortForwardSheetController::parsePort(QStringLiteral("65535")), 65535);
  }

  // A tile picks its own device though a scan reordered the list since it was drawn; one no longer
  // listed picks nothing.
  void aTilePicksItsDeviceByAddress() {
    Rig rig;
    auto sheet = rig.sheet();
    const auto device = [](const char* address, const char* name) {
      return QVariantMap{{"ipAddress", address}, {"displayName", name}, {"openPorts", QVariantList{}}};
    };
    sheet->setDevices({device("192.168.1.20", "Camera"), device("192.168.1.105", "Home NAS")});
    const QString tapped = sheet->deviceTiles().first().toMap().value("address").toString();
    // The order is swapped after the tile's address was read. A choice by position would now give
    // "Home NAS", while the address still gives "Camera".
    sheet->setDevices({device("192.168.1.105", "Home NAS"), device("192.168.1.20", "Camera")});
    sheet->selectDeviceWithAddress(tapped);
    QCOMPARE(sheet->description(), QStringLiteral("Camera"));
    // The camera is cleared first; otherwise it could still be selected and hide what the unknown
    // address does.
    sheet->clearDevice();
    sheet->selectDeviceWithAddress(QStringLiteral("192.168.1.99"));
    QVERIFY(sheet->selectedDevice().isEmpty());
  }

  // A device's port beyond the int range (from a scan's stored or listed devices) is not cut to
  // the small port its low bits spell: the sheet offers it as the out-of-range port it is.
  void aPortBeyondTheIntRangeIsNoSmallPort() {
    Rig rig;
    auto sheet = rig.sheet();
    // 4294967296 is 2 to the power of 32, so keeping the low 32 bits of this value would leave 80,
    // a valid port.
    const QVariant wide = QVariant::fromValue(qint64(4294967296) + 80);
    sheet->selectDevice(QVariantMap{{"ipAddress", "192.168.1.20"},
                                    {"displayName", "Camera"},
                                    {"openPorts", QVariantList{QVariantMap{{"port", wide}}}}});
    // The value is held at INT_MAX, 2147483647, which is far above 65535 and so can't pass for a
    // real port.
    QCOMPARE(sheet->externalPort(), QString::number(INT_MAX));
    QCOMPARE(sheet->quickPorts()[0].toMap().value("value").toInt(), INT_MAX);
  }

  void submitClosesThenCreatesWithTheExactBody() {
    Rig rig;
    const qint64 id = rig.activeId();
    const std::string path = "/staticip/allocations/" + std::to_string(id) + "/port-forwarding";
    auto sheet = rig.sheet();
    sheet->selectDevice(QVariantMap{{"ipAddress", "192.168.1.20"},
                                    {"displayName", "Camera"},
                                    {"openPorts", QVariantList{QVariantMap{{"port", 554}, {"protocol", "tcp"}},
                                                               QVariantMap{{"port", 8443}, {"service", "https"}}}}});
    // Choosing a device fills in its first open port and its name. A quick port's caption is the
    // service if there is one, here "https", and otherwise the protocol in capitals.
    QCOMPARE(sheet->externalPort(), QStringLiteral("554"));
    QCOMPARE(sheet->description(), QStringLiteral("Camera"));
    QCOMPARE(sheet->quickPorts()[0].toMap().value("selected").toBool(), true);
    QCOMPARE(sheet->quickPorts()[0].toMap().value("caption").toString(), QStringLiteral("TCP"));
    QCOMPARE(sheet->quickPorts()[1].toMap().value("caption").toString(), QStringLiteral("https"));
    // Clearing the device removes the selection but keeps the description it filled in.
    sheet->clearDevice();
    QCOMPARE(sheet->description(), QStringLiteral("Camera"));
    // The hidden internal field is never what is sent while the same port is used.
    sheet->setUseSamePort(false);
    sheet->setInternalPort(QStringLiteral("9999"));
    sheet->setUseSamePort(true);
    sheet->setExternalPort(QStringLiteral("7070"));
    // The protocol is set by position: 1 is sent as "UDP".
    sheet->setProtocol(1);
    // Blanks are not trimmed, and the body below carries both spaces.
    sheet->setDescription(QStringLiteral("  "));
    finish(sheet->submitNow());
    QCOMPARE(rig.said.closes, 1);
    QCOMPARE(rig.said.lines, QStringList{QStringLiteral("Port forward created")});
    // The log is searched for all requests to this path, so one entry also shows that the create
    // was sent once.
    QCOMPARE(rig.dev.rawBodies(path),
             (std::vector<std::string>{
                 R"({"external_port":7070,"internal_port":7070,"protocol":"UDP","description":"  "})"}));
    // The provider has reloaded by the time submitNow() finishes, and the new rule comes last.
    const auto rules = rig.provider.getAllocationById(id)->portForwardRules;
    QCOMPARE(rules.back().externalPort, 7070);

    // A refusal shows the backend's message as an error.
    auto again = rig.sheet();
    // Port 7070 was forwarded by the first sheet, so the number passes the sheet's own check and
    // the refusal comes from the devserver.
    again->setExternalPort(QStringLiteral("7070"));
    finish(again->submitNow());
    QCOMPARE(rig.said.lines.last(), QStringLiteral("error: Port 7070 is already forwarded"));
  }

  // An allocation changed after the sheet was made is the one the rule goes to.
  void aChangedAllocationTakesTheRule() {
    Rig rig;
    auto sheet = rig.sheet();
    // The account need not hold this id: the test looks at which path the request went to, not at
    // its outcome.
    const qint64 other = rig.activeId() + 1000;
    sheet->setAllocationId(other);
    QCOMPARE(sheet->allocationId(), other);
    sheet->setExternalPort(QStringLiteral("7071"));
    finish(sheet->submitNow());
    QCOMPARE(rig.dev.rawBodies("/staticip/allocations/" + std::to_string(other) + "/port-forwarding").size(), 1u);
    QVERIFY(rig.dev.rawBodies("/staticip/allocations/" + std::to_string(rig.activeId()) + "/port-forwarding").empty());
  }

  // The device page's sheet: ports are plain decimal 1-65535 on both fields, refused with one
  // snackbar and nothing sent; no port is reserved; the description names the device and port.
  void theDeviceSheetChecksBothPorts() {
    Rig rig;
    const std::string path = "/staticip/allocations/" + std::to_string(rig.activeId()) + "/port-forwarding";
    struct Case {
      const char* external;
      const char* internal;  // null: the same port
    };
    // In the first eight cases the external port is wrong and the internal one follows it. In the
    // last four 8080 is fine and the internal port is wrong. An empty field gets the same message
    // as a bad number here, where the plain sheet says "Required".
    const Case refused[] = {{"", nullptr},    {"0", nullptr},     {"65536", nullptr}, {"abc", nullptr},
                            {"+80", nullptr}, {" 8080", nullptr}, {"0x50", nullptr},  {"٨٠٨٠", nullptr},
                            {"8080", "abc"},  {"8080", "70000"},  {"8080", "0"},      {"8080", ""}};
    for (const Case& c : refused) {
      // Clearing the messages first lets the comparison below prove that this case produced
      // exactly one.
      rig.said.lines.clear();
      auto sheet = rig.deviceSheet();
      sheet->setExternalPort(QString::fromUtf8(c.external));
      if (c.internal) {
        sheet->setUseSamePort(false);
        sheet->setInternalPort(QString::fromLatin1(c.internal));
      }
      finish(sheet->submitNow());
      QCOMPARE(rig.said.lines, QStringList{QStringLiteral("error: Invalid port number")});
      // The text of the snackbar is also set on the field at fault, internal or external.
      QCOMPARE(c.internal ? sheet->internalError() : sheet->externalError(), QStringLiteral("Invalid port number"));
    }
    QCOMPARE(rig.said.closes, 0);
    QVERIFY(rig.dev.rawBodies(path).empty());

    // Opened on the first open port, in both fields, its chip highlighted; one allocation, no choice.
    auto sheet = rig.deviceSheet();
    QCOMPARE(sheet->externalPort(), QStringLiteral("631"));
    QCOMPARE(sheet->internalPort(), QStringLiteral("631"));
    QCOMPARE(sheet->quickPorts()[0].toMap().value("selected").toBool(), true);
    QCOMPARE(sheet->quickPorts()[1].toMap().value("caption").toString(), QStringLiteral("TCP"));
    QCOMPARE(sheet->allocationId(), rig.activeId());
    QVERIFY(sheet->allocations().isEmpty());
    // The chip last picked stays highlighted when only the internal port takes it.
    sheet->setUseSamePort(false);
    // With separate ports a quick port goes to the internal field, so the external one keeps 631.
    sheet->pickQuickPort(9100);
    QCOMPARE(sheet->externalPort(), QStringLiteral("631"));
    QCOMPARE(sheet->quickPorts()[1].toMap().value("selected").toBool(), true);
    // Turned back on, the internal port is the external one whatever the hidden field held.
    sheet->setUseSamePort(true);
    // The plain sheet refuses 22 as reserved, while this one sends it. The hidden internal field
    // last took 9100, yet the body has 22 twice, and the description is built from the port at
    // submission.
    sheet->setExternalPort(QStringLiteral("22"));
    sheet->setProtocol(2);
    finish(sheet->submitNow());
    QCOMPARE(rig.said.closes, 1);
    QCOMPARE(
        rig.dev.rawBodies(path),
        (std::vector<std::string>{
            R"({"external_port":22,"internal_port":22,"protocol":"BOTH","description":"Office printer - Port 22"})"}));
    QCOMPARE(rig.said.lines.last(), QStringLiteral("Port forward created"));
  }

  // With several active allocations the first is chosen and another can be; released ones are
  // not offered; with none the sheet asks for a static IP and sends nothing.
  void theDeviceSheetOffersTheActiveAllocations() {
    Rig rig;
    const qint64 first = rig.activeId();
    // The second address is really allocated, so its id is one the devserver knows when the rule
    // is sent to it.
    const auto created = finish(rig.provider.allocateStaticIp(QStringLiteral("us-east")));
    QVERIFY(created.allocation);
    const qint64 second = created.allocation->id;
    const std::string allocation = R"({"id":%1,"region":"%2","public_ip":"%3","status":"%4"})";
    auto entry = [&](qint64 id, const char* region, const char* ip, const char* status) {
      // The first arg() fills %1, and the call with three arguments then fills %2 to %4 in one
      // pass, so a replaced value is not searched for markers again.
      return QString::fromStdString(allocation)
          .arg(id)
          .arg(QLatin1String(region), QLatin1String(ip), QLatin1String(status));
    };
    const QString dashboard = QStringLiteral(R"({"allocations":[%1,%2,%3]})")
                                  .arg(entry(first, "eu-central", "185.1.1.10", "ACTIVE"),
                                       entry(first + 5000, "us-west", "185.1.1.11", "RELEASED"),
                                       entry(second, "us-east", "185.1.1.12", "ACTIVE"));
    // With status 200 this is an ordinary answer put in place of the devserver's own. It is used
    // once, by the load on the next line.
    rig.dev.failNext("GET", "/staticip/dashboard", 200, dashboard.toStdString());
    finish(rig.provider.loadDashboard());
    auto sheet = rig.deviceSheet();
    const QVariantList offered = sheet->allocations();
    QCOMPARE(int(offered.size()), 2);
    QCOMPARE(offered[0].toMap().value("address").toString(), QStringLiteral("185.1.1.10"));
    QCOMPARE(offered[0].toMap().value("selected").toBool(), true);
    QCOMPARE(offered[1].toMap().value("region").toString(), QStringLiteral("us-east"));
    sheet->setAllocationId(first + 5000);  // released: not on offer
    // An id that is not on offer is ignored and the earlier choice stays.
    QCOMPARE(sheet->allocationId(), first);
    sheet->setAllocationId(second);
    QCOMPARE(sheet->allocations()[1].toMap().value("selected").toBool(), true);
    sheet->setExternalPort(QStringLiteral("8631"));
    finish(sheet->submitNow());
    QCOMPARE(
        rig.dev.rawBodies("/staticip/allocations/" + std::to_string(second) + "/port-forwarding"),
        (std::vector<std::string>{
            R"({"external_port":8631,"internal_port":8631,"protocol":"TCP","description":"Office printer - Port 8631"})"}));

    // This provider shares the repository but has not loaded a dashboard, so it has no allocation
    // to offer.
    StaticIpProvider empty{rig.repository};
    rig.said.lines.clear();
    auto none = std::unique_ptr<PortForwardSheetController>(PortForwardSheetController::forDevice(
        empty, QVariantMap{{"displayName", "Phone"}},
        {[&] { ++rig.said.closes; }, [&](const QString& m, bool) { rig.said.lines << m; },
         [&](const QString& m) { rig.said.lines << QStringLiteral("warning: ") + m; }}));
    none->setExternalPort(QStringLiteral("8080"));
    // The port is valid, so the missing address is the one reason to stop. It is told as a
    // warning, and the unchanged count shows that the sheet stays open.
    const int closes = rig.said.closes;
    finish(none->submitNow());
    QCOMPARE(rig.said.lines, QStringList{QStringLiteral("warning: Please select a Static IP")});
    QCOMPARE(rig.said.closes, closes);
  }

  void allocationSaysTheOutcome() {
    Rig rig;
    auto screen = rig.screen();
    finish(screen.allocateNow(QStringLiteral("asia-east")));
    // The message names the city, not the region code that was passed in.
    QCOMPARE(rig.said.lines.last(), QStringLiteral("success: Static IP allocated in Tokyo"));
    QCOMPARE(int(screen.allocations().size()), 3);
    // A 200 answer can still be a refusal. This one brings no message, so the screen falls back to
    // the plain word "Error".
    rig.dev.failNext("POST", "/staticip/allocations", 200, R"({"success":false})");
    finish(screen.allocateNow(QStringLiteral("ca-central")));
    QCOMPARE(rig.said.lines.last(), QStringLiteral("error: Error"));
  }
};

BRELM_QTEST_GUILESS_MAIN(StaticIpScreenLogicTest)

#include "static_ip_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
