#pragma once

#include <QTemporaryDir>

#include "../ui_kit/ui_kit_qml_case.h"
#include "core/services/preferences_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"

namespace brelmx::testing {

// A QML item shown over a root view's shell without sign-in services (the login route is its
// first page), with a fresh preference store.
class ShellViewCase : public UiKitQmlCase {
 protected:
  QTemporaryDir m_dir;
  std::unique_ptr<NavigatorKey> m_key;
  std::unique_ptr<AppShell> m_shell;

  QString showWithShell(const QUrl& source) {
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    m_key = std::make_unique<NavigatorKey>();
    m_shell = std::make_unique<AppShell>(AppShell::Services{}, *m_key);
    createHarness();
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(m_shell.get())}});
    return m_harness->show(source);
  }
  void destroyShellView() {
    destroyHarness();
    m_shell.reset();
    m_key.reset();
  }
};

}  // namespace brelmx::testing
