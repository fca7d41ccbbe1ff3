#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVideoSink>
#include <QtTest>

#include "core/platform/qr_camera_scanner.h"
#include "devserver_process.h"
#include "qr_device.h"
#include "manual_clock.h"
#include "presentation/screens/auth/qr_login_dialog_controller.h"
#include "presentation/screens/auth/qr_scanner_controller.h"
#include "qr_test_media.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::QrCameraScanner;
using brelmx::QrLoginDialogController;
using brelmx::QrScannerController;
using State = brelmx::QrScannerController::State;
using Json = nlohmann::json;

namespace {

// Qt's ffmpeg media backend plays the generated videos; it is chosen before any media object exists.
[[maybe_unused]] const bool kFfmpegBackend = qputenv("QT_MEDIA_BACKEND", "ffmpeg");

using Device = brelmx::testing::QrDevice;

// A camera stand-in: a generated video played into the scanner's sink.
struct VideoCamera {
  QVideoSink sink;
  QMediaPlayer player;
  explicit VideoCamera(const QString& file) {
    player.setVideoSink(&sink);
    player.setSource(QUrl::fromLocalFile(file));
    player.setLoops(QMediaPlayer::Infinite);
  }
};

}  // namespace

// Codes seen through Qt Multimedia frames (a generated video in place of the camera), and a
// signed-in phone authorising another device's displayed code.
class QrScannerVideoTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  QString video(const QStringList& texts, int seconds, const QString& name) {
    QStringList pngs;
    for (int i = 0; i < texts.size(); ++i) {
      pngs << m_dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(i));
      if (!brelmx::testing::writeQrPng(texts[i], pngs.last())) return {};
    }
    return brelmx::testing::makeQrVideo(pngs, seconds, m_dir.filePath(name + QStringLiteral(".mp4")));
  }
  static int requestsTo(const DevserverProcess& server, const std::string& path) {
    int n = 0;
    for (const Json& entry : server.requests()) n += entry.at("path") == "/api/v1" + path;
    return n;
  }

 private slots:
  // Only new codes: each code of the video once, in order, however many frames show it.
  void framesBecomeCodes() {
    const QString file = video({QStringLiteral("first code"), QStringLiteral("second code")}, 2, QStringLiteral("two"));
    QVERIFY(!file.isEmpty());
    VideoCamera camera(file);
    camera.player.setLoops(1);
    QrCameraScanner scanner({true, true, std::chrono::milliseconds(0), false, false});
    scanner.setVideoSink(&camera.sink);
    QVERIFY(!scanner.cameraAvailable());
    QStringList seen;
    connect(&scanner, &QrCameraScanner::detected, this, [&](const QStringList& texts) { seen << texts.first(); });
    scanner.start();
    camera.player.play();
    QTRY_COMPARE_WITH_TIMEOUT(seen, (QStringList{QStringLiteral("first code"), QStringLiteral("second code")}), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(camera.player.playbackState(), QMediaPlayer::StoppedState, 20000);
    QCOMPARE(seen.size(), 2);

    // Every detection, 250 ms apart: the same code again and again; nothing once stopped.
    VideoCamera looping(file);
    QrCameraScanner repeating({false, false, std::chrono::milliseconds(250), false, false});
    repeating.setVideoSink(&looping.sink);
    QSignalSpy detections(&repeating, &QrCameraScanner::detected);
    repeating.start();
    looping.player.play();
    QTRY_VERIFY_WITH_TIMEOUT(detections.size() >= 3, 20000);
    QCOMPARE(detections.first().first().toStringList(), QStringList{QStringLiteral("first code")});
    repeating.stop();
    const int stoppedAt = static_cast<int>(detections.size());
    QTest::qWait(600);
    QCOMPARE(detections.size(), stoppedAt);
  }

  // The phone scans the code the other device shows, asks its user first, confirms, and the
  // other device's next poll signs it in.
  void phoneAuthorisesTheDisplayedCode() {
    DevserverProcess server(DevserverProcess::Options{});
    Device shown(server.port());
    Device phone(server.port());
    QVERIFY(brelmx::testing::runToEnd(phone.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));

    brelmx::testing::ManualClock clock(QDateTime::currentDateTimeUtc());
    QrLoginDialogController sheet(shown.provider, {}, clock);
    QSignalSpy sheetClosed(&sheet, &QrLoginDialogController::closeRequested);
    sheet.opened();
    QTRY_VERIFY(!sheet.qrData().isEmpty());

    const QString file = video({sheet.qrData()}, 2, QStringLiteral("shown"));
    QVERIFY(!file.isEmpty());
    VideoCamera camera(file);
    QrScannerController screen(phone.provider, [] {
      return std::make_unique<QrCameraScanner>(QrCameraScanner::Options{false, false, std::chrono::milliseconds(250), false, false});
    });
    QSignalSpy screenClosed(&screen, &QrScannerController::closeScreen);
    screen.opened();
    screen.scanner()->setVideoSink(&camera.sink);
    camera.player.play();

    QTRY_COMPARE_WITH_TIMEOUT(screen.state(), State::approving, 20000);
    QCOMPARE(screen.pendingValue(), sheet.qrData());
    QTest::qWait(600);  // further frames while the user decides send nothing
    QCOMPARE(requestsTo(server, "/qr-login/confirm"), 0);

    // Declining starts over: the same code comes back to be approved.
    screen.decline();
    QCOMPARE(screen.state(), State::scanning);
    QTRY_COMPARE_WITH_TIMEOUT(screen.state(), State::approving, 20000);
    screen.approve();
    QCOMPARE(screen.state(), State::processing);
    QTRY_COMPARE(screen.state(), State::succeeded);
    QCOMPARE(screen.resultTitle(), QStringLiteral("Device Authorized"));
    QCOMPARE(requestsTo(server, "/qr-login/confirm"), 1);
    screen.resultDialogClosed();
    QCOMPARE(screenClosed.size(), 1);

    clock.advance(QrLoginDialogController::kPollInterval);
    QTRY_COMPARE(sheetClosed.size(), 1);
    QCOMPARE(sheetClosed.at(0).at(0).toBool(), true);
    QCOMPARE(shown.provider.userEmail(), QStringLiteral("demo@brelm.test"));

    // The used code again: refused; however the dialog closes, scanning starts over and the
    // same code is taken again.
    QrScannerController again(phone.provider, [] {
      return std::make_unique<QrCameraScanner>(QrCameraScanner::Options{false, false, std::chrono::milliseconds(250), false, false});
    });
    again.opened();
    again.scanner()->setVideoSink(&camera.sink);
    QTRY_COMPARE_WITH_TIMEOUT(again.state(), State::approving, 20000);
    again.approve();
    QTRY_COMPARE(again.state(), State::failed);
    QCOMPARE(again.resultTitle(), QStringLiteral("Authorization Failed"));
    QVERIFY(!again.resultMessage().isEmpty());
    QTest::qWait(600);
    QCOMPARE(again.state(), State::failed);  // frames under the dialog are ignored
    again.resultDialogClosed();
    QCOMPARE(again.state(), State::scanning);
    QTRY_COMPARE_WITH_TIMEOUT(again.state(), State::approving, 20000);
    QCOMPARE(requestsTo(server, "/qr-login/confirm"), 2);
  }
};

BRELM_QTEST_MAIN(QrScannerVideoTest)

#include "qr_scanner_video_test.moc"

}  // namespace BRELM_TEST_FILE
