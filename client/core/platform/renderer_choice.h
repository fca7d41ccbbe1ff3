#pragma once

#include <QString>

namespace brelmx {

// What decides the Qt Quick renderer at start.
struct RendererFacts {
  // A /dev/dri/renderD* node: a GPU (or a virtual one) that Mesa drives in hardware.
  bool hardwareRenderNode = false;
  // The user's own choice, as set in the environment (empty: not set).
  QString quickBackend;  // QT_QUICK_BACKEND
  QString rhiBackend;    // QSG_RHI_BACKEND
};

struct RendererChoice {
  // Qt Quick's software scene graph instead of the default GPU one.
  bool software = false;
  // Why, for the log.
  QString reason;
};

// A machine without a hardware render node would run the GPU scene graph on Mesa's llvmpipe,
// which costs about 120 MiB and its shader compiles at every start; the software scene graph
// draws the same screens (shader effects degrade, see SceneGraph in the kit). A renderer the user
// named stays.
RendererChoice chooseRenderer(const RendererFacts& facts);

// The facts of this machine and process: render nodes under `driDirectory`, the two variables.
RendererFacts rendererFactsOfThisMachine(const QString& driDirectory = QStringLiteral("/dev/dri"));

// Chooses for this machine, applies the choice and logs it; before the first window.
void applyRendererChoice();

}  // namespace brelmx
