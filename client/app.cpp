#include "app.h"

namespace brelmx {

namespace {
const QUrl kRootWindowUrl(QStringLiteral("qrc:/qt/qml/BrelmX/AppWindow.qml"));
}

App::App() = default;
App::~App() = default;

bool App::load() {
  m_shell = AppShell::fromServiceLocator();
  m_engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(m_shell.get())}});
  // The UI kit and the localisation modules live in the resources under this path.
  m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  m_engine.load(kRootWindowUrl);
  QQuickWindow* root = window();
  if (root) root->setTitle(AppFrame::title());
  return root != nullptr;
}

QQuickWindow* App::window() const {
  const auto roots = m_engine.rootObjects();
  return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

}  // namespace brelmx
