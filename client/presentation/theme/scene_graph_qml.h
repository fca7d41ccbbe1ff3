#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// What this process's Qt Quick scene graph draws, read once by the kit: Qt Quick's software
// renderer draws no shader effects (Qt5Compat's graphical effects, layer effects), so the glass
// blur, the ink ripple's mask and the shadow layers step aside for their plain forms under it.
class SceneGraphQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SceneGraph)
  QML_SINGLETON
  Q_PROPERTY(bool drawsShaders READ drawsShaders CONSTANT)

 public:
  explicit SceneGraphQml(QObject* parent = nullptr);

  // False under the software renderer, chosen in code (QQuickWindow::setGraphicsApi) or by
  // QT_QUICK_BACKEND; the choice is made before the first window, so it holds for the process.
  static bool drawsShaders();
};

}  // namespace brelmx::ui
