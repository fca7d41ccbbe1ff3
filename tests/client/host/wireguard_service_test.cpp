#include <QJsonArray>
#include <QTest>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "../foundation/scripted_http_server.h"
#include "core/error/plain_exception.h"
#include "core/network/http_client.h"
#include "core/services/http_tunnel_service.h"
#include "core/services/wireguard_service.h"
#include "core/utils/logger.h"
#include "data/api/rest/rest_api_client.h"
#include "data/api/rest/servers_api.h"
#include "fake_vpn_service.h"
#include "host/channel_registry.h"
#include "host/linux_vpn_host.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

}  // namespace BRELM_TEST_FILE
Q_DECLARE_METATYPE(brelmx::BrelmXServer)
namespace BRELM_TEST_FILE {

namespace {

using brelmx::testing::FakeVpnService;
using brelmx::testing::ScriptedHttpServer;

brelmx::BrelmXServer server(const char* id, const char* address, const char* countryCode, const char* country) {
  brelmx::BrelmXServer s;
  s.id = QString::fromLatin1(id);
  s.name = QStringLiteral("Server ") + s.id;
  s.ipAddress = QString::fromLatin1(address);
  s.countryCode = QString::fromLatin1(countryCode);
  s.country = QString::fromLatin1(country);
  return s;
}

}  // namespace

// The WireGuard client over the real host to a scripted service, with a scripted backend.
class WireGuardServiceTest : public QObject {
  Q_OBJECT

 private:
  struct Rig {
    FakeVpnService service;
    brelmx::ServiceConnection connection{service.path()};
    ScriptedHttpServer http;
    brelmx::testing::FakeFailover failover{http.authority()};
    brelmx::testing::MemorySecretStore secrets;
    brelmx::RestApiClient client{failover, secrets, QStringLiteral("http://") + http.authority()};
    brelmx::ServersApi api{client};
    brelmx::WireGuardService wireGuard{api, brelmx::WireGuardService::buildControlPlaneClient()};
    Rig() {
      brelmx::ChannelRegistry::instance().setMethodHandler(
          QString::fromLatin1(brelmx::vpn_channels::kMethods),
          std::make_shared<brelmx::LinuxVpnHost>(connection, brelmx::ChannelRegistry::instance()));
      auto init = client.initialize();
      QTRY_VERIFY(client.isGateOpen());
      service.script("connect", QJsonObject{{"state", "connected"}, {"protocol", "wireguard"}});
      ScriptedHttpServer::Response synced;
      synced.body = R"({"success":true,"config_id":"c1"})";
      http.script("/vpn/wireguard/sync", {synced, synced});
    }
    ~Rig() { brelmx::ChannelRegistry::instance().clearHandlers(); }

    struct Outcome {
      bool done = false;
      brelmx::WireGuardConfig config;
      QString error;
    };
    Outcome connect(brelmx::WireGuardService::ConnectRequest request) {
      Outcome out;
      [](brelmx::WireGuardService& wg, brelmx::WireGuardService::ConnectRequest r, Outcome& o) -> QCoro::Task<void> {
        try {
          o.config = co_await wg.connect(std::move(r));
        } catch (const brelmx::PlainException& e) {
          o.error = e.message();
        }
        o.done = true;
      }(wireGuard, std::move(request), out);
      (void)QTest::qWaitFor([&] { return out.done; }, 5000);
      return out;
    }
    // The service answers the disconnect; false when it did not end in time.
    bool disconnect() {
      service.script("disconnect", QJsonObject{{"success", true}});
      bool done = false;
      [](brelmx::WireGuardService& wg, bool& d) -> QCoro::Task<void> {
        co_await wg.disconnect();
        d = true;
      }(wireGuard, done);
      return QTest::qWaitFor([&] { return done; }, 5000);
    }
    QJsonObject lastPayload() const { return service.requests().last().value("payload").toObject(); }
  };

  static brelmx::WireGuardService::ConnectRequest request(brelmx::BrelmXServer s, const char* transport = "direct") {
    brelmx::WireGuardService::ConnectRequest r;
    r.authToken = QStringLiteral("access-token");
    r.privateKey = QStringLiteral("PRIVATE-KEY-never-sent");
    r.publicKey = QStringLiteral("public-key");
    r.protocol = QStringLiteral("teams");
    r.server = std::move(s);
    r.transport = QString::fromLatin1(transport);
    r.fragmentConfig = brelmx::FragmentConfig::preset(brelmx::TlsFragmentMode::aggressive);
    return r;
  }

 private slots:
  void dnsAndEndpointByServerAndTransport_data() {
    QTest::addColumn<brelmx::BrelmXServer>("server");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QStringList>("dns");
    QTest::addColumn<bool>("fronted");
    const QStringList iran{"178.22.122.100", "185.51.200.2"};
    const QStringList other{"1.1.1.1", "1.0.0.1"};
    QTest::newRow("country code ir") << server("9001", "198.51.100.1", "ir", "") << "direct" << "198.51.100.1:8443" << iran << false;
    QTest::newRow("name contains iran") << server("9002", "198.51.100.2", "XX", "Islamic Republic of IRAN") << "direct"
                                        << "198.51.100.2:8443" << iran << false;
    QTest::newRow("elsewhere") << server("9003", "198.51.100.3", "DE", "Germany") << "direct" << "198.51.100.3:8443" << other
                               << false;
    QTest::newRow("cdn without a front host") << server("9004", "198.51.100.4", "DE", "Germany") << "cdn_ws"
                                              << "198.51.100.4:8443" << other << false;
    QTest::newRow("cdn with a front host") << server("2", "198.51.100.5", "DE", "Germany") << "cdn_ws" << QString() << other
                                           << true;
  }
  void dnsAndEndpointByServerAndTransport() {
    QFETCH(brelmx::BrelmXServer, server);
    QFETCH(QString, transport);
    QFETCH(QString, endpoint);
    QFETCH(QStringList, dns);
    QFETCH(bool, fronted);
    Rig rig;
    const Rig::Outcome out = rig.connect(request(server, qPrintable(transport)));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    const QJsonObject sent = rig.lastPayload();
    if (!endpoint.isEmpty()) QCOMPARE(sent.value("serverEndpoint").toString(), endpoint);
    QCOMPARE(out.config.dns, dns);
    QCOMPARE(sent.value("privateKey").toString(), QString());
    QCOMPARE(out.config.isCdnFronting(), fronted);
    QCOMPARE(sent.value("useHttpsTunnel").toBool(), !fronted);
    if (transport == QLatin1String("cdn_ws")) QCOMPARE(out.config.cdnPath, std::optional<QString>("/api/v2/sync"));
    if (fronted) {
      QVERIFY(sent.value("serverEndpoint").toString().endsWith(QStringLiteral(":443")));
      QCOMPARE(sent.value("fragmentMode").toString(), QStringLiteral("off"));
    } else {
      QCOMPARE(sent.value("fragmentMode").toString(), QStringLiteral("aggressive"));
    }
    QVERIFY(rig.wireGuard.tunnelStatistics());
  }

  // The key pair is recorded once per server, and only its public half leaves the machine.
  void keySyncOncePerServerWithThePublicKeyOnly() {
    Rig rig;
    QVERIFY(rig.connect(request(server("9003", "198.51.100.3", "DE", ""))).error.isEmpty());
    QVERIFY(rig.connect(request(server("9003", "198.51.100.3", "DE", ""))).error.isEmpty());
    QTRY_COMPARE(rig.http.requestsTo("/vpn/wireguard/sync").size(), 1);
    QVERIFY(rig.connect(request(server("9004", "198.51.100.4", "DE", ""))).error.isEmpty());
    QTRY_COMPARE(rig.http.requestsTo("/vpn/wireguard/sync").size(), 2);
    for (const auto& sync : rig.http.requestsTo("/vpn/wireguard/sync")) {
      QVERIFY(sync.body.contains("public-key"));
      QVERIFY(!sync.body.contains("PRIVATE-KEY"));
    }
  }

  void failuresCarryTheirPrefixes() {
    Rig rig;
    auto noToken = request(server("9003", "198.51.100.3", "DE", ""));
    noToken.authToken.clear();
    QCOMPARE(rig.connect(noToken).error, QStringLiteral("Connection failed: Authentication token is empty"));
    QCOMPARE(rig.service.requests().size(), 0);
    rig.service.script("connect", QJsonValue(), "handshake did not complete");
    QCOMPARE(rig.connect(request(server("9003", "198.51.100.3", "DE", ""))).error,
             QStringLiteral("Connection failed: Failed to connect: handshake did not complete"));
    rig.service.script("connect", QJsonObject{{"success", false}});
    QCOMPARE(rig.connect(request(server("9003", "198.51.100.3", "DE", ""))).error,
             QStringLiteral("Connection failed: Failed to establish WireGuard tunnel"));
    QVERIFY(!rig.wireGuard.connectedServer());
    QCOMPARE(rig.http.requestsTo("/vpn/wireguard/sync").size(), 0);
  }

  // The tunnel's statistics holder carries its profile and, at the disconnect, is stopped and
  // logs its block; nothing feeds its counters.
  void aDisconnectStopsTheStatisticsHolderAndLogsItsBlock() {
    Rig rig;
    // Nothing listens there, so the disconnect notice ends at once.
    auto shaparak = request(server("9003", "127.0.0.3", "DE", ""));
    shaparak.protocol = QStringLiteral("shaparak");
    QVERIFY(rig.connect(shaparak).error.isEmpty());
    QCOMPARE(rig.wireGuard.tunnelStatistics()->protocol(), QStringLiteral("shaparak"));
    QStringList lines;
    bool noticeEnded = false;
    brelmx::Logger::setSink([&lines, &noticeEnded](brelmx::Logger::Level, const QString& module, const QString& line) {
      if (module == QLatin1String("HttpTunnelService")) lines.append(line);
      if (line.startsWith(QLatin1String("Failed to notify server: "))) noticeEnded = true;
    });
    QVERIFY(rig.disconnect());
    // The notice must not outlive the client that sends it.
    QTRY_VERIFY(noticeEnded);
    brelmx::Logger::setSink({});
    const QString rule(40, QLatin1Char('='));
    QCOMPARE(lines, (QStringList{"Stopping HTTP tunnel", rule, "HTTP Tunnel Statistics", rule, "Protocol: shaparak",
                                 "Packets Sent: 0", "Packets Received: 0", "Bytes Sent: 0.00 KB", "Bytes Received: 0.00 KB",
                                 rule}));
    QVERIFY(!rig.wireGuard.tunnelStatistics());
  }

  void bridgeHopSplitsDnsAndRemembersNoServer() {
    Rig rig;
    brelmx::WireGuardService::BridgeHopRequest hop;
    hop.allocatedIp = QStringLiteral("10.66.0.2");
    hop.authToken = QStringLiteral("access-token");
    hop.dns = QStringLiteral("10.66.0.1, 9.9.9.9");
    hop.gateway = QStringLiteral("10.66.0.1");
    hop.privateKey = QStringLiteral("hop-private");
    hop.publicKey = QStringLiteral("hop-public");
    hop.protocol = QStringLiteral("teams");
    hop.serverEndpoint = QStringLiteral("203.0.113.200:8443");
    hop.serverPublicKey = QStringLiteral("exit-key");
    bool done = false;
    brelmx::WireGuardConfig config;
    [](brelmx::WireGuardService& wg, brelmx::WireGuardService::BridgeHopRequest r, brelmx::WireGuardConfig& c,
       bool& d) -> QCoro::Task<void> {
      c = co_await wg.connectWithConfig(std::move(r));
      d = true;
    }(rig.wireGuard, hop, config, done);
    QTRY_VERIFY(done);
    QCOMPARE(config.dns, (QStringList{"10.66.0.1", "9.9.9.9"}));
    QCOMPARE(rig.lastPayload().value("serverPublicKey").toString(), QStringLiteral("exit-key"));
    QVERIFY(!rig.wireGuard.connectedServer());
    QVERIFY(rig.disconnect());
    QVERIFY(!rig.wireGuard.tunnelStatistics());
  }
};

BRELM_QTEST_GUILESS_MAIN(WireGuardServiceTest)

#include "wireguard_service_test.moc"

}  // namespace BRELM_TEST_FILE
