#include "core/services/network_analyzer.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "../foundation/scripted_http_server.h"
#include "core/services/preferences_store.h"
#include "core/services/third_party_lookups.h"
#include "loopback_fixtures.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmx::BrelmXServer;
using brelmx::NetworkAnalyzer;
using brelmx::testing::Running;
using brelmx::testing::answer;

namespace {

BrelmXServer server(const QString& id, const QString& ip, int load = 0, const QString& country = QStringLiteral("DE")) {
  BrelmXServer s;
  s.id = id;
  s.ipAddress = ip;
  s.countryCode = country;
  s.currentConnections = load;
  return s;
}

// Server lists as 'L' (answers), 'B' (hangs) and 'C' (refuses) for the loopback fixtures.
QList<BrelmXServer> lineUp(const QString& kinds) {
  QList<BrelmXServer> list;
  for (qsizetype i = 0; i < kinds.size(); ++i) {
    const QChar k = kinds.at(i);
    const QString ip = k == QLatin1Char('L')   ? QStringLiteral("127.0.0.1")
                       : k == QLatin1Char('B') ? QStringLiteral("127.0.0.2")
                                               : QStringLiteral("127.0.0.3");
    list.append(server(QString::number(i), ip));
  }
  return list;
}

// The first request whose path (with its query) starts with `prefix`.
brelmx::testing::ScriptedHttpServer::Request firstTo(const brelmx::testing::ScriptedHttpServer& http, const char* prefix) {
  for (const auto& r : http.requests()) {
    if (r.path.startsWith(prefix)) return r;
  }
  return {};
}

}  // namespace

class NetworkAnalyzerTest : public QObject {
  Q_OBJECT

  struct Rig {
    explicit Rig(brelmx::Clock& clock) : analyzer(monitor, endpointsFor(listener.port()), clock) {}
    static brelmx::NetworkEndpoints endpointsFor(quint16 port) {
      brelmx::NetworkEndpoints e;
      e.controlPlanePort = port;
      return e;
    }
    brelmx::testing::CountingListener listener;
    brelmx::testing::FakeConnectivityMonitor monitor;
    NetworkAnalyzer analyzer;
  };

  QTemporaryDir m_dir;

 private slots:
  void initTestCase() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
  }

  void latencyOfListenerClosedPortAndEmptyHost() {
    Rig rig(brelmx::Clock::current());
    Running<int> open(rig.analyzer.measureLatency(QStringLiteral("127.0.0.1")));
    QVERIFY(open.wait());
    QVERIFY(open.value() >= 0 && open.value() < 1000);
    QTRY_COMPARE(rig.listener.accepted(), 1);

    Running<int> closed(rig.analyzer.measureLatency(QStringLiteral("127.0.0.3")));
    QVERIFY(closed.wait());
    QCOMPARE(closed.value(), 9999);

    for (const QString& host : {QString(), QStringLiteral("null")}) {
      Running<int> empty(rig.analyzer.measureLatency(host));
      QVERIFY(empty.done());  // no socket, so no wait
      QCOMPARE(empty.value(), 9999);
    }
    QTest::qWait(100);
    QCOMPARE(rig.listener.accepted(), 1);
  }

  void hangingConnectTimesOutOnTheClock() {
    brelmx::testing::ManualClock clock;
    Rig rig(clock);
    brelmx::testing::BlackholeListener hole(rig.listener.port());
    QVERIFY(hole.isReady());
    Running<int> hanging(rig.analyzer.measureLatency(QStringLiteral("127.0.0.2")));
    QTest::qWait(200);
    QVERIFY(!hanging.done());
    clock.advance(4999ms);
    QTest::qWait(50);
    QVERIFY(!hanging.done());
    clock.advance(1ms);
    QVERIFY(hanging.wait());
    QCOMPARE(hanging.value(), 9999);
  }

  // A hanging server in each batch holds the next batch back: the listener never sees more
  // connections than the batch has room for.
  void batchesOfFour() {
    brelmx::testing::ManualClock clock;
    Rig rig(clock);
    brelmx::testing::BlackholeListener hole(rig.listener.port());
    QVERIFY(hole.isReady());
    Running<QHash<BrelmXServer, int>> run(rig.analyzer.measureBatchLatency(lineUp(QStringLiteral("BLLLBLLLL"))));
    for (int expected : {3, 6}) {
      QTRY_COMPARE(rig.listener.accepted(), expected);
      QTest::qWait(200);
      QCOMPARE(rig.listener.accepted(), expected);
      QVERIFY(!run.done());
      clock.advance(5s);
    }
    QVERIFY(run.wait());
    QCOMPARE(rig.listener.accepted(), 7);
    QCOMPARE(run.value().size(), 9);
    QCOMPARE(run.value().value(lineUp(QStringLiteral("B")).front()), 9999);
  }

  void progressiveBatchesOfSixReportEachResultAtOnce() {
    brelmx::testing::ManualClock clock;
    Rig rig(clock);
    brelmx::testing::BlackholeListener hole(rig.listener.port());
    QVERIFY(hole.isReady());
    QList<QPair<QString, int>> results;
    Running<bool> run(brelmx::testing::asBool(rig.analyzer.measureBatchLatencyProgressive(
        lineUp(QStringLiteral("BLLLLLBLL")),
        [&results](const BrelmXServer& s, int ms) { results.append({s.id, ms}); })));
    QTRY_COMPARE(results.size(), 5);  // the hanging one is still out, its batch mates reported
    QTest::qWait(200);
    QCOMPARE(rig.listener.accepted(), 5);
    clock.advance(5s);
    QTRY_COMPARE(results.size(), 8);
    QCOMPARE(results[5], qMakePair(QStringLiteral("0"), 9999));
    QCOMPARE(rig.listener.accepted(), 7);
    clock.advance(5s);
    QVERIFY(run.wait());
    QCOMPARE(results.size(), 9);
  }

  void findBestServer_data() {
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QList<int>>("loads");
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<QString>("best");
    const QStringList de3 = {"DE", "DE", "DE"};
    QTest::newRow("equal latency, lower load wins") << "LL" << QList<int>{70, 20} << QStringList{"DE", "DE"} << "1";
    QTest::newRow("fast beats lightly loaded") << "CL" << QList<int>{0, 90} << QStringList{"DE", "DE"} << "1";
    QTest::newRow("none fast: least loaded") << "CCC" << QList<int>{50, 10, 30} << de3 << "1";
    QTest::newRow("none fast: last of equal loads") << "CCC" << QList<int>{10, 10, 30} << de3 << "1";
    QTest::newRow("no-auto-select country skipped") << "LL" << QList<int>{0, 50} << QStringList{"IR", "DE"} << "1";
    QTest::newRow("only IR servers: one of them") << "LL" << QList<int>{40, 20} << QStringList{"IR", "ir"} << "1";
  }
  void findBestServer() {
    QFETCH(QString, kinds);
    QFETCH(QList<int>, loads);
    QFETCH(QStringList, countries);
    QFETCH(QString, best);
    brelmx::testing::ManualClock clock;  // every answering server measures 0 ms
    Rig rig(clock);
    QList<BrelmXServer> servers = lineUp(kinds);
    for (qsizetype i = 0; i < servers.size(); ++i) {
      servers[i].currentConnections = loads[i];
      servers[i].countryCode = countries[i];
    }
    Running<std::optional<BrelmXServer>> run(rig.analyzer.findBestServer(servers));
    QVERIFY(run.wait());
    QVERIFY(run.value().has_value());
    QCOMPARE(run.value()->id, best);

    Running<std::optional<BrelmXServer>> none(rig.analyzer.findBestServer({}));
    QVERIFY(none.wait());
    QVERIFY(!none.value().has_value());
  }

  void countryFromTheSourcesInOrder() {
    brelmx::testing::ScriptedHttpServer http;
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkEndpoints e;
    const QString origin = QStringLiteral("http://") + http.authority();
    e.traceOrigin = e.countryIsoOrigin = e.countryTextOrigin = e.countryJsonOrigin = origin;
    NetworkAnalyzer analyzer(monitor, e);
    brelmx::PreferencesStore::instance().remove(QStringLiteral("network_analyzer_cached_country"));

    http.script("/cdn-cgi/trace", {answer(200, "fl=1\nloc=XXX\nloc= XX \nip=1.2.3.4\n")});
    Running<std::optional<QString>> trace(analyzer.getCountryFromIP());
    QVERIFY(trace.wait());
    QCOMPARE(trace.value(), QStringLiteral("XX"));

    http.script("/cdn-cgi/trace", {answer(500, "")});
    http.script("/country-iso", {answer(200, " de\n")});
    Running<std::optional<QString>> iso(analyzer.getCountryFromIP());
    QVERIFY(iso.wait());
    QCOMPARE(iso.value(), QStringLiteral("DE"));
    QCOMPARE(firstTo(http, "/country-iso").headers.value("accept"), QByteArray("text/plain"));
    QCOMPARE(brelmx::PreferencesStore::instance().getString(QStringLiteral("network_analyzer_cached_country")),
             QStringLiteral("DE"));

    http.script("/country-iso", {answer(404, "DE")});
    http.script("/country/", {answer(200, "nope")});
    http.script("/json/", {answer(200, R"({"countryCode": "nl"})")});
    Running<std::optional<QString>> json(analyzer.getCountryFromIP());
    QVERIFY(json.wait());
    QCOMPARE(json.value(), QStringLiteral("NL"));
    QCOMPARE(firstTo(http, "/json/").path, QByteArray("/json/?fields=countryCode"));

    http.script("/json/", {answer(200, "garbage")});
    Running<std::optional<QString>> stored(analyzer.getCountryFromIP());
    QVERIFY(stored.wait());
    QCOMPARE(stored.value(), QStringLiteral("NL"));
    brelmx::PreferencesStore::instance().remove(QStringLiteral("network_analyzer_cached_country"));
    Running<std::optional<QString>> nothing(analyzer.getCountryFromIP());
    QVERIFY(nothing.wait());
    QVERIFY(!nothing.value().has_value());
  }

  void shippedSourcesUseHttps() {
    const brelmx::NetworkEndpoints e = brelmx::NetworkEndpoints::defaults();
    for (const QString& origin : {e.traceOrigin, e.countryIsoOrigin, e.countryTextOrigin, e.countryJsonOrigin,
                                  e.ipv6EchoOrigin}) {
      QVERIFY2(origin.startsWith(QLatin1String("https://")), qPrintable(origin));
    }
    QCOMPARE(e.controlPlanePort, quint16(8443));
  }

  void ipv6Status() {
    QTcpServer v6;
    QVERIFY(v6.listen(QHostAddress(QStringLiteral("::1"))));
    brelmx::testing::ScriptedHttpServer echo;
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkEndpoints e;
    e.ipv6TestHosts = {QStringLiteral("::1")};
    e.ipv6TestPort = v6.serverPort();
    e.ipv6EchoOrigin = QStringLiteral("http://") + echo.authority();
    NetworkAnalyzer analyzer(monitor, e);

    analyzer.setAddressLister([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("fe80::1")),
                                                              QHostAddress(QStringLiteral("::1"))}; });
    Running<brelmx::IPv6Status> linkLocal(analyzer.checkIPv6Availability());
    QVERIFY(linkLocal.wait());
    QCOMPARE(linkLocal.value().toString(),
             QStringLiteral("IPv6Status(available: false, method: IPv6DetectionMethod.noLocalAddress, message: No IPv6 "
                            "address assigned to device)"));

    // An address of its own, yet before consent no public host or echo is asked.
    analyzer.setAddressLister([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("fd00::5"))}; });
    Running<brelmx::IPv6Status> beforeConsent(analyzer.checkIPv6Availability());
    QVERIFY(beforeConsent.wait());
    QCOMPARE(beforeConsent.value().method, brelmx::IPv6DetectionMethod::notChecked);
    QVERIFY(echo.requests().isEmpty());
    QVERIFY(!v6.waitForNewConnection(100));

    brelmx::ThirdPartyLookups::instance().allow();
    const auto forget = qScopeGuard([] { brelmx::ThirdPartyLookups::instance().reset(); });
    Running<brelmx::IPv6Status> reachable(analyzer.checkIPv6Availability());
    QVERIFY(reachable.wait());
    QVERIFY(reachable.value().available);
    QCOMPARE(reachable.value().method, brelmx::IPv6DetectionMethod::connectivityTest);

    v6.close();
    echo.script("/ip", {answer(200, "2001:db8::1")});
    Running<brelmx::IPv6Status> byEcho(analyzer.checkIPv6Availability());
    QVERIFY(byEcho.wait());
    QVERIFY(byEcho.value().available);

    echo.script("/ip", {answer(200, "192.0.2.1")});
    Running<brelmx::IPv6Status> unreachable(analyzer.checkIPv6Availability());
    QVERIFY(unreachable.wait());
    QCOMPARE(unreachable.value().message, QStringLiteral("IPv6 address assigned but no internet connectivity"));
  }

  void connectivityRepeatsAreLeftOut() {
    brelmx::testing::FakeConnectivityMonitor monitor;
    NetworkAnalyzer analyzer(monitor, brelmx::NetworkEndpoints{});
    QSignalSpy spy(&analyzer, &NetworkAnalyzer::connectivityChanged);
    using C = brelmx::ConnectivityResult;
    monitor.send({C::ethernet});  // the state it started with
    monitor.send({C::wifi});
    monitor.send({C::wifi});
    monitor.send({C::none});
    QCOMPARE(spy.size(), 2);
  }
};

BRELM_QTEST_GUILESS_MAIN(NetworkAnalyzerTest)

#include "network_analyzer_test.moc"

}  // namespace BRELM_TEST_FILE
