#include <QtTest>

#include <functional>

#include "core/utils/json_reader.h"
#include "features/smart_dns/dns_api.h"
#include "smart_dns_devserver.h"
#include "temp_dir.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DnsServiceType;
using brelmx::testing::SmartDnsDevserver;
using Json = nlohmann::json;

namespace {

std::string headerOf(const Json& entry, const std::string& name) {
  for (const auto& [key, value] : entry.at("headers").items()) {
    if (QString::fromStdString(key).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

// Runs a call to its end; true when it failed.
template <typename T>
bool fails(QCoro::Task<T> task) {
  try {
    brelmx::testing::finish(std::move(task));
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

class DnsApiDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // Every call once, in order: method, path, body and the bearer token as the backend got them.
  void theFourteenCalls() {
    SmartDnsDevserver dns;
    dns.signIn();
    const QString token = *dns.stack.repository.getCachedToken();
    const std::uint64_t since = dns.lastSeq();
    brelmx::DnsRepository& repo = dns.repository;

    const brelmx::DnsConfig config = brelmx::testing::finish(repo.getConfig());
    QCOMPARE(config.primaryDns, QStringLiteral("198.51.100.53"));
    QVERIFY(!brelmx::testing::finish(repo.getStreamingServices()).empty());
    QVERIFY(!brelmx::testing::finish(repo.getRegionalServices()).empty());
    QVERIFY(brelmx::testing::finish(repo.getUserRules()).empty());
    const brelmx::DnsUserRule rule = brelmx::testing::finish(
        repo.setServiceRule(QStringLiteral("netflix"), DnsServiceType::streaming, true, QStringLiteral("UK")));
    QCOMPARE(rule.preferredRegion, QStringLiteral("UK"));
    brelmx::testing::finish(repo.setServiceRule(QStringLiteral("bank_mellat"), DnsServiceType::regional, false, std::nullopt));
    brelmx::testing::finish(repo.enableAllServices(DnsServiceType::regional));
    brelmx::testing::finish(repo.disableAllServices(DnsServiceType::streaming));
    QCOMPARE(brelmx::testing::finish(repo.getWhitelistedIps()).size(), 3u);
    const brelmx::DnsWhitelistedIp added =
        brelmx::testing::finish(repo.whitelistIp(QStringLiteral("192.0.2.44"), QStringLiteral("Kitchen TV"), QStringLiteral("tv")));
    QVERIFY(added.id);
    brelmx::testing::finish(repo.whitelistIp(QStringLiteral("2001:db8::1"), std::nullopt, QStringLiteral("router")));
    const brelmx::DnsWhitelistedIp current = brelmx::testing::finish(repo.whitelistCurrentIp(std::nullopt, std::nullopt));
    // The caller's public address as the backend's geo-IP answer names it, never its loopback peer.
    QCOMPARE(current.ipAddress, QStringLiteral("203.0.113.7"));
    brelmx::testing::finish(repo.whitelistCurrentIp(QStringLiteral("console"), QStringLiteral("Den")));
    QCOMPARE(brelmx::testing::finish(repo.updateWhitelistedIp(*added.id, false)).active, false);
    QVERIFY(brelmx::testing::finish(repo.removeWhitelistedIp(*added.id)));
    QCOMPARE(brelmx::testing::finish(repo.getUserStats()).totalQueries, 18342);
    QCOMPARE(brelmx::testing::finish(repo.getRegionalServers()).size(), 4u);

    const std::string entry = "/api/v1/dns/whitelist/" + std::to_string(*added.id);
    const std::vector<std::tuple<std::string, std::string, std::string>> expected{
        {"GET", "/api/v1/dns/config", ""},
        {"GET", "/api/v1/dns/streaming-services", ""},
        {"GET", "/api/v1/dns/regional-services", ""},
        {"GET", "/api/v1/dns/rules", ""},
        {"POST", "/api/v1/dns/rules",
         R"({"service_id":"netflix","service_type":"STREAMING","enabled":true,"preferred_region":"UK"})"},
        {"POST", "/api/v1/dns/rules", R"({"service_id":"bank_mellat","service_type":"REGIONAL","enabled":false})"},
        {"POST", "/api/v1/dns/rules/enable-all", R"({"service_type":"REGIONAL"})"},
        {"POST", "/api/v1/dns/rules/disable-all", R"({"service_type":"STREAMING"})"},
        {"GET", "/api/v1/dns/whitelist", ""},
        {"POST", "/api/v1/dns/whitelist", R"({"ip_address":"192.0.2.44","label":"Kitchen TV","device_type":"tv"})"},
        {"POST", "/api/v1/dns/whitelist", R"({"ip_address":"2001:db8::1","device_type":"router"})"},
        {"POST", "/api/v1/dns/whitelist/current", "{}"},
        {"POST", "/api/v1/dns/whitelist/current", R"({"label":"Den","device_type":"console"})"},
        {"PUT", entry, R"({"active":false})"},
        {"DELETE", entry, ""},
        {"GET", "/api/v1/dns/stats", ""},
        {"GET", "/api/v1/dns/regional-servers", ""},
    };
    const Json got = dns.stack.server.requests(since);
    QCOMPARE(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto& [method, path, body] = expected[i];
      QCOMPARE(got[i].at("method").get<std::string>(), method);
      QCOMPARE(got[i].at("path").get<std::string>(), path);
      QCOMPARE(got[i].at("body").get<std::string>(), body);
      QCOMPARE(got[i].at("query").get<std::string>(), std::string());
      QCOMPARE(QString::fromStdString(headerOf(got[i], "authorization")), QStringLiteral("Bearer ") + token);
    }
  }

  // What the backend answered, opened the way each call opens it.
  void answersAreOpenedAsEachCallSays_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("outcome");  // "fails", or what the record shows
    QTest::newRow("config not unwrapped") << "GET" << "/dns/config" << 200
                                          << R"({"data": {"primary_dns": "192.0.2.1", "secondary_dns": "192.0.2.2"}})"
                                          << "config" << "primary= secondary=none";
    QTest::newRow("config as array") << "GET" << "/dns/config" << 200 << "[]" << "config" << "fails";
    QTest::newRow("rules without data") << "GET" << "/dns/rules" << 200 << "{}" << "rules" << "0 rules";
    QTest::newRow("rules with null data") << "GET" << "/dns/rules" << 200 << R"({"data": null})" << "rules" << "0 rules";
    QTest::newRow("rules as bare array") << "GET" << "/dns/rules" << 200 << R"([{"service_id": "x"}])" << "rules"
                                         << "fails";
    QTest::newRow("one element not an object") << "GET" << "/dns/rules" << 200
                                               << R"({"data": [{"service_id": "x"}, 3]})" << "rules" << "fails";
    QTest::newRow("one element of a wrong type") << "GET" << "/dns/whitelist" << 200
                                                 << R"({"data": [{"ip_address": "192.0.2.1"}, {"active": "yes"}]})"
                                                 << "whitelist" << "fails";
    QTest::newRow("rule with null data") << "POST" << "/dns/rules" << 200
                                         << R"({"data": null, "service_id": "top", "service_type": "REGIONAL"})"
                                         << "setRule" << "rule top REGIONAL";
    QTest::newRow("rule with array data") << "POST" << "/dns/rules" << 200 << R"({"data": []})" << "setRule" << "fails";
    QTest::newRow("enable-all empty body") << "POST" << "/dns/rules/enable-all" << 200 << "" << "enableAll" << "fails";
    QTest::newRow("enable-all object") << "POST" << "/dns/rules/enable-all" << 200 << R"({"ok": 1})" << "enableAll"
                                       << "done";
    QTest::newRow("delete empty body") << "DELETE" << "/dns/whitelist/9" << 200 << "" << "remove" << "done";
    QTest::newRow("delete refused") << "DELETE" << "/dns/whitelist/9" << 404 << R"({"detail": "gone"})" << "remove"
                                    << "fails";
    QTest::newRow("stats not unwrapped") << "GET" << "/dns/stats" << 200 << R"({"data": {"total_queries": 5}})"
                                         << "stats" << "queries=0";
  }
  void answersAreOpenedAsEachCallSays() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, call);
    QFETCH(QString, outcome);
    SmartDnsDevserver dns;
    dns.signIn();
    dns.script(method.toStdString(), path.toStdString(), static_cast<unsigned>(status), body.toStdString());
    brelmx::DnsRepository& repo = dns.repository;
    const std::map<QString, std::function<QString()>> calls{
        {"config",
         [&] {
           const auto c = brelmx::testing::finish(repo.getConfig());
           return QStringLiteral("primary=%1 secondary=%2").arg(c.primaryDns, c.secondaryDns.value_or("none"));
         }},
        {"rules", [&] { return QStringLiteral("%1 rules").arg(brelmx::testing::finish(repo.getUserRules()).size()); }},
        {"whitelist",
         [&] { return QStringLiteral("%1 entries").arg(brelmx::testing::finish(repo.getWhitelistedIps()).size()); }},
        {"setRule",
         [&] {
           const auto r =
               brelmx::testing::finish(repo.setServiceRule(QStringLiteral("a"), DnsServiceType::streaming, true, std::nullopt));
           return QStringLiteral("rule %1 %2").arg(r.serviceId, brelmx::dnsServiceTypeWire(r.serviceType));
         }},
        {"enableAll",
         [&] {
           brelmx::testing::finish(repo.enableAllServices(DnsServiceType::streaming));
           return QStringLiteral("done");
         }},
        {"remove",
         [&] {
           brelmx::testing::finish(repo.removeWhitelistedIp(9));
           return QStringLiteral("done");
         }},
        {"stats",
         [&] { return QStringLiteral("queries=%1").arg(brelmx::testing::finish(repo.getUserStats()).totalQueries); }},
    };
    QCOMPARE(brelmx::testing::textOrFails(calls.at(call)), outcome);
  }

  // An id goes into the path as one segment: a slash cannot reach another endpoint, and an
  // empty id is refused before anything is sent.
  void idsAreOnePathSegment() {
    SmartDnsDevserver dns;
    dns.signIn();
    brelmx::DnsApi api(dns.stack.client);
    const std::uint64_t since = dns.lastSeq();
    QVERIFY(fails(api.updateWhitelistedIp(QString(), Json::object())));
    QVERIFY(fails(api.removeWhitelistedIp(QString())));
    QCOMPARE(dns.stack.server.requests(since).size(), 0u);
    QVERIFY(fails(api.removeWhitelistedIp(QStringLiteral("../rules"))));
    const Json got = dns.stack.server.requests(since);
    QCOMPARE(got.size(), 1u);
    QCOMPARE(got[0].at("path").get<std::string>(), std::string("/api/v1/dns/whitelist/..%2Frules"));
  }

  // Adding, pausing and removing persist in the backend's state file for the next devserver.
  void theWhitelistOutlivesARestart() {
    const brelm::testing::TempDir state("smart-dns-state");
    std::optional<qint64> addedId;
    {
      SmartDnsDevserver dns(state.path());
      dns.signIn();
      addedId = brelmx::testing::finish(dns.repository.whitelistIp(QStringLiteral("192.0.2.80"), QStringLiteral("Office"),
                                                                   QStringLiteral("computer")))
                    .id;
      const auto seeded = brelmx::testing::finish(dns.repository.getWhitelistedIps());
      brelmx::testing::finish(dns.repository.updateWhitelistedIp(*seeded[0].id, false));
      brelmx::testing::finish(dns.repository.removeWhitelistedIp(*seeded[1].id));
    }
    SmartDnsDevserver dns(state.path());
    dns.signIn();
    const auto after = brelmx::testing::finish(dns.repository.getWhitelistedIps());
    QStringList seen;
    for (const auto& ip : after) seen << QStringLiteral("%1:%2").arg(ip.ipAddress, ip.active ? "on" : "off");
    QCOMPARE(seen, (QStringList{"203.0.113.10:off", "203.0.113.77:on", "192.0.2.80:on"}));
    QCOMPARE(after.back().id, addedId);
    QVERIFY(after[1].isExpired());
    QVERIFY(!after.back().isExpired());
    // The backend refuses an address that is not one.
    QVERIFY(fails(dns.repository.whitelistIp(QStringLiteral("not-an-ip"), std::nullopt, QStringLiteral("tv"))));
  }
};

BRELM_QTEST_GUILESS_MAIN(DnsApiDevserverTest)

#include "dns_api_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
