/*
 * Runs the server provider, its repository and the REST client together against scripted HTTP
 * answers and real loopback connects. It covers loading and the fallback to the last good list,
 * latency measuring, the stored selection, filtering and the search for the best server. The rig's
 * load returns after both the fetch and the latency pass, so the checks that follow see measured
 * entries. Tests that destroy a repository or provider halfway create their own instance and run
 * its tasks by hand, while the rig keeps the client and analyzer alive.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "../foundation/scripted_http_server.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/server_repository.h"
#include "loopback_fixtures.h"
#include "presentation/providers/server_provider.h"
#include "server_rig.h"
#include "task_end.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BrelmXServer;
using brelmx::testing::Running;
using brelmx::testing::answer;
using brelmx::testing::endOf;

namespace {

// The list is raw JSON array text. By default it is nested under "data"; with envelope false
// "servers" stands at the top level, and the provider is expected to read both shapes.
QByteArray serversAnswer(const QByteArray& list, bool envelope = true) {
  return envelope ? "{\"data\": {\"servers\": " + list + "}}" : "{\"servers\": " + list + "}";
}

QStringList idsOf(const QList<BrelmXServer>& servers) {
  QStringList ids;
  for (const BrelmXServer& s : servers) ids.append(s.id);
  return ids;
}

}  // namespace

class ServerListTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private slots:
  void init() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    // The file lies in a directory shared by all tests of the class. Without the clear, a
    // selected_server_id stored by one test could be restored in the next.
    brelmx::PreferencesStore::instance().clear();
  }

  void emptyAnswerKeepsTheLastGoodList() {
    brelmx::testing::ServerRig rig;
    rig.http.script("/servers", {answer(200, serversAnswer("[]"))});
    rig.load();
    // No good list exists yet, so the empty answer has nothing to fall back to and the list stays
    // empty.
    QVERIFY(rig.provider.servers().isEmpty());
    QVERIFY(!rig.provider.isLoading());

    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": 1, "ip_address": "127.0.0.1"}, {"id": 2,
        "ip_address": "127.0.0.1", "enabled": false}, {"id": 3, "online": false}, {"id": 4, "hidden": true},
        {"id": 5}])", false)),
                                 answer(200, serversAnswer("[]"))});
    rig.load();
    // Server 2 is disabled, 3 is offline and 4 is hidden, so they are dropped. Server 5 sets none
    // of these flags and stays, so a missing flag counts as usable.
    QCOMPARE(idsOf(rig.provider.servers()), (QStringList{"1", "5"}));
    rig.load();
    QCOMPARE(idsOf(rig.provider.servers()), (QStringList{"1", "5"}));
  }

  void oneBadElementFallsBackWhole() {
    brelmx::testing::ServerRig rig;
    // After one good answer come a port sent as a string, an element that isn't an object and a
    // server error. Server 2 is readable in both broken lists but must not appear, since one bad
    // element rejects the whole answer.
    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": 1}])")),
                                 answer(200, serversAnswer(R"([{"id": 2}, {"id": 3, "port": "443"}])")),
                                 answer(200, serversAnswer(R"([{"id": 2}, 7])")),
                                 answer(500, "{}")});
    for (int i = 0; i < 4; ++i) {
      rig.load();
      QCOMPARE(idsOf(rig.provider.servers()), QStringList{"1"});
      // Falling back to the earlier list isn't reported as an error.
      QVERIFY(!rig.provider.error().has_value());
    }
  }

  void latencyPassReplacesEntriesInPlace() {
    brelmx::testing::ServerRig rig;
    // The rig's listener answers for a. Server b has no address to connect to, and nothing listens
    // on the address of c.
    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": "a", "ip_address": "127.0.0.1"},
        {"id": "b", "ip_address": ""}, {"id": "c", "ip_address": "127.0.0.3"}])"))});
    // Selected before the load from a record without a latency, so the later check can tell this
    // record from the measured one in the list.
    rig.provider.selectServer(BrelmXServer::fromJson(nlohmann::ordered_json::parse(R"({"id": "a"})")));
    rig.load();
    const QList<BrelmXServer>& servers = rig.provider.servers();
    QCOMPARE(idsOf(servers), (QStringList{"a", "b", "c"}));
    QVERIFY(servers[0].latencyMs.has_value() && *servers[0].latencyMs < 9999);
    QCOMPARE(servers[1].latencyMs, 9999);
    QCOMPARE(servers[2].latencyMs, 9999);
    // The result is written to the repository's cache as well as to the provider's list.
    QCOMPARE(rig.repository.cachedServers()[0].latencyMs, servers[0].latencyMs);
    QVERIFY(!rig.provider.selectedServer()->latencyMs.has_value());  // the selection keeps its record
    QVERIFY(!rig.provider.isMeasuringLatency());
    // One accepted connection in total: a was measured with a single connect, and neither b nor c
    // reached the listener.
    QCOMPARE(rig.listener.accepted(), 1);
  }

  void selectionIsRestoredOnce() {
    brelmx::testing::ServerRig rig;
    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": 1}, {"id": 2}])"))});
    brelmx::PreferencesStore::instance().setString(QStringLiteral("selected_server_id"), QStringLiteral("9"));
    rig.load();
    // The stored id 9 matches no server, so nothing is selected. The restore isn't used up by this
    // miss: the next load finds id 2.
    QVERIFY(!rig.provider.selectedServer().has_value());
    brelmx::PreferencesStore::instance().setString(QStringLiteral("selected_server_id"), QStringLiteral("2"));
    rig.load();
    QCOMPARE(rig.provider.selectedServer()->id, QStringLiteral("2"));
    rig.provider.selectServer(rig.provider.servers().front());
    QCOMPARE(brelmx::PreferencesStore::instance().getString(QStringLiteral("selected_server_id")), QStringLiteral("1"));
    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": 3}])"))});
    rig.load();
    // Once a server is selected, a new list without it neither clears nor replaces the selection.
    QCOMPARE(rig.provider.selectedServer()->id, QStringLiteral("1"));
  }

  void filteredServersAndAutoSelection() {
    brelmx::testing::ServerRig rig;
    rig.http.script("/servers", {answer(200, serversAnswer(R"([
        {"id": 1, "name": "Tehran 1", "country_code": "IR"},
        {"id": 2, "name": "Frankfurt", "country": "Germany"},
        {"id": 3, "name": "x", "location": "Dessau", "country_code": "AT"},
        {"id": 4, "name": "y", "country_code": "US", "region": "Delaware"},
        {"id": 5, "name": "Moscow", "country_code": "RU"}])"))});
    rig.load();
    QCOMPARE(idsOf(rig.provider.filteredServers()), (QStringList{"1", "2", "3", "4", "5"}));
    rig.provider.setUserCountryCode(QStringLiteral("ir"));
    // The user's own country is left out, and "ir" matches "IR" whatever the case.
    QCOMPARE(idsOf(rig.provider.filteredServers()), (QStringList{"2", "3", "4", "5"}));
    rig.provider.setSearchQuery(QStringLiteral("DE"));
    // Server 3 matches by its location Dessau and 4 by its region Delaware. The texts sent for
    // server 2 hold no "de", so its country has to be resolved to more than the name Germany.
    QCOMPARE(idsOf(rig.provider.filteredServers()), (QStringList{"2", "3", "4"}));
    QCOMPARE(rig.provider.firstAutoSelectableServer()->id, QStringLiteral("2"));

    QSignalSpy spy(&rig.provider, &brelmx::ServerProvider::changed);
    rig.provider.setUserCountryCode(QStringLiteral("ir"));
    rig.provider.setSearchQuery(QStringLiteral("DE"));
    QCOMPARE(spy.size(), 1);  // an equal country changes nothing, an equal query still notifies
  }

  void autoSelectionFallsBackToTheFirst() {
    brelmx::testing::ServerRig rig;
    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": 1, "country_code": "IR"}, {"id": 2,
        "country_code": "RU"}])"))});
    QVERIFY(!rig.provider.firstAutoSelectableServer().has_value());
    rig.load();
    // Before the load there was nothing to pick; now the first entry is returned rather than no
    // server.
    QCOMPARE(rig.provider.firstAutoSelectableServer()->id, QStringLiteral("1"));
  }

  void bestServer_data() {
    QTest::addColumn<QByteArray>("recommended");
    QTest::addColumn<QString>("best");
    // The list: "10" does not answer, "11" does.
    QTest::newRow("usable recommendation") << QByteArray(R"({"data": {"id": 77, "country_code": "DE"}})") << "77";
    QTest::newRow("in a no-auto-select country") << QByteArray(R"({"id": 78, "country_code": "CN"})") << "11";
    QTest::newRow("disabled") << QByteArray(R"({"id": 79, "enabled": false})") << "11";
    QTest::newRow("offline") << QByteArray(R"({"id": 80, "online": false})") << "11";
    // Hidden outweighs an explicit enabled flag.
    QTest::newRow("hidden") << QByteArray(R"({"id": 81, "hidden": true, "enabled": true})") << "11";
    QTest::newRow("empty") << QByteArray("{}") << "11";
    // A recommendation that can't be read leads to the same search through the list as an unusable
    // one, without setting an error.
    QTest::newRow("unreadable") << QByteArray(R"({"id": 82, "port": "443"})") << "11";
  }
  void bestServer() {
    QFETCH(QByteArray, recommended);
    QFETCH(QString, best);
    brelmx::testing::ServerRig rig;
    rig.http.script("/vpn/servers/recommended", {answer(200, recommended)});
    // Server 10 comes first but nothing listens on its address, so simply taking the first entry
    // would give the wrong id.
    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": 10, "ip_address": "127.0.0.3",
        "current_connections": 90}, {"id": 11, "ip_address": "127.0.0.1", "current_connections": 5}])"))});
    Running<std::optional<BrelmXServer>> run(rig.provider.getBestServer());
    QVERIFY(run.wait());
    // The task's value is itself an optional: wait() shows that the search ended, this line that
    // it found a server.
    QVERIFY(run.value().has_value());
    QCOMPARE(run.value()->id, best);
    QVERIFY(!rig.provider.error().has_value());
    QVERIFY(rig.provider.servers().isEmpty());  // the search changes neither list nor selection
  }

  // A repository that goes while the recommendation is asked: when the answer comes, the search
  // ends where it waited, reading nothing of the repository and asking for no list.
  void aRepositoryGoneWhileTheBestServerIsAsked() {
    brelmx::testing::ServerRig rig;
    auto hanging = answer(200, "{}");
    hanging.hang = true;
    rig.http.script("/vpn/servers/recommended", {hanging});
    // A repository of its own can be destroyed early, while the rig's client and analyzer, which
    // it was given, live on.
    auto repository = std::make_unique<brelmx::ServerRepository>(rig.client, rig.analyzer);
    bool ended = false;
    auto search = endOf(repository->getBestServer(), ended);
    // The request must have arrived before the reset below, so that the search is really waiting
    // for its answer when the repository goes.
    QTRY_COMPARE(rig.http.requestsTo("/vpn/servers/recommended").size(), 1);
    repository.reset();
    // An empty recommendation normally sends the search on to the server list, so a missing
    // /servers request proves that it stopped here.
    rig.http.answerHanging(answer(200, "{}"));
    QTRY_VERIFY(ended);
    QVERIFY(rig.http.requestsTo("/servers").isEmpty());
  }

  // A provider that goes while its latency pass waits on a hanging server: the pass ends in the
  // repository, which keeps the result, and writes nothing into the provider.
  void aProviderGoneWhileItsLatencyPassRuns() {
    brelmx::testing::ServerRig rig;
    // Uses the rig listener's port, because the analyzer connects to that one port on every server
    // address.
    brelmx::testing::BlackholeListener hole(rig.listener.port());
    QVERIFY(hole.isReady());
    rig.http.script("/servers", {answer(200, serversAnswer(R"([{"id": "a", "ip_address": "127.0.0.2"}])"))});
    auto provider = std::make_unique<brelmx::ServerProvider>(rig.repository);
    Running<bool> load(brelmx::testing::asBool(provider->loadServers()));
    QVERIFY(load.wait());
    // Loading ends once the list is in, while the latency pass goes on by itself; that gap is
    // where the provider is destroyed.
    QVERIFY(provider->isMeasuringLatency());
    provider.reset();
    // The hanging connect gives up after 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(rig.repository.cachedServers().value(0).latencyMs.has_value(), 10000);
    // value(0) gives a default entry if the cache is empty, so a lost list fails the check instead
    // of reading out of range.
    QCOMPARE(rig.repository.cachedServers().value(0).latencyMs, 9999);
  }

  void wireGuardSyncSendsThePublicKeyOnly() {
    brelmx::testing::ServerRig rig;
    rig.http.script("/vpn/wireguard/sync", {answer(200, R"({"success": true, "config_id": "c1"})")});
    Running<nlohmann::ordered_json> run(rig.repository.api().syncWireGuardConfig("pub", "12"));
    QVERIFY(run.wait());
    QCOMPARE(run.value()["config_id"], "c1");
    const auto body = nlohmann::ordered_json::parse(rig.http.requestsTo("/vpn/wireguard/sync").front().body.toStdString());
    // ordered_json keeps the order of the keys, so comparing the text checks order and content at
    // once: any extra field, such as a private key, would fail. The two unknown values are sent as
    // empty strings, not left out.
    QCOMPARE(QByteArray::fromStdString(body.dump()),
             QByteArray(R"({"server_id":"12","public_key":"pub","allocated_ip":"","server_public_key":""})"));
  }
};

BRELM_QTEST_GUILESS_MAIN(ServerListTest)

#include "server_list_test.moc"

}  // namespace BRELM_TEST_FILE
