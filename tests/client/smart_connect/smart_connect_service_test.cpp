/*
 * Runs whole Smart Connect runs against scripted protocol clients and checks what they leave
 * behind: the calls and teardowns the fake recorded, the statuses the caller saw, the connection
 * memory and the telemetry the backend received. Each case builds its own SmartConnectRig, scripts
 * outcomes, hints or traffic, and then lets rig.run() move the manual clock until a result
 * arrives. Expected chains come from FallbackChainGenerator itself, so the cases check how the
 * service walks a chain and do not fix its contents. Changes to the rig's pick or detector need
 * rig.build(), which also replaces the fake clients, so outcomes are scripted after it.
 */
#include <QtTest>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/utils/console.h"
#include "smart_connect_rig.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionAttempt;
using brelmx::ConnectionResult;
using brelmx::ConnectionResultType;
using brelmx::FallbackChainGenerator;
using brelmx::SmartConnectStage;
using brelmx::VPNProtocol;
using brelmx::testing::FakeProtocolClients;
using brelmx::testing::SmartConnectRig;

}  // namespace BRELM_TEST_FILE
// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed and opened again around it.
Q_DECLARE_METATYPE(std::optional<QString>)
namespace BRELM_TEST_FILE {

namespace {

QList<ConnectionAttempt> regionChain(const std::optional<QString>& country) {
  return FallbackChainGenerator().generate(false, country, std::nullopt, std::nullopt);
}

// Protocol and transport of each call, or of each attempt, as the client is asked for them.
QStringList routesOf(const QList<FakeProtocolClients::Call>& calls) {
  // Both overloads write the same "protocol:transport" form, so recorded calls can be compared
  // directly with planned attempts.
  QStringList routes;
  for (const FakeProtocolClients::Call& call : calls) routes << brelmx::name(call.protocol) + ':' + call.transport;
  return routes;
}
// An attempt has a transport field for each protocol, but just the one belonging to its own
// protocol reaches the client, so that one is picked here.
QString transportOf(const ConnectionAttempt& a) {
  switch (a.vpnProtocol) {
    case VPNProtocol::wireguard: return brelmx::apiValue(a.wireguardTransport);
    case VPNProtocol::vless: return brelmx::apiValue(a.vlessTransport);
    case VPNProtocol::brelmconnect: return brelmx::apiValue(a.brelmconnectTransport);
    case VPNProtocol::ssh: return brelmx::apiValue(a.sshTransport);
    default: return QString();
  }
}
QStringList routesOf(const QList<ConnectionAttempt>& chain) {
  QStringList routes;
  for (const ConnectionAttempt& attempt : chain) routes << brelmx::name(attempt.vpnProtocol) + ':' + transportOf(attempt);
  return routes;
}

// Outcomes are taken by call index and calls beyond the list connect, so failures(2) refuses the
// first two calls and lets the third through. The numbers in the texts show which refusal ended up
// in a result.
QStringList failures(int count) {
  QStringList texts;
  for (int i = 1; i <= count; ++i) texts << QStringLiteral("VLESS connection failed: refused %1").arg(i);
  return texts;
}

}  // namespace

// The orchestrator over scripted protocol clients: which attempts run, in which order, how
// each ends, what the caller sees and what the backend is told.
class SmartConnectServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { brelmx::setConsoleSink([](const QString&) {}); }

  void attemptsRunInTurnUntilOneConnects_data() {
    QTest::addColumn<int>("failing");
    QTest::newRow("the primary connects") << 0;
    QTest::newRow("two fail, the third connects") << 2;
  }
  void attemptsRunInTurnUntilOneConnects() {
    QFETCH(int, failing);
    SmartConnectRig rig;
    const QList<ConnectionAttempt> chain = regionChain(QStringLiteral("DE"));
    // Leaves at least one attempt after the one that connects: with two failures the chain needs
    // four entries. Stopping early can then be told apart from running out of attempts.
    QVERIFY(chain.size() > failing + 1);
    rig.clients->outcomes = failures(failing);

    const ConnectionResult result = rig.run(rig.request(QStringLiteral("DE")));

    QVERIFY(result.success);
    // The index counts from zero, so two failures give 2, the third attempt.
    QCOMPARE(result.successfulAttemptIndex, std::optional(failing));
    QCOMPARE(result.totalAttempts, static_cast<int>(chain.size()));
    QCOMPARE(result.protocol, std::optional(chain[failing].vpnProtocol));
    QCOMPARE(result.connectedVlessTransport, std::optional(chain[failing].vlessTransport));
    QCOMPARE(result.connectedSshTransport, std::optional(chain[failing].sshTransport));
    QCOMPARE(routesOf(rig.clients->calls), routesOf(chain.mid(0, failing + 1)));
    // A connect that failed by itself is not followed by a teardown.
    QVERIFY(rig.clients->disconnects.isEmpty());
    // Reads through a second ConnectionMemory over the same preferences, so this checks what the
    // run stored and not the service's own state.
    QCOMPARE(brelmx::ConnectionMemory(rig.prefs.get(), rig.clock).getLastGood(QStringLiteral("DE")),
             std::optional(chain[failing].memoryKey()));
    const SmartConnectStage last = rig.statuses.last().stage;
    QCOMPARE(last, SmartConnectStage::connected);
    QCOMPARE(rig.statuses.last().message, QStringLiteral("Connected to Germany"));

    // One report for the run, and the hints asked without naming the user.
    const QList<nlohmann::json> reports = rig.telemetry();
    // Attempts refused on the way send no report of their own, so even the run with two failures
    // leaves one.
    QCOMPARE(reports.size(), qsizetype(1));
    QVERIFY(reports[0].at("success") == true);
    QVERIFY(reports[0].at("protocol") == brelmx::wireText(chain[failing].vpnProtocol).toStdString());
    // The user id is named in telemetry, while the hints request below must not contain it.
    QVERIFY(reports[0].at("user_id") == "7");
    QList<QByteArray> hints;
    for (const auto& r : rig.http.requests()) {
      if (r.path.startsWith("/api/v1/smartconnect/hints?")) hints << r.path;
    }
    QCOMPARE(hints.size(), qsizetype(1));
    QVERIFY(!hints[0].contains("user_id"));
  }

  void everyAttemptFailingEndsWithTheLastError() {
    SmartConnectRig rig;
    const qsizetype n = regionChain(QStringLiteral("DE")).size();
    // Scripts exactly as many refusals as there are attempts; one fewer and the last attempt would
    // connect.
    rig.clients->outcomes = failures(static_cast<int>(n));

    const ConnectionResult result = rig.run(rig.request(QStringLiteral("DE")));

    QCOMPARE(result.type, ConnectionResultType::allAttemptsFailed);
    QCOMPARE(result.totalAttempts, static_cast<int>(n));
    // The service reports the thrown text with "Exception: " in front. The number n proves that
    // the last refusal is kept and not the first.
    const QString lastError = QStringLiteral("Exception: VLESS connection failed: refused %1").arg(n);
    QCOMPARE(result.errorMessage, std::optional(lastError));
    QCOMPARE(rig.clients->calls.size(), n);
    QCOMPARE(rig.statuses.last().stage, SmartConnectStage::failed);
    QCOMPARE(rig.statuses.last().error, std::optional(lastError));
    QCOMPARE(rig.statuses.last().totalAttempts, static_cast<int>(n));
    const QList<nlohmann::json> reports = rig.telemetry();
    QCOMPARE(reports.size(), qsizetype(1));
    // A run that fails as a whole is reported under "all" and not under the protocol tried last.
    QVERIFY(reports[0].at("protocol") == "all");
    QVERIFY(reports[0].at("success") == false);
    QVERIFY(reports[0].at("error_code") == lastError.toStdString());
  }

  // Preparing, one status per attempt with its stage, number and share, then the end.
  void statusesFollowTheRun() {
    SmartConnectRig rig;
    const QList<ConnectionAttempt> chain = regionChain(QStringLiteral("DE"));
    rig.clients->outcomes = failures(1);

    (void)rig.run(rig.request(QStringLiteral("DE")));

    // One refusal gives four statuses: preparing, attempt 1, attempt 2, connected. The refusal
    // itself adds none.
    QCOMPARE(rig.statuses.size(), qsizetype(4));
    QCOMPARE(rig.statuses[0].stage, SmartConnectStage::initializing);
    QCOMPARE(rig.statuses[0].message, QStringLiteral("Preparing connection..."));
    const double n = static_cast<double>(chain.size());
    QCOMPARE(rig.statuses[1].stage, SmartConnectStage::attemptingPrimary);
    QCOMPARE(rig.statuses[1].attempt, 1);
    QCOMPARE(rig.statuses[1].totalAttempts, static_cast<int>(chain.size()));
    // An attempt reports the middle of its share, (attempt - 0.5) / n. With n = 5 the first shows
    // 0.1 and the second 0.3, and only the connected status reaches 1.0.
    QCOMPARE(rig.statuses[1].progress, 0.5 / n);
    QCOMPARE(rig.statuses[1].message, QStringLiteral("Connecting..."));
    QCOMPARE(rig.statuses[1].protocol, std::optional(chain[0].vpnProtocol));
    QCOMPARE(rig.statuses[2].stage, SmartConnectStage::switchingProtocol);
    QCOMPARE(rig.statuses[2].attempt, 2);
    QCOMPARE(rig.statuses[2].progress, 1.5 / n);
    QCOMPARE(rig.statuses[2].message, QStringLiteral("Optimizing connection..."));
    QCOMPARE(rig.statuses[3].stage, SmartConnectStage::connected);
    QCOMPARE(rig.statuses[3].attempt, 2);
    QCOMPARE(rig.statuses[3].progress, 1.0);
  }

  void statusLinesAreTheKnownOnes_data() {
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("first lines") << 0 << "Connecting..." << "Optimizing connection...";
    QTest::newRow("a route names the country") << 1 << "Finding the best route to Germany..." << "Trying a faster route...";
    // Index 3 stands for the last line of either list, because the picker in the test cuts it down
    // to the list's size.
    QTest::newRow("last lines") << 3 << "Establishing secure tunnel..." << "Finding optimal path...";
  }
  void statusLinesAreTheKnownOnes() {
    QFETCH(int, pick);
    QFETCH(QString, first);
    QFETCH(QString, second);
    SmartConnectRig rig;
    // The service passes the number of lines it can choose from. Taking the minimum with count - 1
    // keeps the index in range when a stage has fewer lines than the row asks for.
    rig.pick = [pick](int count) { return std::min(pick, count - 1); };
    // The service receives the picker when it is built, so the one made by the rig's constructor
    // has to be replaced.
    rig.build();
    rig.clients->outcomes = failures(1);

    (void)rig.run(rig.request(QStringLiteral("DE")));

    QCOMPARE(rig.statuses[1].message, first);
    QCOMPARE(rig.statuses[2].message, second);
  }

  // Restricted regions get their fragmentation preset unless the caller's is switched on.
  void restrictedRegionsFragmentByDefault_data() {
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("callerFragments");
    QTest::addColumn<bool>("presetUsed");
    // Germany has no preset and the caller gives none, so no fragmentation at all may reach the
    // client.
    QTest::newRow("Germany") << "DE" << false << false;
    QTest::newRow("Iran") << "IR" << false << true;
    QTest::newRow("Iran with the caller's own") << "IR" << true << false;
  }
  void restrictedRegionsFragmentByDefault() {
    QFETCH(QString, country);
    QFETCH(bool, callerFragments);
    QFETCH(bool, presetUsed);
    SmartConnectRig rig;
    auto request = rig.request(country);
    brelmx::FragmentConfig own = brelmx::FragmentConfig::preset(brelmx::TlsFragmentMode::light);
    // The odd chunk size makes the caller's settings differ from the unmodified light preset, so
    // the comparison shows they arrive untouched.
    own.fragmentMinChunk = 77;
    if (callerFragments) request.fragmentConfig = own;

    (void)rig.run(std::move(request));

    // The fake records fragmentation for VLESS and for WireGuard to a server, not for the other
    // protocols, so the rows for Iran depend on one of these two leading the chain.
    const std::optional<brelmx::FragmentConfig> sent = rig.clients->calls.first().fragmentation;
    if (presetUsed) {
      QCOMPARE(sent, std::optional(brelmx::FragmentConfig::forRegion(country)));
    } else {
      QCOMPARE(sent, callerFragments ? std::optional(own) : std::nullopt);
    }
  }

  // A disconnect while a connect step runs: the step's tunnel is torn down once it ends (unless a
  // newer run's tunnel has taken its place), and nothing else is tried or reported as failed.
  void aDisconnectMidRunCancelsIt_data() {
    QTest::addColumn<bool>("ownsTunnel");
    QTest::newRow("its own tunnel") << true;
    QTest::newRow("a newer run's tunnel") << false;
  }
  void aDisconnectMidRunCancelsIt() {
    QFETCH(bool, ownsTunnel);
    SmartConnectRig rig;
    // Keeps the first connect suspended until release(), which gives the test a moment in the
    // middle of the run to cancel it.
    rig.clients->outcomes = {FakeProtocolClients::kHold};
    bool cancelled = false;
    int tunnelsUp = 0;
    auto request = rig.request(QStringLiteral("DE"));
    request.isCancelled = [&cancelled] { return cancelled; };
    request.onTunnelUp = [&tunnelsUp] { ++tunnelsUp; };
    request.ownsTunnel = [ownsTunnel] { return ownsTunnel; };
    std::optional<ConnectionResult> result;
    // Started by hand because rig.run() would advance the clock and let the held step run out of
    // time. The lambda captures nothing and takes what it needs as parameters: those live in the
    // coroutine frame, whereas captures would go with the temporary lambda at the first
    // suspension.
    [](brelmx::SmartConnectService& s, brelmx::SmartConnectRunner::Request r,
       std::optional<ConnectionResult>& out) -> QCoro::Task<void> {
      ConnectionResult got = co_await s.smartConnect(std::move(r));
      out = got;
    }(*rig.service, std::move(request), result);
    // Waits until the connect step has really begun; cancelling sooner would test a run that never
    // reached the client.
    QTRY_COMPARE(rig.clients->calls.size(), qsizetype(1));

    // Set before the release, so the flag already holds when the step ends and the service looks
    // at it.
    cancelled = true;
    rig.clients->release();
    QTRY_VERIFY(result.has_value());

    QCOMPARE(result->type, ConnectionResultType::unknownError);
    // Cancelling has no result type of its own, so callers can tell it from other unknown errors
    // by this text.
    QCOMPARE(result->errorMessage, std::optional(QStringLiteral("Cancelled by user")));
    QCOMPARE(rig.clients->calls.size(), qsizetype(1));
    // The connect itself succeeded, so the tunnel is announced even though the run was cancelled.
    QCOMPARE(tunnelsUp, 1);
    // If a newer run owns the tunnel, tearing it down here would cut off that run's connection, so
    // no disconnect may be sent.
    QCOMPARE(rig.clients->disconnects,
             ownsTunnel ? QList<VPNProtocol>{rig.clients->calls[0].protocol} : QList<VPNProtocol>{});
    for (const brelmx::SmartConnectStatus& status : rig.statuses) QVERIFY(status.stage != SmartConnectStage::failed);
    // telemetry() waits for 300 ms without new requests, so a report sent late would still be
    // noticed.
    QVERIFY(rig.telemetry().isEmpty());
  }

  // A tunnel that carries nothing is torn down and the next attempt runs. Outside the censored
  // countries the last attempt is taken unchecked; inside them it is checked too.
  void aConnectionWithoutTrafficMovesOn_data() {
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("lastChecked");
    QTest::newRow("Germany") << "DE" << false;
    QTest::newRow("Turkmenistan") << "TM" << true;
    QTest::newRow("Iran in lower case") << "ir" << true;
  }
  void aConnectionWithoutTrafficMovesOn() {
    QFETCH(QString, country);
    QFETCH(bool, lastChecked);
    SmartConnectRig rig;
    // Each connect succeeds, but the connectivity check gets 503, which is how a tunnel that
    // carries nothing looks to the verifier.
    rig.setTrafficFlows(false);

    const ConnectionResult result = rig.run(rig.request(country));

    const int n = result.totalAttempts;
    QCOMPARE(int(rig.clients->calls.size()), n);
    QCOMPARE(result.success, !lastChecked);
    // For a chain of five, Germany tears down four tunnels and keeps the unchecked fifth, while
    // Turkmenistan tears down all five and fails.
    QCOMPARE(rig.clients->disconnects.size(), lastChecked ? n : n - 1);
    if (lastChecked) {
      QCOMPARE(result.errorMessage, std::optional(QStringLiteral("Connected but no traffic (verification failed)")));
    } else {
      QCOMPARE(result.successfulAttemptIndex, std::optional<int>(n - 1));
    }
    int unverified = 0;
    for (const nlohmann::json& report : rig.telemetry()) {
      // The null default lets reports without an error code, such as the final success, count as
      // zero instead of throwing.
      unverified += report.value("error_code", nlohmann::json()) == "traffic_unverified" ? 1 : 0;
    }
    // Unlike refused connects, each tunnel that fails the traffic check sends its own report, so
    // this count equals the number of teardowns.
    QCOMPARE(unverified, lastChecked ? n : n - 1);
  }

  // A report still on its way when the service and its repository go ends with them.
  void aReportInFlightEndsWithItsRepository() {
    // Held by pointer so that the rig can be destroyed in the middle of the case.
    auto rig = std::make_unique<SmartConnectRig>();
    brelmx::testing::ScriptedHttpServer::Response silent;
    silent.hang = true;
    rig->http.script("/smartconnect/telemetry", {silent});

    QVERIFY(rig->run(rig->request(QStringLiteral("DE"))).success);
    // Makes sure the report has reached the server, which never answers it, so it is in flight
    // when the rig goes.
    QTRY_COMPARE(rig->http.requestsTo("/smartconnect/telemetry").size(), qsizetype(1));
    rig.reset();
    // Keeps the event loop turning after the destruction, so that a leftover continuation touching
    // freed objects would run now. There is no comparison at the end; the case passes by getting
    // through this.
    QTest::qWait(100);
  }

  // A connect step past its budget is torn down and counts as timed out; the run goes on.
  void anAttemptPastItsBudgetTimesOut() {
    SmartConnectRig rig;
    // The first connect never answers by itself. rig.run() moves the clock 50 ms per step, so the
    // budget passes in manual time while the test waits only briefly.
    rig.clients->outcomes = {FakeProtocolClients::kHold};

    const ConnectionResult result = rig.run(rig.request(QStringLiteral("DE")));

    QVERIFY(result.success);
    QCOMPARE(result.successfulAttemptIndex, std::optional(1));
    QCOMPARE(rig.clients->disconnects, QList<VPNProtocol>{rig.clients->calls[0].protocol});
    // Lets the abandoned connect coroutine finish while the rig still exists.
    rig.clients->release();
  }

  // Without a known region the control port is probed; silently dropped while DNS passes, the
  // chain is gated for a hostile network and every success must carry traffic, the last one too.
  void aDroppedControlPortGatesTheChain() {
    SmartConnectRig rig;
    const brelmx::testing::SilentPort silent;
    // Rebuilds the service with its probe aimed at the port that drops connections; by default the
    // probe uses the backend's port, which answers.
    rig.build(silent.port());
    rig.setTrafficFlows(false);

    const ConnectionResult result = rig.run(rig.request(std::nullopt));

    // Built from the chain for no country and then gated, which is the order the service has to
    // arrive at by probing.
    const QList<ConnectionAttempt> gated =
        FallbackChainGenerator::gateForProfile(regionChain(std::nullopt), brelmx::NetworkProfile::controlHostile);
    QCOMPARE(result.totalAttempts, static_cast<int>(gated.size()));
    QCOMPARE(routesOf(rig.clients->calls), routesOf(gated));
    QVERIFY(!result.success);
    // Equal to the full length, so the last tunnel was checked and torn down too, although no
    // censored country was named.
    QCOMPARE(rig.clients->disconnects.size(), gated.size());
    QVERIFY(rig.telemetry().last().at("dpi_sig") == "controlHostile");
  }

  // What worked before leads, unless sure crowd rates or the backend's own ranking decide; a
  // protocol the caller prefers turns the crowd rates off.
  void memoryAndHintsReorderTheChain_data() {
    QTest::addColumn<QByteArray>("hints");
    QTest::addColumn<int>("preferred");  // -1: none
    QTest::addColumn<QString>("first");  // "memory", or the protocol that leads (display name)
    QTest::addColumn<QString>("firstMimicry");  // its profile's wire name; empty: any
    // No recommended profile, so the region's chain is the one reordered.
    QTest::newRow("no hints") << QByteArray(R"({"confidence":0.0})") << -1 << "memory" << "";
    // Together with the next row this fixes the threshold: at 0.59 the crowd rates are ignored and
    // memory leads, and at exactly 0.6 they count and SSH leads.
    QTest::newRow("crowd rates at 0.59")
        << QByteArray(R"({"confidence":0.59,"recommended_mimicry":"none","protocol_success_rates":{"ssh":0.9}})") << -1
        << "memory" << "";
    QTest::newRow("crowd rates at 0.6")
        << QByteArray(R"({"confidence":0.6,"recommended_mimicry":"none","protocol_success_rates":{"ssh":0.9}})") << -1
        << "SSH Tunnel" << "";
    QTest::newRow("the backend's ranking")
        << QByteArray(R"({"confidence":0.9,"recommended_mimicry":"none","protocol_ranking":[{"protocol":"wireguard","mimicry":"zoom"}]})")
        << -1 << "WireGuard" << "zoom";
    // The only entry names SSH without a mimicry profile and cannot be used, so the order falls
    // back to memory in spite of the high confidence.
    QTest::newRow("a ranking without a usable arm")
        << QByteArray(R"({"confidence":0.9,"recommended_mimicry":"none","protocol_ranking":[{"protocol":"ssh"}]})") << -1
        << "memory" << "";
    QTest::newRow("ranking at 0.4 is not applied")
        << QByteArray(R"({"confidence":0.4,"recommended_mimicry":"none","protocol_ranking":[{"protocol":"wireguard","mimicry":"zoom"}]})")
        << -1 << "memory" << "";
    // The rates favour SSH with confidence 0.9, yet the caller's preferred protocol has to come
    // first.
    QTest::newRow("a preferred protocol")
        << QByteArray(R"({"confidence":0.9,"recommended_mimicry":"none","protocol_success_rates":{"ssh":0.9}})")
        << int(VPNProtocol::brelmconnect) << "BrelmConnect" << "";
  }
  void memoryAndHintsReorderTheChain() {
    QFETCH(QByteArray, hints);
    QFETCH(int, preferred);
    QFETCH(QString, first);
    QFETCH(QString, firstMimicry);
    SmartConnectRig rig;
    rig.scriptHints(hints);
    // The last attempt is remembered on purpose: it can lead only if the memory really moves it to
    // the front.
    const ConnectionAttempt remembered = regionChain(QStringLiteral("DE")).last();
    // Stored before the run through the same preferences the service was given, as if an earlier
    // run had succeeded.
    brelmx::ConnectionMemory(rig.prefs.get(), rig.clock).recordSuccess(QStringLiteral("DE"), remembered.memoryKey(), 0);
    auto request = rig.request(QStringLiteral("DE"));
    if (preferred >= 0) request.preferredProtocol = VPNProtocol(preferred);

    const ConnectionResult result = rig.run(std::move(request));

    QVERIFY(result.success);
    // No outcomes are scripted, so the first call connects and is also the head of the reordered
    // chain.
    const FakeProtocolClients::Call lead = rig.clients->calls.first();
    if (first == QLatin1String("memory")) {
      QCOMPARE(lead.protocol, remembered.vpnProtocol);
      QCOMPARE(lead.mimicry, brelmx::wireName(remembered.mimicry));
    } else {
      QCOMPARE(brelmx::name(lead.protocol), first);
      if (!firstMimicry.isEmpty()) QCOMPARE(lead.mimicry, firstMimicry);
    }
  }

  // A bridge attempt's success is not remembered: the memory keeps direct ways only.
  void aBridgeSuccessLeavesTheMemoryAlone() {
    SmartConnectRig rig;
    const QList<ConnectionAttempt> chain = FallbackChainGenerator().generate(true, QStringLiteral("DE"), std::nullopt,
                                                                             std::nullopt);
    // Position of the first attempt that uses a bridge. If there is none, find_if returns the end
    // and the position equals the chain's size, which the next check rejects.
    const qsizetype bridged = std::find_if(chain.begin(), chain.end(), [](const ConnectionAttempt& a) { return a.useBridge; }) -
                              chain.begin();
    QVERIFY(bridged < chain.size());
    // Refuses each direct attempt ahead of the bridge, so the bridge is the one that connects.
    rig.clients->outcomes = failures(static_cast<int>(bridged));
    auto request = rig.request(QStringLiteral("DE"));
    request.useBridge = true;

    const ConnectionResult result = rig.run(std::move(request));

    QVERIFY(result.success);
    QVERIFY(result.usedBridge);
    QCOMPARE(result.successfulAttemptIndex, std::optional(static_cast<int>(bridged)));
    // The last status is the connected one, so the one before it belongs to the bridge attempt.
    QCOMPARE(rig.statuses.at(rig.statuses.size() - 2).stage, SmartConnectStage::enablingBridge);
    QCOMPARE(brelmx::ConnectionMemory(rig.prefs.get(), rig.clock).getLastGood(QStringLiteral("DE")), std::nullopt);
  }

  // The ISP detector fills what the caller did not give; one that does not answer in 3 s is
  // passed over.
  void ispDetectionFillsWhatTheCallerLacks_data() {
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("callerIsp");
    QTest::addColumn<QByteArray>("query");  // what the hints request says of the network
    QTest::newRow("detected") << true << QString() << QByteArray("isp=ExampleNet&asn=4242");
    // The two values are filled in separately: the caller's ISP stays, and the detected ASN is
    // still added.
    QTest::newRow("the caller's ISP kept") << true << "CallerNet" << QByteArray("isp=CallerNet&asn=4242");
    // "v=2" shows only that the request went out; the check for "isp=" further down proves that
    // nothing was filled in.
    QTest::newRow("no answer in time") << false << QString() << QByteArray("v=2");
  }
  void ispDetectionFillsWhatTheCallerLacks() {
    QFETCH(bool, answers);
    QFETCH(QString, callerIsp);
    QFETCH(QByteArray, query);
    SmartConnectRig rig;
    brelmx::Clock& clock = rig.clock;
    rig.detector = [answers, &clock]() -> QCoro::Task<brelmx::NetworkInfo> {
      // Sleeps 10 s on the manual clock, well beyond the 3 s the service waits, so the run has to
      // go on without the answer.
      if (!answers) co_await clock.sleep(std::chrono::seconds(10));
      brelmx::NetworkInfo info;
      info.ispName = QStringLiteral("ExampleNet");
      info.asn = 4242;
      co_return info;
    };
    // The detector is handed over when the service is built, so setting the field alone would
    // change nothing.
    rig.build();
    auto request = rig.request(QStringLiteral("DE"));
    if (!callerIsp.isEmpty()) request.isp = callerIsp;

    const ConnectionResult result = rig.run(std::move(request));

    QVERIFY(result.success);
    QByteArray hints;
    for (const auto& r : rig.http.requests()) {
      if (r.path.startsWith("/api/v1/smartconnect/hints?")) hints = r.path;
    }
    QVERIFY2(hints.contains(query), hints.constData());
    QCOMPARE(hints.contains("isp="), answers || !callerIsp.isEmpty());
    // The caller never gives an ASN, so telemetry can contain one only if the detector answered in
    // time.
    QCOMPARE(rig.telemetry().last().contains("asn"), answers);
  }

  // Signed in, the hints request carries the bearer token; signed in or not, never the user.
  void hintsCarryTheTokenNotTheUser_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed in") << true;
    QTest::newRow("signed out") << false;
  }
  void hintsCarryTheTokenNotTheUser() {
    QFETCH(bool, signedIn);
    SmartConnectRig rig;
    // Differs from the "access-token" that the request itself carries in both rows, so the header
    // check shows the bearer comes from the secret store.
    if (signedIn) rig.secrets.values.insert(QStringLiteral("auth_token"), QStringLiteral("stored-access-token"));
    auto request = rig.request(QStringLiteral("DE"));
    if (!signedIn) request.userId.reset();

    (void)rig.run(std::move(request));

    const auto sent = std::find_if(rig.http.requests().begin(), rig.http.requests().end(), [](const auto& r) {
      return r.path.startsWith("/api/v1/smartconnect/hints?");
    });
    QVERIFY(sent != rig.http.requests().end());
    QVERIFY(!sent->path.contains("user"));
    QCOMPARE(sent->headers.value("authorization"), signedIn ? QByteArray("Bearer stored-access-token") : QByteArray());
    // Telemetry still names the user when signed in, and a run without a user id is reported as
    // "anonymous".
    QVERIFY(rig.telemetry().last().at("user_id") == (signedIn ? "7" : "anonymous"));
  }

  void attemptsEndByTheirFailure_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<ConnectionResultType>("type");
    QTest::addColumn<int>("calls");
    QTest::newRow("socket") << int(VPNProtocol::vless) << "socket closed" << ConnectionResultType::networkError << 1;
    QTest::newRow("401") << int(VPNProtocol::ssh) << "HTTP 401" << ConnectionResultType::authError << 1;
    // The text matches both kinds, and the network reading has to win over the auth one.
    QTest::newRow("network and auth") << int(VPNProtocol::vless) << "network auth" << ConnectionResultType::networkError
                                      << 1;
    QTest::newRow("other") << int(VPNProtocol::brelmconnect) << "Bridge session not created - no session_id returned"
                           << ConnectionResultType::unknownError << 1;
    // Auto names no concrete protocol, so the attempt ends without any client being asked, hence
    // zero calls.
    QTest::newRow("auto is no protocol") << int(VPNProtocol::auto_) << "" << ConnectionResultType::unknownError << 0;
  }
  void attemptsEndByTheirFailure() {
    QFETCH(int, protocol);
    QFETCH(QString, failure);
    QFETCH(ConnectionResultType, type);
    QFETCH(int, calls);
    SmartConnectRig rig;
    rig.clients->outcomes = {failure};
    // Built by hand rather than taken from a chain, so each row can choose its protocol freely.
    const ConnectionAttempt attempt = ConnectionAttempt::direct(QStringLiteral("one"), brelmx::MimicryProtocol::teams, 1,
                                                                std::chrono::seconds(10), VPNProtocol(protocol));

    // Calls a single attempt directly, without the fallback chain, so the type a failure is given
    // is visible before any further attempt could replace it.
    const ConnectionResult result = brelmx::testing::runToEnd(rig.service->attemptConnection(
        attempt, QStringLiteral("t"), std::nullopt, brelmx::RegionConfig::forCountry(std::nullopt), rig.server()));

    QCOMPARE(result.type, type);
    QCOMPARE(int(rig.clients->calls.size()), calls);
    QVERIFY(result.errorMessage->contains(failure));
  }
};

BRELM_QTEST_GUILESS_MAIN(SmartConnectServiceTest)

#include "smart_connect_service_test.moc"

}  // namespace BRELM_TEST_FILE
