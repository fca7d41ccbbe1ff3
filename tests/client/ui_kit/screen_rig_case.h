#pragma once

#include <QCoreApplication>
#include <QEvent>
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
  // The view goes first: its bindings read the rig's objects until it is gone. The pages it left to
  // deferred deletion go while the rig still stands, and the rig's own before the next case's loop
  // could run them over objects of the next rig.
  void stopRig() {
    destroyHarness();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_rig.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

}  // namespace brelmx::testing
