#pragma once

#include <QQuickView>
#include <QString>
#include <QUrl>

namespace brelmx::testing {

// The item named `name` at or below `from` in the item tree. Items a repeater or a loader
// makes are not object children of the view, so findChild misses them.
QQuickItem* findItemInTree(QQuickItem* from, const QString& name);

// Shows a QML item in a real window (Xvfb with Mesa llvmpipe in the UI suite), waits for the
// first frame and saves screenshots into the build tree.
class QmlViewHarness {
 public:
  QmlViewHarness();

  // Loads the item and waits for its first frame; returns an error text, empty on success.
  QString show(const QUrl& source, QSize size = QSize(420, 760));
  QQuickView& view() { return m_view; }
  // The app's own rule for what QML may fetch (https pictures only), for screens that show
  // server content; before the first show().
  void useAppNetworkRule();
  QQuickItem* root() const { return m_view.rootObject(); }

  // Saves the current frame as <screenshot dir>/<name>.png and returns the path.
  static QString screenshot(QQuickWindow* window, const QString& name);
  QString screenshot(const QString& name) { return screenshot(&m_view, name); }

 private:
  QQuickView m_view;
};

}  // namespace brelmx::testing
