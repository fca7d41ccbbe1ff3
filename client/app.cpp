#include "app.h"

namespace brelmx {

namespace {
const QUrl kRootWindowUrl(QStringLiteral("qrc:/qt/qml/BrelmX/AppWindow.qml"));
}

App::App() = default;

bool App::load() {
  m_engine.load(kRootWindowUrl);
  return window() != nullptr;
}

QQuickWindow* App::window() const {
  const auto roots = m_engine.rootObjects();
  return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

}  // namespace brelmx
