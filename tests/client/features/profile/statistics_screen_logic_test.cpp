#include <QtTest>

#include <QImage>
#include <QPainter>

#include "app_localizations.h"
#include "devserver_process.h"
#include "features/profile/statistics/ip_location_lookup.h"
#include "features/profile/statistics/map_tile_view.h"
#include "features/profile/statistics/statistics_formats.h"
#include "features/profile/statistics/statistics_screen_controller.h"
#include "manual_clock.h"
#include "presentation/localization/screen_language.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::IpLocationLookup;
using brelmx::MapTileView;
using brelmx::StatisticsEndpoints;
using brelmx::StatisticsScreenController;
namespace stats = brelmx::statistics;

namespace {

StatisticsEndpoints endpointsOf(const brelmvpn::devtest::DevserverProcess& server) {
  const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
  return {origin + QStringLiteral("/geo-ip"), origin + QStringLiteral("/ip-echo"), origin + QStringLiteral("/ip-echo"),
          origin + QStringLiteral("/tiles")};
}

// The next answer to GET `path` is this status and body.
void script(const brelmvpn::devtest::DevserverProcess& server, const std::string& path, unsigned status,
            const std::string& body, int count = 1) {
  const nlohmann::json rule{{"method", "GET"}, {"path", path}, {"status", status}, {"body", body}, {"count", count}};
  QCOMPARE(server.request("POST", "/__dev/fail", rule.dump()).status, 200);
}

// "GET /path" of every request outside the devserver's own, oldest first.
QStringList calls(const brelmvpn::devtest::DevserverProcess& server) {
  QStringList found;
  for (const nlohmann::json& entry : server.requests()) {
    const std::string path = entry.at("path").get<std::string>();
    if (path.rfind("/__dev", 0) != 0) found << QString::fromStdString(entry.at("method").get<std::string>() + " " + path);
  }
  return found;
}

QString rowValue(const QVariantList& rows, const QString& label) {
  for (const QVariant& row : rows) {
    if (row.toMap().value("label").toString() == label) return row.toMap().value("value").toString();
  }
  return QStringLiteral("<no row %1>").arg(label);
}

// The controller against a devserver, over a connection the test sets.
struct Rig {
  brelmvpn::devtest::DevserverProcess server;
  brelmx::testing::ManualClock clock;
  StatisticsScreenController::Connection connection;
  StatisticsScreenController controller{clock, endpointsOf(server),
                                        {[this] { return connection; }, [] {}}};

  void connectTo(const QString& ip, const QString& country) {
    brelmx::BrelmXServer server;
    server.ipAddress = ip;
    server.countryCode = country;
    server.location = QStringLiteral("Amsterdam");
    server.latencyMs = 87;
    connection.server = server;
    connection.connected = true;
    connection.protocol = brelmx::VPNProtocol::wireguard;
  }
};

}  // namespace

class StatisticsScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // The number texts in English and Persian; units step by 1024.
  void numberFormats() {
    brelmx::ScreenLanguage en;
    const auto& t = en.texts();
    QCOMPARE(stats::formatBytes(1023, "en", t), QStringLiteral("1023  B"));
    QCOMPARE(stats::formatBytes(1024, "en", t), QStringLiteral("1.0  KB"));
    QCOMPARE(stats::formatBytes(3LL * 1024 * 1024 * 1024, "en", t), QStringLiteral("3.00  GB"));
    QCOMPARE(stats::formatBps(1048576, "en", t), QStringLiteral("1.00  MB/s"));
    QCOMPARE(stats::formatBps(0.2, "en", t), QStringLiteral("0  B/s"));
    QCOMPARE(stats::formatDuration(std::chrono::seconds(59), "en", t), QStringLiteral("59s"));
    QCOMPARE(stats::formatDuration(std::chrono::seconds(61), "en", t), QStringLiteral("1m 1s"));
    QCOMPARE(stats::formatDuration(std::chrono::seconds(3600), "en", t), QStringLiteral("1h 0m"));
    QCOMPARE(stats::latencyText(87, "en", t), QStringLiteral("87ms"));
    QCOMPARE(stats::latencyText(std::nullopt, "en", t), QStringLiteral("-"));
    brelmx::ScreenLanguage fa;
    fa.set(QStringLiteral("fa"));
    // Persian writes the unit as a word, apart from the number.
    QCOMPARE(stats::latencyText(87, "fa", fa.texts()), QString::fromUtf8("۸۷ میلی‌ثانیه"));
    QVERIFY(stats::formatBytes(1024, "fa", fa.texts()).startsWith(QStringLiteral("۱٫۰")) ||
            stats::formatBytes(1024, "fa", fa.texts()).startsWith(QStringLiteral("۱.۰")));
  }

  // Latency bands, flags, country names and the speed bar's fill, which comes from the rate,
  // so it is the same in every language.
  void valueLookups() {
    const std::pair<std::optional<int>, const char*> bands[] = {
        {99, "success"}, {100, "accent"}, {199, "accent"}, {200, "danger"}, {std::nullopt, "muted"}};
    for (const auto& [latency, role] : bands) QCOMPARE(stats::latencyRole(latency), QLatin1String(role));
    QCOMPARE(stats::countryFlag("de"), QStringLiteral("🇩🇪"));
    QCOMPARE(stats::countryFlag("DEU"), QString());
    brelmx::ScreenLanguage en;
    QCOMPARE(stats::countryName("de", en.texts()), QStringLiteral("Germany"));
    QCOMPARE(stats::countryName("mx", en.texts()), QStringLiteral("mx"));
    const std::pair<double, double> fills[] = {
        {0, 0}, {500, 0.05}, {50 * 1024, 0.1}, {400 * 1024, 0.4}, {900 * 1024, 0.6}, {2 * 1048576, 0.8}};
    for (const auto& [bps, fill] : fills) QCOMPARE(stats::speedFill(bps), fill);
    QCOMPARE(stats::transportName(brelmx::VPNProtocol::ssh, {.ssh = brelmx::SshTransport::osshArvan}),
             QStringLiteral("OSSH + CDN (auto)"));
    QCOMPARE(stats::transportName(brelmx::VPNProtocol::auto_, {}), QString());
    // WireGuard without a CDN runs inside the service's HTTPS upgrade tunnel.
    QCOMPARE(stats::transportName(brelmx::VPNProtocol::wireguard, {.wireguard = brelmx::WireGuardTransport::direct}),
             QStringLiteral("HTTPS Tunnel"));
  }

  // Geo answers: coordinates parsed and range-checked; echo answers only as IP literals.
  void replyReading() {
    const auto geo = IpLocationLookup::readGeoAnswer(R"({"ip":"8.8.8.8","country":"US","city":"Mountain View","loc":"37.38,-122.08"})");
    QVERIFY(geo);
    QCOMPARE(*geo->latitude, 37.38);
    QCOMPARE(*geo->longitude, -122.08);
    QVERIFY(!IpLocationLookup::readGeoAnswer(R"({"loc":"91.0,10"})")->latitude);
    QVERIFY(!IpLocationLookup::readGeoAnswer(R"({"loc":"10,-180.5"})")->longitude);
    QVERIFY(!IpLocationLookup::readGeoAnswer(R"({"loc":"10 20"})")->latitude);
    QVERIFY(!IpLocationLookup::readGeoAnswer("[1,2]"));
    QVERIFY(!IpLocationLookup::readGeoAnswer(R"({"ip":"../users/me"})")->ip);
    QCOMPARE(*IpLocationLookup::readEchoAnswer(" 203.0.113.9\n"), QStringLiteral("203.0.113.9"));
    QCOMPARE(*IpLocationLookup::readEchoAnswer(R"({"ip":"2001:db8::1"})"), QStringLiteral("2001:db8::1"));
    for (const char* bad : {"", R"({"ip":""})", R"({"ip":"1.2.3.4/json?x="})", "fe80::1%eth0", "example.com"}) {
      QVERIFY2(!IpLocationLookup::readEchoAnswer(bad), bad);
    }
    QVERIFY(IpLocationLookup::isSecureOrigin("https://ipinfo.io"));
    QVERIFY(IpLocationLookup::isSecureOrigin("http://127.0.0.1:8080/geo-ip"));
    QVERIFY(!IpLocationLookup::isSecureOrigin("http://ipinfo.io"));
  }

  // The chain against devserver: the caller's own geo answer; when it fails, an echo and the
  // geo answer of that address; an invalid echo moves on and, with both invalid, gives none.
  void lookupChain() {
    brelmvpn::devtest::DevserverProcess server;
    brelmx::testing::ManualClock clock;
    const brelmx::Lifetime owner;
    const StatisticsEndpoints endpoints = endpointsOf(server);
    auto direct = brelmx::testing::finish(IpLocationLookup::lookUpCaller(endpoints, clock, owner.watch()));
    QVERIFY(direct && direct->geo);
    QCOMPARE(*direct->ip, QStringLiteral("203.0.113.7"));
    QCOMPARE(*direct->geo->city, QStringLiteral("Frankfurt"));

    server.request("DELETE", "/__dev/requests");
    script(server, "/geo-ip/json", 500, R"({"detail":"down"})");
    auto viaEcho = brelmx::testing::finish(IpLocationLookup::lookUpCaller(endpoints, clock, owner.watch()));
    QVERIFY(viaEcho && viaEcho->geo);
    QCOMPARE(*viaEcho->geo->country, QStringLiteral("DE"));
    QCOMPARE(calls(server), (QStringList{"GET /geo-ip/json", "GET /ip-echo", "GET /geo-ip/203.0.113.7/json"}));

    server.request("DELETE", "/__dev/requests");
    script(server, "/geo-ip/json", 500, R"({"detail":"down"})");
    script(server, "/ip-echo", 200, R"({"ip":"1.2.3.4/../../x"})", 2);
    QVERIFY(!brelmx::testing::finish(IpLocationLookup::lookUpCaller(endpoints, clock, owner.watch())));
    QCOMPARE(calls(server), (QStringList{"GET /geo-ip/json", "GET /ip-echo", "GET /ip-echo"}));

    // The clock's owner goes while the geo-IP service answers: no echo is asked on its clock.
    server.request("DELETE", "/__dev/requests");
    script(server, "/geo-ip/json", 500, R"({"detail":"down"})");
    auto going = std::make_unique<brelmx::Lifetime>();
    auto orphaned = IpLocationLookup::lookUpCaller(endpoints, clock, going->watch());
    going.reset();
    QVERIFY(!brelmx::testing::finish(std::move(orphaned)));
    QCOMPARE(calls(server), QStringList{"GET /geo-ip/json"});

    // An answer over 64 KB counts as none.
    script(server, "/geo-ip/198.51.100.20/json", 200, R"({"city":")" + std::string(70 * 1024, 'x') + R"("})");
    QVERIFY(!brelmx::testing::finish(IpLocationLookup::lookUp(endpoints, "198.51.100.20", clock)));
  }

  // One speed sample per tick: unchanged counters keep the speed, a counter that went down
  // gives 0 for its direction, any state but connected gives 0.
  void speedSampling() {
    Rig rig;
    rig.connectTo("198.51.100.20", "US");
    rig.controller.screenShown();
    rig.clock.advance(std::chrono::seconds(1));
    rig.connection.bytesSent = 10 * 1024;
    rig.connection.bytesReceived = 40 * 1024;
    rig.clock.advance(std::chrono::seconds(1));
    rig.connection.bytesSent = 30 * 1024;
    rig.connection.bytesReceived = 140 * 1024;
    rig.clock.advance(std::chrono::seconds(1));
    QCOMPARE(rig.controller.uploadBps(), 20.0 * 1024);
    QCOMPARE(rig.controller.downloadBps(), 100.0 * 1024);
    rig.clock.advance(std::chrono::seconds(3));
    QCOMPARE(rig.controller.downloadBps(), 100.0 * 1024);
    rig.connection.bytesReceived = 0;
    rig.connection.bytesSent = 30 * 1024 + 4096;
    rig.clock.advance(std::chrono::seconds(1));
    QCOMPARE(rig.controller.downloadBps(), 0.0);
    QCOMPARE(rig.controller.uploadBps(), 1024.0);
    QCOMPARE(rig.controller.speedRows().at(0).toMap().value("value").toString(), QStringLiteral("1.0  KB/s"));
    rig.connection.connected = false;
    rig.clock.advance(std::chrono::seconds(1));
    QCOMPARE(rig.controller.uploadBps(), 0.0);
    QCOMPARE(rig.controller.speedRows().at(0).toMap().value("value").toString(), QStringLiteral("0  B/s"));
  }

  // Opened while connected: the server's address is looked up once and its city shown; the
  // address row shows the server's address at once. Leaving connected drops the "real" values
  // seen through the tunnel and asks again.
  void lookupsFollowTheConnection() {
    Rig rig;
    rig.connectTo("198.51.100.20", "US");
    rig.controller.screenShown();
    QCOMPARE(rig.controller.location().value("ip").toString(), QStringLiteral("198.51.100.20"));
    QTRY_COMPARE(rig.controller.location().value("city").toString(), QStringLiteral("Ashburn"));
    QCOMPARE(rig.controller.map().value("zoom").toDouble(), 4.5);
    QCOMPARE(rig.controller.map().value("flag").toString(), QStringLiteral("🇺🇸"));
    rig.clock.advance(std::chrono::seconds(3));
    rig.controller.connectionChanged();
    QCOMPARE(calls(rig.server).count("GET /geo-ip/198.51.100.20/json"), 1);
    QCOMPARE(calls(rig.server).count("GET /geo-ip/json"), 1);

    rig.connection.connected = false;
    rig.controller.connectionChanged();
    QCOMPARE(rig.controller.location().value("country").toString(), QStringLiteral("Detecting..."));
    QTRY_COMPARE(rig.controller.location().value("country").toString(), QStringLiteral("Germany"));
    QCOMPARE(rig.controller.location().value("ip").toString(), QStringLiteral("203.0.113.7"));
    QCOMPARE(calls(rig.server).count("GET /geo-ip/json"), 2);
    // The geo-IP city by the name the language gives it, as the home page names it.
    rig.controller.setLanguage(QStringLiteral("fa"));
    QCOMPARE(rig.controller.location().value("city").toString(), QStringLiteral("فرانکفورت"));
    rig.controller.setLanguage(QStringLiteral("en"));

    // Refresh twice quickly: one real-address look-up.
    rig.server.request("DELETE", "/__dev/requests");
    rig.controller.refresh();
    rig.controller.refresh();
    QTRY_VERIFY(!rig.controller.location().value("ipLoading").toBool());
    QCOMPARE(calls(rig.server), QStringList{"GET /geo-ip/json"});
  }

  // A screen closed while its real-address look-up waits asks nothing more once the answer
  // comes: the next request would run on the screen's clock, gone with it.
  void aClosedScreensLookUpEndsWithIt() {
    brelmvpn::devtest::DevserverProcess server;
    script(server, "/geo-ip/json", 500, R"({"detail":"down"})");
    {
      brelmx::testing::ManualClock clock;
      StatisticsScreenController controller{clock, endpointsOf(server), {}};
      controller.screenShown();
    }
    QTRY_COMPARE(calls(server), QStringList{"GET /geo-ip/json"});
    QTest::qWait(500);  // the answer is read meanwhile; an echo would follow at once
    QCOMPARE(calls(server), QStringList{"GET /geo-ip/json"});
  }

  // The security rows read the real kill switch and DNS protection, not the connection state.
  void securityRowsFollowTheRealStates() {
    Rig rig;
    brelmx::ScreenLanguage en;
    const auto& t = en.texts();
    rig.connectTo("198.51.100.20", "US");
    rig.connection.disguise = brelmx::MimicryProtocol::teams;
    QCOMPARE(rowValue(rig.controller.securityRows(), t.killSwitch()), t.inactiveLabel());
    QCOMPARE(rowValue(rig.controller.securityRows(), t.disguiseLabel()), QStringLiteral("teams Disguise"));
    rig.connection.killSwitch = true;
    QCOMPARE(rowValue(rig.controller.securityRows(), t.killSwitch()), t.activeLabel());
    rig.connection.connected = false;
    QCOMPARE(rowValue(rig.controller.securityRows(), t.killSwitch()), t.activeLabel());
    QCOMPARE(rowValue(rig.controller.securityRows(), t.dnsLeakProtection()), t.inactiveLabel());
    rig.connection.deviceDnsProtection = true;
    QCOMPARE(rowValue(rig.controller.securityRows(), t.dnsLeakProtection()), t.activeLabel());
    QCOMPARE(rowValue(rig.controller.securityRows(), t.protocol()), t.noneLabel());
    QCOMPARE(rowValue(rig.controller.detailRows(), t.protocol()), QStringLiteral("N/A"));
    QCOMPARE(rowValue(rig.controller.detailRows(), t.latencyLabel()), QStringLiteral("87ms"));
  }

  // VLESS is described by the road in use: no TLS for plain TCP (and so no "encrypted"), and a
  // disguise only inside REALITY, whose hello and cover site the profile picks.
  void vlessRowsDescribeTheRoadInUse() {
    struct Row {
      brelmx::VlessTransport transport;
      QString encryption;
      bool secure;
      bool disguised;
    };
    Rig rig;
    brelmx::ScreenLanguage en;
    const auto& t = en.texts();
    rig.connectTo("198.51.100.20", "US");
    rig.connection.protocol = brelmx::VPNProtocol::vless;
    rig.connection.disguise = brelmx::MimicryProtocol::teams;
    for (const Row& row : {Row{brelmx::VlessTransport::plainTcp, t.noneLabel(), false, false},
                           Row{brelmx::VlessTransport::tcp, QStringLiteral("TLS 1.3 + XTLS"), true, true},
                           Row{brelmx::VlessTransport::websocket, QStringLiteral("TLS 1.3"), true, false},
                           Row{brelmx::VlessTransport::grpc, QStringLiteral("TLS 1.3"), true, false},
                           Row{brelmx::VlessTransport::cdnFronting, QStringLiteral("TLS 1.3"), true, false}}) {
      rig.connection.transports.vless = row.transport;
      const QString name = stats::transportName(brelmx::VPNProtocol::vless, rig.connection.transports);
      QVERIFY2(rowValue(rig.controller.securityRows(), t.encryptionLabel()) == row.encryption, qPrintable(name));
      const QVariantMap header = rig.controller.securityHeader();
      QVERIFY2(header.value("secure").toBool() == row.secure, qPrintable(name));
      QVERIFY2(header.value("subtitle").toString() == (row.secure ? t.trafficEncrypted() : t.trafficExposed()),
               qPrintable(name));
      QVERIFY2(rowValue(rig.controller.securityRows(), t.disguiseLabel()) ==
                   (row.disguised ? QStringLiteral("teams Disguise") : QStringLiteral("<no row %1>").arg(t.disguiseLabel())),
               qPrintable(name));
      QVERIFY2(rowValue(rig.controller.detailRows(), t.disguiseLabel()) ==
                   (row.disguised ? QStringLiteral("teams") : t.noneLabel()),
               qPrintable(name));
    }
  }

  // The tiles a view covers, and their requests: at the expected z/x/y with the app's agent.
  void mapTiles() {
    const QList<MapTileView::Tile> world = MapTileView::visibleTiles(0, 0, 1, QSizeF(512, 512));
    QCOMPARE(world.size(), 4);
    const QList<MapTileView::Tile> frankfurt = MapTileView::visibleTiles(50.11, 8.68, 4.5, QSizeF(10, 10));
    QCOMPARE(frankfurt.size(), 1);
    QCOMPARE(frankfurt.first().z, 4);
    QCOMPARE(frankfurt.first().x, 8);
    QCOMPARE(frankfurt.first().y, 5);
    QCOMPARE(MapTileView::tileUrl("https://{s}.tiles.test/dark_all/{z}/{x}/{y}{r}.png", 4, 8, 5),
             QStringLiteral("https://b.tiles.test/dark_all/4/8/5.png"));

    brelmvpn::devtest::DevserverProcess server;
    MapTileView view;
    view.setSize(QSizeF(10, 10));
    view.setLatitude(50.11);
    view.setLongitude(8.68);
    view.setZoom(4.5);
    view.setUserAgent(QStringLiteral("com.brelm.vpn"));
    view.setTileUrlTemplate(endpointsOf(server).mapTileOrigin + QStringLiteral("/dark_all/{z}/{x}/{y}{r}.png"));
    QImage canvas(10, 10, QImage::Format_ARGB32);
    {
      QPainter painter(&canvas);
      view.paint(&painter);
    }
    QTRY_COMPARE(view.loadedTiles(), 1);
    const nlohmann::json log = server.requests();
    QCOMPARE(log.size(), 1u);
    QCOMPARE(log.at(0).at("path").get<std::string>(), std::string("/tiles/dark_all/4/8/5.png"));
    QCOMPARE(log.at(0).at("headers").value("User-Agent", log.at(0).at("headers").value("user-agent", "")),
             std::string("com.brelm.vpn"));
  }
};

BRELM_QTEST_MAIN(StatisticsScreenLogicTest)

#include "statistics_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
