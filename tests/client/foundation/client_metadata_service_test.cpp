/*
 * Checks the record of client facts that the metadata service collects from system files and a few
 * callbacks. The tests replace these sources with files in a temporary directory and fixed
 * answers, so the record can be compared word for word. The service keeps its state in statics:
 * the first collection is cached and later ones return it, so each test has to reset the service
 * before it sets its sources.
 */
#include "core/services/client_metadata_service.h"

#include <QTemporaryDir>
#include <QtTest>
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ClientMetadataService;

namespace {

// The QFile closes when it goes out of scope, so the bytes are on disk when this returns.
// WriteOnly empties an existing file first. A failed QVERIFY leaves only this helper; the calling
// test goes on, although it is marked as failed.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

brelmx::ClientMetadataInput collectNow() {
  auto task = ClientMetadataService::collect();
  return QCoro::waitFor(task);
}

}  // namespace

class ClientMetadataServiceTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;

  ClientMetadataService::Sources sources(bool withFiles) {
    ClientMetadataService::Sources s;
    s.osReleasePaths = {m_dir.filePath(QStringLiteral("os-release"))};
    s.lsbReleasePath = m_dir.filePath(QStringLiteral("lsb-release"));
    // "absent" names a file that no test creates, which is how a machine without an id is played
    // through.
    s.machineIdPath = m_dir.filePath(withFiles ? QStringLiteral("machine-id") : QStringLiteral("absent"));
    s.deviceIdKey = QStringLiteral("test-key");
    s.windowPixels = [] { return std::optional<QSize>(QSize(2560, 1440)); };
    // An empty zone name is reported as "Unknown" in the record, unlike facts whose key is left
    // out.
    s.timeZoneId = [] { return QString(); };
    s.localeName = [] { return QStringLiteral("en_US"); };
    return s;
  }

 private slots:
  void init() {
    // Drops the cached record and the push token. Without it the last test would get the record of
    // the one before, with its token and osName.
    ClientMetadataService::resetForTesting();
    // Written anew for every test because one of them overwrites the file with another name.
    writeFile(m_dir.filePath(QStringLiteral("os-release")), "NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n");
    writeFile(m_dir.filePath(QStringLiteral("machine-id")), "0123456789abcdef0123456789abcdef\n");
  }
  // Statics outlive this object, while the paths in the sources point into its temporary
  // directory.
  void cleanupTestCase() { ClientMetadataService::resetForTesting(); }

  void theDeviceIdIsAKeyedHashOfTheMachineId() {
    // HMAC-SHA256("test-key", "0123456789abcdef0123456789abcdef"), computed with openssl dgst -hmac.
    QCOMPARE(ClientMetadataService::hashDeviceId(QStringLiteral("0123456789abcdef0123456789abcdef"),
                                                 QStringLiteral("test-key")),
             QStringLiteral("bf39c4effbc719f7e73defe7c74b2561"));
    // The same machine id under another key gives another device id, so the key really enters the
    // hash.
    QVERIFY(ClientMetadataService::hashDeviceId(QStringLiteral("0123456789abcdef0123456789abcdef"),
                                                QStringLiteral("other-key")) !=
            ClientMetadataService::hashDeviceId(QStringLiteral("0123456789abcdef0123456789abcdef"),
                                                QStringLiteral("test-key")));
  }

  void collectsTheRecordOnceAndKeepsItsKeyOrder() {
    ClientMetadataService::setSourcesForTesting(sources(true));
    ClientMetadataService::updateFcmToken(QStringLiteral("push-1"));  // before the first collection
    const auto record = collectNow();
    const std::string json = record.toJson().dump();
    // Compared as text, since comparing parsed objects by key would not show their order. The two
    // placeholders take the version and build from the record itself, so a new release does not
    // break the test.
    const char* expected =
        R"x({"platform":"LINUX","osName":"Debian GNU/Linux","osVersion":"12 (bookworm)",)x"
        R"("deviceType":"DESKTOP","deviceId":"bf39c4effbc719f7e73defe7c74b2561","screenResolution":"2560x1440",)"
        R"("appVersion":"%1","appBuild":"%2","appIdentifier":"com.brelm.vpn","language":"en_US",)"
        R"("timezone":"Unknown","fcmToken":"push-1"})";
    QCOMPARE(QString::fromStdString(json), QString::fromUtf8(expected).arg(*record.appVersion, *record.appBuild));
    writeFile(m_dir.filePath(QStringLiteral("os-release")), "NAME=Changed\n");
    // The file now says "Changed", but the cached record still answers with the first name.
    QCOMPARE(*collectNow().osName, QStringLiteral("Debian GNU/Linux"));
    ClientMetadataService::updateFcmToken(QStringLiteral("push-2"));  // replaces the cached record's token
    QCOMPARE(*collectNow().fcmToken, QStringLiteral("push-2"));
  }

  void missingFactsLeaveTheirKeysOut() {
    auto s = sources(false);
    s.osReleasePaths = {m_dir.filePath(QStringLiteral("absent"))};
    // A width of 0 is no usable size even though the height is given, so screenResolution must be
    // left out rather than become "0x900".
    s.windowPixels = [] { return std::optional<QSize>(QSize(0, 900)); };
    ClientMetadataService::setSourcesForTesting(s);
    const auto json = collectNow().toJson();
    // The operating system name is the exception among the missing facts: it falls back to "Linux"
    // and keeps its key.
    QCOMPARE(QString::fromStdString(json.at("osName").get<std::string>()), QStringLiteral("Linux"));
    QVERIFY(!json.contains("osVersion"));
    QVERIFY(!json.contains("deviceId"));
    QVERIFY(!json.contains("screenResolution"));
    QVERIFY(!json.contains("fcmToken"));
  }
};

BRELM_QTEST_GUILESS_MAIN(ClientMetadataServiceTest)

#include "client_metadata_service_test.moc"

}  // namespace BRELM_TEST_FILE
