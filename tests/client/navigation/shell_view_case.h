#pragma once

#include "../ui_kit/screen_rig_case.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"

namespace brelmx::testing {

// A root view's shell without sign-in services: the login route is its first page.
struct BareShell {
  NavigatorKey key;
  AppShell shell{AppShell::Services{}, key};
};

// A QML item shown over a bare shell, with a fresh preference store.
class ShellViewCase : public ScreenRigCase<BareShell> {
 protected:
  QString showWithShell(const QUrl& source) {
    startRig();
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_rig->shell)}});
    return m_harness->show(source);
  }
};

}  // namespace brelmx::testing
