#include "scene_graph_qml.h"

#include <QQuickWindow>

namespace brelmx::ui {

SceneGraphQml::SceneGraphQml(QObject* parent) : QObject(parent) {}

bool SceneGraphQml::drawsShaders() {
  // QQuickWindow::graphicsApi() still says OpenGL once the software backend is chosen; the backend's
  // name is what is set, in code first, else from the environment.
  QString backend = QQuickWindow::sceneGraphBackend();
  if (backend.isEmpty()) backend = qEnvironmentVariable("QT_QUICK_BACKEND");
  return backend != QLatin1String("software");
}

}  // namespace brelmx::ui
