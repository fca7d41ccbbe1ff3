#include <QMediaPlayer>
#include <QVideoSink>
#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "devserver_process.h"
#include "manual_clock.h"
#include "presentation/screens/auth/qr_login_dialog_controller.h"
#include "presentation/screens/auth/qr_scanner_controller.h"
#include "qr_device.h"
#include "qr_test_media.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::QrCameraScanner;
using brelmx::QrLoginDialogController;
using brelmx::QrScannerController;
using Json = nlohmann::json;

namespace {
// Qt's ffmpeg media backend plays the generated video; it is chosen before any media object exists.
[[maybe_unused]] const bool kFfmpegBackend = qputenv("QT_MEDIA_BACKEND", "ffmpeg");

// The backend and one client device of it.
struct Rig {
  DevserverProcess server{DevserverProcess::Options{}};
  brelmx::testing::QrDevice device{server.port()};

  int confirmations() const {
    int n = 0;
    for (const Json& entry : server.requests()) n += entry.at("path") == "/api/v1/qr-login/confirm";
    return n;
  }
};
}  // namespace

// The QR sheet and the scanner page, drawn over the real devserver: the code on screen reads
// back with zbarimg as the one the backend issued, and a scanned code waits for approval.
class QrScreensTest : public brelmx::testing::ScreenRigCase<Rig> {
  Q_OBJECT

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  void sheetShowsTheIssuedCode() {
    brelmx::testing::ManualClock clock(QDateTime::currentDateTimeUtc());
    QrLoginDialogController sheet(m_rig->device.provider, QrLoginDialogController::ScannerFactory{}, clock);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&sheet)}});
    QCOMPARE(m_harness->show(brelmx::testing::uiKitFixture("QrLoginDialogFixture.qml")), QString());
    QTRY_VERIFY(showing("qrLoginCode"));
    QTRY_VERIFY(showing("qrLoginCountdown"));
    // The other device's login scanner is under Profile › Devices; Quick Actions' "Scan QR" pairs mesh devices.
    QCOMPARE(item("qrLoginDisplayStep2")->property("label").toString(),
             QStringLiteral("Go to Profile → Devices and tap the scan icon"));
    QVERIFY(nextFrame());
    const QString shot = m_harness->screenshot(QStringLiteral("qr-login-display"));
    QCOMPARE(brelmx::testing::zbarTexts(shot), QStringList{sheet.qrData()});
    QVERIFY(sheet.qrData().startsWith(QLatin1String("brelmvpn://qr?id=")));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("qr-login-display-%1"));

    QVERIFY(click(item("qrLoginTab1")));
    QTRY_VERIFY(showing("qrLoginCameraOff"));
    m_harness->screenshot(QStringLiteral("qr-login-scan"));
    QVERIFY(click(item("qrLoginClose")));
    QTRY_COMPARE(m_harness->root()->property("closedWith").toString(), QStringLiteral("false"));
  }

  void scannerAsksBeforeConfirming() {
    QVERIFY(brelmx::testing::runToEnd(
        m_rig->device.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    const QString png = m_dir.filePath(QStringLiteral("code.png"));
    QVERIFY(brelmx::testing::writeQrPng(QStringLiteral("brelmvpn://qr?id=x&secret=y"), png));
    const QString file = brelmx::testing::makeQrVideo({png}, 2, m_dir.filePath(QStringLiteral("code.mp4")));
    QVERIFY(!file.isEmpty());
    QVideoSink sink;
    QMediaPlayer player;
    player.setVideoSink(&sink);
    player.setSource(QUrl::fromLocalFile(file));
    player.setLoops(QMediaPlayer::Infinite);
    QrScannerController screen(m_rig->device.provider, [] {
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
    QCOMPARE(m_rig->confirmations(), 0);  // nothing is sent before the approval
    QVERIFY(click(item("qrScannerApprove")));
    QTRY_VERIFY(showing("qrScannerResult"));
    QCOMPARE(m_rig->confirmations(), 1);
    QCOMPARE(item("qrScannerResultTitle")->property("text").toString(), QStringLiteral("Authorization Failed"));
    m_harness->screenshot(QStringLiteral("qr-scanner-failed"));
    player.stop();
    // Tapping beside the failure dialog starts over as its button does.
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(screen.state(), QrScannerController::State::scanning);
  }
};

BRELM_QTEST_MAIN(QrScreensTest)

#include "qr_screens_test.moc"

}  // namespace BRELM_TEST_FILE
