/*
 * Waits for a window to draw by running a nested event loop, and saves its rendered content as an
 * image.
 */
#include "core/utils/window_capture.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

namespace brelmx {

bool waitForFirstFrame(QQuickWindow* window, int timeoutMs) {
  if (!window) return false;
  QEventLoop loop;
  bool swapped = false;
  // With the loop as context, the lambda runs in this thread even when the render thread emits the
  // signal, and the connection ends before the captured locals go.
  QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
    swapped = true;
    loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  // Asks for a frame, since an idle window might not draw one before the time-out.
  window->requestUpdate();
  loop.exec();
  return swapped;
}

QString saveWindowScreenshot(QQuickWindow* window, const QString& path) {
  if (!window) return QStringLiteral("no window to capture");
  const QImage image = window->grabWindow();
  if (image.isNull()) return QStringLiteral("the window could not be rendered");
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (!image.save(path, "PNG")) return QStringLiteral("cannot write %1").arg(path);
  return {};
}

}  // namespace brelmx
