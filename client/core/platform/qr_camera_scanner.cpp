/*
 * Reads barcodes from video frames and reports their texts by signal. Frames arrive through
 * whichever sink is set, whether the camera or another source writes to it, and are ignored until
 * start() is called. Each accepted frame passes the pause check, is decoded, and may then be held
 * back as a repeat.
 */
#include "core/platform/qr_camera_scanner.h"

#include <ZXing/ReadBarcode.h>
#include <QCamera>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QVideoFrame>

namespace brelmx {

QrCameraScanner::QrCameraScanner(Options options, Clock& clock, QObject* parent)
    : QObject(parent), m_options(options), m_clock(clock), m_torchOn(options.torchOn) {
  if (m_options.useCamera && !QMediaDevices::videoInputs().isEmpty()) {
    m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    m_session.setCamera(m_camera.get());
  }
}

QrCameraScanner::~QrCameraScanner() {
  if (m_camera) m_camera->stop();
}

void QrCameraScanner::setVideoSink(QVideoSink* sink) {
  if (sink == m_sink) return;
  // Drops the old sink's connection first, or frames from both sinks would be decoded.
  disconnect(m_frames);
  m_sink = sink;
  if (m_camera) m_session.setVideoSink(sink);
  if (sink) m_frames = connect(sink, &QVideoSink::videoFrameChanged, this, &QrCameraScanner::onFrame);
  emit changed();
}

void QrCameraScanner::start() {
  m_running = true;
  if (m_camera) {
    m_camera->start();
    // Applies the stored torch wish to the started camera; as the value is unchanged, no signal
    // follows.
    setTorch(m_torchOn);
  }
}

void QrCameraScanner::stop() {
  m_running = false;
  if (m_camera) m_camera->stop();
}

void QrCameraScanner::setTorch(bool on) {
  // Comes before the equality check so that start() can reapply the same value. Without torch
  // support the wish is still stored and signalled.
  if (m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn)) {
    m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
  }
  if (on == m_torchOn) return;
  m_torchOn = on;
  emit changed();
}

void QrCameraScanner::onFrame(const QVideoFrame& frame) {
  if (!m_running || !frame.isValid()) return;
  const qint64 now = m_clock.monotonicMs();
  // With a pause of 250 ms and a decode at 1000, a frame at 1200 is dropped and one at 1250 is
  // decoded. The initial -1 lets the first frame through.
  if (m_lastDecodeMs >= 0 && now - m_lastDecodeMs < m_options.pause.count()) return;
  m_lastDecodeMs = now;
  const QStringList texts = decode(frame.toImage(), m_options.qrOnly);
  if (texts.isEmpty()) return;
  if (m_options.onlyNewCodes) {
    // Only the first text is compared, and stop() does not clear it, so the same code stays silent
    // after a restart.
    if (texts.first() == m_lastReported) return;
    m_lastReported = texts.first();
  }
  emit detected(texts);
}

QStringList QrCameraScanner::decode(const QImage& image, bool qrOnly) {
  if (image.isNull()) return {};
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // The view borrows the pixels of `grey`, which must outlive the read. The row stride is passed
  // because QImage pads rows to four bytes: a width of 101 takes 104.
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  if (qrOnly) hints.setFormats(ZXing::BarcodeFormat::QRCode);
  QStringList texts;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (result.isValid()) texts.append(QString::fromStdString(result.text()));
  }
  return texts;
}

}  // namespace brelmx
