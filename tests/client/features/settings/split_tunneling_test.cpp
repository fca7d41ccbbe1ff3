#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/preferences_store.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "features/settings/records/split_tunneling_capabilities.h"
#include "features/settings/records/split_tunneling_config.h"
#include "features/settings/split_tunneling_provider.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::PreferencesStore;
using brelmx::SplitTunnelingConfig;
using brelmx::SplitTunnelingMode;
using Json = nlohmann::ordered_json;

class SplitTunnelingTest : public QObject {
  Q_OBJECT

 private slots:
  // The stored record is read strictly by type and leniently by mode word.
  void readsTheStoredRecord_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("empty")
        << QByteArray("{}") << true << int(SplitTunnelingMode::excludeApps)
        << QByteArray(
               R"({"isEnabled":false,"mode":"excludeApps","excludedApps":[],"includedApps":[],"excludedIpRanges":[],"excludedDomains":[]})");
    QTest::newRow("upper case")
        << QByteArray(R"({"mode": "INCLUDE_APPS", "isEnabled": true})") << true << int(SplitTunnelingMode::includeApps)
        << QByteArray(
               R"({"isEnabled":true,"mode":"includeApps","excludedApps":[],"includedApps":[],"excludedIpRanges":[],"excludedDomains":[]})");
    QTest::newRow("mixed case") << QByteArray(R"({"mode": "routeBased"})") << true
                                << int(SplitTunnelingMode::routeBased) << QByteArray();
    QTest::newRow("snake case")
        << QByteArray(R"({"mode": "route_based", "excludedApps": ["org.bank"]})") << true
        << int(SplitTunnelingMode::routeBased)
        << QByteArray(
               R"({"isEnabled":false,"mode":"routeBased","excludedApps":["org.bank"],"includedApps":[],"excludedIpRanges":[],"excludedDomains":[]})");
    QTest::newRow("hyphen") << QByteArray(R"({"mode": "include-apps"})") << true << int(SplitTunnelingMode::excludeApps)
                            << QByteArray();
    QTest::newRow("number") << QByteArray(R"({"mode": 1})") << true << int(SplitTunnelingMode::excludeApps)
                            << QByteArray();
    QTest::newRow("nulls") << QByteArray(R"({"isEnabled": null, "mode": null, "excludedDomains": null})") << true
                           << int(SplitTunnelingMode::excludeApps) << QByteArray();
    QTest::newRow("flag as text") << QByteArray(R"({"isEnabled": "true"})") << false << 0 << QByteArray();
    QTest::newRow("flag as number") << QByteArray(R"({"isEnabled": 1})") << false << 0 << QByteArray();
    QTest::newRow("list as object") << QByteArray(R"({"excludedApps": {"a": 1}})") << false << 0 << QByteArray();
  }
  void readsTheStoredRecord() {
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    QFETCH(int, mode);
    QFETCH(QByteArray, written);
    const Json value = Json::parse(json.toStdString());
    if (!readable) {
      QVERIFY_THROWS_EXCEPTION(brelmx::JsonTypeError, SplitTunnelingConfig::fromJson(value));
      return;
    }
    const SplitTunnelingConfig config = SplitTunnelingConfig::fromJson(value);
    QCOMPARE(int(config.mode), mode);
    if (!written.isEmpty()) QCOMPARE(QByteArray::fromStdString(config.toJson().dump()), written);
    // What is written reads back as the same record.
    QVERIFY(SplitTunnelingConfig::fromJson(config.toJson()) == config);
  }

  // Whatever is stored, the provider ends with this platform's answer, notifies twice and leaves
  // the stored text as it was; an unreadable value is a warning, never a failure.
  void providerReadsButNeverWrites_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("readable");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("a record") << R"({"isEnabled": true, "mode": "includeApps"})" << true;
    QTest::newRow("flag as text") << R"({"isEnabled": "true"})" << false;
    QTest::newRow("not JSON") << "{isEnabled" << false;
    QTest::newRow("an array") << "[1, 2]" << false;
  }
  void providerReadsButNeverWrites() {
    QFETCH(QString, stored);
    QFETCH(bool, readable);
    QTemporaryDir dir;
    PreferencesStore store(dir.filePath(QStringLiteral("prefs.json")));
    const QString key = QString::fromLatin1(brelmx::SplitTunnelingProvider::kConfigKey);
    if (!stored.isNull()) store.setString(key, stored);
    QStringList warnings;
    brelmx::Logger::setSink([&warnings](brelmx::Logger::Level level, const QString&, const QString& line) {
      if (level == brelmx::Logger::Level::warning) warnings << line;
    });
    brelmx::SplitTunnelingProvider provider(&store);
    QSignalSpy notified(&provider, &brelmx::SplitTunnelingProvider::changed);
    QVERIFY(!provider.known());
    QVERIFY(brelmx::testing::runToEnd(brelmx::testing::asBool(provider.initialize())));
    brelmx::Logger::setSink({});
    QCOMPARE(notified.count(), 2);
    QVERIFY(provider.capabilities() == brelmx::SplitTunnelingCapabilities::unsupported());
    QVERIFY(!provider.supported());
    QCOMPARE(provider.capabilities()->platform, QStringLiteral("linux"));
    QCOMPARE(provider.config().has_value(), readable);
    const bool warned = !stored.isNull() && !readable;
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned) QVERIFY(warnings.first().startsWith(QStringLiteral("Failed to load split tunneling config: ")));
    QCOMPARE(store.getString(key), stored.isNull() ? std::nullopt : std::optional<QString>(stored));
  }

  void capabilitiesWriteTheirSixKeys() {
    QCOMPARE(
        QByteArray::fromStdString(brelmx::SplitTunnelingCapabilities::unsupported().toJson().dump()),
        QByteArray(
            R"({"isSupported":false,"supportsAppLevel":false,"supportsRouteBased":false,"supportsIncludeMode":false,"platform":"linux","description":"Split tunneling is not supported on this platform."})"));
  }
};

BRELM_QTEST_GUILESS_MAIN(SplitTunnelingTest)

#include "split_tunneling_test.moc"

}  // namespace BRELM_TEST_FILE
