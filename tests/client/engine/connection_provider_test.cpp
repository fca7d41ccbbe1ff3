/*
 * Qt Test cases that drive a connection provider through native state events, host answers,
 * backend replies, Smart Connect results and network changes, and check the state it settles in.
 * Each case builds its own EngineRig, scripts the fakes it needs and calls start(); cases with a
 * matching _data slot run once per row. Time passes through rig.advance() on the manual clock, so
 * a wait of minutes costs no real time, while QTRY_ macros turn the event loop for what arrives
 * over HTTP or a queued resume. The bool handed to rig.connect, rig.disconnect or rig.track tells
 * that the call has returned, not that it succeeded. Scripted answers stay in force until
 * replaced, so the order of scripting, acting and advancing decides what a case proves.
 */
#include <QTest>

#include "core/network/cdn_fronting_config.h"
#include "core/services/mimicry_manager.h"
#include "engine_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::VPNProtocol;
using brelmx::VerificationStatus;
using brelmx::testing::EngineRig;
using brelmx::testing::FakeVpnHost;
namespace channels = brelmx::vpn_channels;
using namespace std::chrono_literals;

}  // namespace BRELM_TEST_FILE
// These macros specialize a Qt template and must stand at global scope, so the namespace is closed
// before them and opened again after. The data tables use both enums as column types, which Qt
// Test looks up as metatypes.
Q_DECLARE_METATYPE(brelmx::MimicryProtocol)
Q_DECLARE_METATYPE(brelmx::VPNProtocol)
namespace BRELM_TEST_FILE {

// The connection engine's state machine, connect, disconnect and reconnect roads over a fake
// host on the manual clock.
class ConnectionProviderTest : public QObject {
  Q_OBJECT

 private slots:
  void confirmedConnectRegistersWithTheBackend() {
    EngineRig rig;
    auto& provider = rig.start();
    QCOMPARE(provider.state(), ConnectionState::disconnected);
    rig.connectConfirmed();
    QCOMPARE(provider.state(), ConnectionState::connected);
    // The epoch counts runs: the first connect makes it 1. A disconnect raises it too, as
    // disconnectDuringTheWaitSupersedesTheRun shows.
    QCOMPARE(provider.connectEpoch(), 1);
    QCOMPARE(provider.currentServer()->id, QStringLiteral("42"));
    QVERIFY(provider.isStatisticsPolling());
    // The connect is the last call the host has recorded at this point, so its argument map is
    // what the client sent.
    const QVariantMap sent = rig.host->calls.at(rig.host->calls.size() - 1).arguments.toMap();
    QCOMPARE(sent.value("mimicryProfile").toString(), QStringLiteral("google"));
    // Registration is not part of the confirmed connect itself; the request reaches the scripted
    // server later, through the event loop, hence the retrying compare.
    QTRY_COMPARE(rig.http.requestsTo("/connections/register").size(), 1);
    const QByteArray body = rig.http.requestsTo("/connections/register").first().body;
    QVERIFY2(body.contains(R"("platform":"linux")"), body.constData());
    QVERIFY(body.contains(R"("protocol":"wireguard")"));
    // The server id is the string "42" inside the client but must leave as a JSON number. The
    // match is on raw text, so it also relies on compact JSON without spaces.
    QVERIFY(body.contains(R"("server_id":42)"));
    QCOMPARE(rig.debugLog.connectionSuccessCount(), 1);
  }

  // The provider goes while a run waits on the backend, which then lets go of the request: the
  // run ends where it waited, without reading the provider (the asan build sees any read).
  void aProviderDestroyedWhileARunWaitsOnTheBackend_data() {
    QTest::addColumn<VPNProtocol>("protocol");
    QTest::newRow("manual road") << VPNProtocol::wireguard;
    QTest::newRow("Smart Connect road") << VPNProtocol::auto_;
  }
  // Both rows stop at the same backend request, which hangs. The provider is destroyed there, and
  // only then is the request answered, so the suspended run resumes with its provider gone.
  void aProviderDestroyedWhileARunWaitsOnTheBackend() {
    QFETCH(VPNProtocol, protocol);
    EngineRig rig;
    brelmx::testing::ScriptedHttpServer::Response silent;
    silent.hang = true;
    rig.http.script("/bridges/settings", {silent});
    rig.start();
    brelmx::ConnectionProvider::ConnectRequest request = EngineRig::wireGuardRequest();
    request.protocol = protocol;
    request.useBridge.reset();  // the run asks the backend for the bridge settings
    bool done = false;
    rig.connect(request, done);
    QTRY_COMPARE(rig.http.requestsTo("/bridges/settings").size(), 1);
    // Taken before the provider goes, so that a later difference can only come from the resumed
    // run or from the destruction itself.
    const qsizetype hostCalls = rig.host->calls.size();
    const int answered = rig.failover.workingMarks;
    // Destroys the provider while its run is still suspended. No reference to it may be used below
    // this line, which is why the result of start() is not kept here.
    rig.provider.reset();
    brelmx::testing::ScriptedHttpServer::Response off;
    off.body = R"({"enabled":false,"auto_select":true})";
    rig.http.answerHanging(off);
    // The answered request marks the domain as working; the run behind it resumes after that.
    QTRY_COMPARE(rig.failover.workingMarks, answered + 1);
    // Gives the resumed run the chance to go too far; without it the checks below could pass
    // merely because nothing had run yet.
    rig.settle();
    // It went no further: no return to its caller, nothing asked of the host or Smart Connect.
    QVERIFY(!done);
    QCOMPARE(rig.host->calls.size(), hostCalls);
    // This matters most for the Smart Connect row, where the next step after the bridge settings
    // would be a request to the runner.
    QVERIFY(rig.smart.requests.isEmpty());
  }

  // Events after a confirmation, each judged by the state and the time since it.
  void nativeEventsAfterAConfirmation_data() {
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("event");
    // Time between the confirmation and the event. A "disconnected" within 3 s is taken as a
    // leftover of an earlier tunnel, so 2000 is ignored and 5000 counts.
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<ConnectionState>("expected");
    QTest::addColumn<bool>("serverKept");
    // At 5000 ms the stale window is over, so only the channel can explain why this event is
    // ignored: the running protocol is WireGuard.
    QTest::newRow("another protocol's stream") << channels::kVlessState << "disconnected" << 5000 << ConnectionState::connected << true;
    QTest::newRow("dropped within 3 s: stale") << channels::kWireGuardState << "disconnected" << 2000 << ConnectionState::connected << true;
    // The upper-case word shows that states are compared without regard to case.
    QTest::newRow("dropped after 5 s") << channels::kWireGuardState << "DISCONNECTED" << 5000 << ConnectionState::disconnected << false;
    // Sent at 1000 ms, inside the 3 s window: that window holds back "disconnected" only, not
    // "reconnecting".
    QTest::newRow("re-establishing") << channels::kWireGuardState << "reconnecting" << 1000 << ConnectionState::reconnecting << true;
    // An error ends a run that is still waiting for its confirmation, as
    // nativeErrorEndsTheWaitAtOnce shows, but does not take down an established connection.
    QTest::newRow("error while connected") << channels::kWireGuardState << "error" << 5000 << ConnectionState::connected << true;
    QTest::newRow("unknown word") << channels::kWireGuardState << "invalid" << 5000 << ConnectionState::connected << true;
  }
  void nativeEventsAfterAConfirmation() {
    QFETCH(QString, channel);
    QFETCH(QString, event);
    QFETCH(int, afterMs);
    QFETCH(ConnectionState, expected);
    QFETCH(bool, serverKept);
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    rig.advance(std::chrono::milliseconds(afterMs));
    // The character pointer from qPrintable lives until the end of this statement, so it must be
    // used within the call and not stored in a variable first.
    FakeVpnHost::sendState(qPrintable(channel), event);
    QCOMPARE(provider.state(), expected);
    QCOMPARE(provider.currentServer().has_value(), serverKept);
  }

  // A tunnel that re-establishes itself is the same session: the second confirmation must not
  // restart the duration.
  void reconnectingThenConnectedAgainKeepsTheStart() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("reconnecting"));
    rig.advance(2s);
    // The capital letter is deliberate input: the word must be recognised whatever its case.
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("Connected"));
    QCOMPARE(provider.state(), ConnectionState::connected);
    rig.advance(10s);
    // The counters have to change here, because the duration moves on with a poll that finds new
    // figures; an unchanged poll leaves it where it was.
    rig.host->answers.insert("getStatistics", QVariantMap{{"bytesSent", 10}, {"bytesReceived", 20}, {"state", "connected"}});
    rig.advance(5s);
    QCOMPARE(provider.bytesReceived(), 20);
    // 2 s reconnecting, 10 s and 5 s connected make 17 s since the first confirmation. A start
    // reset by the second "Connected" would give 15 s.
    QVERIFY(provider.connectionDuration() >= 17s);
  }

  // A late "connected" after a disconnect: ignored for 10 s, then adopted as a running tunnel.
  void lateConnectedAfterADisconnect_data() {
    // Counted from the check after the disconnect, which itself takes up to 1 s of clock time. The
    // 4 s row is therefore at most 5 s after it, well inside the 10 s, and the 12 s row is past
    // them either way.
    QTest::addColumn<int>("afterSeconds");
    QTest::addColumn<ConnectionState>("expected");
    QTest::newRow("4 s") << 4 << ConnectionState::disconnected;
    QTest::newRow("12 s") << 12 << ConnectionState::connected;
  }
  void lateConnectedAfterADisconnect() {
    QFETCH(int, afterSeconds);
    QFETCH(ConnectionState, expected);
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    bool done = false;
    rig.disconnect(done);
    // Covers the 600 ms pause before the WireGuard client is told to disconnect, so the call can
    // finish.
    rig.advance(1s);
    QVERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::disconnected);
    rig.advance(std::chrono::seconds(afterSeconds));
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("connected"));
    QCOMPARE(provider.state(), expected);
  }

  void statisticsPollNotifiesOnlyOnChangeAndSeesTheTunnelGo() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    rig.host->answers.insert("getStatistics", QVariantMap{{"bytesSent", 100}, {"bytesReceived", 200}, {"state", "connected"}});
    // One background poll interval. The clock has to move this far before a new host answer is
    // seen, unless refreshStatistics() asks earlier.
    rig.advance(5s);
    QCOMPARE(provider.bytesSent(), 100);
    const int before = rig.notifications;
    const auto duration = provider.connectionDuration();
    // The same answer is polled again. Listeners are not notified, and the duration stays at its
    // earlier value although 5 s have passed.
    rig.advance(5s);
    QCOMPARE(rig.notifications, before);
    QCOMPARE(provider.connectionDuration(), duration);
    // The byte counts stay the same and only the state differs, so a poll must look at the state
    // even when the counters bring nothing new.
    rig.host->answers.insert("getStatistics", QVariantMap{{"bytesSent", 100}, {"bytesReceived", 200}, {"state", "disconnected"}});
    rig.advance(5s);
    QCOMPARE(provider.state(), ConnectionState::disconnected);
    QVERIFY(!provider.currentServer());
    QVERIFY(!provider.isStatisticsPolling());
  }

  // A screen showing live figures asks between the background polls and gets the counters at once.
  void aRefreshReadsTheCountersBeforeTheNextPoll() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    rig.host->answers.insert("getStatistics", QVariantMap{{"bytesSent", 300}, {"bytesReceived", 700}, {"state", "connected"}});
    provider.refreshStatistics();
    // Far short of the 5 s poll interval, so the new figures can only come from the explicit
    // refresh.
    rig.advance(300ms);
    QCOMPARE(provider.bytesSent(), 300);
    QCOMPARE(provider.bytesReceived(), 700);
  }

  // A tunnel that stops answering while the client keeps sending (a peer key replaced: only
  // handshakes go out) is checked again once the silence lasts the window; the failed check
  // says the tunnel carries nothing and the debug log keeps the drop. An idle tunnel is never
  // suspect, and traffic coming back clears the verdict.
  void aTunnelThatStopsAnsweringIsCheckedAndTheDropLogged() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    // Wait for the first check to finish; otherwise its entry could be counted among the checks
    // provoked below.
    QTRY_COMPARE(provider.verificationStatus(), brelmx::VerificationStatus::verified);
    QCOMPARE(rig.smart.verifiedAddresses.size(), 1);
    // Each call replaces the whole scripted answer, so the next poll sees exactly these two
    // totals. They are running totals, not differences.
    const auto counters = [&rig](int sent, int received) {
      rig.host->answers.insert("getStatistics",
                               QVariantMap{{"bytesSent", sent}, {"bytesReceived", received}, {"state", "connected"}});
    };
    // The baseline: 5000 received stays fixed until the tunnel recovers. The following 60 s move
    // neither counter, and a tunnel that sends nothing is not suspected however long it stays
    // silent.
    counters(1000, 5000);
    rig.advance(5s);
    rig.advance(60s);
    QCOMPARE(rig.smart.verifiedAddresses.size(), 1);

    // Set before the silence begins, because the runner hands out this result at the moment the
    // provider decides to check.
    rig.smart.verification =
        brelmx::TrafficVerificationResult::failed(3s, QStringLiteral("DNS and HTTP checks failed"));
    // Starts at the last polled total, so the first step in the loop is real growth for the
    // provider.
    int sent = 1000;
    // Polls at 5, 10, 15 and 20 s see 1148, 1296, 1444 and 1592 sent with 5000 received. That is
    // not yet long enough for a check.
    for (int poll = 0; poll < 4; ++poll) {
      counters(sent += 148, 5000);
      rig.advance(5s);
    }
    QCOMPARE(rig.smart.verifiedAddresses.size(), 1);
    // The fifth poll with sending and no answer, 25 s after the last idle poll and 20 s after the
    // first one that saw growth, brings the second check.
    counters(sent += 148, 5000);
    rig.advance(5s);
    QCOMPARE(rig.smart.verifiedAddresses.size(), 2);
    // A failed check changes only the verification status. The connection state stays connected,
    // since the native side still reports the tunnel as up.
    QCOMPARE(provider.state(), ConnectionState::connected);
    QCOMPARE(provider.verificationStatus(), brelmx::VerificationStatus::failed);
    const auto logs = rig.debugLog.logs();
    const auto lost = std::find_if(logs.begin(), logs.end(),
                                   [](const brelmx::DebugLogEntry& e) { return e.reportType == "traffic_lost"; });
    // Must come before the lines that dereference the iterator; a failed QVERIFY returns from the
    // test.
    QVERIFY(lost != logs.end());
    QCOMPARE(lost->severity, QStringLiteral("error"));
    QCOMPARE(lost->errorMessage.value_or(QString()), QStringLiteral("DNS and HTTP checks failed"));
    QCOMPARE(lost->serverName.value_or(QString()), QStringLiteral("Frankfurt 1"));
    QVERIFY(lost->description().contains(QStringLiteral("DNS and HTTP checks failed")));

    // Another 30 s of the same silence, longer than it took to provoke the check. A verdict
    // already reached is not checked again while nothing has changed.
    for (int poll = 0; poll < 6; ++poll) {
      counters(sent += 148, 5000);
      rig.advance(5s);
    }
    QCOMPARE(rig.smart.verifiedAddresses.size(), 2);

    // Turns the stored failure into a success for the next check. The error text is cleared as
    // well, so that no failure message travels with a good result.
    rig.smart.verification.success = rig.smart.verification.dns = rig.smart.verification.http = true;
    rig.smart.verification.error.reset();
    // The received total rises from 5000 to 5400. That one poll is enough to have the tunnel
    // checked again, without waiting for a window.
    counters(sent += 148, 5400);
    rig.advance(5s);
    QCOMPARE(rig.smart.verifiedAddresses.size(), 3);
    QCOMPARE(provider.verificationStatus(), brelmx::VerificationStatus::verified);
  }

  // The service's handshake age beyond WireGuard's 180 s key lifetime reads as a failed traffic
  // check; a fresh handshake puts back what the check found.
  void aStaleWireGuardHandshakeReadsAsAFailedTrafficCheck_data() {
    // A QVariant because the host's map carries loosely typed values: whole numbers and doubles
    // count as an age, while null, text and negative numbers are no age at all.
    QTest::addColumn<QVariant>("age");
    QTest::addColumn<bool>("stale");
    QTest::newRow("181 s") << QVariant(181) << true;
    QTest::newRow("an hour, as a double") << QVariant(3600.0) << true;
    // The limit itself is still fresh. Together with the 181 s row this fixes the comparison as
    // strictly greater than 180.
    QTest::newRow("180 s") << QVariant(180) << false;
    QTest::newRow("none yet") << QVariant::fromValue(nullptr) << false;
    // Text that could be parsed as 200 must not be converted; otherwise this row would read as
    // stale.
    QTest::newRow("not a number") << QVariant(QStringLiteral("200")) << false;
    QTest::newRow("negative") << QVariant(-200) << false;
  }
  void aStaleWireGuardHandshakeReadsAsAFailedTrafficCheck() {
    QFETCH(QVariant, age);
    QFETCH(bool, stale);
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    // The status found by the ordinary check is kept as it stands, since the last step expects
    // exactly this value back and not merely something other than failed.
    const VerificationStatus checked = provider.verificationStatus();
    QVERIFY(checked != VerificationStatus::failed);
    rig.host->answers.insert("getStatus", QVariantMap{{"state", "connected"}, {"lastHandshakeAge", age}});
    // The handshake age is picked up by the background poll, so one interval passes after each
    // change of the answer.
    rig.advance(5s);
    QCOMPARE(provider.state(), ConnectionState::connected);
    QCOMPARE(provider.verificationStatus() == VerificationStatus::failed, stale);
    // The rows that are not stale have no failure text to compare and nothing to recover from.
    if (!stale) return;
    QVERIFY(provider.verificationResult());
    // The age is shown in whole seconds: the 3600.0 of the double row appears as 3600 in both
    // texts.
    QCOMPARE(provider.verificationResult()->error.value_or(QString()),
             QStringLiteral("Connected but no traffic (no WireGuard handshake for %1 s)").arg(age.toLongLong()));
    rig.host->answers.insert("getStatus", QVariantMap{{"state", "connected"}, {"lastHandshakeAge", 12}});
    rig.advance(5s);
    QCOMPARE(provider.verificationStatus(), checked);
  }

  // After a restart the tunnel the service reports is adopted as the protocol it names.
  void statusSyncAdoptsTheReportedProtocol_data() {
    QTest::addColumn<QString>("reported");
    QTest::addColumn<VPNProtocol>("adopted");
    QTest::newRow("ssh") << "ssh" << VPNProtocol::ssh;
    QTest::newRow("wireguard") << "wireguard" << VPNProtocol::wireguard;
    QTest::newRow("vless") << "vless" << VPNProtocol::vless;
    QTest::newRow("not named") << "" << VPNProtocol::brelmconnect;
  }
  void statusSyncAdoptsTheReportedProtocol() {
    QFETCH(QString, reported);
    QFETCH(VPNProtocol, adopted);
    EngineRig rig;
    const QVariantMap up{{"state", "connected"}, {"protocol", reported}, {"connected", true}};
    // All three status methods give the same answer, so the method that replied cannot decide the
    // protocol; only the reported name can. The answers must be in place before start(), which
    // already runs the sync.
    for (const char* method : {"getStatus", "getVlessStatus", "getOpenConnectStatus"}) rig.host->answers.insert(method, up);
    auto& provider = rig.start();
    QCOMPARE(provider.state(), ConnectionState::connected);
    QCOMPARE(provider.currentVpnProtocol(), adopted);
    QVERIFY(provider.isStatisticsPolling());
    // The adopted tunnel's own stream is heeded.
    const char* stream = adopted == VPNProtocol::ssh        ? channels::kSshState
                         : adopted == VPNProtocol::vless    ? channels::kVlessState
                         : adopted == VPNProtocol::wireguard ? channels::kWireGuardState
                                                             : channels::kBrelmConnectState;
    // Moves past the 3 s in which a "disconnected" after a confirmation would be taken as stale.
    rig.advance(5s);
    FakeVpnHost::sendState(stream, QStringLiteral("disconnected"));
    QCOMPARE(provider.state(), ConnectionState::disconnected);
  }

  // The client believes it is connected, but no running tunnel has been scripted into the status
  // answers. The sync trusts the host's report over its own state.
  void statusSyncResetsAConnectedStateWhenNothingIsUp() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    bool done = false;
    rig.track(provider.checkAndSyncVpnStatus(), done);
    QTRY_VERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::disconnected);
  }

  void backgroundResumeSyncsOnlyLongAfterADisconnect() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    bool done = false;
    rig.disconnect(done);
    rig.advance(1s);
    // Used as the mark of a sync. It is read only now because start() has already synced, and only
    // the difference from this value counts.
    const int syncs = rig.host->count("getOpenConnectStatus");
    rig.advance(4s);
    // About 5 s after the disconnect: coming to the foreground this soon must not ask for the
    // status, which could still show the tunnel being torn down.
    provider.setBackgroundMode(false);
    rig.settle();
    QCOMPARE(rig.host->count("getOpenConnectStatus"), syncs);
    rig.advance(10s);
    // Now about 15 s after the disconnect. The mode was already false from the call above, so the
    // sync hangs on the call and the elapsed time, not on a change of value.
    provider.setBackgroundMode(false);
    rig.settle();
    QCOMPARE(rig.host->count("getOpenConnectStatus"), syncs + 1);
  }

  // A user in Iran who chose the CDN goes through its domestic variant; the flag reaches the
  // client, which picks the domestic front host.
  void iranianUsersTakeTheDomesticCdn_data() {
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("domestic");
    QTest::newRow("ir") << "ir" << true;
    QTest::newRow("IR") << "IR" << true;
    QTest::newRow("DE") << "DE" << false;
  }
  void iranianUsersTakeTheDomesticCdn() {
    QFETCH(QString, country);
    QFETCH(bool, domestic);
    EngineRig rig;
    auto& provider = rig.start();
    // The confirmation is sent from inside the connect call, as soon as the host receives it, so
    // the run ends without the clock being moved.
    rig.host->onCall = [](const QString& method) {
      if (method == QLatin1String("connect")) FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("connected"));
    };
    auto request = EngineRig::wireGuardRequest();
    request.server.id = QStringLiteral("2");
    request.userCountryCode = country;
    request.wireguardTransport = brelmx::WireGuardTransport::cdnFronting;
    bool done = false;
    rig.connect(request, done);
    QTRY_VERIFY(done);
    // The request asked for cdnFronting in every row. The domestic rows show that the provider
    // replaces it and reports the replacement as the current transport.
    QCOMPARE(provider.currentWireguardTransport(),
             domestic ? brelmx::WireGuardTransport::arvanCdn : brelmx::WireGuardTransport::cdnFronting);
    // The expected host comes from the same configuration the client uses, so a change to its host
    // lists does not break this test.
    const std::optional<QString> front =
        domestic ? brelmx::CdnFrontingConfig::getIranDomesticCdnHost(request.server.id, request.server.ipAddress, 0)
                 : brelmx::CdnFrontingConfig::getCdnHost(request.server.id, request.server.ipAddress, 0);
    // The lookup may return no host; this check has to precede the dereference two lines below.
    QVERIFY(front);
    const QVariantMap sent = rig.host->calls.at(rig.host->calls.size() - 1).arguments.toMap();
    QCOMPARE(sent.value("cdnHost").toString(), *front);
  }

  // A native error while the run waits for its confirmation ends it at once.
  void nativeErrorEndsTheWaitAtOnce() {
    EngineRig rig;
    auto& provider = rig.start();
    bool done = false;
    rig.connect(EngineRig::wireGuardRequest(), done);
    // The connect has been sent but nothing confirmed it, so the run is suspended here. The clock
    // is not moved in this test, so its end can only come from the error event.
    QVERIFY(!done);
    QCOMPARE(provider.state(), ConnectionState::connecting);
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("error"));
    rig.settle();
    QVERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::error);
    QCOMPARE(provider.errorText(), QStringLiteral("Exception: VPN tunnel failed to establish (no traffic verification)"));
    // A failed run keeps its server, unlike a disconnect, which clears it.
    QVERIFY(provider.currentServer());
    QCOMPARE(rig.debugLog.connectionFailureCount(), 1);
  }

  // A run overtaken by a newer one leaves the newer run its "connect running" mark: a native
  // error then still ends the newer run's wait at once, also in the quiet moment after the
  // user's own disconnect, when errors of no run are ignored.
  void anOvertakenRunLeavesTheNewerRunItsMark() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    // Removes any hook on host calls, so that nothing confirms the newer connect below and its run
    // really stays waiting.
    rig.host->onCall = {};
    bool disconnected = false;
    rig.disconnect(disconnected);
    // Advances in 100 ms steps and stops as soon as the disconnect returns. One large step would
    // run past the 500 ms hold in which the rest of the test has to take place.
    for (int step = 0; step < 50 && !disconnected; ++step) rig.advance(100ms);
    QVERIFY(disconnected);
    // From here the clock stands still, inside the 500 ms hold of the user's disconnect.
    rig.smart.hold = true;
    bool olderDone = false;
    // The continuation drops the result, since only the return of the call matters here. The
    // runner is held, so this older run stays suspended until release().
    rig.track(provider.smartConnect(EngineRig::server(), std::nullopt).then([](auto) {}), olderDone);
    QTRY_COMPARE(rig.smart.requests.size(), 1);
    bool newerDone = false;
    rig.connect(EngineRig::wireGuardRequest(), newerDone);
    // The first connect came from connectConfirmed, the second belongs to the newer run.
    QTRY_COMPARE(rig.host->count("connect"), 2);
    QVERIFY(!newerDone);
    // The older run now ends while the newer one is waiting. If it cleared the shared mark on its
    // way out, the error below would count as an error of no run and be ignored, and newerDone
    // would stay false.
    rig.smart.release();
    rig.settle();
    QVERIFY(olderDone);
    QVERIFY(!newerDone);
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("error"));
    rig.settle();
    QVERIFY(newerDone);
    QCOMPARE(provider.state(), ConnectionState::error);
    QCOMPARE(provider.errorText(), QStringLiteral("Exception: VPN tunnel failed to establish (no traffic verification)"));
  }

  void unconfirmedConnectFailsAfter65Seconds() {
    EngineRig rig;
    auto& provider = rig.start();
    bool done = false;
    rig.connect(EngineRig::wireGuardRequest(), done);
    // One second before the limit the run must still be waiting; the next step brings the total to
    // 65.5 s, just beyond it.
    rig.advance(64s);
    QVERIFY(!done);
    rig.advance(1500ms);
    QVERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::error);
  }

  void clientFailureBecomesTheErrorText() {
    EngineRig rig;
    auto& provider = rig.start();
    // The host replies normally but reports no success. This is a different path from a call that
    // fails, which the host's failures table scripts.
    rig.host->answers.insert("connect", QVariantMap{{"success", false}});
    bool done = false;
    rig.connect(EngineRig::wireGuardRequest(), done);
    QTRY_VERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::error);
    QCOMPARE(provider.errorText(), QStringLiteral("Exception: Connection failed: Failed to establish WireGuard tunnel"));
  }

  // A disconnect during the wait supersedes the run; the run tears down its own tunnel and
  // leaves the state to the disconnect.
  void disconnectDuringTheWaitSupersedesTheRun() {
    EngineRig rig;
    auto& provider = rig.start();
    bool connected = false;
    rig.connect(EngineRig::wireGuardRequest(), connected);
    QCOMPARE(provider.connectEpoch(), 1);
    bool disconnected = false;
    rig.disconnect(disconnected);
    // True without any advance: the run returns as soon as it is superseded and does not wait out
    // its 65 s. The flag means returned, not connected.
    QVERIFY(connected);
    // The disconnect has raised the epoch from 1 to 2, so the run's own number is no longer the
    // current one.
    QCOMPARE(provider.connectEpoch(), 2);
    rig.advance(1s);
    QVERIFY(disconnected);
    QCOMPARE(provider.state(), ConnectionState::disconnected);
    QCOMPARE(provider.errorText(), QString());
    // One call comes from the user's disconnect and one from the superseded run, which had already
    // had its connect accepted and so clears up after itself.
    QCOMPARE(rig.host->count("disconnect"), 2);
    // A run given up by the user is not a failure, so neither an error text nor a log entry may
    // remain.
    QCOMPARE(rig.debugLog.connectionFailureCount(), 0);
  }

  // A superseded run whose own connect failed built nothing, so it tears nothing down.
  void supersededRunWithoutATunnelTearsNothingDown() {
    EngineRig rig;
    auto& provider = rig.start();
    // The connect reply is kept back until release(), and the entry below turns it into a failure
    // then. The run therefore learns of its failure only after the disconnect has finished.
    rig.host->held.insert("connect");
    rig.host->failures.insert("connect", "service refused");
    bool connected = false;
    rig.connect(EngineRig::wireGuardRequest(), connected);
    bool disconnected = false;
    rig.disconnect(disconnected);
    rig.advance(1s);
    QVERIFY(disconnected);
    rig.host->release();
    rig.settle();
    QVERIFY(connected);
    // Only the user's disconnect. Compare the previous case, where the run had a tunnel of its own
    // and the count is 2.
    QCOMPARE(rig.host->count("disconnect"), 1);
    // The late failure must not overwrite the state with an error, since the run that received it
    // is no longer the current one.
    QCOMPARE(provider.state(), ConnectionState::disconnected);
    QCOMPARE(provider.errorText(), QString());
  }

  void disconnectWaitsBeforeTheWireGuardClientAndResets() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    const qint64 startedAt = rig.clock.monotonicMs();
    bool done = false;
    rig.disconnect(done);
    // Visible at once, before the clock moves: the state changes first and the pause comes after
    // it.
    QCOMPARE(provider.state(), ConnectionState::disconnecting);
    rig.advance(1s);
    QVERIFY(done);
    // Measured on the same manual clock as startedAt: the host must not see the disconnect earlier
    // than 600 ms after the request.
    QVERIFY(rig.host->timesOf("disconnect").last() - startedAt >= 600);
    QCOMPARE(provider.state(), ConnectionState::disconnected);
    QVERIFY(!provider.currentServer());
    QCOMPARE(provider.bytesSent(), 0);
    QTRY_COMPARE(rig.http.requestsTo("/connections/disconnect").size(), 1);
  }

  // Failed attempts wait 2, 5, 15, 30, 60, 60 s, each followed by the tear-down pause and 3 s.
  void autoReconnectBacksOff() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    // Set after the confirmed connect, so the first connection stands and each later attempt
    // fails.
    rig.host->answers.insert("connect", QVariantMap{{"success", false}});
    // A network change soon after a connect is ignored: networkChangeGracePeriodAndUserDisconnect
    // sends one at 5 s without effect. At 11 s it starts the loop.
    rig.advance(11s);
    rig.connectivity.set({brelmx::ConnectivityResult::ethernet});
    rig.advance(500ms);
    QVERIFY(provider.isAutoReconnecting());
    // Seven attempts are needed for six gaps. The waits sum to 172 s and the six pauses of 3.6 s
    // to 21.6 s, so the seventh attempt comes roughly 200 s in and 250 s leaves room.
    rig.advance(250s);
    const QList<qint64> times = rig.host->timesOf("connect");
    QVERIFY(times.size() >= 8);
    const QList<qint64> expectedGaps{2000, 5000, 15000, 30000, 60000, 60000};
    for (int i = 0; i < expectedGaps.size(); ++i) {
      // times[0] is the original connect and times[1] the first reconnect attempt, so gap 0 runs
      // from times[1] to times[2]. It should be 2000 + 600 + 3000 = 5600 ms, with 200 ms of
      // tolerance for the clock steps.
      const qint64 gap = times[i + 2] - times[i + 1];
      QVERIFY2(qAbs(gap - (expectedGaps[i] + 3600)) <= 200, qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
    }
    QCOMPARE(provider.state(), ConnectionState::error);
  }

  // A network change during a back-off wait starts the next attempt at once; a user
  // disconnect during a wait ends the loop.
  void networkChangeWakesTheLoopAndADisconnectEndsIt() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    rig.host->answers.insert("connect", QVariantMap{{"success", false}});
    rig.advance(11s);
    rig.connectivity.set({brelmx::ConnectivityResult::ethernet});
    // With the 3.6 s pause before each attempt they fall at roughly 4, 9, 18 and 36 s. The 30 s
    // wait then lasts until about 66 s, and 60 s lies inside it.
    rig.advance(60s);  // attempts with waits of 2, 5, 15 s; now in the 30 s wait
    const int attempts = rig.host->count("connect");
    rig.connectivity.set({brelmx::ConnectivityResult::wifi});
    rig.advance(500ms);
    // Together 4.2 s: enough for the 3.6 s pause of an attempt started at once, yet still before
    // the 30 s wait would have ended by itself. The extra connect is therefore due to the network
    // change.
    rig.advance(3700ms);
    QCOMPARE(rig.host->count("connect"), attempts + 1);
    bool done = false;
    rig.disconnect(done);
    // Twice the longest back-off wait, so a loop still alive would show up as another connect.
    rig.advance(120s);
    QVERIFY(done);
    QCOMPARE(rig.host->count("connect"), attempts + 1);
    QCOMPARE(provider.state(), ConnectionState::disconnected);
    QVERIFY(!provider.isAutoReconnecting());
  }

  void autoReconnectSucceedsAndStops() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    // Installed after the first connection, so it confirms the reconnect attempt on its own. The
    // loop should end with that attempt.
    rig.host->onCall = [](const QString& method) {
      if (method == QLatin1String("connect")) FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("connected"));
    };
    rig.advance(11s);
    rig.connectivity.set({brelmx::ConnectivityResult::ethernet});
    // Longer than the 3.6 s pause before the first attempt. The total of 2 below is the original
    // connect plus this single attempt.
    rig.advance(5s);
    QCOMPARE(provider.state(), ConnectionState::connected);
    QVERIFY(!provider.isAutoReconnecting());
    QCOMPARE(rig.host->count("connect"), 2);
  }

  void networkChangeGracePeriodAndUserDisconnect() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    rig.advance(5s);
    // Only 5 s after the confirmation, which is inside the grace period: a new tunnel can itself
    // show up as a network change.
    rig.connectivity.set({brelmx::ConnectivityResult::ethernet});
    rig.advance(1s);
    QVERIFY(!provider.isAutoReconnecting());
    bool done = false;
    rig.disconnect(done);
    rig.advance(20s);
    bool ended = false;
    // Called directly, long after the grace period, to show that the user's own disconnect is what
    // blocks it. It returns without the clock moving.
    rig.track(provider.autoReconnect(), ended);
    QVERIFY(ended);
    QVERIFY(!provider.isAutoReconnecting());
  }

  void reconnectWithNewSettingsDoesNothingWhileDisconnected() {
    EngineRig rig;
    auto& provider = rig.start();
    bool done = false;
    rig.track(provider.reconnectWithNewSettings(EngineRig::wireGuardRequest()), done);
    // Plain QVERIFY, not the retrying form: with no connection to replace, the call must return
    // without waiting for anything.
    QVERIFY(done);
    QCOMPARE(rig.host->count("connect"), 0);
  }

  void reconnectWithNewSettingsReplacesTheConnection() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.connectConfirmed();
    rig.host->onCall = [](const QString& method) {
      if (method == QLatin1String("connect")) FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("connected"));
    };
    auto settings = EngineRig::wireGuardRequest();
    // A profile other than the one in the default request, so the check below can tell the new
    // connection from the old one.
    settings.mimicry = brelmx::MimicryProtocol::shaparak;
    bool done = false;
    rig.track(provider.reconnectWithNewSettings(settings), done);
    // Replacing the connection includes the 600 ms pause before the old WireGuard tunnel is ended,
    // so the clock has to move before the new connect can go out.
    rig.advance(3s);
    QVERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::connected);
    QCOMPARE(provider.currentProtocol(), std::optional(brelmx::MimicryProtocol::shaparak));
    QCOMPARE(rig.host->count("disconnect"), 1);
  }

  // "auto" takes the Smart Connect road once; its result sets the connection.
  // A manual connect without a chosen profile hands the clients the mimicry manager's choice.
  void aConnectWithoutAProfileTakesTheManagersChoice_data() {
    QTest::addColumn<bool>("withManager");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QList<brelmx::MimicryProtocol>>("offered");
    QTest::addColumn<QString>("sent");
    using M = brelmx::MimicryProtocol;
    // Without a manager the profile sent is the first one offered.
    QTest::newRow("no manager") << false << "IR" << QList<M>{M::teams, M::shaparak} << "teams";
    // The expected profile is the second one offered, so simply taking the first would fail this
    // row.
    QTest::newRow("the region row's profile") << true << "IR" << QList<M>{M::teams, M::shaparak} << "shaparak";
    // Nothing listens at the server's address, so every probe is blocked.
    QTest::newRow("no profile working") << true << "" << QList<M>{M::zoom, M::vk} << "https";
  }
  void aConnectWithoutAProfileTakesTheManagersChoice() {
    QFETCH(bool, withManager);
    QFETCH(QString, country);
    QFETCH(QList<brelmx::MimicryProtocol>, offered);
    QFETCH(QString, sent);
    EngineRig rig;
    // Declared after the rig because it uses the rig's token store and clock, so it is destroyed
    // before them.
    brelmx::MimicryManager manager(rig.tokenStore, rig.clock);
    if (withManager) {
      // Both parameters are taken by value, since a coroutine keeps its parameters in its own
      // frame across co_await while references could dangle. The capture lives in the lambda
      // object, which rig.bestMimicry keeps for as long as the call can be suspended.
      rig.bestMimicry = [&manager](brelmx::BrelmXServer server, std::optional<QString> countryCode)
          -> QCoro::Task<std::optional<brelmx::MimicryProtocol>> {
        const brelmx::MimicryProtocol best = co_await manager.getBestProtocol(std::move(server), std::move(countryCode));
        co_return best;
      };
    }
    auto& provider = rig.start();
    rig.host->onCall = [](const QString& method) {
      if (method == QLatin1String("connect")) FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("connected"));
    };
    auto request = EngineRig::wireGuardRequest();
    // Without this the request's own profile would be used and the manager never asked.
    request.mimicry.reset();
    request.server.protocols = offered;
    if (!country.isEmpty()) request.userCountryCode = country;
    bool done = false;
    rig.connect(request, done);
    QTRY_VERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::connected);
    const QVariantMap connectMap = rig.host->calls.at(rig.host->calls.size() - 1).arguments.toMap();
    QCOMPARE(connectMap.value("mimicryProfile").toString(), sent);
  }

  void autoProtocolRunsSmartConnectOnce() {
    EngineRig rig;
    auto& provider = rig.start();
    auto request = EngineRig::wireGuardRequest();
    request.protocol = VPNProtocol::auto_;
    request.userCountryCode = QStringLiteral("IR");
    rig.smart.result.connectedVlessTransport = brelmx::VlessTransport::websocket;
    bool done = false;
    rig.connect(request, done);
    QTRY_VERIFY(done);
    // Handing the connect over to Smart Connect stays one run; a second start inside it would make
    // the epoch 2.
    QCOMPARE(provider.connectEpoch(), 1);
    QCOMPARE(rig.smart.requests.size(), 1);
    // The profile of the manual request is passed on as a preference only. The connection ends up
    // with zoom, the profile in the runner's result.
    QCOMPARE(rig.smart.requests.first().preferredMimicry, std::optional(brelmx::MimicryProtocol::google));
    QCOMPARE(rig.smart.requests.first().userCountryCode, std::optional<QString>(QStringLiteral("IR")));
    QCOMPARE(provider.state(), ConnectionState::connected);
    // The protocol that really connected replaces auto_, so the state never reports "auto" as the
    // running protocol.
    QCOMPARE(provider.currentVpnProtocol(), VPNProtocol::vless);
    QCOMPARE(provider.currentVlessTransport(), brelmx::VlessTransport::websocket);
    QCOMPARE(provider.currentProtocol(), std::optional(brelmx::MimicryProtocol::zoom));
    QCOMPARE(provider.verificationStatus(), brelmx::VerificationStatus::verified);
    // A single entry: the traffic of the finished connection is checked once.
    QCOMPARE(rig.smart.verifiedAddresses, QStringList{QStringLiteral("127.0.0.3")});
    QVERIFY(provider.isStatisticsPolling());
    QTRY_COMPARE(rig.http.requestsTo("/connections/register").size(), 1);
  }

  void smartConnectResultsBecomeTheState_data() {
    QTest::addColumn<bool>("success");
    // Read in the failure rows only, where false removes the error message from the result. The
    // success result carries no protocol in either case.
    QTest::addColumn<bool>("withProtocol");
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<VPNProtocol>("protocol");
    QTest::addColumn<QString>("error");
    QTest::newRow("success without a protocol") << true << false << ConnectionState::connected << VPNProtocol::wireguard << "";
    QTest::newRow("failure with a message") << false << true << ConnectionState::error << VPNProtocol::wireguard << "All down";
    QTest::newRow("failure without one") << false << false << ConnectionState::error << VPNProtocol::wireguard
                                         << "Connection failed";
  }
  void smartConnectResultsBecomeTheState() {
    QFETCH(bool, success);
    QFETCH(bool, withProtocol);
    QFETCH(ConnectionState, state);
    QFETCH(VPNProtocol, protocol);
    QFETCH(QString, error);
    EngineRig rig;
    auto& provider = rig.start();
    rig.smart.result = success ? brelmx::ConnectionResult::succeeded(std::nullopt, std::nullopt, 1s, false)
                               : brelmx::ConnectionResult::error(QStringLiteral("All down"));
    // Leaves a failure without any text, for which the provider must supply its own "Connection
    // failed".
    if (!success && !withProtocol) rig.smart.result.errorMessage.reset();
    rig.smart.result.totalAttempts = 4;
    bool done = false;
    rig.track(provider.smartConnect(EngineRig::server(), QStringLiteral("DE")).then([](auto) {}), done);
    QTRY_VERIFY(done);
    QCOMPARE(provider.state(), state);
    QCOMPARE(provider.currentVpnProtocol(), protocol);
    QCOMPARE(provider.errorText(), error);
    // The server stays set after a failure as well as after a success.
    QVERIFY(provider.currentServer());
    if (!success) {
      // Only a failed run is checked for its final stage; the attempt count must be taken over
      // from the runner's result.
      QCOMPARE(provider.smartConnectStatus()->stage, brelmx::SmartConnectStage::failed);
      QCOMPARE(provider.smartConnectStatus()->totalAttempts, 4);
    }
  }

  // The bridge settings are read for every run, so a bridge mode switched on since the last
  // manual connect reaches Smart Connect too.
  void smartConnectFollowsTheBridgeSettings_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("bridge mode on") << true;
    QTest::newRow("bridge mode off") << false;
  }
  void smartConnectFollowsTheBridgeSettings() {
    QFETCH(bool, enabled);
    EngineRig rig;
    brelmx::testing::ScriptedHttpServer::Response settings;
    // The disabled reply leaves out auto_select, so the settings must also be readable without
    // that field.
    settings.body = enabled ? R"({"enabled":true,"auto_select":true})" : R"({"enabled":false})";
    rig.http.script("/bridges/settings", {settings});
    auto& provider = rig.start();
    bool done = false;
    rig.track(provider.smartConnect(EngineRig::server(), QStringLiteral("IR")).then([](auto) {}), done);
    QTRY_VERIFY(done);
    QCOMPARE(rig.smart.requests.size(), 1);
    // The setting must reach both places: the request given to the runner and the settings the
    // provider shows.
    QCOMPARE(rig.smart.requests.first().useBridge, enabled);
    QCOMPARE(provider.bridgeSettings()->enabled, enabled);
  }

  // A Smart Connect run owns the tunnel its attempt built until a newer run builds one, so a
  // cancelled run never ends the newer run's tunnel.
  void smartConnectRunOwnsItsTunnelUntilANewerOne() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.smart.hold = true;
    bool done = false;
    rig.track(provider.smartConnect(EngineRig::server(), std::nullopt).then([](auto) {}), done);
    QTRY_COMPARE(rig.smart.requests.size(), 1);
    // A copy, because the callbacks are used long after this point, when the runner's list may
    // have changed.
    const brelmx::SmartConnectRunner::Request older = rig.smart.requests.first();
    // Plays the part of the runner reporting that its attempt built a tunnel; from here the run
    // may also tear it down.
    older.onTunnelUp();
    QVERIFY(older.ownsTunnel());

    // A manual connect while the Smart Connect run is still held: its tunnel replaces the older
    // one, and ownership passes to the newer run.
    rig.connectConfirmed();
    QVERIFY(!older.ownsTunnel());
    // A late report from the overtaken run must not win ownership back; otherwise that run could
    // end the tunnel now in use.
    older.onTunnelUp();
    QVERIFY(!older.ownsTunnel());
    rig.smart.release();
    QTRY_VERIFY(done);
    // The older run has ended by now, and neither its result nor its clearing up has touched the
    // newer connection.
    QCOMPARE(provider.state(), ConnectionState::connected);
  }

  // A disconnect during a run cancels it; the run leaves the state to the disconnect.
  void disconnectCancelsASmartConnectRun() {
    EngineRig rig;
    auto& provider = rig.start();
    rig.smart.hold = true;
    bool done = false;
    rig.track(provider.smartConnect(EngineRig::server(), std::nullopt).then([](auto) {}), done);
    QTRY_COMPARE(rig.smart.requests.size(), 1);
    QCOMPARE(provider.state(), ConnectionState::connecting);
    QCOMPARE(provider.smartConnectStatus()->message, QStringLiteral("Preparing connection..."));
    bool disconnected = false;
    rig.disconnect(disconnected);
    rig.advance(1s);
    // Released only after the disconnect has finished, so the run's result arrives last and would
    // overwrite the state if the run did not notice that it was cancelled.
    rig.smart.release();
    rig.settle();
    QVERIFY(done);
    QVERIFY(rig.smart.cancelledAtEnd);
    QCOMPARE(provider.state(), ConnectionState::disconnected);
  }

  void tokenFailureOnTheSmartRoad() {
    EngineRig rig;
    auto& provider = rig.start();
    // The access token goes after start(), so the provider is set up normally and the lack of a
    // token shows only in the run.
    rig.tokenStore.access.reset();
    bool done = false;
    rig.track(provider.smartConnect(EngineRig::server(), std::nullopt).then([](auto) {}), done);
    QTRY_VERIFY(done);
    QCOMPARE(provider.state(), ConnectionState::error);
    QCOMPARE(provider.errorText(), QStringLiteral("Authentication failed"));
    // The run ends before the runner is asked, so no attempt is made without a token.
    QCOMPARE(rig.smart.requests.size(), 0);
  }

  void networkChangeFlushesTelemetry() {
    EngineRig rig;
    rig.start();
    rig.connectivity.set({brelmx::ConnectivityResult::ethernet});
    // Nothing is connected in this case, so the flush depends on the network change alone. It
    // happens a short time after the change and only once.
    rig.advance(600ms);
    QCOMPARE(rig.smart.flushes, 1);
  }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included here as well,
// after the complete class and within the same namespace.
BRELM_QTEST_GUILESS_MAIN(ConnectionProviderTest)

#include "connection_provider_test.moc"

}  // namespace BRELM_TEST_FILE
