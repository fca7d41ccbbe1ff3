/*
 * Drives DohService against a local TLS server that plays the DNS-over-HTTPS providers, with a
 * hand-moved clock and a table in place of the system resolver. A test scripts the reply for
 * /dns-query, builds a service on addresses made from the server's port, resolves a name through
 * the blocking helper, then counts what reached the server and the resolver. Server, clock and
 * table are shared by the whole class, so scripts, request log and table are cleared before each
 * test. The clock is not reset, so tests move it by relative steps.
 */
#include "core/network/doh_service.h"

#include <QtTest>

#include "core/network/host_resolver.h"
#include "devserver_tls.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmvpn::devtest::DevserverProcess;
using brelmx::DohService;
using Json = nlohmann::json;

namespace {

// The system resolver of these tests: answers from a table, never from the network.
class TableResolver final : public brelmx::HostResolver {
 public:
  // A host missing from the table gives an empty list inside a filled optional, not nullopt, and
  // it still counts as a lookup.
  QCoro::Task<std::optional<QList<QHostAddress>>> lookup(QString host, std::chrono::milliseconds) override {
    ++lookups;
    co_return answers.value(host);
  }
  QHash<QString, QList<QHostAddress>> answers;
  int lookups = 0;
};

// The data goes in unchecked, so a test can put a name or an IPv6 address under type 1 as well.
Json aRecord(const std::string& data) {
  return Json{{"Status", 0}, {"Answer", Json::array({Json{{"name", "x."}, {"type", 1}, {"TTL", 60}, {"data", data}}})}};
}

}  // namespace

class DohServiceTest : public QObject {
  Q_OBJECT

  DevserverProcess m_server{DevserverProcess::Options{true, {}, {}}};
  brelmx::testing::ManualClock m_clock;
  TableResolver m_resolver;

  QString providerAt(const char* host) const { return QStringLiteral("%1:%2").arg(host).arg(m_server.tlsPort()); }

  std::optional<QString> resolve(DohService& doh, const QString& host, std::optional<QString> fallback = {}) {
    std::optional<QString> out;
    bool done = false;
    // The lambda captures nothing: parameters are kept in the coroutine's frame, while captures
    // would die with the temporary lambda at the end of this statement.
    auto task = [](DohService& d, QString h, std::optional<QString> f, std::optional<QString>& o,
                   bool& flag) -> QCoro::Task<void> {
      o = co_await d.resolve(h, f);
      flag = true;
    }(doh, host, fallback, out, done);
    // On a timeout the result is nullopt, the same as for an unresolved name, so the warning is
    // what tells the two apart.
    if (!QTest::qWaitFor([&] { return done; }, 20000)) qWarning("resolve did not finish");
    return out;
  }

  Json dohQueries() const {
    Json out = Json::array();
    for (const Json& entry : m_server.requests()) {
      if (entry["path"] == "/dns-query") out.push_back(entry);
    }
    return out;
  }

 private slots:
  void initTestCase() { brelmx::testing::trustDevserverCa(m_server); }
  void init() {
    m_server.request("DELETE", "/__dev/fail");
    m_server.request("DELETE", "/__dev/requests");
    m_resolver.answers.clear();
    m_resolver.lookups = 0;
  }

  void aCnameOnlyProviderContributesNothingWhileAnotherAnswersWithAnA() {
    const Json cnameOnly{{"Status", 0},
                         {"Answer", Json::array({Json{{"name", "api.example.test."}, {"type", 5}, {"data", "edge.cdn.test."}}})}};
    brelmx::testing::scriptAnswer(m_server, "127.0.0.1", "/dns-query", 200, cnameOnly);
    brelmx::testing::scriptAnswer(m_server, "localhost", "/dns-query", 200, aRecord("192.0.2.10"), 100, 300);
    DohService doh(m_clock, &m_resolver, {{"cname", providerAt("127.0.0.1")}, {"a", providerAt("localhost")}});
    QCOMPARE(resolve(doh, "api.example.test"), std::optional<QString>("192.0.2.10"));
    const Json queries = dohQueries();
    // Two queries and no system lookup show that the address came from the second provider after
    // the first had also been asked.
    QCOMPARE(queries.size(), std::size_t(2));
    for (const Json& q : queries) {
      QCOMPARE(q["query"].get<std::string>(), std::string("name=api.example.test&type=A"));
      QCOMPARE(q["headers"]["Accept"].get<std::string>(), std::string("application/dns-json"));
    }
    QCOMPARE(m_resolver.lookups, 0);
  }

  void anAnswerIsKeptForExactlyThreeHundredSeconds() {
    brelmx::testing::scriptAnswer(m_server, "", "/dns-query", 200, aRecord("192.0.2.20"));
    DohService doh(m_clock, &m_resolver, {{"one", providerAt("127.0.0.1")}});
    QCOMPARE(resolve(doh, "cache.example.test"), std::optional<QString>("192.0.2.20"));
    // The limit is inclusive: at exactly 300 s the kept answer still serves and the count stays 1,
    // and at 300.001 s a second query goes out. The record's own TTL of 60 does not shorten this.
    m_clock.advance(300s);
    QCOMPARE(resolve(doh, "cache.example.test"), std::optional<QString>("192.0.2.20"));
    QCOMPARE(dohQueries().size(), std::size_t(1));
    m_clock.advance(1ms);
    QCOMPARE(resolve(doh, "cache.example.test"), std::optional<QString>("192.0.2.20"));
    QCOMPARE(dohQueries().size(), std::size_t(2));
  }

  void onlyHostNamesAreQueriedAndOnlyAddressesAreUsed_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("queries");
    // The queries column tells where a row stops: 0 means the host was refused before anything was
    // sent, 1 means the query went out but its data was not accepted. This host would otherwise
    // add a second type parameter to the query string.
    QTest::newRow("query injection") << "evil.test&type=AAAA" << "192.0.2.30" << 0;
    QTest::newRow("space") << "a b.test" << "192.0.2.30" << 0;
    QTest::newRow("empty") << "" << "192.0.2.30" << 0;
    QTest::newRow("name as data") << "ok.example.test" << "10.0.0.1.evil.test" << 1;
    QTest::newRow("IPv6 as A data") << "ok.example.test" << "2001:db8::1" << 1;
  }
  void onlyHostNamesAreQueriedAndOnlyAddressesAreUsed() {
    QFETCH(QString, host);
    QFETCH(QString, data);
    QFETCH(int, queries);
    brelmx::testing::scriptAnswer(m_server, "", "/dns-query", 200, aRecord(data.toStdString()));
    DohService doh(m_clock, &m_resolver, {{"one", providerAt("127.0.0.1")}});
    QCOMPARE(resolve(doh, host), std::nullopt);
    QCOMPARE(dohQueries().size(), std::size_t(queries));
    // Made after the count is checked, because a repeated resolve may send another query.
    QCOMPARE(resolve(doh, host, "198.51.100.9"), std::optional<QString>("198.51.100.9"));
  }

  // A record's type is read as the number it is: one that an int would wrap or cut to 1 names no A record.
  void aTypeOnlyAnIntWouldReadAsOneIsNoARecord_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("used");
    QTest::newRow("one") << "1" << true;
    // The low 32 bits of 4294967297 and of -4294967295 are both 1, and 1.5 truncates to 1, so a
    // careless conversion would accept these rows.
    QTest::newRow("2^32 + 1") << "4294967297" << false;
    QTest::newRow("-(2^32 - 1)") << "-4294967295" << false;
    QTest::newRow("a fraction") << "1.5" << false;
    QTest::newRow("beyond 64 bits") << "18446744073709551617" << false;
  }
  void aTypeOnlyAnIntWouldReadAsOneIsNoARecord() {
    QFETCH(QString, type);
    QFETCH(bool, used);
    Json answer = aRecord("192.0.2.40");
    // Parsing the type from text lets the JSON parser choose the number's form, even for 2^64 + 1,
    // which no 64-bit integer holds.
    answer["Answer"][0]["type"] = Json::parse(type.toStdString());
    brelmx::testing::scriptAnswer(m_server, "", "/dns-query", 200, answer);
    DohService doh(m_clock, &m_resolver, {{"one", providerAt("127.0.0.1")}});
    QCOMPARE(resolve(doh, "type.example.test"), used ? std::optional<QString>("192.0.2.40") : std::nullopt);
    QCOMPARE(dohQueries().size(), std::size_t(1));
  }

  void whenEveryProviderFailsTheSystemAnswerIsUsedAndKept() {
    brelmx::testing::scriptAnswer(m_server, "127.0.0.1", "/dns-query", 500, Json{{"detail", "down"}});
    // A second kind of failure: the status is 200, but the body is an array where an object is
    // expected.
    brelmx::testing::scriptAnswer(m_server, "localhost", "/dns-query", 200, Json::parse("[1,2]"));
    m_resolver.answers.insert("v6only.example.test", {QHostAddress("2001:db8::5")});
    DohService doh(m_clock, &m_resolver, {{"down", providerAt("127.0.0.1")}, {"bad", providerAt("localhost")}});
    QCOMPARE(resolve(doh, "v6only.example.test"), std::optional<QString>("2001:db8::5"));
    // Served from memory: one lookup and one query per provider remain the totals after both
    // calls.
    QCOMPARE(resolve(doh, "v6only.example.test"), std::optional<QString>("2001:db8::5"));
    QCOMPARE(m_resolver.lookups, 1);
    QCOMPARE(dohQueries().size(), std::size_t(2));
  }

  void aFallbackAddressIsNotKept() {
    // Status 3 is NXDOMAIN. Three calls make three queries, so neither the miss nor the fallback
    // address is stored, and the last call gives nullopt again.
    brelmx::testing::scriptAnswer(m_server, "", "/dns-query", 200, Json{{"Status", 3}});
    DohService doh(m_clock, &m_resolver, {{"one", providerAt("127.0.0.1")}});
    QCOMPARE(resolve(doh, "gone.example.test"), std::nullopt);
    QCOMPARE(resolve(doh, "gone.example.test", "198.51.100.4"), std::optional<QString>("198.51.100.4"));
    QCOMPARE(resolve(doh, "gone.example.test"), std::nullopt);
    QCOMPARE(dohQueries().size(), std::size_t(3));
  }

  void serverNamesPerRegion() {
    const QStringList names = DohService::buildAllDomains("EastUS");
    QCOMPARE(names.size(), 3);
    for (const QString& name : names) QVERIFY(name.startsWith("us1."));
    // Mixed case is accepted above, but a leading space is not trimmed and matches no region.
    QVERIFY(DohService::buildAllDomains(" eastus").isEmpty());
    QCOMPARE(DohService::getDnsCode("germanywestcentral"), std::optional<QString>("de"));
    QCOMPARE(DohService::getDnsCode("chilecentral"), std::optional<QString>("cl"));
    QCOMPARE(DohService::getDnsCode("mars"), std::nullopt);
  }
};

BRELM_QTEST_GUILESS_MAIN(DohServiceTest)

#include "doh_service_test.moc"

}  // namespace BRELM_TEST_FILE
