/*
 * Runs the protocols listed in kRoads through their real clients, with a fake native host below
 * them and a devserver as both control plane and backend. The manual tests start a connect, wait
 * until the host has been called, and then decide the outcome with a state event, a disconnect or
 * a released call. The last two tests skip the provider and give the same clients to a
 * SmartConnectService. Results are read from the provider, the host's call list and the requests
 * the devserver received. Host and budget time is manual while HTTP runs in real time, hence the
 * mix of advance(), settle() and QTRY checks.
 */
#include <QTest>

#include "core/constants/vpn_protocols.h"
#include "core/services/traffic_verifier.h"
#include "core/smart_connect/smart_connect_service.h"
#include "road_rig.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::VPNProtocol;
using brelmx::testing::EngineRig;
using brelmx::testing::FakeVpnHost;
using brelmx::testing::kRoads;
using brelmx::testing::Road;
using brelmx::testing::RoadRig;
namespace channels = brelmx::vpn_channels;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// The VLESS, BrelmConnect and SSH roads of the manual connect: each through its own client,
// confirmed only by its own state stream, ended by its native error, superseded by a
// disconnect, and registered under its own protocol.
class ProtocolRoadsTest : public QObject {
  Q_OBJECT

  static void roads() {
    // The column holds an index into kRoads, so Road need not be known to Qt's meta-type system.
    // Rows come from the array itself, so a new entry there is picked up by each test that uses
    // this data.
    QTest::addColumn<int>("road");
    for (int i = 0; i < int(std::size(kRoads)); ++i) QTest::newRow(qPrintable(brelmx::name(kRoads[i].protocol))) << i;
  }

 private slots:
  void confirmedOnItsOwnStreamAndRegistered_data() { roads(); }
  void confirmedOnItsOwnStreamAndRegistered() {
    QFETCH(int, road);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    bool done = false;
    // The host has been called when this returns, but done stays false until a state event comes.
    // That holds even for VLESS, where the host's scripted answer already says "connected".
    rig.connectUntilTheHost(r, done);
    QCOMPARE(rig.lastArgumentsOf(QString::fromLatin1(r.connectMethod)).value("mimicryProfile").toString(),
             QStringLiteral("google"));
    const auto asked = rig.control.requestsTo(r.controlPath);
    // A failed QCOMPARE returns from the test, so asked[0] below is reached only when the request
    // exists. One request also means the client did not ask twice.
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(QString::fromStdString(asked[0]["headers"]["Authorization"].get<std::string>()),
             QStringLiteral("Bearer ") + *rig.engine.tokenStore.access);

    // WireGuard's stream speaks of another tunnel.
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("connected"));
    // Gives the engine time to act on the foreign event; without it the checks below would pass
    // before the event could do harm.
    rig.engine.settle();
    QVERIFY(!done);
    QCOMPARE(rig.provider().state(), ConnectionState::connecting);

    FakeVpnHost::sendState(r.stateChannel, QStringLiteral("connected"));
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().state(), ConnectionState::connected);
    QCOMPARE(rig.provider().currentVpnProtocol(), r.protocol);
    QVERIFY(rig.provider().isStatisticsPolling());
    // Registration runs in the background and may reach the backend after the connect has
    // returned, so the check polls.
    QTRY_COMPARE(rig.control.requestsTo("/api/v1/connections/register").size(), size_t(1));
    const Json body = Json::parse(rig.control.requestsTo("/api/v1/connections/register")[0]["body"].get<std::string>());
    QCOMPARE(QString::fromStdString(body.at("protocol").get<std::string>()), QString::fromLatin1(r.registeredAs));
    // The registration sends the server id as a number, while the telemetry report below sends the
    // same id as the string "9003".
    QCOMPARE(body.at("server_id").get<int>(), 9003);

    QTRY_COMPARE(rig.telemetry().size(), size_t(1));
    const Json report = rig.telemetry()[0];
    QCOMPARE(report.at("success").get<bool>(), true);
    // The two names can differ: SSH is registered as "ssh tunnel" but reported in telemetry as
    // "ssh".
    QCOMPARE(QString::fromStdString(report.at("protocol").get<std::string>()), QString::fromLatin1(r.wireProtocol));
    QCOMPARE(report.at("mimicry").get<std::string>(), std::string("google"));
    QCOMPARE(report.at("server_id").get<std::string>(), std::string("9003"));
    QCOMPARE(report.at("country").get<std::string>(), std::string("DE"));
    // The rig is signed in, yet the report names no user.
    QCOMPARE(report.at("user_id").get<std::string>(), std::string("anonymous"));
    QCOMPARE(report.at("used_bridge").get<bool>(), false);
    // On a direct success these keys are left out altogether, not sent as null.
    QVERIFY(!report.contains("error_code"));
    QVERIFY(!report.contains("bridge_server_id"));
    // The backend took it: nothing waits in the queue.
    QCOMPARE(rig.engine.telemetryQueue.pending().size(), size_t(0));
  }

  void nativeErrorEndsTheWaitAtOnce_data() { roads(); }
  void nativeErrorEndsTheWaitAtOnce() {
    QFETCH(int, road);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    bool done = false;
    rig.connectUntilTheHost(r, done);
    // These two seconds pass on the manual clock and must show up in the report's duration_ms,
    // checked at the end.
    rig.engine.advance(2s);
    FakeVpnHost::sendState(r.stateChannel, QStringLiteral("error"));
    rig.engine.settle();
    // A plain check, not a polling one: the manual clock has stood still since the error event, so
    // it was the event and not a timeout that ended the wait.
    QVERIFY(done);
    QCOMPARE(rig.provider().state(), ConnectionState::error);
    const QString error = QStringLiteral("Exception: VPN tunnel failed to establish (no traffic verification)");
    QCOMPARE(rig.provider().errorText(), error);
    QCOMPARE(rig.engine.debugLog.connectionFailureCount(), 1);

    QTRY_COMPARE(rig.telemetry().size(), size_t(1));
    const Json report = rig.telemetry()[0];
    QCOMPARE(report.at("success").get<bool>(), false);
    // The error_code field carries the whole error text the provider shows, not a short code.
    QCOMPARE(QString::fromStdString(report.at("error_code").get<std::string>()), error);
    QCOMPARE(QString::fromStdString(report.at("protocol").get<std::string>()), QString::fromLatin1(r.wireProtocol));
    QVERIFY2(report.at("duration_ms").get<int>() >= 2000, report.dump().c_str());
  }

  void disconnectDuringTheWaitTearsDownItsOwnTunnel_data() { roads(); }
  void disconnectDuringTheWaitTearsDownItsOwnTunnel() {
    QFETCH(int, road);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    bool connected = false;
    rig.connectUntilTheHost(r, connected);
    bool disconnected = false;
    rig.engine.disconnect(disconnected);
    // Both operations must have returned before the counts are read, because each of them adds one
    // disconnect call.
    QTRY_VERIFY(connected && disconnected);
    // The disconnect's own, then the superseded run's tear-down of the tunnel it built.
    QCOMPARE(rig.engine.host->count(r.disconnectMethod), 2);
    // Plain "disconnect" is the WireGuard method, so a call here would mean the wrong tunnel was
    // torn down.
    QCOMPARE(rig.engine.host->count("disconnect"), 0);
    QCOMPARE(rig.provider().state(), ConnectionState::disconnected);
    QCOMPARE(rig.provider().errorText(), QString());
    QCOMPARE(rig.engine.debugLog.connectionFailureCount(), 0);
    // A superseded run reports nothing.
    QTest::qWait(200);
    // The wait before this is in real time because a report would travel over a real socket. A
    // polling check for zero would pass at once and prove nothing.
    QCOMPARE(rig.telemetry().size(), size_t(0));
  }

  void clientFailureNamesItsProtocol_data() { roads(); }
  void clientFailureNamesItsProtocol() {
    QFETCH(int, road);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    // The rig's constructor has already scripted a 200 session for this path, so this request goes
    // out first to let the client meet the 503 set below.
    rig.control.devserver().request("DELETE", "/__dev/fail");
    rig.control.answer(r.controlPath, 503, R"({"detail":"down"})", 10);
    bool done = false;
    // Started directly, because connectUntilTheHost() would wait for a host call that never comes
    // when the control plane refuses.
    rig.engine.connect(rig.request(r.protocol), done);
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().state(), ConnectionState::error);
    // Only the start is compared, for example "Exception: VLESS connection failed: ", as the rest
    // comes from the client's own error.
    QVERIFY2(rig.provider().errorText().startsWith(QStringLiteral("Exception: ") + QString::fromLatin1(r.failurePrefix)),
             qPrintable(rig.provider().errorText()));
    QCOMPARE(rig.engine.host->count(r.connectMethod), 0);
    // The chosen server stays set after the failure.
    QVERIFY(rig.provider().currentServer());
  }

  // A run overtaken while its client call was out never ends the tunnel that a later run of
  // another protocol built, even once that later run has failed.
  void lateRunLeavesANewerTunnelOfAnotherProtocol() {
    const Road& r = kRoads[0];
    RoadRig rig(r);
    // The held call is recorded and then suspended, so the first run stays inside its client call
    // while the later steps overtake it.
    rig.engine.host->held.insert(QString::fromLatin1(r.connectMethod));
    bool late = false;
    rig.connectUntilTheHost(r, late);
    bool disconnected = false;
    rig.engine.disconnect(disconnected);
    QTRY_VERIFY(disconnected);
    // Only the disconnect's own call so far; the overtaken run is still suspended and has torn
    // nothing down.
    QCOMPARE(rig.engine.host->count(r.disconnectMethod), 1);

    bool newer = false;
    rig.engine.connect(EngineRig::wireGuardRequest(), newer);
    QTRY_COMPARE(rig.engine.host->count("connect"), 1);
    // Ends the newer run with an error, so no connect is active or confirmed when the late one
    // resumes. That is the harder case: the late run must still see that it was overtaken.
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("error"));
    QTRY_VERIFY(newer);
    QCOMPARE(rig.provider().state(), ConnectionState::error);

    rig.engine.host->release();
    QTRY_VERIFY(late);
    // Still one. In the test of a disconnect during the wait the superseded run adds a second
    // call, but here a newer run has started since, so the late one must leave the host alone.
    QCOMPARE(rig.engine.host->count(r.disconnectMethod), 1);
    QCOMPARE(rig.engine.host->count("disconnect"), 0);
    QCOMPARE(rig.provider().state(), ConnectionState::error);
  }

  // A Smart Connect attempt goes through the same client: the control plane asked with the
  // run's token, the host's own connect method with the attempt's profile.
  void smartConnectAttemptTakesTheClient_data() { roads(); }
  void smartConnectAttemptTakesTheClient() {
    QFETCH(int, road);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    brelmx::TrafficVerifier verifier;
    // The verifier is handed over by reference, so it is declared before the service and outlives
    // it.
    brelmx::SmartConnectService smart(smartConnectOver(rig, verifier));

    brelmx::testing::Running<brelmx::ConnectionResult> attempt(smart.attemptConnection(
        directAttempt(r.protocol), *rig.engine.tokenStore.access, std::nullopt,
        brelmx::RegionConfig::forCountry(QStringLiteral("DE")), rig.control.server()));
    QVERIFY(attempt.wait());

    // The test sends no state event here, unlike in the manual connect, where the wait ends only
    // with one.
    QVERIFY(attempt.value().success);
    QCOMPARE(rig.engine.host->count(r.connectMethod), 1);
    // The attempt asks for zoom while RoadRig::request() uses google, so this value shows that the
    // profile came from the attempt.
    QCOMPARE(rig.lastArgumentsOf(QString::fromLatin1(r.connectMethod)).value("mimicryProfile").toString(),
             QStringLiteral("zoom"));
    const auto asked = rig.control.requestsTo(r.controlPath);
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(QString::fromStdString(asked[0]["headers"]["Authorization"].get<std::string>()),
             QStringLiteral("Bearer ") + *rig.engine.tokenStore.access);
  }

  // An attempt past its budget tears its client's tunnel down on the host.
  void smartConnectAttemptPastItsBudgetDisconnects_data() { roads(); }
  void smartConnectAttemptPastItsBudgetDisconnects() {
    QFETCH(int, road);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    rig.engine.host->held.insert(QString::fromLatin1(r.connectMethod));
    brelmx::TrafficVerifier verifier;
    brelmx::SmartConnectService smart(smartConnectOver(rig, verifier));

    brelmx::testing::Running<brelmx::ConnectionResult> attempt(smart.attemptConnection(
        directAttempt(r.protocol), *rig.engine.tokenStore.access, std::nullopt,
        brelmx::RegionConfig::forCountry(QStringLiteral("DE")), rig.control.server()));
    // The control-plane request takes real time, so the clock may move only once the client is
    // inside the held host call. Otherwise the budget could run out before there was a tunnel to
    // tear down.
    QTRY_COMPARE(rig.engine.host->count(r.connectMethod), 1);
    // The attempt's budget is 10 s, so 11 s on the manual clock takes it past the limit.
    rig.engine.advance(11s);
    QVERIFY(attempt.wait());

    QCOMPARE(attempt.value().type, brelmx::ConnectionResultType::timeout);
    QCOMPARE(rig.engine.host->count(r.disconnectMethod), 1);
    // Lets the suspended host call finish while the rig is still alive.
    rig.engine.host->release();
  }

 private:
  static brelmx::SmartConnectService::Collaborators smartConnectOver(RoadRig& rig, brelmx::TrafficVerifier& verifier) {
    EngineRig& e = rig.engine;
    // Wraps the engine's own services and clock, so the attempt's calls land in the same host
    // record and its budget follows advance().
    return {std::make_unique<brelmx::ServiceProtocolClients>(e.wireGuard, e.vless, e.brelmConnect, e.ssh), e.bridges,
            verifier, e.smartConnectRepository, {}, {}, {}, e.clock, &e.debugLog};
  }
  // The 10 s given here is the budget that the timeout test steps over.
  static brelmx::ConnectionAttempt directAttempt(VPNProtocol protocol) {
    return brelmx::ConnectionAttempt::direct(QStringLiteral("direct"), brelmx::MimicryProtocol::zoom, 1, 10s, protocol);
  }
};

BRELM_QTEST_GUILESS_MAIN(ProtocolRoadsTest)

#include "protocol_roads_test.moc"

}  // namespace BRELM_TEST_FILE
