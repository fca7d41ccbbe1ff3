/*
 * Keeps the tray's icon, tooltip and menu in step with the connection and its settings. Start-up
 * calls initialize(), which looks up the providers, then creates the view and the actions behind
 * it. From then on a provider's change signal leads through onStateChanged() to refresh(), which
 * rebuilds everything shown from the current state, while a menu click travels from the view to
 * TrayActions. The providers are held as plain pointers and not owned; the view, the actions and
 * their helpers belong to the service.
 */
#include "presentation/tray/linux_tray_service.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <stdexcept>

#include "app_localizations.h"
#include "core/di/service_locator.h"
#include "data/repositories/auth_repository.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/provider_home_connection.h"
#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"
#include "presentation/tray/tray_actions.h"
#include "presentation/tray/tray_icon_view.h"
#include "presentation/tray/tray_menu.h"

namespace brelmx {

namespace {

// The tray's asset names stand for the kit's state emblems.
QIcon iconFor(const QString& asset) {
  // The keys must match the strings TrayMenu::iconForState() returns. An asset missing here looks
  // up as an empty path and so gives an empty icon.
  static const QHash<QString, QString> emblems = {
      {QStringLiteral("assets/tray/brelm_connected.png"), QStringLiteral(":/assets/logo/brelm-connected.svg")},
      {QStringLiteral("assets/tray/brelm_connecting.png"), QStringLiteral(":/assets/logo/brelm-connecting.svg")},
      {QStringLiteral("assets/tray/brelm_error.png"), QStringLiteral(":/assets/logo/brelm-state-error.svg")},
      {QStringLiteral("assets/tray/brelm_disconnected.png"), QStringLiteral(":/assets/logo/brelm-idle.svg")},
  };
  return QIcon(emblems.value(asset));
}

// The client's one view window, brought forward; the tray's own windows do not count.
void showClientWindow() {
  const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
  // Open menus are top-level windows too, but they are widget windows, so the cast to QQuickWindow
  // passes over them.
  auto window = std::find_if(windows.begin(), windows.end(), [](QWindow* w) { return qobject_cast<QQuickWindow*>(w); });
  // TrayActions::showWindow() catches this and logs it.
  if (window == windows.end()) throw std::runtime_error("the client has no window to show");
  (*window)->show();
  (*window)->raise();
  (*window)->requestActivate();
}

}  // namespace

std::unique_ptr<LinuxTrayService> LinuxTrayService::s_instance;

LinuxTrayService::LinuxTrayService(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares the owned types. Members go in reverse
// order of declaration, so the actions are destroyed before the view, the kill switch parts and
// the engine they point to.
LinuxTrayService::~LinuxTrayService() = default;

LinuxTrayService& LinuxTrayService::instance() {
  if (!s_instance) s_instance.reset(new LinuxTrayService);
  return *s_instance;
}

// A later instance() call would make a fresh service that needs initialize() again.
void LinuxTrayService::release() { s_instance.reset(); }

QCoro::Task<void> LinuxTrayService::initialize() {
  if (m_initialized) co_return;
  m_connection = serviceLocator.getIfRegistered<ConnectionProvider>();
  m_servers = serviceLocator.getIfRegistered<ServerProvider>();
  m_settings = serviceLocator.getIfRegistered<ConnectionSettingsProvider>();
  // Unique: a second call after a failure adds no second listener.
  if (m_connection) {
    // Connected before the tray is known to exist; until m_initialized is set, onStateChanged()
    // ignores the signal.
    connect(m_connection, &ConnectionProvider::changed, this, &LinuxTrayService::onStateChanged, Qt::UniqueConnection);
  }
  if (m_settings) {
    connect(m_settings, &ConnectionSettingsProvider::changed, this, &LinuxTrayService::onStateChanged,
            Qt::UniqueConnection);
  }
  try {
    if (!TrayIconView::isAvailable()) throw std::runtime_error("no system tray on this desktop");
    m_view = std::make_unique<TrayIconView>();
    m_actions = makeActions();
    connect(m_view.get(), &TrayIconView::clicked, m_actions.get(), &TrayActions::onTrayMenuItemClick);
    refresh();
    // Set last, so an exception above leaves the flag false and another call can try again.
    m_initialized = true;
    m_log.info(QStringLiteral("🐧 [Tray] Linux tray initialized"));
  } catch (const std::exception& e) {
    // The engine and kill switch helpers stay; makeActions() reuses them on another attempt.
    m_view.reset();
    m_actions.reset();
    m_log.warning(QStringLiteral("🐧 [Tray] Tray unavailable: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return;
}

void LinuxTrayService::syncLocalizations(std::unique_ptr<l10n::AppLocalizations> l10n) {
  // The kept name starts unset and equals no locale, so the first texts after start-up are taken.
  // After "en", another "en" is dropped and "de" rebuilds the menu.
  if (!m_initialized || !l10n || l10n->localeName() == m_lastLocaleName) return;
  m_lastLocaleName = l10n->localeName();
  m_l10n = std::move(l10n);
  refresh();
}

std::unique_ptr<TrayActions> LinuxTrayService::makeActions() {
  TrayActionParts parts;
  if (m_connection && !m_engine) m_engine = std::make_unique<ProviderHomeConnection>(*m_connection);
  parts.connection = m_engine.get();
  parts.servers = m_servers;
  parts.settings = m_settings;
  parts.bridges = serviceLocator.getIfRegistered<BridgeProvider>();
  // The settings page's road: the service switches its firewall before the choice is kept.
  if (m_settings && !m_killSwitch) {
    // The toggle works through a reference to this object, so it is made first and, being declared
    // earlier, destroyed later.
    m_serviceKillSwitch = std::make_unique<ChannelKillSwitch>();
    m_killSwitch = std::make_unique<KillSwitchToggle>(*m_serviceKillSwitch, *m_settings);
  }
  parts.killSwitch = m_killSwitch.get();
  if (AuthRepository* auth = serviceLocator.getIfRegistered<AuthRepository>()) {
    parts.readToken = [auth] { return auth->getToken(); };
  }
  parts.showWindow = showClientWindow;
  parts.exit = [](int code) { QCoreApplication::exit(code); };
  // Goes through onStateChanged() for its guard, so nothing is drawn before the tray is up.
  parts.rebuildMenu = [this] { onStateChanged(); };
  return std::make_unique<TrayActions>(std::move(parts));
}

void LinuxTrayService::onStateChanged() {
  if (m_initialized) refresh();
}

void LinuxTrayService::refresh() {
  TrayMenuState state;
  if (m_connection) state.state = m_connection->state();
  // The connection's own server wins over the selection: while connected to A with B selected, the
  // menu names A. With neither, the server row is left out.
  if (m_connection && m_connection->currentServer()) {
    state.serverName = m_connection->currentServer()->name;
  } else if (m_servers && m_servers->selectedServer()) {
    state.serverName = m_servers->selectedServer()->name;
  }
  state.settings = m_settings;
  // Needs m_view, so callers other than initialize() check m_initialized first. Until texts arrive
  // the null pointer gives English labels.
  m_view->show(iconFor(TrayMenu::iconForState(state.state)), TrayMenu::tooltip(state.state, m_l10n.get()),
               TrayMenu::build(state, m_l10n.get()));
}

}  // namespace brelmx
