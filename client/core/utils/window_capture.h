#pragma once

#include <QQuickWindow>
#include <QString>

namespace brelmx {

// Waits until the window has shown its first frame; false on time-out.
bool waitForFirstFrame(QQuickWindow* window, int timeoutMs);

// Renders the window's current content to a PNG file; returns an error text, empty on success.
QString saveWindowScreenshot(QQuickWindow* window, const QString& path);

}  // namespace brelmx
