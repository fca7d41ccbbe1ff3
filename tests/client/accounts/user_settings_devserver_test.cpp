#include <QTemporaryDir>
#include <QtTest>

#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/providers/user_settings_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::AutoClaimType;
using brelmx::UserSettings;
using Json = nlohmann::ordered_json;

class UserSettingsDevserverTest : public QObject {
  Q_OBJECT

  struct Rig {
    DevserverProcess server{DevserverProcess::Options{false, {}, {}}};
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
    brelmx::AuthRepository repository{client, keyring};
    brelmx::UserSettingsProvider provider{client};

    void signIn() {
      QCoro::waitFor(repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    }
    std::vector<nlohmann::json> puts() const {
      std::vector<nlohmann::json> found;
      for (const nlohmann::json& entry : server.requests()) {
        if (entry.at("method") == "PUT" && entry.at("path") == "/api/v1/user/settings") {
          found.push_back(nlohmann::json::parse(entry.at("body").get<std::string>()));
        }
      }
      return found;
    }
  };

 private slots:
  void readsTheRecordLeniently_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("threshold");
    QTest::newRow("wrapped") << QByteArray(R"({"data": {"id": 3, "user_id": 7, "auto_claim_type": "to_wallet",
        "auto_claim_threshold": 25, "created_at": "2026-01-02T03:04:05Z", "updated_at": "2026-01-02T03:04:05Z"}})")
                             << int(AutoClaimType::toWallet) << 25.0;
    QTest::newRow("unwrapped") << QByteArray(R"({"id": 3, "user_id": 7, "auto_claim_type": "to_wallet",
        "auto_claim_threshold": 25, "created_at": "2026-01-02T03:04:05Z", "updated_at": "2026-01-02T03:04:05Z"})")
                               << int(AutoClaimType::toWallet) << 25.0;
    QTest::newRow("capitals") << QByteArray(R"({"auto_claim_type": "TO_WALLET", "auto_claim_threshold": 2.5})")
                              << int(AutoClaimType::disabled) << 2.5;
    QTest::newRow("missing") << QByteArray("{}") << int(AutoClaimType::disabled) << 10.0;
    QTest::newRow("credits") << QByteArray(R"({"auto_claim_type": "as_credits"})") << int(AutoClaimType::asCredits)
                             << 10.0;
  }
  void readsTheRecordLeniently() {
    QFETCH(QByteArray, json);
    QFETCH(int, type);
    QFETCH(double, threshold);
    const Json answer = Json::parse(json.toStdString());
    const Json object = answer.contains("data") ? answer.at("data") : answer;
    const UserSettings settings = UserSettings::fromJson(object);
    QCOMPARE(int(settings.autoClaimType), type);
    QCOMPARE(settings.autoClaimThreshold, threshold);
    QCOMPARE(settings.lowBalanceWarningMinutes, 10);
    QVERIFY(settings.createdAt.isValid());
    if (answer.contains("data") || object.contains("id")) {
      QCOMPARE(settings.id, 3);
      QCOMPARE(settings.createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
      // The written form reads back as the same record.
      QVERIFY(UserSettings::fromJson(settings.toJson()) == settings);
    }
  }

  void aValueOfTheWrongTypeFailsTheRecord_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("text id") << QByteArray(R"({"id": "3"})");
    QTest::newRow("text threshold") << QByteArray(R"({"auto_claim_threshold": "25"})");
    QTest::newRow("number date") << QByteArray(R"({"created_at": 1700000000})");
    QTest::newRow("bad date") << QByteArray(R"({"updated_at": "yesterday"})");
    QTest::newRow("number type") << QByteArray(R"({"auto_claim_type": 1})");
  }
  void aValueOfTheWrongTypeFailsTheRecord() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, UserSettings::fromJson(Json::parse(json.toStdString())));
  }

  // Load, change the auto-claim type with one key, load again: the backend kept it.
  void roundTripThroughTheBackend() {
    Rig rig;
    rig.signIn();
    QVERIFY(!rig.provider.settings());
    QCoro::waitFor(rig.provider.loadSettings());
    QVERIFY(rig.provider.settings());
    QCOMPARE(rig.provider.settings()->autoClaimType, AutoClaimType::disabled);
    QVERIFY(rig.provider.settings()->userId > 0);

    QVERIFY(QCoro::waitFor(rig.provider.setAutoClaimType(AutoClaimType::toWallet)));
    QCOMPARE(rig.provider.settings()->autoClaimType, AutoClaimType::toWallet);
    QCOMPARE(rig.puts().size(), 1u);
    QCOMPARE(rig.puts()[0], nlohmann::json({{"auto_claim_type", "to_wallet"}}));

    brelmx::UserSettingsProvider fresh(rig.client);
    QCoro::waitFor(fresh.loadSettings());
    QCOMPARE(fresh.settings()->autoClaimType, AutoClaimType::toWallet);
  }

  // Signed out the backend refuses both: the load keeps the defaults, the change is refused
  // and the settings stay.
  void failuresKeepDefaultsOrThePreviousSettings() {
    Rig rig;
    QCoro::waitFor(rig.provider.loadSettings());
    QVERIFY(rig.provider.settings());
    QVERIFY(rig.provider.settings() == std::optional(UserSettings::fromJson(rig.provider.settings()->toJson())));
    QCOMPARE(rig.provider.settings()->id, 0);
    QCOMPARE(rig.provider.settings()->autoClaimType, AutoClaimType::disabled);
    QVERIFY(!QCoro::waitFor(rig.provider.setAutoClaimType(AutoClaimType::asCredits)));
    QCOMPARE(rig.provider.settings()->autoClaimType, AutoClaimType::disabled);
  }
};

BRELM_QTEST_GUILESS_MAIN(UserSettingsDevserverTest)

#include "user_settings_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
