#pragma once

// The whole program as the desktop starts it, over a devserver on loopback: start-up with a
// memory secret store and closed outside endpoints, the root window shown, the demo account
// signed in and the home page up. For the UI tests that walk the real screens.
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app.h"
#include "brand_fonts.h"
#include "core/services/preferences_store.h"
#include "host/service_connection.h"
#include "closed_endpoints.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "qml_view_harness.h"
#include "run_startup.h"

namespace brelmx::testing {

// Home, the XDG folders and the preferences inside `dir`, and no service: the client finds none
// at once instead of the machine's. With the bundled fonts, as the program has them.
inline void isolateIn(const QTemporaryDir& dir) {
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    qputenv(variable, dir.filePath(QString::fromLatin1(variable)).toUtf8());
  }
  qputenv(ServiceConnection::kSocketPathVariable, dir.filePath(QStringLiteral("no-service.sock")).toUtf8());
  PreferencesStore::setInstance(std::make_unique<PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
  ui::BrandFonts::registerBundled();
}

// Starts the program against the backend on `port`; false (with the test failed) when a step
// does not finish in its time.
inline bool startSignedIn(std::unique_ptr<App>& app, quint16 port) {
  PlatformParts parts;
  parts.secretStore = [] { return std::make_unique<MemorySecretStore>(); };
  const QString backend = QStringLiteral("127.0.0.1:%1").arg(port);
  parts.failover = [backend] { return std::make_unique<FakeFailover>(backend); };
  parts.networkEndpoints = closedEndpoints();
  if (!runStartup(std::move(parts))) return false;
  app = std::make_unique<App>();
  if (!app->load() || !waitForFirstFrame(app->window(), 10000)) return false;
  AppShell& shell = *app->shell();
  if (!QTest::qWaitFor([&] { return shell.auth() && !shell.auth()->isLoading(); }, 10000)) return false;
  bool signedIn = false;
  [](AuthProvider& auth, bool& done) -> QCoro::Task<void> {
    done = co_await auth.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"));
  }(*shell.auth(), signedIn);
  if (!QTest::qWaitFor([&] { return signedIn; }, 20000)) return false;
  QQuickItem* root = app->window()->contentItem();
  return QTest::qWaitFor([&] { return findItemInTree(root, QStringLiteral("homeScreen")) != nullptr; }, 10000);
}

}  // namespace brelmx::testing
