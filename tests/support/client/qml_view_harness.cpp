#include "qml_view_harness.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>

#include "app_style.h"
#include "core/network/qml_network_access.h"
#include "core/utils/window_capture.h"
#include "tinted_icon_provider.h"

namespace brelmx::testing {

QQuickItem* findItemInTree(QQuickItem* from, const QString& name) {
  if (!from) return nullptr;
  if (from->objectName() == name) return from;
  for (QQuickItem* child : from->childItems()) {
    if (QQuickItem* found = findItemInTree(child, name)) return found;
  }
  return nullptr;
}

QmlViewHarness::QmlViewHarness() {
  // The program's own style, whatever QT_QUICK_CONTROLS_STYLE says, so screens draw as they ship.
  brelmx::ui::AppStyle::select();
  m_view.setResizeMode(QQuickView::SizeRootObjectToView);
  // Where the program finds its QML modules too: the app, the kit and the messages.
  m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  // The app's icons come from its image provider.
  brelmx::ui::TintedIconProvider::install(*m_view.engine());
}

void QmlViewHarness::useAppNetworkRule() { brelmx::QmlNetworkAccessFactory::install(*m_view.engine()); }

QString QmlViewHarness::show(const QUrl& source, QSize size) {
  m_view.setSource(source);
  if (m_view.status() != QQuickView::Ready) {
    QString errors;
    for (const QQmlError& e : m_view.errors()) errors += e.toString() + '\n';
    return QStringLiteral("cannot load %1: %2").arg(source.toString(), errors);
  }
  m_view.resize(size);
  m_view.show();
  if (!waitForFirstFrame(&m_view, 10000)) return QStringLiteral("no frame within 10 s");
  return {};
}

QString QmlViewHarness::screenshot(QQuickWindow* window, const QString& name) {
  const QString path = QStringLiteral(BRELM_SCREENSHOT_DIR "/%1.png").arg(name);
  const QString error = saveWindowScreenshot(window, path);
  return error.isEmpty() ? path : QString();
}

}  // namespace brelmx::testing
