#include "core/services/linux_tray_service.h"

#include <QIcon>
#include <stdexcept>

#include "app_localizations.h"
#include "core/di/service_locator.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/tray/tray_icon_view.h"
#include "presentation/tray/tray_menu.h"

namespace brelmx {

namespace {

template <typename T>
T* registered() {
  return serviceLocator.isRegistered<T>() ? &serviceLocator.get<T>() : nullptr;
}

// The tray's asset names stand for the kit's state emblems.
QIcon iconFor(const QString& asset) {
  static const QHash<QString, QString> emblems = {
      {QStringLiteral("assets/tray/brelm_connected.png"), QStringLiteral(":/assets/logo/brelm-connected.svg")},
      {QStringLiteral("assets/tray/brelm_connecting.png"), QStringLiteral(":/assets/logo/brelm-connecting.svg")},
      {QStringLiteral("assets/tray/brelm_error.png"), QStringLiteral(":/assets/logo/brelm-state-error.svg")},
      {QStringLiteral("assets/tray/brelm_disconnected.png"), QStringLiteral(":/assets/logo/brelm-idle.svg")},
  };
  return QIcon(emblems.value(asset));
}

}  // namespace

std::unique_ptr<LinuxTrayService> LinuxTrayService::s_instance;

LinuxTrayService::LinuxTrayService(QObject* parent) : QObject(parent) {}

LinuxTrayService::~LinuxTrayService() = default;

LinuxTrayService& LinuxTrayService::instance() {
  if (!s_instance) s_instance.reset(new LinuxTrayService);
  return *s_instance;
}

void LinuxTrayService::release() { s_instance.reset(); }

QCoro::Task<void> LinuxTrayService::initialize() {
  if (m_initialized) co_return;
  m_connection = registered<ConnectionProvider>();
  m_servers = registered<ServerProvider>();
  m_settings = registered<ConnectionSettingsProvider>();
  // Unique: a second call after a failure adds no second listener.
  if (m_connection) {
    connect(m_connection, &ConnectionProvider::changed, this, &LinuxTrayService::onStateChanged, Qt::UniqueConnection);
  }
  if (m_settings) {
    connect(m_settings, &ConnectionSettingsProvider::changed, this, &LinuxTrayService::onStateChanged,
            Qt::UniqueConnection);
  }
  try {
    if (!TrayIconView::isAvailable()) throw std::runtime_error("no system tray on this desktop");
    m_view = std::make_unique<TrayIconView>();
    refresh();
    m_initialized = true;
    m_log.info(QStringLiteral("🐧 [Tray] Linux tray initialized"));
  } catch (const std::exception& e) {
    m_view.reset();
    m_log.warning(QStringLiteral("🐧 [Tray] Tray unavailable: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return;
}

void LinuxTrayService::syncLocalizations(std::unique_ptr<l10n::AppLocalizations> l10n) {
  if (!m_initialized || !l10n || l10n->localeName() == m_lastLocaleName) return;
  m_lastLocaleName = l10n->localeName();
  m_l10n = std::move(l10n);
  refresh();
}

void LinuxTrayService::onStateChanged() {
  if (m_initialized) refresh();
}

void LinuxTrayService::refresh() {
  TrayMenuState state;
  if (m_connection) state.state = m_connection->state();
  if (m_connection && m_connection->currentServer()) {
    state.serverName = m_connection->currentServer()->name;
  } else if (m_servers && m_servers->selectedServer()) {
    state.serverName = m_servers->selectedServer()->name;
  }
  state.settings = m_settings;
  m_view->show(iconFor(TrayMenu::iconForState(state.state)), TrayMenu::tooltip(state.state, m_l10n.get()),
               TrayMenu::build(state, m_l10n.get()));
}

}  // namespace brelmx
