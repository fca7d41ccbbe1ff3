#include <QtTest>

#include "../../engine/engine_rig.h"
#include "core/services/network_analyzer.h"
#include "data/repositories/server_repository.h"
#include "features/support/troubleshooter/connection_troubleshoot_engine.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::FixOutcome;
using brelmx::testing::EngineRig;
using brelmx::testing::FakeVpnHost;

// The troubleshooter's server switch over the real connection engine, the real server list on
// a scripted backend and the native host faked at its channel.
class TroubleshootSwitchTest : public QObject {
  Q_OBJECT

  using ScriptedHttpServerAnswer = brelmx::testing::ScriptedHttpServer::Response;

  struct Rig {
    EngineRig engine;
    brelmx::NetworkAnalyzer analyzer{engine.connectivity, brelmx::NetworkEndpoints{}};
    brelmx::ConnectionSettingsProvider store{analyzer};
    brelmx::ServerRepository repository{engine.rest, analyzer};
    brelmx::ServerProvider servers{repository};
    brelmx::ConnectionProvider& provider = engine.start();
    brelmx::ConnectionTroubleshootEngine fixes{provider, servers, store};

    Rig() {
      ScriptedHttpServerAnswer list;
      list.body = R"({"data": {"servers": [
        {"id": 42, "name": "Frankfurt 1", "ip_address": "127.0.0.3", "country_code": "DE"},
        {"id": 43, "name": "Frankfurt 2", "ip_address": "127.0.0.4", "country_code": "DE"},
        {"id": 44, "name": "Paris 1", "ip_address": "127.0.0.5", "country_code": "FR"}]}})";
      engine.http.script("/servers", {list});
      store.setVpnProtocol(brelmx::VPNProtocol::wireguard);
    }
    // The latency pass of the list load ends before the list goes.
    ~Rig() {
      if (!QTest::qWaitFor([this] { return !servers.isMeasuringLatency(); }, 10000)) {
        qWarning("the latency pass did not end in 10 s");
      }
    }

    // Confirms every connect at once.
    void confirmConnects() {
      engine.host->onCall = [](const QString& method) {
        if (method == QLatin1String("connect")) {
          FakeVpnHost::sendState(brelmx::vpn_channels::kWireGuardState, QStringLiteral("connected"));
        }
      };
    }
    FixOutcome run(QCoro::Task<FixOutcome> fix) {
      std::optional<FixOutcome> outcome;
      [](QCoro::Task<FixOutcome> task, std::optional<FixOutcome>& out) -> QCoro::Task<void> {
        const FixOutcome result = co_await std::move(task);
        out = result;
      }(std::move(fix), outcome);
      for (int step = 0; step < 600 && !outcome; ++step) engine.advance(std::chrono::milliseconds(100));
      return outcome.value_or(FixOutcome{false, QStringLiteral("the fix did not end")});
    }
    QString lastEndpoint() const {
      for (qsizetype i = engine.host->calls.size() - 1; i >= 0; --i) {
        if (engine.host->calls[i].method == QLatin1String("connect")) {
          return engine.host->calls[i].arguments.toMap().value(QStringLiteral("serverEndpoint")).toString();
        }
      }
      return {};
    }
  };

 private slots:
  // While connected to Frankfurt 1, the switch ends that tunnel and brings one up on the server
  // it chose (the next in the list, or the one asked for); the list shows that server selected
  // and the report names it.
  void theSwitchConnectsToTheChosenServer_data() {
    QTest::addColumn<QVariant>("asked");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("report");
    QTest::newRow("another server") << QVariant() << "43" << "127.0.0.4:8443" << "Connected to Frankfurt 2";
    QTest::newRow("the server asked for") << QVariant(QStringLiteral("44")) << "44" << "127.0.0.5:8443"
                                          << "Connected to Paris 1";
  }
  void theSwitchConnectsToTheChosenServer() {
    QFETCH(QVariant, asked);
    Rig rig;
    rig.engine.connectConfirmed();
    QCOMPARE(rig.provider.currentServer()->id, QStringLiteral("42"));
    rig.confirmConnects();
    const std::optional<QString> serverId = asked.isValid() ? std::optional(asked.toString()) : std::nullopt;
    const FixOutcome outcome = rig.run(rig.fixes.switchServer(serverId));
    QVERIFY2(outcome.success, qPrintable(outcome.report));
    QTEST(outcome.report, "report");
    QCOMPARE(rig.provider.state(), ConnectionState::connected);
    QTEST(rig.provider.currentServer()->id, "id");
    QTEST(rig.lastEndpoint(), "endpoint");
    QTEST(rig.servers.selectedServer()->id, "id");
    QCOMPARE(rig.engine.host->count("disconnect"), 1);
  }

  // A tunnel that does not come up on the new server is a failed fix that says why.
  void aRefusedSwitchSaysWhy() {
    Rig rig;
    rig.engine.connectConfirmed();
    rig.engine.host->failures.insert(QStringLiteral("connect"), QStringLiteral("the tunnel was refused"));
    const FixOutcome outcome = rig.run(rig.fixes.switchServer(std::nullopt));
    QVERIFY(!outcome.success);
    QVERIFY2(outcome.report.startsWith(QStringLiteral("Could not connect to Frankfurt 2: ")), qPrintable(outcome.report));
    QVERIFY(rig.provider.state() != ConnectionState::connected);
  }

  // A server id the list does not hold changes nothing.
  void anUnknownServerIsNotSwitchedTo() {
    Rig rig;
    rig.engine.connectConfirmed();
    const int connects = rig.engine.host->count("connect");
    const FixOutcome outcome = rig.run(rig.fixes.switchServer(QStringLiteral("99")));
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.report, QStringLiteral("The chosen server is not in the server list"));
    QCOMPARE(rig.engine.host->count("connect"), connects);
    QCOMPARE(rig.engine.host->count("disconnect"), 0);
    QCOMPARE(rig.provider.currentServer()->id, QStringLiteral("42"));
  }
};

BRELM_QTEST_GUILESS_MAIN(TroubleshootSwitchTest)

#include "troubleshoot_switch_test.moc"

}  // namespace BRELM_TEST_FILE
