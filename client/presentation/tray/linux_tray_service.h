#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "core/utils/logger.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

class ConnectionProvider;
class ConnectionSettingsProvider;
class HomeConnection;
class KillSwitchToggle;
class ServerProvider;
class ServiceKillSwitch;
class TrayActions;
class TrayIconView;

// The client in the desktop's system tray: an icon for the connection state, its tooltip and
// the context menu, over the locator's connection, server, bridge and settings providers, so
// tray and windows agree. One per process; UI thread only.
class LinuxTrayService : public QObject {
  Q_OBJECT

 public:
  ~LinuxTrayService() override;

  // The one tray, made on first use.
  static LinuxTrayService& instance();
  // Drops the tray before the application object it lives on goes.
  static void release();

  // Once, by start-up: binds the providers the locator holds, follows the connection and its
  // settings, and shows icon and menu. Without a tray host it logs why and the client runs on
  // without one; later calls do nothing.
  QCoro::Task<void> initialize();
  // From the page wrapper on every build: keeps the texts and re-texts the menu when their
  // language differs from the last ones kept. Ignored before the tray is up.
  void syncLocalizations(std::unique_ptr<l10n::AppLocalizations> l10n);

  bool isInitialized() const { return m_initialized; }
  // The icon and menu on the desktop; null before the tray is up.
  TrayIconView* view() const { return m_view.get(); }
  // What the menu's clicks do; null before the tray is up.
  TrayActions* actions() const { return m_actions.get(); }

 private:
  explicit LinuxTrayService(QObject* parent = nullptr);

  void onStateChanged();
  // The menu's actions over the bound providers and this desktop's window and process.
  std::unique_ptr<TrayActions> makeActions();
  // Icon, tooltip and the whole menu from the current state.
  void refresh();

  static std::unique_ptr<LinuxTrayService> s_instance;

  ConnectionProvider* m_connection = nullptr;
  ServerProvider* m_servers = nullptr;
  ConnectionSettingsProvider* m_settings = nullptr;
  std::unique_ptr<HomeConnection> m_engine;
  std::unique_ptr<ServiceKillSwitch> m_serviceKillSwitch;
  std::unique_ptr<KillSwitchToggle> m_killSwitch;
  std::unique_ptr<TrayIconView> m_view;
  std::unique_ptr<TrayActions> m_actions;
  std::unique_ptr<l10n::AppLocalizations> m_l10n;
  std::optional<QString> m_lastLocaleName;
  bool m_initialized = false;
  Logger m_log{QStringLiteral("LinuxTrayService")};
};

}  // namespace brelmx
