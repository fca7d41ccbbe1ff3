#pragma once

#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace brelmx {

// The root view: owns the QML engine and the application window.
class App {
 public:
  App();

  // Loads the root window; false when QML failed to load (the errors are logged by Qt).
  bool load();
  QQuickWindow* window() const;
  QQmlApplicationEngine& engine() { return m_engine; }

 private:
  QQmlApplicationEngine m_engine;
};

}  // namespace brelmx
