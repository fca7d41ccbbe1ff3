#pragma once

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <memory>

#include "presentation/navigation/app_shell.h"

namespace brelmx {

// The root view: owns the QML engine, the application window and what the window's screens
// share (AppShell), built from the registered services when the window loads.
class App {
 public:
  App();
  ~App();

  // Loads the root window; false when QML failed to load (the errors are logged by Qt).
  bool load();
  QQuickWindow* window() const;
  // Waits until the window has drawn and its route stack shows a page (the sign-in gate shows
  // none until the stored session is read); false on time-out.
  bool waitForFirstPage(int timeoutMs) const;
  QQmlApplicationEngine& engine() { return m_engine; }
  AppShell* shell() const { return m_shell.get(); }

 private:
  std::unique_ptr<AppShell> m_shell;
  QQmlApplicationEngine m_engine;
};

}  // namespace brelmx
