/*
 * Runs DnsProvider against a development server that answers the /dns endpoints, and checks what
 * the provider keeps of the answers: lists, loading states, error text and change signals. A test
 * builds its own ProviderRig, which signs in, and drives the provider's calls through finish(),
 * which hands back their results. Loads fill the provider's lists, and successful changes show up
 * in them without another load. To see a failure, a test scripts the answer for one method and
 * path before it makes the call. Later assertions often rest on entries that earlier calls left
 * behind, so the order of steps matters.
 */
#include <QHostAddress>
#include <QtTest>

#include "features/smart_dns/dns_provider.h"
#include "host/channel_registry.h"
#include "manual_clock.h"
#include "smart_dns_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DnsLoadingState;
using brelmx::DnsProvider;
using brelmx::DnsServiceType;
using brelmx::testing::SmartDnsDevserver;

namespace {

// Member order matters: the provider is built on the repository and the clock, so both are
// declared before it and destroyed after it.
struct ProviderRig {
  SmartDnsDevserver dns;
  brelmx::testing::ManualClock clock;
  DnsProvider provider{dns.repository, brelmx::ChannelRegistry::instance(), clock};
  int notifications = 0;

  ProviderRig() {
    QObject::connect(&provider, &DnsProvider::changed, [this] { ++notifications; });
    dns.signIn();
  }
  QString error() const { return provider.errorMessage().value_or(QString()); }
};

// Keeps order and repeats, which the tests rely on: netflix stands in two categories and must come
// out twice.
QStringList idsOf(const std::vector<brelmx::DnsService>& services) {
  QStringList ids;
  for (const auto& s : services) ids << s.id;
  return ids;
}

}  // namespace

class DnsProviderDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // The loads are over when initialize() finishes, but the latency probes go on behind it, so the
  // second half of the test has to wait and move the clock.
  void initializeLoadsEverythingButTheStatistics() {
    ProviderRig rig;
    brelmx::testing::finish(rig.provider.initialize());
    QCOMPARE(rig.provider.streamingLoadingState(), DnsLoadingState::loaded);
    QCOMPARE(rig.provider.regionalLoadingState(), DnsLoadingState::loaded);
    QCOMPARE(rig.provider.rulesLoadingState(), DnsLoadingState::loaded);
    QCOMPARE(rig.provider.whitelistLoadingState(), DnsLoadingState::loaded);
    QVERIFY(rig.provider.config());
    QVERIFY(!rig.provider.stats());
    QCOMPARE(rig.provider.regionalServers().size(), 4u);
    QVERIFY(!rig.provider.errorMessage());
    // A service in two categories is listed twice.
    QCOMPARE(idsOf(rig.provider.allStreamingServices()).count("netflix"), 2);
    QCOMPARE(rig.provider.activeWhitelistedIps().size(), 1u);
    // The addresses are what the setup card tells the user to enter: none may be this machine's
    // own, which would read as the service's.
    for (const auto& s : rig.provider.regionalServers()) {
      for (const auto& address : {s.ipv4, s.ipv6}) {
        if (!address || address->isEmpty()) continue;
        const QHostAddress parsed(*address);
        // isNull() is true for a text that does not parse, so a malformed address fails here as
        // well.
        QVERIFY2(!parsed.isNull() && !parsed.isLoopback() && !parsed.isLinkLocal(), qPrintable(*address));
      }
    }
    // The client's own measurement replaces the backend's latencies (18, 24 and 31 ms): a probe
    // of these documentation addresses ends in a refusal, a time-out after 3 s of the client's
    // clock, or whatever a network that answers everything measures; a server without IPv4 is
    // never probed.
    QTest::qWait(100);
    // The real wait above lets the probes arm their time-outs before the clock moves. A time-out
    // armed after this step would count from the new time, and nothing advances the clock again.
    rig.clock.advance(std::chrono::seconds(3));
    // True once no server shows the latency the backend sent. An absent value counts as replaced:
    // a first server still at 18 gives false, while one at 40 or without a value passes. The third
    // server was sent none and must still have none. The four entries line up with the four
    // servers counted above.
    const auto measured = [&rig] {
      const auto& servers = rig.provider.regionalServers();
      const std::optional<qint64> sent[] = {18, 24, std::nullopt, 31};
      for (std::size_t i = 0; i < servers.size(); ++i) {
        if (servers[i].latency && servers[i].latency == sent[i]) return false;
      }
      return !servers[2].latency.has_value();
    };
    QTRY_VERIFY(measured());
    QCOMPARE(rig.provider.regionalServers()[0].location, QStringLiteral("Frankfurt"));
  }

  // Each operation's failure lands in errorMessage behind its own prefix, with the backend's
  // text after it; the list it would have written stays.
  void failuresCarryTheirPrefixes_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("prefix");
    // Matters only for operations that do not signal as they start; for the five that do, the test
    // expects two signals whatever stands here.
    QTest::addColumn<bool>("notifies");
    QTest::newRow("streaming") << "GET" << "/dns/streaming-services" << "loadStreaming"
                               << "Failed to load streaming services: " << true;
    QTest::newRow("regional") << "GET" << "/dns/regional-services" << "loadRegional"
                              << "Failed to load Regional services: " << true;
    QTest::newRow("rules") << "GET" << "/dns/rules" << "loadRules" << "Failed to load user rules: " << true;
    QTest::newRow("whitelist") << "GET" << "/dns/whitelist" << "loadWhitelist" << "Failed to load whitelisted IPs: "
                               << true;
    QTest::newRow("config") << "GET" << "/dns/config" << "loadConfig" << "Failed to load DNS config: " << true;
    // Statistics and servers record their error without a signal, so a listener on changed hears
    // nothing of it.
    QTest::newRow("stats") << "GET" << "/dns/stats" << "loadStats" << "Failed to load DNS stats: " << false;
    QTest::newRow("servers") << "GET" << "/dns/regional-servers" << "loadServers"
                             << "Failed to load regional servers: " << false;
    QTest::newRow("rule") << "POST" << "/dns/rules" << "setRule" << "Failed to update service rule: " << true;
    QTest::newRow("enable all") << "POST" << "/dns/rules/enable-all" << "enableAll"
                                << "Failed to enable all services: " << true;
    QTest::newRow("disable all") << "POST" << "/dns/rules/disable-all" << "disableAll"
                                 << "Failed to disable all services: " << true;
    QTest::newRow("add") << "POST" << "/dns/whitelist" << "add" << "Failed to whitelist IP: " << true;
    QTest::newRow("add current") << "POST" << "/dns/whitelist/current" << "addCurrent"
                                 << "Failed to whitelist current IP: " << true;
    // The id in the path has to be the one the pause and remove operations pass, or the scripted
    // failure would not be hit.
    QTest::newRow("pause") << "PUT" << "/dns/whitelist/1" << "pause" << "Failed to update whitelisted IP: " << true;
    QTest::newRow("remove") << "DELETE" << "/dns/whitelist/1" << "remove" << "Failed to remove whitelisted IP: " << true;
  }
  void failuresCarryTheirPrefixes() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, operation);
    QFETCH(QString, prefix);
    QFETCH(bool, notifies);
    ProviderRig rig;
    // Loaded before the script is set, so this read succeeds even in the whitelist row and gives
    // the list a size to compare with.
    brelmx::testing::finish(rig.provider.loadWhitelistedIps());
    const auto listBefore = rig.provider.whitelistedIps().size();
    rig.dns.script(method.toStdString(), path.toStdString(), 503, R"({"detail": "Smart DNS is resting"})");
    DnsProvider& p = rig.provider;
    // Maps a row's operation to the call and to its own sign of failure: a loading state of error,
    // an absent config or stats, an empty server list, success set to false, or an empty result. A
    // lambda returns true when the call failed as expected.
    const std::map<QString, std::function<bool()>> operations{
        {"loadStreaming", [&] { brelmx::testing::finish(p.loadStreamingServices()); return p.streamingLoadingState() == DnsLoadingState::error; }},
        {"loadRegional", [&] { brelmx::testing::finish(p.loadRegionalServices()); return p.regionalLoadingState() == DnsLoadingState::error; }},
        {"loadRules", [&] { brelmx::testing::finish(p.loadUserRules()); return p.rulesLoadingState() == DnsLoadingState::error; }},
        {"loadWhitelist", [&] { brelmx::testing::finish(p.loadWhitelistedIps()); return p.whitelistLoadingState() == DnsLoadingState::error; }},
        {"loadConfig", [&] { brelmx::testing::finish(p.loadConfig()); return !p.config(); }},
        {"loadStats", [&] { brelmx::testing::finish(p.loadStats()); return !p.stats(); }},
        {"loadServers", [&] { brelmx::testing::finish(p.loadRegionalServers()); return p.regionalServers().empty(); }},
        {"setRule", [&] { return !brelmx::testing::finish(p.setServiceEnabled("netflix", DnsServiceType::streaming, false)).success; }},
        {"enableAll", [&] { return !brelmx::testing::finish(p.enableAllServices(DnsServiceType::regional)).success; }},
        {"disableAll", [&] { return !brelmx::testing::finish(p.disableAllServices(DnsServiceType::streaming)).success; }},
        {"add", [&] { return !brelmx::testing::finish(p.whitelistIp("192.0.2.9", std::nullopt, "tv")); }},
        {"addCurrent", [&] { return !brelmx::testing::finish(p.whitelistCurrentIp("tv", std::nullopt)); }},
        {"pause", [&] { return !brelmx::testing::finish(p.updateWhitelistedIp(1, false)); }},
        {"remove", [&] { return !brelmx::testing::finish(p.removeWhitelistedIp(1)); }},
    };
    const int before = rig.notifications;
    QVERIFY(operations.at(operation)());
    QVERIFY2(rig.error().startsWith(prefix), qPrintable(rig.error()));
    QVERIFY2(rig.error().contains(QStringLiteral("Smart DNS is resting")), qPrintable(rig.error()));
    // The list loads and the configuration notify as they start too.
    const bool notifiesAtStart =
        QStringList{"loadStreaming", "loadRegional", "loadRules", "loadWhitelist", "loadConfig"}.contains(operation);
    // loadStreaming gives 2, one signal at the start and one with the error; setRule gives 1, with
    // the error alone; loadStats gives 0.
    QCOMPARE(rig.notifications - before, notifiesAtStart ? 2 : (notifies ? 1 : 0));
    if (operation != "loadWhitelist") QCOMPARE(rig.provider.whitelistedIps().size(), listBefore);
  }

  // A rule belongs to an id and a type together: switching bank_mellat off as regional leaves it
  // on as streaming, where the default applies.
  void rulesAndTheirDefaults() {
    ProviderRig rig;
    brelmx::testing::finish(rig.provider.loadUserRules());
    QVERIFY(rig.provider.isServiceEnabled("bank_mellat", DnsServiceType::regional));
    QVERIFY(brelmx::testing::finish(rig.provider.setServiceEnabled("bank_mellat", DnsServiceType::regional, false)).success);
    QVERIFY(!rig.provider.isServiceEnabled("bank_mellat", DnsServiceType::regional));
    QVERIFY(rig.provider.isServiceEnabled("bank_mellat", DnsServiceType::streaming));
    // Asked without a type, the lookup does not find the regional rule just written, though it
    // finds the streaming one of netflix below.
    QVERIFY(!rig.provider.getRuleForService("bank_mellat"));
    brelmx::testing::finish(rig.provider.setServiceEnabled("netflix", DnsServiceType::streaming, true, QStringLiteral("UK")));
    QCOMPARE(rig.provider.userRules().size(), 2u);
    // The same service again replaces its rule where it stands.
    brelmx::testing::finish(rig.provider.setServiceEnabled("bank_mellat", DnsServiceType::regional, true));
    QCOMPARE(rig.provider.userRules().size(), 2u);
    QCOMPARE(rig.provider.userRules()[0].serviceId, QStringLiteral("bank_mellat"));
    QVERIFY(rig.provider.userRules()[0].enabled);
    QCOMPARE(rig.provider.getRuleForService("netflix")->preferredRegion, std::optional<QString>("UK"));
  }

  // Enable-all reports success once the backend switched; a failed reload of the rules shows
  // only in the rules' own state.
  void enableAllSucceedsWhenTheReloadFails() {
    // The script fails only the GET that reloads the rules; the POST that switches the regional
    // services goes through, so the result is a success with an error text beside it.
    ProviderRig rig;
    rig.dns.script("GET", "/dns/rules", 500, R"({"detail": "rules unavailable"})");
    const brelmx::DnsActionResult result = brelmx::testing::finish(rig.provider.disableAllServices(DnsServiceType::regional));
    QVERIFY(result.success);
    QCOMPARE(rig.provider.rulesLoadingState(), DnsLoadingState::error);
    QVERIFY(rig.error().startsWith("Failed to load user rules: "));
    // The scripted 500 answered one request, so this load gets the server's own rules and shows
    // that the switch took effect there, for the regional type alone.
    brelmx::testing::finish(rig.provider.loadUserRules());
    QVERIFY(!rig.provider.isServiceEnabled("ziraat", DnsServiceType::regional));
    QVERIFY(rig.provider.isServiceEnabled("netflix", DnsServiceType::streaming));
  }

  void whitelistChanges() {
    ProviderRig rig;
    brelmx::testing::finish(rig.provider.loadWhitelistedIps());
    QCOMPARE(rig.provider.whitelistedIps().size(), 3u);
    // The same address twice makes two entries: 3 become 5, and nothing merges them.
    for (int i = 0; i < 2; ++i) QVERIFY(brelmx::testing::finish(rig.provider.whitelistIp("192.0.2.5", std::nullopt, "tv")));
    QCOMPARE(rig.provider.whitelistedIps().size(), 5u);
    const qint64 first = *rig.provider.whitelistedIps()[0].id;
    QVERIFY(brelmx::testing::finish(rig.provider.updateWhitelistedIp(first, false)));
    QVERIFY(!rig.provider.whitelistedIps()[0].active);
    // Removing drops every entry of that id.
    QVERIFY(brelmx::testing::finish(rig.provider.removeWhitelistedIp(*rig.provider.whitelistedIps()[4].id)));
    // 5 become 4: the ids are distinct even where the address is the same, so only one entry goes.
    QCOMPARE(rig.provider.whitelistedIps().size(), 4u);
    const auto current = brelmx::testing::finish(rig.provider.whitelistCurrentIp(std::nullopt, QStringLiteral("Den")));
    QCOMPARE(current->label, std::optional<QString>("Den"));
    // The call passes no address, so this one comes from the server; the new entry stands at the
    // end.
    QCOMPARE(rig.provider.whitelistedIps().back().ipAddress, QStringLiteral("203.0.113.7"));
  }

  // An update the backend answers for an id the list does not hold leaves the list as it is.
  void anUpdateOfAnUnlistedEntryChangesNothing() {
    // The whitelist is not loaded here, so the list holds just the entry added next.
    ProviderRig rig;
    const auto added = brelmx::testing::finish(rig.provider.whitelistIp("192.0.2.6", std::nullopt, "router"));
    const std::vector<brelmx::DnsWhitelistedIp> before = rig.provider.whitelistedIps();
    // Listed by another client: the backend knows id 1, this provider's list does not.
    QVERIFY(brelmx::testing::finish(rig.provider.updateWhitelistedIp(1, false)));
    QCOMPARE(rig.provider.whitelistedIps().size(), before.size());
    QCOMPARE(rig.provider.whitelistedIps()[0].id, added->id);
    // Still active although the update sent false: the provider matches by id and does not fall
    // back on the one entry it has.
    QVERIFY(rig.provider.whitelistedIps()[0].active);
  }

  // The search ignores case and looks beyond the id: persian finds filimo, whose id does not
  // contain the word.
  void searchAndRegionViews() {
    ProviderRig rig;
    brelmx::testing::finish(rig.provider.loadStreamingServices());
    rig.provider.searchServices(QStringLiteral("NETFLIX"));
    QCOMPARE(idsOf(rig.provider.filteredStreamingServices()), (QStringList{"netflix", "netflix"}));
    rig.provider.searchServices(QStringLiteral("persian"));
    QCOMPARE(idsOf(rig.provider.filteredStreamingServices()), QStringList{"filimo"});
    // Blanks are a query like any other.
    rig.provider.searchServices(QStringLiteral("   "));
    QCOMPARE(rig.provider.searchQuery(), QStringLiteral("   "));
    QVERIFY(rig.provider.filteredStreamingServices().empty());
    rig.provider.setSelectedRegion(QStringLiteral("BE"));
    // The query of three blanks is still set and the filtered list is empty, yet the region view
    // lists two services: it does not apply the search.
    QCOMPARE(idsOf(rig.provider.servicesForSelectedRegion()), (QStringList{"disney_plus", "vrt_max"}));
    rig.provider.setSelectedRegion(std::nullopt);
    QCOMPARE(rig.provider.servicesForSelectedRegion().size(), rig.provider.allStreamingServices().size());
  }
};

BRELM_QTEST_GUILESS_MAIN(DnsProviderDevserverTest)

#include "dns_provider_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
