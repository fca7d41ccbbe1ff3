/*
 * Brings up the root QML window and tells whether it is showing anything. load() comes first: it
 * makes the shell, prepares the engine and loads the window. window() then looks that window up
 * among the engine's root objects, and waitForFirstPage() blocks in a local event loop until the
 * route stack holds a page or time runs out.
 */
#include "app.h"

#include <QEventLoop>
#include <QTimer>

#include "app_style.h"
#include "core/network/qml_network_access.h"
#include "core/utils/window_capture.h"
#include "tinted_icon_provider.h"

namespace brelmx {

namespace {
const QUrl kRootWindowUrl(QStringLiteral("qrc:/qt/qml/BrelmX/AppWindow.qml"));
}

App::App() = default;
App::~App() = default;

bool App::load() {
  m_shell = AppShell::fromServiceLocator();
  // Before anything loads: QML fetches only https pictures.
  QmlNetworkAccessFactory::install(m_engine);
  ui::TintedIconProvider::install(m_engine);
  // Initial properties reach only root objects created by a later load, so this must precede it.
  m_engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(m_shell.get())}});
  // The UI kit and the localisation modules live in the resources under this path.
  m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  ui::AppStyle::select();
  m_engine.load(kRootWindowUrl);
  QQuickWindow* root = window();
  if (root) root->setTitle(AppFrame::title());
  return root != nullptr;
}

QQuickWindow* App::window() const {
  const auto roots = m_engine.rootObjects();
  return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

bool App::waitForFirstPage(int timeoutMs) const {
  QQuickWindow* root = window();
  if (!waitForFirstFrame(root, timeoutMs)) return false;
  QObject* stack = root->findChild<QObject*>(QStringLiteral("rootStack"));
  if (!stack) return false;
  const auto showsPage = [stack] { return stack->property("currentItem").value<QObject*>() != nullptr; };
  // A page already shown may send no further signal, and the loop would then run to the time-out.
  if (showsPage()) return true;
  QEventLoop loop;
  QObject::connect(stack, SIGNAL(currentItemChanged()), &loop, SLOT(quit()));
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  // Signal and timer both end the loop, so the property is read again to tell them apart.
  return showsPage();
}

}  // namespace brelmx
