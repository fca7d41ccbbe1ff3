/*
 * Runs the probe's speed test, connectivity test and internet info to their end and reads the
 * resulting maps through the client's own record types. Tests that need a peer start a devserver
 * of their own and point the probe's endpoints at its address, so no request log or server option
 * carries over between them. Failures are staged with a port that was just released, a host name
 * that cannot resolve, or a devserver started without a country.
 */
#include <QTcpServer>
#include <QTest>

#include "devserver_process.h"
#include "features/scanner/records/connectivity_test_result.h"
#include "features/scanner/records/internet_info.h"
#include "features/scanner/records/speed_test_result.h"
#include "host/scanner/internet_probe.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::InternetEndpoints;
using brelmx::InternetProbe;
using brelmx::testing::finish;

namespace {

// A loopback port that nothing listens on: bound, then released.
quint16 closedPort() {
  QTcpServer server;
  // No port is given, so the system picks a free one. The number has to be read before close(),
  // after which serverPort() returns 0.
  server.listen(QHostAddress::LocalHost);
  const quint16 port = server.serverPort();
  server.close();
  return port;
}

QUrl origin(const brelmvpn::devtest::DevserverProcess& server) { return QUrl(QString::fromStdString(server.baseUrl())); }

InternetProbe::Timeouts quick() { return {std::chrono::milliseconds(3000), std::chrono::milliseconds(10000)}; }

}  // namespace

// The internet measurements over real sockets against the devserver, which serves the geo-IP,
// connectivity and speed-test forms the probe speaks.
class InternetProbeTest : public QObject {
  Q_OBJECT

 private slots:
  void speedTestMovesTheBytesBothWaysAndReadsAsTheClientsRecord() {
    brelmvpn::devtest::DevserverProcess server;
    InternetProbe probe(InternetEndpoints::onOrigin(origin(server)), quick());
    const QVariantMap answer = finish(probe.speedTest());
    QCOMPARE(answer.value("downloadBytes").toLongLong(), 2'000'000);
    QCOMPARE(answer.value("uploadBytes").toLongLong(), 1'000'000);
    // Reading the probe's map with the client's parser checks that both sides agree on the key
    // names.
    const brelmx::SpeedTestResult result = brelmx::SpeedTestResult::fromMap(answer);
    QVERIFY(result.downloadSpeed > 0);
    QVERIFY(result.uploadSpeed > 0);
    QVERIFY(result.ping >= 0);
    QStringList seen;
    for (const auto& r : server.requests()) {
      const std::string path = r.at("path").get<std::string>();
      // Keeps only the speed-test paths, so any other request in the server's log cannot upset the
      // exact list compared below.
      if (path.starts_with("/__")) seen << QString::fromStdString(r.at("method").get<std::string>() + " " + path);
    }
    QCOMPARE(seen, (QStringList{"GET /__down", "GET /__down", "POST /__up"}));  // the round trip, then both legs
  }

  // The download leg comes before the upload, so a refused connection has to be reported under the
  // download's name. The failure leaves the task as an exception that finish passes on.
  void speedTestWithoutAPeerFailsAndSaysWhichLeg() {
    InternetEndpoints endpoints = InternetEndpoints::onOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())));
    InternetProbe probe(endpoints, quick());
    try {
      finish(probe.speedTest());
      // By default QFAIL records the failure and returns instead of throwing, so the catch below
      // does not swallow it.
      QFAIL("a speed test without a peer succeeded");
    } catch (const std::runtime_error& e) {
      QVERIFY2(QString::fromUtf8(e.what()).startsWith("Download failed"), e.what());
    }
  }

  // Two rounds use the same endpoints object: first as the devserver's origin gives it, then with
  // the DNS name and the HTTP address replaced by ones that fail. The devserver still runs in the
  // second round, so the result turns on those checks and not on a stopped server.
  void connectivityPassesWhatAnswersAndFailsWhatDoesNot() {
    brelmvpn::devtest::DevserverProcess server;
    InternetEndpoints endpoints = InternetEndpoints::onOrigin(origin(server));
    {
      // The block ends the first probe before the endpoints are changed for the second.
      InternetProbe probe(endpoints, quick());
      // The HTTPS check meets the plain port: a TLS handshake with an HTTP server fails.
      const auto r = brelmx::ConnectivityTestResult::fromMap(finish(probe.connectivity()));
      QVERIFY(r.isOnline);
      QVERIFY(r.dnsResolution);
      QVERIFY(r.dnsLatency >= 0);
      QVERIFY(r.httpConnectivity);
      QVERIFY(r.httpLatency >= 0);
      QVERIFY(!r.httpsConnectivity);
      // A failed check reports -1, because 0 is a valid latency for a fast answer on loopback.
      QCOMPARE(r.httpsLatency, -1);
    }
    // The .invalid top-level domain is reserved and never resolves, whatever DNS server the
    // machine uses.
    endpoints.dnsName = QStringLiteral("no-such-host.invalid");
    endpoints.http = QUrl(QStringLiteral("http://127.0.0.1:%1/generate_204").arg(closedPort()));
    InternetProbe probe(endpoints, quick());
    const auto r = brelmx::ConnectivityTestResult::fromMap(finish(probe.connectivity()));
    QVERIFY(!r.isOnline);
    QVERIFY(!r.dnsResolution);
    QCOMPARE(r.dnsLatency, -1);
    QVERIFY(!r.httpConnectivity);
    QCOMPARE(r.httpLatency, -1);
  }

  void internetInfoCarriesTheGeoAnswerAndEachTargetsConnectTime() {
    brelmvpn::devtest::DevserverProcess server({false, {"--geo-country", "DE", "--geo-isp", "Example Fibre"}, {}});
    InternetEndpoints endpoints = InternetEndpoints::onOrigin(origin(server));
    // Added behind the target that onOrigin already set, so the results must hold the live target
    // at index 0 and the closed one at index 1.
    endpoints.latencyTargets.push_back({QStringLiteral("127.0.0.1"), closedPort()});
    InternetProbe probe(endpoints, quick());
    const brelmx::InternetInfo info = brelmx::InternetInfo::fromMap(finish(probe.internetInfo()));
    // An absent value becomes an empty string, so the comparison reports a mismatch instead of
    // reading an empty optional.
    QCOMPARE(info.externalIp.value_or(""), "127.0.0.1");
    QCOMPARE(info.isp.value_or(""), "Example Fibre");
    QCOMPARE(info.latencies.size(), 2u);
    QVERIFY(info.latencies[0].reachable);
    QVERIFY(info.latencies[0].latency >= 0);
    QVERIFY(!info.latencies[1].reachable);
    QCOMPARE(info.latencies[1].latency, -1);
  }

  // The services are asked in turn: one that does not answer, one that answers a failure, then
  // one that names the address; the reading carries the last one's record.
  void internetInfoAsksTheNextGeoServiceUntilOneNamesTheAddress() {
    brelmvpn::devtest::DevserverProcess failing;  // no country configured: "reserved range"
    brelmvpn::devtest::DevserverProcess server({false, {"--geo-country", "DE", "--geo-isp", "Example Fibre"}, {}});
    // Only the geo-IP list is replaced below; the other endpoints stay on the answering server.
    InternetEndpoints endpoints = InternetEndpoints::onOrigin(origin(server));
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
    const QString refusing = origin(failing).toString(QUrl::StripTrailingSlash);
    const QString answering = origin(server).toString(QUrl::StripTrailingSlash);
    // The order matters: the answering service stands last, so its ISP name can reach the result
    // only after the first two were passed over.
    endpoints.geoIp = {brelmx::GeoIpSource{closed, brelmx::GeoIpSource::Form::ipapiCo},
                       brelmx::GeoIpSource{refusing, brelmx::GeoIpSource::Form::ipApi},
                       brelmx::GeoIpSource{answering, brelmx::GeoIpSource::Form::ipApi}};
    InternetProbe probe(endpoints, quick());
    const QVariantMap answer = finish(probe.internetInfo());
    const brelmx::InternetInfo info = brelmx::InternetInfo::fromMap(answer);
    QCOMPARE(info.externalIp.value_or(""), "127.0.0.1");
    QCOMPARE(info.isp.value_or(""), "Example Fibre");
    QVERIFY(info.hasInternet);
  }

  // The shipped defaults are the ISP detector's services, every one over HTTPS.
  void theDefaultGeoServicesAreTheCoresOverHttps() {
    // Cleared so that an origin set in the caller's environment cannot take the place of the
    // defaults. Both variables stay cleared for the rest of the process.
    qunsetenv("BRELMX_SCANNER_PROBE_ORIGIN");
    qunsetenv("BRELMX_GEOIP_ORIGIN");
    const QList<brelmx::GeoIpSource> sources = InternetEndpoints::defaults().geoIp;
    const QList<brelmx::GeoIpSource> core = brelmx::GeoIpSource::defaults();
    QCOMPARE(sources.size(), core.size());
    // Two empty lists would have equal sizes and skip the loop below, so emptiness is ruled out
    // here.
    QVERIFY(!sources.isEmpty());
    for (qsizetype i = 0; i < sources.size(); ++i) {
      // Compared index by index, so the order of the services counts as well as their addresses.
      QCOMPARE(sources[i].url(), core[i].url());
      QCOMPARE(sources[i].url().scheme(), QStringLiteral("https"));
    }
  }

  void internetInfoWithoutAGeoAnswerHasNoExternalAddress() {
    brelmvpn::devtest::DevserverProcess server;  // no country configured: "reserved range"
    InternetProbe probe(InternetEndpoints::onOrigin(origin(server)), quick());
    const QVariantMap answer = finish(probe.internetInfo());
    const brelmx::InternetInfo info = brelmx::InternetInfo::fromMap(answer);
    QVERIFY(!info.externalIp);
    // Read from the raw map as well as from the record: a missing key gives false here, whatever
    // default the record's parser might apply.
    QVERIFY(answer.value("hasInternet").toBool());  // the connect latency still answered
    QVERIFY(info.hasInternet);
  }
};

BRELM_QTEST_GUILESS_MAIN(InternetProbeTest)

#include "internet_probe_test.moc"

}  // namespace BRELM_TEST_FILE
