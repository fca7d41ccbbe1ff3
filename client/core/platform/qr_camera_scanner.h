#pragma once

#include <QImage>
#include <QMediaCaptureSession>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QStringList>
#include <QVideoSink>
#include <chrono>
#include <memory>

#include "core/utils/clock.h"

class QCamera;

namespace brelmx {

// The camera barcode scanner: frames reach it through a video sink (the preview's, or any other
// source's), are decoded with ZXing at most once per pause, and the texts of the codes found in
// one frame are reported together. With a camera it feeds the sink from the default camera.
class QrCameraScanner : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the QR controllers")
  Q_PROPERTY(QVideoSink* videoSink READ videoSink WRITE setVideoSink NOTIFY changed)
  Q_PROPERTY(bool cameraAvailable READ cameraAvailable NOTIFY changed)
  Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)

 public:
  struct Options {
    // QR codes only, else every format ZXing reads.
    bool qrOnly = true;
    // Reports a frame's codes only when its first differs from the one reported before.
    bool onlyNewCodes = false;
    std::chrono::milliseconds pause{250};
    bool torchOn = false;
    // Off: frames come only from whatever writes to the sink.
    bool useCamera = true;
  };

  explicit QrCameraScanner(Options options, Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~QrCameraScanner() override;

  QVideoSink* videoSink() const { return m_sink; }
  void setVideoSink(QVideoSink* sink);
  bool cameraAvailable() const { return m_camera != nullptr; }
  bool torchOn() const { return m_torchOn; }
  bool isRunning() const { return m_running; }

  void start();
  void stop();
  void setTorch(bool on);

  // The texts of the codes in one image.
  static QStringList decode(const QImage& image, bool qrOnly);

 signals:
  void changed();
  void detected(const QStringList& texts);

 private:
  void onFrame(const QVideoFrame& frame);

  Options m_options;
  Clock& m_clock;
  QMediaCaptureSession m_session;
  std::unique_ptr<QCamera> m_camera;
  QPointer<QVideoSink> m_sink;
  QMetaObject::Connection m_frames;
  qint64 m_lastDecodeMs = -1;
  QString m_lastReported;
  bool m_torchOn = false;
  bool m_running = false;
};

}  // namespace brelmx
