/*
 * Runs the verifier against one local HTTP server and a scripted resolver, then compares the DNS,
 * HTTP, public address and routing verdicts. Fixture gives every endpoint its own path prefix on
 * that server and has it answer 503, after which a test scripts just the answers it wants to
 * count. Fixture::verify turns the asynchronous check into a blocking call. The address parser and
 * the result's text form are tested directly, without a server.
 */
#include <QTest>

#include "../foundation/scripted_http_server.h"
#include "core/network/host_resolver.h"
#include "core/services/traffic_verifier.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::TrafficVerificationResult;
using brelmx::TrafficVerifier;
using brelmx::VerificationStatus;
using brelmx::testing::ScriptedHttpServer;

}  // namespace BRELM_TEST_FILE
// The macro specialises a Qt template and so has to stand at global scope, which is why the
// namespace is closed and opened again around it. The data columns of these types need the
// registration.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(brelmx::VerificationStatus)
namespace BRELM_TEST_FILE {

namespace {

// Resolves only the names it was given.
class ScriptedResolver final : public brelmx::HostResolver {
 public:
  // An unknown name gives an empty list, not a missing optional, so it stands for a lookup that
  // was answered without an address. The timeout is ignored, as nothing here waits.
  QCoro::Task<std::optional<QList<QHostAddress>>> lookup(QString host, std::chrono::milliseconds) override {
    if (known.contains(host)) co_return QList<QHostAddress>{QHostAddress(QStringLiteral("192.0.2.1"))};
    co_return QList<QHostAddress>{};
  }
  QStringList known;
};

ScriptedHttpServer::Response answer(int status, QByteArray body = {}) {
  ScriptedHttpServer::Response r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

}  // namespace

// The traffic check against loopback fixtures for every endpoint kind.
class TrafficVerifierTest : public QObject {
  Q_OBJECT

 private:
  struct Fixture {
    ScriptedHttpServer http;
    ScriptedResolver resolver;
    brelmx::TrafficCheckEndpoints endpoints;
    Fixture() {
      // The server is declared before the endpoints and is already built here, so its authority
      // can go into every origin. The verifier adds the rest of some paths itself: /c1 is asked as
      // /c1/generate_204, /echo2 as /echo2/v1/ip, while /echo1 is used as it stands.
      const QString base = QStringLiteral("http://") + http.authority();
      endpoints.dnsNames = {QStringLiteral("search.test"), QStringLiteral("cdn.test"), QStringLiteral("maker.test")};
      endpoints.connectivityCheckOrigins = {base + "/c1", base + "/c2", base + "/c3"};
      endpoints.traceOrigin = base + "/trace";
      endpoints.ipEchoOrigin = base + "/echo1";
      endpoints.plainEchoOrigin = base + "/echo2";
      endpoints.geoIpOrigin = base + "/geo";
      endpoints.dualStackEchoOrigin = base + "/echo4";
      // Nothing answers unless a case scripts it.
      for (const char* path : {"/c1/generate_204", "/c2/generate_204", "/c3/generate_204", "/trace/cdn-cgi/trace",
                               "/echo1", "/echo2/v1/ip", "/geo/json", "/echo4"}) {
        http.script(path, {answer(503)});
      }
    }
    TrafficVerificationResult verify(const QString& expectedCountry, const QString& serverAddress) {
      TrafficVerifier verifier(endpoints, &resolver);
      std::optional<TrafficVerificationResult> out;
      // The coroutine lambda captures nothing on purpose of lifetime: the closure is a temporary
      // that dies at the end of this statement, and captures would die with it. Parameters live in
      // the coroutine's frame instead; the strings are held by value, while the verifier and the
      // result slot are locals of this function.
      [](TrafficVerifier& v, QString c, QString s, std::optional<TrafficVerificationResult>& o) -> QCoro::Task<void> {
        TrafficVerificationResult result = co_await v.verifyTraffic(std::move(c), std::move(s));
        o = result;
      }(verifier, expectedCountry, serverAddress, out);
      (void)QTest::qWaitFor([&] { return out.has_value(); }, 20000);
      return out.value_or(TrafficVerificationResult::failed(std::chrono::milliseconds(0), QStringLiteral("no result")));
    }
  };

 private slots:
  // Taken together the rows show the rule: success needs DNS or HTTP to work and the route not to
  // be known as wrong. Verified asks for both DNS and HTTP on top of that, failed means neither
  // worked, and partial covers the rest, including a wrong route. An undecided route counts
  // against nothing.
  void verifyTraffic_data() {
    QTest::addColumn<bool>("dnsWorks");
    QTest::addColumn<QList<int>>("httpStatuses");  // c1, c2, c3, trace
    QTest::addColumn<QByteArray>("echo");           // the first echo's answer; empty: none answers
    QTest::addColumn<QByteArray>("geoCountry");
    QTest::addColumn<QString>("expectedCountry");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("http");
    QTest::addColumn<std::optional<bool>>("routes");
    QTest::addColumn<VerificationStatus>("status");
    // What a failed check says; empty when it succeeded.
    QTest::addColumn<QString>("error");
    // This is the address that the test passes as the server's own. Echoing it settles the route
    // as true without regard to the country, so the first row passes with FR against de.
    const QByteArray server = R"({"ip":"198.51.100.7"})";
    const QByteArray elsewhere = R"({"ip":"203.0.113.9"})";
    QTest::newRow("the server's own address, another geo country")
        << true << QList<int>{204, 503, 503, 503} << server << QByteArray("FR") << "de" << true << true
        << std::optional<bool>(true) << VerificationStatus::verified << QString();
    // DNS and HTTP both work here, yet success is false because the echoed address lies in FR
    // while de was expected. The status is partial and not failed, since the network does answer.
    QTest::newRow("another country's address") << true << QList<int>{204, 503, 503, 503} << elsewhere << QByteArray("FR")
                                               << "de" << false << true << std::optional<bool>(false)
                                               << VerificationStatus::partial
                                               << "the public address 203.0.113.9 lies in FR, not in the server's country DE";
    QTest::newRow("country matches in any case") << true << QList<int>{204, 503, 503, 503} << elsewhere << QByteArray("IR")
                                                 << "ir" << true << true << std::optional<bool>(true)
                                                 << VerificationStatus::verified << QString();
    QTest::newRow("no echo answers") << true << QList<int>{204, 503, 503, 503} << QByteArray() << QByteArray() << "de"
                                     << true << true << std::optional<bool>() << VerificationStatus::verified << QString();
    QTest::newRow("only DNS works") << true << QList<int>{503, 503, 503, 503} << QByteArray() << QByteArray() << "de"
                                    << true << false << std::optional<bool>() << VerificationStatus::partial << QString();
    QTest::newRow("404 moves on to a 200 trace") << false << QList<int>{404, 503, 500, 200} << QByteArray()
                                                 << QByteArray() << "de" << true << true << std::optional<bool>()
                                                 << VerificationStatus::partial << QString();
    // The route is true because the echo returns the server's address, but that alone does not
    // save the check: with neither DNS nor HTTP it still fails.
    QTest::newRow("neither DNS nor HTTP") << false << QList<int>{503, 503, 503, 503} << server << QByteArray("DE") << "de"
                                          << false << false << std::optional<bool>(true) << VerificationStatus::failed
        << "no DNS lookup (search.test, cdn.test, maker.test) and no connectivity check (3 origins and the trace) answered "
           "through the tunnel";
  }
  void verifyTraffic() {
    QFETCH(bool, dnsWorks);
    QFETCH(QList<int>, httpStatuses);
    QFETCH(QByteArray, echo);
    QFETCH(QByteArray, geoCountry);
    QFETCH(QString, expectedCountry);
    QFETCH(bool, success);
    QFETCH(bool, http);
    QFETCH(std::optional<bool>, routes);
    QFETCH(VerificationStatus, status);
    QFETCH(QString, error);
    Fixture f;
    // Only the last of the three names resolves, so a single hit is enough and the names before it
    // may come back empty.
    if (dnsWorks) f.resolver.known = {QStringLiteral("maker.test")};
    const QList<QByteArray> checks{"/c1/generate_204", "/c2/generate_204", "/c3/generate_204", "/trace/cdn-cgi/trace"};
    // Statuses pair with paths by index, so each row must list exactly four, with the trace last.
    for (int i = 0; i < checks.size(); ++i) f.http.script(checks[i], {answer(httpStatuses[i])});
    if (!echo.isEmpty()) f.http.script("/echo1", {answer(200, echo)});
    if (!geoCountry.isEmpty()) {
      // Both possible echo addresses get the same country, so a row's country applies whichever
      // address it echoes.
      for (const char* address : {"198.51.100.7", "203.0.113.9"}) {
        f.http.script(QByteArray("/geo/") + address + "/json", {answer(200, R"({"country":")" + geoCountry + R"("})")});
      }
    }
    const TrafficVerificationResult result = f.verify(expectedCountry, QStringLiteral("198.51.100.7"));
    QCOMPARE(result.success, success);
    QCOMPARE(result.dns, dnsWorks);
    QCOMPARE(result.http, http);
    QCOMPARE(result.routesThroughVpn, routes);
    QCOMPARE(result.status(), status);
    // The address is reported whenever an echo gave one, even in rows where the check as a whole
    // fails.
    QCOMPARE(result.vpnIp.has_value(), !echo.isEmpty());
    QCOMPARE(result.error.value_or(QString()), error);
  }

  // A redirect is followed and its 200 counts.
  void redirectToA200Counts() {
    Fixture f;
    ScriptedHttpServer::Response moved = answer(302);
    moved.headers = {{"Location", "/landing"}};
    // The other origins and the trace keep their 503 and no name resolves, so HTTP can only come
    // out true through the page behind this redirect.
    f.http.script("/c1/generate_204", {moved});
    f.http.script("/landing", {answer(200, "ok")});
    QVERIFY(f.verify(QStringLiteral("de"), QString()).http);
    const auto landed = std::count_if(f.http.requests().begin(), f.http.requests().end(),
                                      [](const ScriptedHttpServer::Request& r) { return r.path == "/landing"; });
    QCOMPARE(landed, 1);
  }

  // Later echoes are asked when the first gives no address.
  void echoesAreTriedInOrder() {
    Fixture f;
    f.resolver.known = {QStringLiteral("search.test")};
    // The first echo answers 200 with well-formed JSON, so it is the unusable address, not the
    // status, that moves the verifier on. The second answers in plain text with blanks around the
    // address.
    f.http.script("/echo1", {answer(200, R"({"ip":"not an address"})")});
    f.http.script("/echo2/v1/ip", {answer(200, " 203.0.113.9\n")});
    const TrafficVerificationResult result = f.verify(QStringLiteral("de"), QStringLiteral("198.51.100.7"));
    QCOMPARE(result.vpnIp, std::optional<QString>(QStringLiteral("203.0.113.9")));
    // No country came back, so the route is undecided and success stands.
    QCOMPARE(result.routesThroughVpn, std::optional<bool>());
    QVERIFY(result.success);
  }

  void parseIP_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("address");
    QTest::newRow("text with blanks") << QByteArray(" 203.0.113.9 \n") << "203.0.113.9";
    QTest::newRow("ipv6 text") << QByteArray("2001:db8::1") << "2001:db8::1";
    QTest::newRow("origin only") << QByteArray(R"({"origin":"203.0.113.9"})") << "203.0.113.9";
    // A field whose value is not an address does not end the search: "x" under ip is passed over
    // and query supplies 198.51.100.1.
    QTest::newRow("ip not an address, query one") << QByteArray(R"({"ip":"x","query":"198.51.100.1"})") << "198.51.100.1";
    QTest::newRow("ipAddress") << QByteArray(R"({"ipAddress":"198.51.100.2"})") << "198.51.100.2";
    QTest::newRow("no address") << QByteArray(R"({"ip":12})") << QString();
    // The text has to be an address as a whole; one buried in markup is not picked out.
    QTest::newRow("html") << QByteArray("<html>203.0.113.9</html>") << QString();
  }
  void parseIP() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, address);
    QCOMPARE(TrafficVerifier::parseIP(answer).value_or(QString()), address);
  }

  void statusAndTextForm() {
    // The fields left unset print as null. Success is true while HTTP is false, which makes the
    // status partial: the two are separate verdicts.
    TrafficVerificationResult result;
    result.success = true;
    result.dns = true;
    result.http = false;
    result.duration = std::chrono::milliseconds(1234);
    QCOMPARE(result.status(), VerificationStatus::partial);
    QCOMPARE(result.toString(), QStringLiteral("TrafficVerificationResult(success: true, vpnIp: null, dns: true, http: "
                                               "false, routesThroughVpn: null, duration: 1234ms)"));
    QCOMPARE(TrafficVerificationResult::timeout(std::chrono::milliseconds(5)).error,
             std::optional<QString>(QStringLiteral("Verification timed out")));
  }
};

BRELM_QTEST_GUILESS_MAIN(TrafficVerifierTest)

#include "traffic_verifier_test.moc"

}  // namespace BRELM_TEST_FILE
