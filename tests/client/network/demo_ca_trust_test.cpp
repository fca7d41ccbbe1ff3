#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <optional>

#include "core/network/demo_ca_trust.h"
#include "core/network/qml_network_access.h"
#include "features/community/screens/tutorial_clip.h"
#include "devserver_process.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::DemoCaTrust;
using brelmx::Environment;

// The demo backend's CA, named by BRELMX_DEMO_CA_FILE, is trusted for the pictures and tutorial
// clips of a development build and by no other build; the process's TLS defaults stay the system's.
class DemoCaTrustTest : public QObject {
  Q_OBJECT

  DevserverProcess m_demo{DevserverProcess::Options{true, {}, {}}};
  DevserverProcess m_other{DevserverProcess::Options{true, {}, {}}};

  static QString caFile(const DevserverProcess& server) {
    return QString::fromStdString((server.stateDir() / "tls" / "ca.pem").string());
  }

  // The status a QML Image under the app's network rule reaches for `address`.
  static int pictureStatus(const QString& address) {
    QQmlEngine engine;
    brelmx::QmlNetworkAccessFactory::install(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { source: \"" + address.toUtf8() + "\" }",
                      QUrl(QStringLiteral("qrc:/probe.qml")));
    std::unique_ptr<QObject> image(component.create());
    if (!image) return -1;
    // Image.Ready is 1, Image.Error 3; still loading after the wait is 0 (Image.Null).
    const auto status = [&] { return image->property("status").toInt(); };
    if (!QTest::qWaitFor([&] { return status() == 1 || status() == 3; }, 10000)) return 0;
    return status();
  }

  // Whether a tutorial clip of `server` arrives through the player's download.
  static bool clipArrives(const DevserverProcess& server) {
    brelmx::community::TutorialClip clip;
    std::optional<bool> arrived;
    QObject::connect(&clip, &brelmx::community::TutorialClip::ready, [&] { arrived = true; });
    QObject::connect(&clip, &brelmx::community::TutorialClip::failed, [&] { arrived = false; });
    clip.fetch(QUrl(QStringLiteral("https://127.0.0.1:%1/community-media/getting-started.mp4").arg(server.tlsPort())));
    if (!QTest::qWaitFor([&] { return arrived.has_value(); }, 10000)) return false;
    return *arrived;
  }

  static QString tile(const DevserverProcess& server) {
    return QStringLiteral("https://127.0.0.1:%1/tiles/dark_all/1/0/0.png").arg(server.tlsPort());
  }

 private slots:
  void initTestCase() { qputenv(DemoCaTrust::kFileVariable, caFile(m_demo).toUtf8()); }

  void onlyTheDevelopmentBuildTrustsTheDemoCa_data() {
    QTest::addColumn<int>("environment");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("development") << static_cast<int>(Environment::development) << true;
    QTest::newRow("staging") << static_cast<int>(Environment::staging) << false;
    QTest::newRow("production (the release build)") << static_cast<int>(Environment::production) << false;
  }
  void onlyTheDevelopmentBuildTrustsTheDemoCa() {
    QFETCH(int, environment);
    QFETCH(bool, trusted);
    const auto certificates = DemoCaTrust::certificates(static_cast<Environment>(environment), caFile(m_demo));
    QCOMPARE(certificates.size(), trusted ? 1 : 0);
  }

  void aMissingOrEmptyFileTrustsNothing() {
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("empty.pem")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write("not a certificate\n");
    empty.close();
    QVERIFY(DemoCaTrust::certificates(Environment::development, dir.filePath(QStringLiteral("none.pem"))).isEmpty());
    QVERIFY(DemoCaTrust::certificates(Environment::development, empty.fileName()).isEmpty());
    QVERIFY(DemoCaTrust::certificates(Environment::development, QString()).isEmpty());
  }

  // This build is a development one: the demo backend's picture shows, one of a server whose
  // CA was never named still fails, and other TLS clients of the process gained nothing.
  void theDemoBackendsPicturesShowAndNoOtherServersDo() {
    QCOMPARE(pictureStatus(tile(m_demo)), 1);
    QCOMPARE(pictureStatus(tile(m_other)), 3);
    const auto defaults = QSslConfiguration::defaultConfiguration().caCertificates();
    for (const QSslCertificate& demoCa : DemoCaTrust::forThisBuild()) QVERIFY(!defaults.contains(demoCa));
  }

  // The tutorial player downloads its clip under the same trust as the pictures.
  void theDemoBackendsTutorialClipsArriveAndNoOtherServersDo() {
    QVERIFY(clipArrives(m_demo));
    QVERIFY(!clipArrives(m_other));
  }
};

BRELM_QTEST_MAIN(DemoCaTrustTest)

#include "demo_ca_trust_test.moc"

}  // namespace BRELM_TEST_FILE
