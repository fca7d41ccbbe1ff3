/*
 * Carries out tray menu clicks: an item's key selects a handler, which drives the connection,
 * settings, kill switch or window through the bound parts. Connecting picks a server, checks the
 * sign-in, loads the bridge settings and only then builds the request; a protocol change on a live
 * connection repeats the last three steps after disconnecting. The handlers are coroutines that
 * may outlive this object, so they hold a QPointer to it and test that before using members after
 * a suspension.
 */
#include "presentation/tray/tray_actions.h"

#include <QPointer>

#include "core/constants/connection_modes.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/home_connection.h"
#include "presentation/screens/servers/server_connect_request.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"

namespace brelmx {

namespace {

QString reason(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TrayActions::TrayActions(TrayActionParts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts)) {}

// The handlers' tasks are not awaited: a QCoro task starts at once and carries on after this
// returns. Label rows such as "status" match no branch.
void TrayActions::onTrayMenuItemClick(const QString& key) {
  if (key == QLatin1String("connect")) {
    handleConnect();
  } else if (key == QLatin1String("disconnect")) {
    if (m_parts.connection) m_parts.connection->disconnect();
  } else if (key == QLatin1String("show")) {
    showWindow();
  } else if (key == QLatin1String("quit")) {
    quit();
  } else if (key == QLatin1String("killswitch")) {
    handleToggleKillSwitch();
  } else if (key.startsWith(QLatin1String("proto:"))) {
    // Drops the six characters of "proto:", so "proto:auto" arrives as "auto".
    handleSelectProtocol(key.mid(6));
  }
}

QCoro::Task<void> TrayActions::handleConnect() {
  if (!m_parts.connection || !m_parts.servers) co_return;
  const ConnectionState state = m_parts.connection->state();
  // A repeated click while connecting starts nothing, whereas a click in the error state goes on
  // as a retry.
  if (state == ConnectionState::connected || state == ConnectionState::connecting) co_return;
  QPointer<TrayActions> self(this);
  try {
    std::optional<BrelmXServer> server = co_await chooseServer();
    if (!self || !server) co_return;
    const bool signedIn = co_await hasToken();
    if (!self || !signedIn) co_return;
    // Must finish before requestFor(), which copies the bridge settings into the request.
    co_await loadBridges();
    if (!self) co_return;
    co_await m_parts.connection->connect(requestFor(*server));
  } catch (const std::exception& e) {
    if (self) m_log.error(QStringLiteral("🐧 [Tray] Connect error: ") + reason(e));
  }
}

QCoro::Task<std::optional<BrelmXServer>> TrayActions::chooseServer() {
  ServerProvider& servers = *m_parts.servers;
  if (servers.selectedServer()) co_return servers.selectedServer();
  // The list is fetched only when empty. From here on the coroutine uses the local reference and
  // no member, so it needs no check of its own that this object still lives.
  if (servers.servers().isEmpty()) co_await servers.loadServers();
  std::optional<BrelmXServer> server = co_await servers.getBestServer();
  // When this finds nothing either, the empty result ends handleConnect() without an error.
  if (!server) server = servers.firstAutoSelectableServer();
  if (server) servers.selectServer(*server);
  co_return server;
}

QCoro::Task<bool> TrayActions::hasToken() {
  if (!m_parts.readToken) co_return false;
  const std::optional<QString> token = co_await m_parts.readToken();
  // A missing token and an empty one both count as signed out.
  co_return token && !token->isEmpty();
}

QCoro::Task<void> TrayActions::loadBridges() {
  if (!m_parts.bridges || m_parts.bridges->settingsState() == BridgeLoadingState::loaded) co_return;
  co_await m_parts.bridges->initialize();
}

ConnectionProvider::ConnectRequest TrayActions::requestFor(BrelmXServer server) const {
  ConnectionProvider::ConnectRequest request;
  if (m_parts.settings) {
    request = ServerConnectRequest::fromStore(*m_parts.settings).forServer(std::move(server));
  } else {
    request.server = std::move(server);
    // Without settings there is no stored choice, so the protocol is left automatic.
    request.protocol = VPNProtocol::auto_;
  }
  // Set after either branch, so the bridge provider has the last word. The active bridge is passed
  // along even when useBridge is false.
  request.useBridge = m_parts.bridges && m_parts.bridges->settings().enabled;
  if (m_parts.bridges) request.bridgeServer = m_parts.bridges->activeBridge();
  return request;
}

// Takes the id by value because a coroutine keeps only a reference to a reference parameter, and
// the caller's string is a temporary.
QCoro::Task<void> TrayActions::handleSelectProtocol(QString id) {
  if (!m_parts.settings || !m_parts.connection) co_return;
  QPointer<TrayActions> self(this);
  try {
    if (id == QLatin1String("auto")) {
      m_parts.settings->setVpnProtocol(VPNProtocol::auto_);
    } else {
      const QList<ConnectionMode>& modes = connectionModes();
      auto mode = std::find_if(modes.begin(), modes.end(), [&id](const ConnectionMode& m) { return m.id == id; });
      // An unknown id changes no setting and leaves the menu as it is.
      if (mode == modes.end()) co_return;
      m_parts.settings->applyMode(*mode);
    }
    // Copied before the disconnect, so the reconnect goes to the same server whatever the provider
    // reports afterwards.
    const std::optional<BrelmXServer> server = m_parts.connection->currentServer();
    // In other states the new protocol is just stored, for a later connect to read.
    if (m_parts.connection->state() == ConnectionState::connected && server) {
      co_await m_parts.connection->disconnect();
      if (!self) co_return;
      co_await m_parts.clock->sleep(kReconnectPause);
      if (!self) co_return;
      // If the token has gone by now, the client stays disconnected and the menu is still rebuilt.
      const bool signedIn = co_await hasToken();
      if (!self) co_return;
      if (signedIn) {
        co_await loadBridges();
        if (!self) co_return;
        co_await m_parts.connection->connect(requestFor(*server));
      }
      if (!self) co_return;
    }
    rebuildMenu();
  } catch (const std::exception& e) {
    if (self) m_log.error(QStringLiteral("🐧 [Tray] Select protocol error: ") + reason(e));
  }
}

QCoro::Task<void> TrayActions::handleToggleKillSwitch() {
  if (!m_parts.settings || !m_parts.killSwitch) co_return;
  QPointer<TrayActions> self(this);
  // The choice is kept only once the service has switched its firewall.
  const bool wanted = !m_parts.settings->killSwitchEnabled();
  const bool switched = co_await m_parts.killSwitch->toggle(wanted);
  if (!self) co_return;
  if (!switched) {
    // Names the state asked for: with the stored flag off, wanted is true and the message ends in
    // "on".
    m_log.error(QStringLiteral("🐧 [Tray] Toggle kill switch error: the service did not switch the kill switch %1")
                    .arg(wanted ? QStringLiteral("on") : QStringLiteral("off")));
  }
  // Also after a refusal: the checkbox Qt ticked on the click goes back to the stored flag.
  rebuildMenu();
}

QCoro::Task<void> TrayActions::quit() {
  QPointer<TrayActions> self(this);
  if (m_parts.connection && m_parts.connection->state() == ConnectionState::connected) {
    // A failed disconnect does not keep the client running.
    try {
      co_await m_parts.connection->disconnect();
    } catch (const std::exception&) {
    }
    if (!self) co_return;
  }
  if (m_parts.exit) m_parts.exit(0);
}

void TrayActions::showWindow() {
  // This runs inside a Qt signal delivery, which an exception must not leave.
  try {
    if (m_parts.showWindow) m_parts.showWindow();
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("🐧 [Tray] Show window error: ") + reason(e));
  }
}

void TrayActions::rebuildMenu() {
  if (m_parts.rebuildMenu) m_parts.rebuildMenu();
}

}  // namespace brelmx
