#include <QtTest>

#include <filesystem>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_store.h"
#include "devserver_sign_in_stack.h"
#include "features/scanner/api/scanner_api.h"
#include "features/scanner/api/scanner_repository.h"
#include "features/scanner/scanner_feature.h"
#include "features/scanner/screens/scanner_screen_controller.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "task_runner.h"
#include "temp_dir.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DeviceType;
using brelmx::DiscoveredDevice;
using brelmx::NetworkScanType;
using brelmx::testing::finish;
using Json = nlohmann::json;

namespace {

// The scanner's calls over a devserver of their own, signed in as the demo account.
struct ScannerDevserver {
  ScannerDevserver() { signIn(); }
  explicit ScannerDevserver(const std::filesystem::path& stateDir)
      : stack(brelmvpn::devtest::DevserverProcess::Options{false, {}, stateDir}) {
    signIn();
  }

  brelmx::testing::DevserverSignInStack stack;
  brelmx::ScannerRepository repository{stack.client};

  void signIn() { finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))); }
  // The next answer to `method` "/api/v1" + `path` is this status and body.
  void script(const std::string& method, const std::string& path, unsigned status, const std::string& body) const {
    const Json rule{{"method", method}, {"path", "/api/v1" + path}, {"status", status}, {"body", body}, {"count", 1}};
    const auto reply = stack.server.request("POST", "/__dev/fail", rule.dump());
    if (reply.status != 200) throw std::runtime_error("scripting the devserver failed: " + reply.body);
  }
  std::uint64_t lastSeq() const {
    const Json all = stack.server.requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }
};

template <typename T>
bool fails(QCoro::Task<T> task) {
  return !brelmx::testing::attempt(std::move(task)).value;
}

DiscoveredDevice device(const QString& ip, std::vector<int> ports, std::optional<QDateTime> lastSeen) {
  DiscoveredDevice d;
  d.id = ip;
  d.ipAddress = ip;
  d.macAddress = QStringLiteral("02:00:00:00:00:%1").arg(ip.section('.', 3).toInt(), 2, 16, QLatin1Char('0'));
  d.deviceType = DeviceType::gameConsole;
  for (const int p : ports) {
    brelmx::PortInfo port;
    port.port = p;
    d.openPorts.push_back(port);
  }
  d.lastSeenAt = lastSeen;
  return d;
}

std::string headerOf(const Json& entry, const std::string& name) {
  for (const auto& [key, value] : entry.at("headers").items()) {
    if (QString::fromStdString(key).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QStringList keysOf(const nlohmann::ordered_json& object) {
  QStringList keys;
  for (const auto& [key, value] : object.items()) keys << QString::fromStdString(key);
  return keys;
}

}  // namespace

class ScannerApiDevserverTest : public QObject {
  Q_OBJECT

  brelm::testing::TempDir m_prefs{"scanner-shell"};

 private slots:
  // The seeded history, its devices, a sync and a rename, and what the backend got for each.
  void theFourCallsOverStoredState() {
    ScannerDevserver dev;
    const std::uint64_t since = dev.lastSeq();

    const brelmx::ScanHistoryPage seeded = finish(dev.repository.getScanHistory());
    QCOMPARE(seeded.scans.size(), 2u);
    QCOMPARE(seeded.totalElements, 2);
    QCOMPARE(seeded.totalPages, 1);
    const brelmx::NetworkScan& newest = seeded.scans[0];
    QCOMPARE(newest.scanType, NetworkScanType::normal);
    QCOMPARE(newest.totalDevices, 6);
    QCOMPARE(newest.securityGrade, QStringLiteral("B"));
    QVERIFY(newest.createdAt > seeded.scans[1].createdAt);

    const auto devices = finish(dev.repository.getScanDevices(newest.scanId));
    QCOMPARE(devices.size(), 6u);
    QCOMPARE(devices[4].deviceType, DeviceType::gameConsole);
    QCOMPARE(devices[5].openPorts[0].port, 23);
    QCOMPARE(devices[5].openPorts[0].service, QStringLiteral("telnet"));
    QCOMPARE(devices[5].securityRiskLevel, QStringLiteral("HIGH"));

    const QDateTime started = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00+03:30"), Qt::ISODate);
    const QDateTime completed = started.addSecs(90);
    const QDateTime seen = started.addSecs(30);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const brelmx::ScanSyncResult synced = finish(dev.repository.syncScanResults(
        completed, {device(QStringLiteral("10.1.2.9"), {22, 80}, seen), device(QStringLiteral("10.1.2.10"), {}, {})},
        QStringLiteral("10.1.2.0/24"), NetworkScanType::normal, started));
    QVERIFY2(synced.success, qPrintable(synced.message.value_or(QString())));
    QVERIFY(synced.scan);
    QCOMPARE(synced.scan->devices.size(), 2u);
    QCOMPARE(synced.scan->devices[0].openPorts.size(), 2u);
    QCOMPARE(synced.scan->startedAt, started);
    QCOMPARE(synced.scan->durationMs, 90'000);

    const brelmx::DeviceRenameResult renamed =
        finish(dev.repository.updateDevice(QStringLiteral("Den console"), QStringLiteral("10.1.2.9")));
    QVERIFY(renamed.success);
    QCOMPARE(renamed.device->customName, QStringLiteral("Den console"));
    QCOMPARE(renamed.device->ipAddress, QStringLiteral("10.1.2.9"));
    // An emptied name clears the stored one.
    const auto cleared = finish(dev.repository.updateDevice(QString(), QString::number(renamed.device->id.toLongLong())));
    QCOMPARE(cleared.device->customName, std::nullopt);

    const brelmx::ScanHistoryPage after = finish(dev.repository.getScanHistory());
    QCOMPARE(after.totalElements, 3);
    QCOMPARE(after.scans[0].scanId, synced.scan->scanId);  // the newest first

    const Json got = dev.stack.server.requests(since);
    QCOMPARE(got.size(), 6u);
    const QString token = *dev.stack.repository.getCachedToken();
    const std::vector<std::pair<std::string, std::string>> expected{
        {"GET", "/api/v1/scanner/history"},
        {"GET", "/api/v1/scanner/scans/" + newest.scanId.toStdString() + "/devices"},
        {"POST", "/api/v1/scanner/sync"},
        {"PUT", "/api/v1/scanner/devices/10.1.2.9"},
        {"PUT", "/api/v1/scanner/devices/" + renamed.device->id.toStdString()},
        {"GET", "/api/v1/scanner/history"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(got[i].at("method").get<std::string>(), expected[i].first);
      QCOMPARE(got[i].at("path").get<std::string>(), expected[i].second);
      QCOMPARE(headerOf(got[i], "authorization"), "Bearer " + token.toStdString());
    }
    QCOMPARE(got[0].at("query").get<std::string>(), std::string("page=0&size=20"));
    QCOMPARE(got[3].at("body").get<std::string>(), std::string(R"({"custom_name":"Den console"})"));

    const auto sent = nlohmann::ordered_json::parse(got[2].at("body").get<std::string>());
    QCOMPARE(keysOf(sent), (QStringList{"network_cidr", "scan_type", "started_at", "completed_at", "devices"}));
    QVERIFY(sent["scan_type"] == "FULL");
    QVERIFY(sent["started_at"] == "2026-03-01T06:30:00.000Z");
    QCOMPARE(keysOf(sent["devices"][0]), (QStringList{"ip_address", "mac_address", "hostname", "vendor", "device_type",
                                                      "open_ports", "last_seen_at"}));
    QVERIFY(sent["devices"][0]["device_type"] == "GAME_CONSOLE");
    QVERIFY(sent["devices"][0]["open_ports"] == nlohmann::ordered_json::parse("[22,80]"));
    QVERIFY(sent["devices"][0]["hostname"].is_null());
    // A device never seen is sent as seen now, in UTC.
    const QString nowSent = QString::fromStdString(sent["devices"][1]["last_seen_at"].get<std::string>());
    QVERIFY(nowSent.endsWith('Z'));
    QVERIFY(QDateTime::fromString(nowSent, Qt::ISODateWithMs) >= before);
  }

  // The start-up registers one repository over the process's REST client, which reaches the backend.
  void theStartupRegistersTheRepository() {
    ScannerDevserver dev;
    brelmx::ScannerFeature::joinStartup();
    brelmx::ScannerFeature::joinStartup();
    int joined = 0;
    for (const brelmx::FeatureParts::Feature& feature : brelmx::FeatureParts::joined()) {
      if (feature.name != QLatin1String(brelmx::ScannerFeature::kName)) continue;
      ++joined;
      feature.singletons(dev.stack.client);
    }
    QCOMPARE(joined, 1);
    auto& repository = brelmx::serviceLocator.get<brelmx::ScannerRepository>();
    QCOMPARE(finish(repository.getScanHistory()).totalElements, 2);
    brelmx::serviceLocator.releaseAll();
  }

  // The shell draws the screen's messages in the kind the screen gave them: a warning is no success.
  void theShellShowsTheScreensMessagesInTheirKind() {
    ScannerDevserver dev;
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(QString::fromStdString((m_prefs.path() / "prefs.json").string())));
    brelmx::ScannerFeature::joinStartup();
    for (const brelmx::FeatureParts::Feature& feature : brelmx::FeatureParts::joined()) {
      if (feature.name == QLatin1String(brelmx::ScannerFeature::kName)) feature.singletons(dev.stack.client);
    }
    {
      brelmx::NavigatorKey key;
      brelmx::AppShell shell({}, key);
      QObject screen;
      brelmx::ScannerFeature feature;
      auto* controller = qobject_cast<brelmx::ScannerScreenController*>(feature.createController(&shell, &screen));
      QVERIFY(controller);
      QSignalSpy notices(&shell, &brelmx::AppShell::notice);
      brelmx::DevicesTabController& devices = controller->devices();
      devices.setCidrText(QStringLiteral("  "));
      finish(devices.startScanNow());
      devices.setCidrText(QStringLiteral("8.8.8.0/24"));
      finish(devices.startScanNow());
      QCOMPARE(notices.size(), 2);
      QCOMPARE(notices[0].at(0).toString(), QStringLiteral("Please enter a network range"));
      QCOMPARE(notices[0].at(1).toString(), QStringLiteral("warning"));
      QCOMPARE(notices[1].at(1).toString(), QStringLiteral("error"));
    }
    brelmx::serviceLocator.releaseAll();
  }

  // An id is one percent-encoded segment: a slash cannot reach another endpoint, and an empty
  // id is refused before anything is sent.
  void idsAreOnePathSegment() {
    ScannerDevserver dev;
    brelmx::ScannerApi api(dev.stack.client);
    const std::uint64_t since = dev.lastSeq();
    QVERIFY(fails(api.getScanDevices(QString())));
    QVERIFY(fails(api.updateDevice(QStringLiteral("x"), QString())));
    QCOMPARE(dev.stack.server.requests(since).size(), 0u);
    QVERIFY(fails(api.getScanDevices(QStringLiteral("../../users/me"))));
    QVERIFY(fails(api.updateDevice(QStringLiteral("x"), QStringLiteral("1?x=#"))));
    const Json got = dev.stack.server.requests(since);
    QCOMPARE(got.size(), 2u);
    QCOMPARE(got[0].at("path").get<std::string>(), std::string("/api/v1/scanner/scans/..%2F..%2Fusers%2Fme/devices"));
    QCOMPARE(got[1].at("path").get<std::string>(), std::string("/api/v1/scanner/devices/1%3Fx%3D%23"));
  }

  // Answers as the backend may give them, opened the way each call says.
  void answersAreReadAsEachCallSays_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("outcome");
    const QString scan = R"({"scan_id": "s%1", "created_at": "2026-01-0%1T10:00:00Z"})";
    QTest::newRow("empty data") << "GET" << "/scanner/history" << 200 << R"({"data": {}})" << "history" << "0 0/0";
    QTest::newRow("empty answer") << "GET" << "/scanner/history" << 200 << "{}" << "history" << "0 0/0";
    QTest::newRow("top level page") << "GET" << "/scanner/history" << 200
                                    << QStringLiteral(R"({"content": [%1], "total_elements": 7})").arg(scan.arg(1))
                                    << "history" << "1 s1 7/0";
    QTest::newRow("one broken scan") << "GET" << "/scanner/history" << 200
                                     << QStringLiteral(R"({"data": {"content": [%1, {"scan_id": "bad"}, 4, %2],
                                                         "total_elements": 3, "total_pages": 1}})")
                                            .arg(scan.arg(1), scan.arg(2))
                                     << "history" << "2 s1 s2 3/1";
    QTest::newRow("data not an object") << "GET" << "/scanner/history" << 200 << R"({"data": []})" << "history"
                                        << "fails";
    QTest::newRow("devices as object") << "GET" << "/scanner/scans/s1/devices" << 200 << R"({"data": []})"
                                       << "devices" << "fails";
    QTest::newRow("one device unreadable") << "GET" << "/scanner/scans/s1/devices" << 200
                                           << R"([{"ip_address": "10.0.0.1"}, {"is_online": "yes"}])" << "devices"
                                           << "fails";
    QTest::newRow("device banners converted")
        << "GET" << "/scanner/scans/s1/devices" << 200
        << R"([{"ip_address": "10.0.0.1", "device_type": "GAME_CONSOLE", "service_banners": {"ssh_main": "OpenSSH"}}])"
        << "devices" << "1 10.0.0.1 GAME_CONSOLE sshMain=OpenSSH";
    QTest::newRow("sync without scan") << "POST" << "/scanner/sync" << 200 << R"({"success": true})" << "sync"
                                       << "true none no scan";
    QTest::newRow("sync refused") << "POST" << "/scanner/sync" << 500 << R"({"detail": "database down"})" << "sync"
                                  << "false message no scan";
    QTest::newRow("sync scan not an object") << "POST" << "/scanner/sync" << 200 << R"({"success": true, "scan": 1})"
                                             << "sync" << "false message no scan";
    QTest::newRow("rename without success") << "PUT" << "/scanner/devices/10.0.0.1" << 200 << R"({"message": "ok"})"
                                            << "rename" << "false ok none";
    QTest::newRow("rename device unreadable") << "PUT" << "/scanner/devices/10.0.0.1" << 200
                                              << R"({"success": true, "device": {"ttl": "64"}})" << "rename" << "fails";
  }
  void answersAreReadAsEachCallSays() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, call);
    QFETCH(QString, outcome);
    ScannerDevserver dev;
    dev.script(method.toStdString(), path.toStdString(), static_cast<unsigned>(status), body.toStdString());
    if (QTest::currentDataTag() == QLatin1String("one broken scan")) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error parsing scan: "));
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error parsing scan: "));
    }
    brelmx::ScannerRepository& repo = dev.repository;
    const std::map<QString, std::function<QString()>> calls{
        {"history",
         [&] {
           const auto page = finish(repo.getScanHistory());
           QStringList parts{QString::number(page.scans.size())};
           for (const auto& s : page.scans) parts << s.scanId;
           parts << QStringLiteral("%1/%2").arg(page.totalElements).arg(page.totalPages);
           return parts.join(' ');
         }},
        {"devices",
         [&] {
           const auto list = finish(repo.getScanDevices(QStringLiteral("s1")));
           const auto& d = list.at(0);
           QString banners;
           for (const auto& [key, value] : d.serviceBanners.value_or(std::map<QString, QString>{})) {
             banners += key + '=' + value;
           }
           return QStringLiteral("%1 %2 %3 %4").arg(list.size()).arg(d.ipAddress, brelmx::deviceTypeWord(d.deviceType),
                                                                      banners);
         }},
        {"sync",
         [&] {
           const auto r = finish(repo.syncScanResults(QDateTime::currentDateTimeUtc(), {},
                                                      QStringLiteral("10.0.0.0/24"), NetworkScanType::deep,
                                                      QDateTime::currentDateTimeUtc()));
           return QStringLiteral("%1 %2 %3")
               .arg(r.success ? "true" : "false", r.message ? (r.success ? *r.message : "message") : "none",
                    r.scan ? "scan" : "no scan");
         }},
        {"rename",
         [&] {
           const auto r = finish(repo.updateDevice(QStringLiteral("x"), QStringLiteral("10.0.0.1")));
           return QStringLiteral("%1 %2 %3")
               .arg(r.success ? "true" : "false", r.message.value_or("none"), r.device ? "device" : "none");
         }},
    };
    QCOMPARE(brelmx::testing::textOrFails(calls.at(call)), outcome);
  }

  // A synced scan and a custom name stay in the backend's state file for the next devserver;
  // the backend refuses a sync it could not store readably.
  void theHistoryOutlivesARestart() {
    const brelm::testing::TempDir state("scanner-state");
    QString scanId;
    {
      ScannerDevserver dev(state.path());
      const auto synced = finish(dev.repository.syncScanResults(
          QDateTime::currentDateTimeUtc(), {device(QStringLiteral("192.168.7.20"), {23}, {})},
          QStringLiteral("192.168.7.0/24"), NetworkScanType::quick, QDateTime::currentDateTimeUtc().addSecs(-20)));
      QVERIFY(synced.success);
      scanId = synced.scan->scanId;
      QCOMPARE(synced.scan->scanType, NetworkScanType::quick);
      QCOMPARE(synced.scan->vulnerableDevices, 1);
      finish(dev.repository.updateDevice(QStringLiteral("Old NAS"), QStringLiteral("192.168.7.20")));
    }
    ScannerDevserver dev(state.path());
    QCOMPARE(finish(dev.repository.getScanHistory()).totalElements, 3);
    const auto devices = finish(dev.repository.getScanDevices(scanId));
    QCOMPARE(devices.size(), 1u);
    QCOMPARE(devices[0].customName, QStringLiteral("Old NAS"));
    QVERIFY(fails(dev.repository.getScanDevices(QStringLiteral("scan-999"))));

    const auto refused = finish(dev.repository.syncScanResults(QDateTime::currentDateTimeUtc(), {},
                                                               QStringLiteral("not a network"), NetworkScanType::quick,
                                                               QDateTime::currentDateTimeUtc()));
    QVERIFY(!refused.success);
    QVERIFY2(refused.message->contains(QStringLiteral("network_cidr")), qPrintable(*refused.message));
  }
};

BRELM_QTEST_GUILESS_MAIN(ScannerApiDevserverTest)

#include "scanner_api_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
