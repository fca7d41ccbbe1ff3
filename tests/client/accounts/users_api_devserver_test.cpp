#include <QtTest>

#include "data/api/rest/path_segment.h"
#include "data/api/rest/users_api.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;

namespace {

using brelmx::testing::asBool;

}  // namespace

class UsersApiDevserverTest : public QObject {
  Q_OBJECT

 private:
  struct Rig {
    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
    brelmx::AuthRepository repository{client, keyring};
    brelmx::UsersApi users{client};

    Rig() {
      run(repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
      server.request("DELETE", "/__dev/requests");
    }

    template <typename T>
    brelmx::testing::Outcome<T> run(QCoro::Task<T> task) {
      return brelmx::testing::attempt(std::move(task), 10000);
    }
    std::vector<std::string> paths() const {
      std::vector<std::string> found;
      for (const Json& entry : server.requests()) {
        if (entry.at("path").get<std::string>().rfind("/__dev", 0) != 0) found.push_back(entry.at("method").get<std::string>() + " " + entry.at("path").get<std::string>());
      }
      return found;
    }
  };

 private slots:
  void identifiersBecomeOneSegment() {
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("dev-1"), QStringLiteral("dev-1")},
        {QStringLiteral("../account"), QStringLiteral("..%2Faccount")},
        {QStringLiteral("a b?c#d"), QStringLiteral("a%20b%3Fc%23d")},
        {QStringLiteral("%2E%2E"), QStringLiteral("%252E%252E")},
        {QStringLiteral("..."), QStringLiteral("...")},
    };
    for (const auto& [id, segment] : rows) QCOMPARE(brelmx::pathSegment(id), segment);
    for (const char* refused : {"", ".", ".."}) {
      QVERIFY_THROWS_EXCEPTION(std::invalid_argument, brelmx::pathSegment(QString::fromLatin1(refused)));
    }
  }

  void aHostileDeviceIdNeverReachesTheAccount() {
    Rig rig;
    const auto [deleted, error] = rig.run(asBool(rig.users.deleteDevice(QStringLiteral("a b#c"))));
    QCOMPARE(error, QStringLiteral("Device not found"));
    const auto paths = rig.paths();
    QCOMPARE(paths.size(), size_t(1));
    QCOMPARE(QString::fromStdString(paths[0]), QStringLiteral("DELETE /api/v1/users/me/devices/a%20b%23c"));

    // Ids with a path separator are no device ids: refused before anything is sent.
    for (const char* refused : {"", ".", "..", "../account", "dev/1", "dev?x=1"}) {
      const auto [none, why] = rig.run(asBool(rig.users.deleteDevice(QString::fromLatin1(refused))));
      QVERIFY2(why.contains(QLatin1String("cannot be a path segment")) || why.contains(QLatin1String("path separator")),
               qPrintable(why));
    }
    QCOMPARE(rig.paths().size(), size_t(1));
  }

  void readsAndTheirEmptyAnswers() {
    Rig rig;
    QCOMPARE(rig.run(rig.users.getProfile()).value->at("email"), "demo@brelm.test");
    const auto registered = rig.run(rig.users.registerDevice(QStringLiteral("1.2.0"), QStringLiteral("dev-7"), QString(),
                                                             QString(), QStringLiteral("linux")));
    QCOMPARE(registered.error, QString());
    const auto listed = rig.run(rig.users.getDevices());
    const auto& devices = listed.value;
    QVERIFY(devices->is_array());
    // The sign-in registered this machine; "dev-7" comes beside it.
    QCOMPARE(devices->size(), size_t(2));
    const auto added = std::find_if(devices->begin(), devices->end(),
                                    [](const auto& device) { return device.at("device_id") == "dev-7"; });
    QVERIFY(added != devices->end());
    const auto deleted = rig.run(asBool(rig.users.deleteDevice(QString::fromStdString(added->at("id").dump()))));
    QCOMPARE(deleted.error, QString());
    QCOMPARE(rig.run(rig.users.getDevices()).value->size(), size_t(1));

    QVERIFY(rig.run(rig.users.getVpnUsageStats()).value->contains("total_connections"));
    // The active list holds what the account reported, nothing before.
    QVERIFY(rig.run(rig.users.getActiveConnections()).value->empty());
    const auto connection = rig.run(rig.users.registerConnection(QStringLiteral("wireguard"), QStringLiteral("DE"), 3,
                                                                  QStringLiteral("Frankfurt")));
    QCOMPARE(connection.error, QString());
    QVERIFY(connection.value && connection.value->has_value());
    QVERIFY(connection.value->value().startsWith(QLatin1String("dev-conn-")));
    QCOMPARE(rig.run(rig.users.getActiveConnections()).value->size(), size_t(1));
    // A failed summary read answers empty.
    for (const char* path : {"/api/v1/users/me/stats", "/api/v1/connections/active"}) {
      rig.server.request("POST", "/__dev/fail", Json{{"path", path}, {"status", 500}}.dump());
    }
    QCOMPARE(*rig.run(rig.users.getVpnUsageStats()).value, brelmx::UsersApi::Json::object());
    QCOMPARE(*rig.run(rig.users.getActiveConnections()).value, brelmx::UsersApi::Json::array());
  }

  void unwrapping() {
    using J = brelmx::UsersApi::Json;
    QCOMPARE(brelmx::UsersApi::unwrapObject(J{{"data", "text"}, {"x", 1}}), (J{{"data", "text"}, {"x", 1}}));
    QCOMPARE(brelmx::UsersApi::unwrapObject(J{{"data", {{"a", 1}}}}), (J{{"a", 1}}));
    QCOMPARE(brelmx::UsersApi::unwrapList(J{{"a", 1}}), J::array());
    QCOMPARE(brelmx::UsersApi::unwrapList(J{{"data", {1, 2}}}), (J{1, 2}));
  }
};

BRELM_QTEST_GUILESS_MAIN(UsersApiDevserverTest)

#include "users_api_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
