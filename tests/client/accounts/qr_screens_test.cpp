#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVideoSink>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "../ui_kit/ui_kit_qml_case.h"
#include "devserver_process.h"
#include "manual_clock.h"
#include "presentation/screens/auth/qr_login_dialog_controller.h"
#include "presentation/screens/auth/qr_scanner_controller.h"
#include "qr_device.h"
#include "qr_test_media.h"

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)

using brelmvpn::devtest::DevserverProcess;
using brelmx::QrCameraScanner;
using brelmx::QrLoginDialogController;
using brelmx::QrScannerController;
using Json = nlohmann::json;

namespace {
// Qt's ffmpeg media backend plays the generated video; it is chosen before any media object exists.
[[maybe_unused]] const bool kFfmpegBackend = qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}  // namespace

// The QR sheet and the scanner page, drawn over the real devserver: the code on screen reads
// back with zbarimg as the one the backend issued, and a scanned code waits for approval.
class QrScreensTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<DevserverProcess> m_server;
  std::unique_ptr<brelmx::testing::QrDevice> m_device;

  int confirmations() const {
    int n = 0;
    for (const Json& entry : m_server->requests()) n += entry.at("path") == "/api/v1/qr-login/confirm";
    return n;
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    m_server = std::make_unique<DevserverProcess>(DevserverProcess::Options{});
    m_device = std::make_unique<brelmx::testing::QrDevice>(m_server->port());
    createHarness();
  }
  void cleanup() {
    destroyHarness();
    m_device.reset();
    m_server.reset();
  }

  void sheetShowsTheIssuedCode() {
    brelmx::testing::ManualClock clock(QDateTime::currentDateTimeUtc());
    QrLoginDialogController sheet(m_device->provider, QrLoginDialogController::ScannerFactory{}, clock);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&sheet)}});
    QCOMPARE(m_harness->show(brelmx::testing::uiKitFixture("QrLoginDialogFixture.qml")), QString());
    QTRY_VERIFY(showing("qrLoginCode"));
    QTRY_VERIFY(showing("qrLoginCountdown"));
    QVERIFY(nextFrame());
    const QString shot = m_harness->screenshot(QStringLiteral("qr-login-display"));
    QCOMPARE(brelmx::testing::zbarTexts(shot), QStringList{sheet.qrData()});
    QVERIFY(sheet.qrData().startsWith(QLatin1String("brelmvpn://qr?id=")));

    QVERIFY(click(item("qrLoginTab1")));
    QTRY_VERIFY(showing("qrLoginCameraOff"));
    m_harness->screenshot(QStringLiteral("qr-login-scan"));
    QVERIFY(click(item("qrLoginClose")));
    QTRY_COMPARE(m_harness->root()->property("closedWith").toString(), QStringLiteral("false"));
  }

  void scannerAsksBeforeConfirming() {
    QVERIFY(brelmx::testing::runToEnd(
        m_device->provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    const QString png = m_dir.filePath(QStringLiteral("code.png"));
    QVERIFY(brelmx::testing::writeQrPng(QStringLiteral("brelmvpn://qr?id=x&secret=y"), png));
    const QString file = brelmx::testing::makeQrVideo({png}, 2, m_dir.filePath(QStringLiteral("code.mp4")));
    QVERIFY(!file.isEmpty());
    QVideoSink sink;
    QMediaPlayer player;
    player.setVideoSink(&sink);
    player.setSource(QUrl::fromLocalFile(file));
    player.setLoops(QMediaPlayer::Infinite);
    QrScannerController screen(m_device->provider, [] {
      return std::make_unique<QrCameraScanner>(
          QrCameraScanner::Options{false, false, std::chrono::milliseconds(250), false, false});
    });
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&screen)}});
    QCOMPARE(m_harness->show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/QrScannerScreen.qml"))), QString());
    QVERIFY(screen.scanner());
    // The page's preview sink is bound to the scanner; the video stands in for the camera.
    screen.scanner()->setVideoSink(&sink);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(showing("qrScannerApproval"), 20000);
    m_harness->screenshot(QStringLiteral("qr-scanner-approve"));
    QCOMPARE(confirmations(), 0);  // nothing is sent before the approval
    QVERIFY(click(item("qrScannerApprove")));
    QTRY_VERIFY(showing("qrScannerResult"));
    QCOMPARE(confirmations(), 1);
    QCOMPARE(item("qrScannerResultTitle")->property("text").toString(), QStringLiteral("Authorization Failed"));
    m_harness->screenshot(QStringLiteral("qr-scanner-failed"));
    player.stop();
    // Tapping beside the failure dialog starts over as its button does.
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(screen.state(), QrScannerController::State::scanning);
  }
};

QTEST_MAIN(QrScreensTest)
#include "qr_screens_test.moc"
