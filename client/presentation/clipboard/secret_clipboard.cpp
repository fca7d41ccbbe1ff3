#include "presentation/clipboard/secret_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace brelmx {

void SecretClipboard::copy(const QString& secret, Clock& clock) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* data = new QMimeData;
  data->setText(secret);
  data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
  clipboard->setMimeData(data);

  // The timer belongs to the clipboard, so it outlives the sheet that copied.
  ClockTimer* timer = clock.createTimer(clipboard).release();
  timer->setSingleShot(true);
  QObject::connect(timer, &ClockTimer::timeout, clipboard, [clipboard, timer, secret] {
    if (clipboard->text() == secret) clipboard->clear();
    timer->deleteLater();
  });
  timer->start(kClearAfter);
  // Nor does it outlive the program.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, timer, [clipboard, secret] {
    if (clipboard->text() == secret) clipboard->clear();
  });
}

}  // namespace brelmx
