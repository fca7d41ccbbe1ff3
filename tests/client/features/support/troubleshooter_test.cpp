/*
 * Runs the troubleshooting flows, the service behind them and the wizard controller without
 * touching the network, apart from one test that uses the system's resolver. Most tests build a
 * fresh Rig, script the network kinds, the resolver and the engine through public fields, start a
 * coroutine and then read the result and the session it moved. Time comes from a manual clock, so
 * pauses and time-outs end only when a test advances it. The controller tests go one layer higher:
 * they walk a flow step by step, and must let the event loop show a step or a result before moving
 * the clock past the pause that follows it.
 */
#include <QtTest>

#include "app_localizations.h"
#include "core/network/host_resolver.h"
#include "core/platform/connectivity_monitor.h"
#include "features/support/troubleshooter/troubleshoot_engine.h"
#include "features/support/troubleshooter/troubleshoot_service.h"
#include "features/support/troubleshooter/troubleshooter_controller.h"
#include "manual_clock.h"
#include "presentation/navigation/app_navigator.h"
#include "task_runner.h"
#include "gadget_fields.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::ManualClock;
using brelmx::testing::runToEnd;
using brelmx::testing::Running;

namespace {

// Tests overwrite the list directly, and the next check reads whatever it then holds.
class Kinds final : public ConnectivityMonitor {
 public:
  QList<ConnectivityResult> current() const override { return kinds; }
  // A wired network is the default, so a connectivity check gets past the "no network" answer
  // unless a test says otherwise. The disconnects walk relies on it for "Connected via Ethernet".
  QList<ConnectivityResult> kinds{ConnectivityResult::ethernet};
};

// Answers each name as scripted; a name with no script never answers, so only the time-out
// on the clock ends it. Records every name asked.
class ScriptedResolver final : public HostResolver {
 public:
  // The base class keeps the clock, and resolve() takes it back through clock() for its time-out.
  explicit ScriptedResolver(Clock& clock) : HostResolver(clock) {}
  QCoro::Task<Answer> resolve(QString host, std::chrono::milliseconds timeout) override {
    asked << host;
    if (answers.contains(host)) co_return answers.value(host);
    // Suspends on the rig's clock, not on real time: a test that forgets both to script the name
    // and to advance the clock would wait here without an answer.
    co_await clock().sleep(timeout);
    // This text ends up in the check's message behind "DNS resolution failed: ", so the
    // silent-resolver test can read the time-out the service passed in: 5000 gives "timed out
    // after 5000 ms".
    co_return Answer{{}, QStringLiteral("Lookup of %1 timed out after %2 ms").arg(host).arg(timeout.count()), true};
  }
  QStringList asked;
  QHash<QString, Answer> answers;
};

// The connection engine's face, recording each call; each fix answers `up`.
class RecordingEngine final : public TroubleshootEngine {
 public:
  bool tunnelEstablished() const override { return tunnel; }
  QCoro::Task<FixOutcome> retryConnection() override {
    calls << QStringLiteral("retryConnection");
    co_return FixOutcome{up, report};
  }
  QCoro::Task<FixOutcome> switchServer(std::optional<QString> serverId) override {
    // A dash marks a call without an id, so "switchServer:-" (the engine picks) and
    // "switchServer:7" can be told apart in the log. switchProtocol below does the same.
    calls << QStringLiteral("switchServer:") + serverId.value_or(QStringLiteral("-"));
    co_return FixOutcome{up, report};
  }
  QCoro::Task<FixOutcome> switchProtocol(std::optional<QString> protocol) override {
    calls << QStringLiteral("switchProtocol:") + protocol.value_or(QStringLiteral("-"));
    co_return FixOutcome{up, report};
  }
  // Independent of `up`: a fix that succeeds does not raise the tunnel here, so a test that needs
  // both sets both.
  bool tunnel = false;
  bool up = false;
  // "": the service's own line.
  QString report;
  QStringList calls;
};

const QString kInternetHost = QStringLiteral("internet.check.test");
const QString kDnsHost = QStringLiteral("dns.check.test");

// Declaration order matters. The resolver takes the clock, and the service takes the monitor,
// resolver, engine and clock by address or reference, so they are built before it and destroyed
// after it.
struct Rig {
  ManualClock clock;
  Kinds kinds;
  ScriptedResolver resolver{clock};
  RecordingEngine engine;
  TroubleshootService service{{&kinds, resolver, &engine, kInternetHost, kDnsHost, clock}};
  std::unique_ptr<l10n::AppLocalizations> texts = l10n::lookupAppLocalizations(QStringLiteral("en"));
  // Refers to the object owned by `texts`, so it has to stay declared after it.
  const l10n::AppLocalizations& english = *texts;
};

// The last two texts are the steps a session goes to after the check: a failed one leaves
// currentStepId at "fail". The messages under test are the service's own, not these.
DiagnosticCheck checkOf(DiagnosticCheckType type) {
  return {QStringLiteral("name"), type, QStringLiteral("pass"), QStringLiteral("fail")};
}

// "fixed" and "failed" are the steps a session lands on after the fix. Leaving `params` out gives
// the engine no server or protocol, which it logs as a dash.
OneTapFix fixOf(OneTapFixType type, std::optional<QVariantMap> params = {}) {
  return {QStringLiteral("title"), QStringLiteral("doing"), type, std::move(params), QStringLiteral("fixed"),
          QStringLiteral("failed")};
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and its
// partner then runs once per row, with a new Rig each time, so rows share no state.
class TroubleshooterTest : public QObject {
  Q_OBJECT

 private slots:
  // Every step a flow names exists in that flow, in every language; each starts with an
  // info step that leads on and has one success and one escalate step.
  void everyTargetStepExistsInItsFlow() {
    for (const char* language : {"en", "fa", "de", "ar"}) {
      const QList<TroubleshootFlow> flows =
          localizedTroubleshootFlows(*l10n::lookupAppLocalizations(QString::fromLatin1(language)));
      QCOMPARE(flows.size(), 4);
      for (const TroubleshootFlow& flow : flows) {
        for (const QString& id : flow.targetStepIds()) {
          // The message names the flow and the missing id, since a bare failure inside three
          // nested loops would not tell which text table is broken.
          QVERIFY2(flow.getStep(id), qPrintable(flow.id + QStringLiteral(" names ") + id));
        }
        QCOMPARE(flow.firstStep()->type, TroubleshootStepType::info);
        QVERIFY(flow.firstStep()->nextStepId.has_value());
        const auto count = [&flow](TroubleshootStepType type) {
          return std::count_if(flow.steps.begin(), flow.steps.end(), [type](const auto& s) { return s.type == type; });
        };
        QCOMPARE(count(TroubleshootStepType::success), 1);
        QCOMPARE(count(TroubleshootStepType::escalate), 1);
      }
      // The description is expected to be the same English sentence in all four languages, unlike
      // the texts looked up per language.
      QCOMPARE(flows.first().description, QStringLiteral("Troubleshoot connection issues"));
    }
  }

  void theChecksLookAtThisMachine_data() {
    // The enum travels as an int and is cast back in the test body, so a failing row prints a
    // number; the row name is what identifies it.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<ConnectivityResult>>("kinds");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("asked");
    using C = ConnectivityResult;
    using D = DiagnosticCheckType;
    // The empty "asked" list is the point of this row: with no network the check fails before any
    // lookup, even though the host has an answer scripted.
    QTest::newRow("internet without a network asks nothing")
        << int(D::internetConnectivity) << QList<C>{C::none} << false << "No internet connection detected" << QStringList{};
    QTest::newRow("internet resolves")
        << int(D::internetConnectivity) << QList<C>{C::wifi} << true << "Internet connection is working" << QStringList{kInternetHost};
    QTest::newRow("dns resolves") << int(D::dnsResolution) << QList<C>{C::wifi} << true << "DNS resolution working"
                                  << QStringList{kDnsHost};
    // Mobile comes first in the list and WiFi is still reported, so the choice follows a ranking
    // and not the order of the list.
    QTest::newRow("wifi before mobile") << int(D::networkTypeCheck) << QList<C>{C::mobile, C::wifi} << true
                                        << "Connected via WiFi" << QStringList{};
    QTest::newRow("no network") << int(D::networkTypeCheck) << QList<C>{C::none} << false << "No network connection"
                                << QStringList{};
    // A VPN alone counts as a network and passes, but has no wording of its own, hence the empty
    // message.
    QTest::newRow("only a vpn") << int(D::networkTypeCheck) << QList<C>{C::vpn} << true << "" << QStringList{};
    QTest::newRow("tunnel down") << int(D::tunnelEstablishment) << QList<C>{C::wifi} << false
                                 << "VPN tunnel not established" << QStringList{};
    // For these types the service has no check. They must come back as failed with "Not checked"
    // rather than as passed, and must not ask the resolver for anything.
    for (D type : {D::serverReachability, D::dnsLeak, D::appPermissions, D::censorshipDetection, D::speedTest,
                   D::certificateValidity}) {
      QTest::newRow(qPrintable(name(type))) << int(type) << QList<C>{C::wifi} << false << "Not checked" << QStringList{};
    }
  }
  void theChecksLookAtThisMachine() {
    QFETCH(int, type);
    QFETCH(QList<ConnectivityResult>, kinds);
    Rig rig;
    rig.kinds.kinds = kinds;
    // Both hosts answer in every row. Without a script a lookup would sleep on the manual clock,
    // which this test does not advance. Which host was really used is told by "asked".
    rig.resolver.answers.insert(kInternetHost, {{QHostAddress(QStringLiteral("192.0.2.1"))}, {}, false});
    rig.resolver.answers.insert(kDnsHost, {{QHostAddress(QStringLiteral("192.0.2.2"))}, {}, false});
    const DiagnosticResult result = runToEnd(rig.service.runDiagnosticCheck(checkOf(DiagnosticCheckType(type))));
    QTEST(result.passed, "passed");
    QTEST(result.message, "message");
    QTEST(rig.resolver.asked, "asked");
  }

  void theTunnelCheckReadsTheEngine() {
    Rig rig;
    rig.engine.tunnel = true;
    const DiagnosticResult up = runToEnd(rig.service.runDiagnosticCheck(checkOf(DiagnosticCheckType::tunnelEstablishment)));
    QVERIFY(up.passed);
    // Same parts but no engine: the check then reports "Not checked", which differs from the "VPN
    // tunnel not established" of an engine whose tunnel is down.
    TroubleshootService unbound{{&rig.kinds, rig.resolver, nullptr, kInternetHost, kDnsHost, rig.clock}};
    const DiagnosticResult none = runToEnd(unbound.runDiagnosticCheck(checkOf(DiagnosticCheckType::tunnelEstablishment)));
    QVERIFY(!none.passed);
    QCOMPARE(none.message, QStringLiteral("Not checked"));
  }

  // A silent resolver ends the check at 5 s, not before; the session goes to the failure step
  // and keeps the result.
  void aSilentResolverTimesOutAtFiveSeconds() {
    Rig rig;
    // A session is needed only to see where the check moves it. Checks also run without one, as
    // the table test above does.
    rig.service.startSession(localizedTroubleshootFlows(rig.english).first());
    // Running starts the check and keeps it while it waits, so the clock can be moved in between;
    // runToEnd would leave no chance to do that.
    const Running<DiagnosticResult> check(rig.service.runDiagnosticCheck(checkOf(DiagnosticCheckType::dnsResolution)));
    rig.clock.advance(std::chrono::milliseconds(4999));
    // Lets a check that ended too early show itself. Without this turn of the event loop, done()
    // could still be false merely because nothing had run.
    QCoreApplication::processEvents();
    QVERIFY(!check.done());
    rig.clock.advance(std::chrono::milliseconds(1));
    QVERIFY(check.wait());
    QVERIFY(!check.result()->passed);
    QCOMPARE(check.result()->message,
             QStringLiteral("DNS resolution failed: Lookup of dns.check.test timed out after 5000 ms"));
    QCOMPARE(rig.service.session()->currentStepId, QStringLiteral("fail"));
    QCOMPARE(rig.service.session()->diagnosticResults.size(), 1);
  }

  // The system's own resolver: a name every host has, and a name that cannot exist.
  void theSystemResolverAnswersAndRefuses() {
    // The default ethernet is needed here too, otherwise the internet check would stop before
    // asking for localhost.
    Kinds kinds;
    TroubleshootService localhost{{&kinds, HostResolver::system(), nullptr, QStringLiteral("localhost"),
                                   QStringLiteral("no-such-name.invalid")}};
    const DiagnosticResult internet = runToEnd(localhost.runDiagnosticCheck(checkOf(DiagnosticCheckType::internetConnectivity)));
    QVERIFY2(internet.passed, qPrintable(internet.message));
    const DiagnosticResult dns = runToEnd(localhost.runDiagnosticCheck(checkOf(DiagnosticCheckType::dnsResolution)));
    QVERIFY(!dns.passed);
    // Only the start is compared, since the wording after it comes from the resolver and can
    // differ between systems.
    QVERIFY2(dns.message.startsWith(QStringLiteral("DNS resolution failed: ")), qPrintable(dns.message));
  }

  void theFixesAskTheEngine_data() {
    // "up" is what the engine would answer, "call" the one call it should log, with an empty text
    // meaning it must not be called, and "step" where the session ends.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("step");
    using F = OneTapFixType;
    QTest::newRow("protocol vless") << int(F::switchProtocol) << QVariantMap{{"protocol", "vless"}} << true
                                    << "switchProtocol:vless" << true << "Fix applied successfully" << "fixed";
    QTest::newRow("retry fails") << int(F::retryConnection) << QVariantMap{} << false << "retryConnection" << false
                                 << "Fix could not be applied" << "failed";
    QTest::newRow("server by id") << int(F::switchServer) << QVariantMap{{"server_id", "7"}} << true
                                  << "switchServer:7" << true << "Fix applied successfully" << "fixed";
    // A number is refused, not converted: 7 fails where "7" works in the row above. "up" is true,
    // so the failure cannot have come from the engine.
    QTest::newRow("server id a number") << int(F::switchServer) << QVariantMap{{"server_id", 7}} << true << ""
                                        << false << "Error: The fix's \"server_id\" is not a text" << "failed";
    // These fixes have no counterpart in the engine. With "up" true, a wrongly made call would
    // show both in the log and as a success.
    for (F type : {F::resetDns, F::clearCache, F::resetConfig, F::redownloadCerts, F::toggleKillSwitch,
                   F::toggleSplitTunnel, F::restartService, F::openNetworkSettings}) {
      QTest::newRow(qPrintable(name(type))) << int(type) << QVariantMap{} << true << "" << false << "Fix not available"
                                            << "failed";
    }
  }
  void theFixesAskTheEngine() {
    QFETCH(int, type);
    QFETCH(QVariantMap, params);
    QFETCH(bool, up);
    QFETCH(QString, call);
    Rig rig;
    rig.engine.up = up;
    rig.service.startSession(localizedTroubleshootFlows(rig.english).first());
    const OneTapFixResult result = runToEnd(rig.service.executeOneTapFix(fixOf(OneTapFixType(type), params)));
    // An empty "call" has to become an empty list; QStringList{call} would be a list holding one
    // empty text and would never match.
    QCOMPARE(rig.engine.calls, call.isEmpty() ? QStringList{} : QStringList{call});
    QTEST(result.success, "success");
    QTEST(result.message, "message");
    QTEST(rig.service.session()->currentStepId, "step");
  }

  // What the engine saw is the fix's message, success or not.
  void theEnginesReportIsTheMessage() {
    for (const bool up : {true, false}) {
      Rig rig;
      rig.engine.up = up;
      rig.engine.report = up ? QStringLiteral("Connected to Paris 1") : QStringLiteral("Could not connect to Paris 1");
      rig.service.startSession(localizedTroubleshootFlows(rig.english).first());
      // The engine's report replaces the stock lines "Fix applied successfully" and "Fix could not
      // be applied", which the table test gets by leaving the report empty.
      const OneTapFixResult result = runToEnd(rig.service.executeOneTapFix(fixOf(OneTapFixType::switchServer)));
      QCOMPARE(result.success, up);
      QCOMPARE(result.message, rig.engine.report);
      QCOMPARE(rig.service.session()->currentStepId, up ? QStringLiteral("fixed") : QStringLiteral("failed"));
    }
  }

  void withoutAnEngineTheConnectionFixesAreNotAvailable() {
    Rig rig;
    TroubleshootService unbound{{&rig.kinds, rig.resolver, nullptr, kInternetHost, kDnsHost, rig.clock}};
    // A retry is normally supported, but without an engine it gets the same answer as the fixes
    // that have none. No session is running, and the fix still returns a result.
    const OneTapFixResult result = runToEnd(unbound.executeOneTapFix(fixOf(OneTapFixType::retryConnection)));
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Fix not available"));
  }

  void theSessionRecordsEachStepOnce() {
    Rig rig;
    const TroubleshootFlow flow = localizedTroubleshootFlows(rig.english).first();
    rig.service.startSession(flow);
    rig.service.goToStep(QStringLiteral("check_internet"));
    rig.service.goToStep(QStringLiteral("start"));
    // Starting the session already records "start", so going back to it adds nothing. The visited
    // list keeps first visits in order while currentStepId does move back.
    QCOMPARE(rig.service.session()->visitedStepIds, (QStringList{"start", "check_internet"}));
    QCOMPARE(rig.service.session()->currentStepId, QStringLiteral("start"));
    rig.service.completeSession(TroubleshootSessionStatus::escalated);
    // Completing only sets the status; ending is what drops the session, after which goToStep
    // reports failure instead of starting a new one.
    rig.service.endSession();
    QVERIFY(!rig.service.session());
    QVERIFY(!rig.service.goToStep(QStringLiteral("start")));
    QCOMPARE(rig.service.startSession(flow).visitedStepIds.size(), 1);
    // A flow without steps has nowhere to start, so it throws. The session begun on the line above
    // has to survive, which the next comparison checks: the flow is examined before the old
    // session is given up.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, rig.service.startSession(TroubleshootFlow{}));
    QCOMPARE(rig.service.session()->flowId, flow.id);
  }

  // The walk on the manual clock: the first step moves on after 1.5 s, a check's result shows
  // for 1.5 s, "This didn't help" moves at once, escalation replaces the route.
  void theWizardWalksOnTheClock() {
    Rig rig;
    AppNavigator navigator;
    navigator.pushNamed(QStringLiteral("/home"));
    navigator.pushNamed(QStringLiteral("/support/troubleshoot"));
    // With no network the first check fails without a lookup, so only the wizard's own pauses are
    // left to wait for.
    rig.kinds.kinds = {ConnectivityResult::none};
    // No category is given, so start() stays on the list of flows and nothing runs until
    // startFlow().
    TroubleshooterController wizard(rig.service, navigator, std::nullopt, rig.clock);
    wizard.start();
    QVERIFY(!wizard.running());
    QCOMPARE(wizard.title(), QStringLiteral("Troubleshooter"));
    QCOMPARE(brelmx::testing::gadgetFields(wizard.flows().at(0)).value("rate").toString(), QStringLiteral("85% success"));
    wizard.startFlow(0);
    QCOMPARE(wizard.step().value("title").toString(), QStringLiteral("Let's fix your connection"));
    rig.clock.advance(std::chrono::milliseconds(1499));
    QCOMPARE(wizard.step().value("type").toString(), QStringLiteral("info"));
    rig.clock.advance(std::chrono::milliseconds(1));
    // The check is a coroutine that may need turns of the event loop, so its result is polled.
    // Advancing the clock before it shows could miss the pause that starts with it.
    QTRY_COMPARE(wizard.checkResult().value("message").toString(), QStringLiteral("No internet connection detected"));
    QCOMPARE(wizard.checkResult().value("label").toString(), QStringLiteral("Internet Connection"));
    QCOMPARE(wizard.progress().value("step").toString(), QStringLiteral("Step 3 of 10"));
    rig.clock.advance(std::chrono::milliseconds(1500));
    QTRY_COMPARE(wizard.step().value("type").toString(), QStringLiteral("autoFix"));
    QVERIFY(wizard.checkResult().isEmpty());
    // No clock is advanced and no event loop is run before the next comparison, so the move has to
    // happen inside the call, without asking the engine.
    wizard.skipFix();
    QCOMPARE(wizard.step().value("type").toString(), QStringLiteral("escalate"));
    QVERIFY(rig.engine.calls.isEmpty());
    wizard.escalate();
    // The chat takes the place of the troubleshooter on top of "/home", so going back from it does
    // not return to the wizard.
    QCOMPARE(navigator.routes(), (QStringList{"/home", "/support/chat"}));
    QCOMPARE(rig.service.session()->status, TroubleshootSessionStatus::escalated);
  }

  void aFixMovesOnAfterItsPause() {
    Rig rig;
    AppNavigator navigator;
    // With a category given, start() enters that flow at once and the title is the flow's own.
    TroubleshooterController wizard(rig.service, navigator, TroubleshootCategory::frequentDisconnects, rig.clock);
    wizard.start();
    QCOMPARE(wizard.title(), QStringLiteral("Keeps Disconnecting"));
    rig.clock.advance(std::chrono::milliseconds(1500));
    QTRY_COMPARE(wizard.checkResult().value("message").toString(), QStringLiteral("Connected via Ethernet"));
    rig.clock.advance(std::chrono::milliseconds(1500));
    QTRY_COMPARE(wizard.step().value("fixType").toString(), QStringLiteral("switchProtocol"));
    rig.engine.up = true;
    wizard.runFix();
    QTRY_VERIFY(wizard.fixResult().value("success").toBool());
    // The protocol comes from the flow's own parameters; nothing in this test names it before.
    QCOMPARE(rig.engine.calls, QStringList{"switchProtocol:vless"});
    // The pause after a successful fix is shorter than the other two: 999 ms still shows the fix,
    // and the next millisecond moves on to the success step.
    rig.clock.advance(std::chrono::milliseconds(999));
    QCOMPARE(wizard.step().value("type").toString(), QStringLiteral("autoFix"));
    rig.clock.advance(std::chrono::milliseconds(1));
    QTRY_COMPARE(wizard.step().value("type").toString(), QStringLiteral("success"));
  }

  // A fix that went through ends on what it changed: nothing here measures speed, stability or
  // a site, so the end claims none of them.
  void theEndSaysWhatWasChanged_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("option");  // the choice step's option; -1: the flow has none
    QTest::addColumn<QString>("fix");
    QTest::addColumn<QString>("description");
    // This flow starts with a question instead of a check, hence option 0. The dash in
    // "switchServer:-" shows that its fix names no server.
    QTest::newRow("slow") << int(TroubleshootCategory::slowConnection) << 0 << "switchServer:-"
                          << "The VPN is now connected through another server or protocol. Its speed was not measured: "
                             "if it is still slow, run this again or contact support.";
    QTest::newRow("disconnects") << int(TroubleshootCategory::frequentDisconnects) << -1 << "switchProtocol:vless"
                                 << "The VPN is now connected through another protocol or server. If it keeps "
                                    "disconnecting, contact support.";
    QTest::newRow("sites") << int(TroubleshootCategory::cantAccessSites) << -1 << "switchServer:-"
                           << "The VPN is connected again. Open the site again to see whether it loads; if it does "
                              "not, contact support.";
  }
  void theEndSaysWhatWasChanged() {
    QFETCH(int, category);
    QFETCH(int, option);
    Rig rig;
    // The tunnel is up from the start, so a tunnel check on the way passes. The rig's default
    // would fail it and could lead the walk elsewhere.
    rig.engine.tunnel = true;
    rig.engine.up = true;
    AppNavigator navigator;
    TroubleshooterController wizard(rig.service, navigator, TroubleshootCategory(category), rig.clock);
    wizard.start();
    // The controller's constants are used because only the ending matters here; the exact lengths
    // are checked by the two walks above.
    rig.clock.advance(TroubleshooterController::kFirstStepPause);
    if (option >= 0) {
      QTRY_COMPARE(wizard.step().value("type").toString(), QStringLiteral("choice"));
      wizard.chooseOption(option);
    } else {
      // The pause counts from the moment the result shows, so the result is awaited before the
      // clock is moved.
      QTRY_VERIFY(!wizard.checkResult().isEmpty());
      rig.clock.advance(TroubleshooterController::kResultPause);
    }
    QTRY_COMPARE(wizard.step().value("type").toString(), QStringLiteral("autoFix"));
    wizard.runFix();
    QTRY_VERIFY(wizard.fixResult().value("success").toBool());
    rig.clock.advance(TroubleshooterController::kFixedPause);
    QTRY_COMPARE(wizard.step().value("type").toString(), QStringLiteral("success"));
    // Joining the log also proves that there was just one call: a second one would add a comma and
    // another name.
    QTEST(rig.engine.calls.join(u','), "fix");
    QCOMPARE(wizard.step().value("title").toString(), QStringLiteral("Connection changed"));
    QTEST(wizard.step().value("description").toString(), "description");
  }

  void elapsedTimeInTheScreensLanguage() {
    Rig rig;
    AppNavigator navigator;
    TroubleshooterController wizard(rig.service, navigator, std::nullopt, rig.clock);
    // 59 and 60 sit on either side of the change to minutes, and the zero seconds are still
    // written out: "1m 0s".
    QCOMPARE(wizard.elapsedText(59), QStringLiteral("59s"));
    QCOMPARE(wizard.elapsedText(60), QStringLiteral("1m 0s"));
    wizard.setLanguage(QStringLiteral("fa"));
    // Only the Persian digits are checked, so the unit's wording can change freely. The new
    // language must apply to the very next call.
    QVERIFY2(wizard.elapsedText(59).startsWith(QStringLiteral("۵۹")), qPrintable(wizard.elapsedText(59)));
  }
};

// The moc output included after this defines the meta-object of the test class, which needs it
// here because the class is declared in a .cpp and not in a header.
BRELM_QTEST_GUILESS_MAIN(TroubleshooterTest)

#include "troubleshooter_test.moc"

}  // namespace BRELM_TEST_FILE
