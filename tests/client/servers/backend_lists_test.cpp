/*
 * Runs the REST client, the server and bridge repositories and the bridge provider against a
 * devserver process. A test builds its own Rig, which logs in, puts the access token into the
 * in-memory secret store and waits for the client's gate to open. Answers come from the
 * devserver's own data unless fail() has scripted one for that method and path, and lastBody()
 * reads back what the client sent. Coroutines are run to their end through run(), so the tests
 * read as plain sequential code.
 */
#include <QtTest>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/bridge_repository.h"
#include "data/repositories/server_repository.h"
#include "loopback_fixtures.h"
#include "devserver_process.h"
#include "presentation/providers/bridge_provider.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BridgeLoadingState;
using brelmx::BridgeSettings;
using brelmx::testing::Running;
using Json = nlohmann::json;

// Servers and bridges against the real development backend: its seeded lists, its per-account
// bridge settings and its failure script.
class BackendListsTest : public QObject {
  Q_OBJECT

  struct Rig {
    // The members declared below are all built before this body runs, so the devserver is up and
    // the client exists. The token goes into the store before initialize() is called.
    Rig() {
      const auto login = devserver.request("POST", "/api/v1/auth/login",
                                           R"({"email": "demo@brelm.test", "password": "demo-password"})",
                                           {{"Content-Type", "application/json"}});
      secrets.values.insert(QStringLiteral("auth_token"),
                            QString::fromStdString(login.json()["data"]["access_token"].get<std::string>()));
      auto init = client.initialize();
      // initialize() is not awaited; QTRY_VERIFY runs the event loop until the gate opens, so the
      // requests a test makes start with an open gate.
      QTRY_VERIFY(client.isGateOpen());
    }
    // The next `count` answers to `method path` are `status` with `body`.
    void fail(const char* method, const char* path, int status, const std::string& body, int count = 1) {
      // The scripted body travels as a string inside the script's JSON, so it can be any text,
      // including answers of the wrong shape.
      const Json script = {{"method", method}, {"path", path}, {"status", status}, {"body", body}, {"count", count}};
      // This 200 is the devserver accepting the script, not the status being scripted.
      QCOMPARE(devserver.request("POST", "/__dev/fail", script.dump(), {{"Content-Type", "application/json"}}).status, 200);
    }
    Json lastBody(const std::string& path) {
      const Json log = devserver.requests();
      // Walks from the newest request back. Only the path is compared, not the method, so a test
      // calls this right after its write, before a GET to the same path becomes the newest entry.
      for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if ((*it)["path"] == path) return Json::parse((*it)["body"].get<std::string>());
      }
      // Becomes JSON null, whose dump "null" matches none of the bodies expected below.
      return nullptr;
    }

    // The order matters: the authority needs the devserver's port, and each later object is built
    // from those above it. Destruction runs the other way, so the provider, repository and client
    // are gone before the server stops.
    brelmvpn::devtest::DevserverProcess devserver;
    QString authority = QStringLiteral("127.0.0.1:%1").arg(devserver.port());
    brelmx::testing::FakeFailover failover{authority};
    brelmx::testing::MemorySecretStore secrets;
    brelmx::RestApiClient client{failover, secrets, QStringLiteral("http://") + authority};
    brelmx::BridgeRepository repository{client};
    brelmx::BridgeProvider provider{repository};
  };

  template <typename T>
  static T run(QCoro::Task<T> task) {
    Running<T> r(std::move(task));
    // QVERIFY leaves with a bare return, which a function returning T cannot contain, so the check
    // sits in a lambda that returns nothing.
    [&] { QVERIFY(r.wait()); }();
    return r.value();
  }

 private slots:
  void serversFromTheBackend() {
    Rig rig;
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkAnalyzer analyzer(monitor, brelmx::NetworkEndpoints{});
    brelmx::ServerRepository servers(rig.client, analyzer);
    const QList<brelmx::BrelmXServer> list = run(servers.getAvailableServers());
    QStringList ids;
    for (const auto& s : list) ids.append(s.id);
    QCOMPARE(ids, (QStringList{"1", "2", "3", "4"}));  // disabled, offline and hidden left out
    QCOMPARE(list[1].countryCode, QStringLiteral("NL"));  // "Netherlands" without a code: from the name
    QCOMPARE(list[2].deploymentType, brelmx::DeploymentType::community);
    const auto best = run(servers.getBestServer());
    QCOMPARE(best->id, QStringLiteral("1"));
  }

  void listIsCachedAndKeptOnFailure() {
    Rig rig;
    const auto first = run(rig.repository.getBridgeServers());
    QCOMPARE(first.size(), 3);
    QCOMPARE(first[0].id, QStringLiteral("17"));
    QCOMPARE(first[0].countryCode, QStringLiteral("IR"));  // only "country" sent
    QCOMPARE(first[1].load, 0.6);
    QCOMPARE(first[2].id, QStringLiteral("edge-a"));

    // A port sent as text is a type error, and one bad entry rejects the whole answer: the earlier
    // three bridges come back, as they do after the 503 below. Each script covers one request, so
    // nothing needs resetting between steps.
    rig.fail("GET", "/api/v1/bridges", 200, R"({"bridges": [{"id": 1, "port": "8443"}]})");
    QCOMPARE(run(rig.repository.getBridgeServers()), first);
    rig.fail("GET", "/api/v1/bridges", 503, R"({"detail": "down"})");
    QCOMPARE(run(rig.repository.getBridgeServers()), first);
    // An id alone makes a valid bridge, so this answer does replace the cached list.
    rig.fail("GET", "/api/v1/bridges", 200, R"({"bridges": [{"id": 5}]})");
    QCOMPARE(run(rig.repository.getBridgeServers()).front().id, QStringLiteral("5"));
    // An object without "bridges" counts as a good answer with no entries, not as a failure, so it
    // empties the cache too.
    rig.fail("GET", "/api/v1/bridges", 200, "{}");
    QVERIFY(run(rig.repository.getBridgeServers()).isEmpty());
    QVERIFY(rig.repository.cachedBridges().isEmpty());
  }

  void recommendedAndSettingsNeverFail() {
    Rig rig;
    QCOMPARE(run(rig.repository.getRecommendedBridge())->id, QStringLiteral("17"));
    // No bridge in the answer, a server error and a port of the wrong type all end as "no
    // recommendation" instead of an error for the caller.
    for (const std::pair<int, std::string>& answer :
         std::vector<std::pair<int, std::string>>{{200, "{}"}, {500, "{}"}, {200, R"({"data": {"port": "8443"}})"}}) {
      rig.fail("GET", "/api/v1/bridges/recommended", answer.first, answer.second);
      QVERIFY(!run(rig.repository.getRecommendedBridge()).has_value());
    }
    // The number 5 is read as the text "5", and the fields left out take their defaults: bridging
    // off, automatic choice on.
    rig.fail("GET", "/api/v1/bridges/settings", 200, R"({"selected_bridge_id": 5})");
    const BridgeSettings five = run(rig.repository.getBridgeSettings());
    QCOMPARE(five.selectedBridgeId, QStringLiteral("5"));
    QVERIFY(!five.enabled && five.autoSelect);
    // Unlike the bridge list, settings read earlier are not kept on failure: the result is the
    // defaults, not the "5" just read.
    rig.fail("GET", "/api/v1/bridges/settings", 500, "{}");
    QCOMPARE(run(rig.repository.getBridgeSettings()), BridgeSettings::defaults());
  }

  void eachWriteSendsOneSetting() {
    Rig rig;
    QVERIFY(run(rig.provider.selectBridge(QStringLiteral("17"))));
    // Comparing the whole body shows that no other setting went along. An id that reads as a
    // number is sent as one, 17, while "edge-a" below stays a string.
    QCOMPARE(rig.lastBody("/api/v1/bridges/settings").dump(), R"({"selected_bridge_id":17})");
    QCOMPARE(rig.provider.settings().selectedBridgeId, QStringLiteral("17"));
    QVERIFY(run(rig.provider.selectBridge(QStringLiteral("edge-a"))));
    QCOMPARE(rig.lastBody("/api/v1/bridges/settings").dump(), R"({"selected_bridge_id":"edge-a"})");
    QVERIFY(run(rig.provider.setAutoSelect(false)));
    QCOMPARE(rig.lastBody("/api/v1/bridges/settings").dump(), R"({"auto_select":false})");
    QVERIFY(run(rig.provider.setEnabled(true)));
    QCOMPARE(rig.lastBody("/api/v1/bridges/settings").dump(), R"({"enabled":true})");
    // The backend keeps them for the account.
    const BridgeSettings stored = run(rig.repository.getBridgeSettings());
    QVERIFY(stored.enabled && !stored.autoSelect);
    QCOMPARE(stored.selectedBridgeId, QStringLiteral("edge-a"));
    // No write above sent a last used id; the backend reports the bridge selected last.
    QCOMPARE(stored.lastUsedBridgeId, QStringLiteral("edge-a"));

    rig.fail("PUT", "/api/v1/bridges/settings", 200, "{}");
    QVERIFY(run(rig.provider.setAutoSelect(true)));
    QCOMPARE(rig.provider.settings(), BridgeSettings::defaults());  // an empty answer switches bridging off
  }

  void failedWriteKeepsTheSettings() {
    Rig rig;
    QVERIFY(run(rig.provider.setEnabled(true)));
    rig.fail("PUT", "/api/v1/bridges/settings", 500, R"({"detail": "boom"})");
    // Created after the first write, so it counts only the signals of the failing one.
    QSignalSpy spy(&rig.provider, &brelmx::BridgeProvider::changed);
    QVERIFY(!run(rig.provider.setEnabled(false)));
    // The provider still holds the value from the last write that succeeded; the refused false
    // leaves no trace in its settings.
    QVERIFY(rig.provider.settings().enabled);
    QVERIFY(!rig.provider.isSaving());
    QVERIFY(rig.provider.errorMessage()->startsWith(QStringLiteral("Failed to update bridge setting: ")));
    QCOMPARE(spy.size(), 2);  // saving, then done
  }

  void activeBridge() {
    Rig rig;
    run(brelmx::testing::asBool(rig.provider.initialize()));
    QCOMPARE(rig.provider.settingsState(), BridgeLoadingState::loaded);
    QCOMPARE(rig.provider.serversState(), BridgeLoadingState::loaded);
    QVERIFY(!rig.provider.activeBridge().has_value());  // bridging off
    QVERIFY(run(rig.provider.setEnabled(true)));
    QCOMPARE(rig.provider.activeBridge()->id, QStringLiteral("17"));  // automatic: the recommended one
    QVERIFY(run(rig.provider.setAutoSelect(false)));
    QVERIFY(!rig.provider.activeBridge().has_value());  // manual, nothing chosen
    // Manual mode finds the chosen id in the loaded list. "99" below is accepted as a write but is
    // not in that list, so neither the selected nor the active bridge has a value.
    QVERIFY(run(rig.provider.selectBridge(QStringLiteral("18"))));
    QCOMPARE(rig.provider.activeBridge()->id, QStringLiteral("18"));
    QVERIFY(run(rig.provider.selectBridge(QStringLiteral("99"))));
    QVERIFY(!rig.provider.selectedBridge().has_value());
    QVERIFY(!rig.provider.activeBridge().has_value());
  }
};

BRELM_QTEST_GUILESS_MAIN(BackendListsTest)

#include "backend_lists_test.moc"

}  // namespace BRELM_TEST_FILE
