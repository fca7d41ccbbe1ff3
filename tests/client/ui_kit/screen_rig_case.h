#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/services/preferences_store.h"
#include "ui_kit_qml_case.h"

namespace brelmx::testing {

// A screen test whose every case gets a fresh preference store, a new `Rig` of the objects
// under test and a new view. The test calls startRig() from init() (or first thing in a case, when
// the rig takes arguments) and stopRig() from cleanup().
template <typename Rig>
class ScreenRigCase : public UiKitQmlCase {
 protected:
  QTemporaryDir m_dir;
  std::unique_ptr<Rig> m_rig;

  // The store comes first: rigs read it as they are built. Cleared, so that a choice one case
  // stored (a language, a protocol) does not reach the next.
  template <typename... Args>
  void startRig(Args&&... rigArgs) {
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    PreferencesStore::instance().clear();
    m_rig = std::make_unique<Rig>(std::forward<Args>(rigArgs)...);
    createHarness();
  }
  // The view goes first: its bindings read the rig's objects until it is gone.
  void stopRig() {
    destroyHarness();
    m_rig.reset();
  }
};

}  // namespace brelmx::testing
