/*
 * Turns the stored settings, the failover's region and the phase reported by the actions into the
 * labels of the connection settings page, and turns taps into store writes or calls on the
 * actions. Labels are computed at each read; only the language and the region override are kept
 * here, the latter because reading it takes a wait. One changed signal covers all the properties:
 * it follows the store, a fresh region reading, a kill-switch attempt and connectionChanged(). A
 * coroutine that needs this object after a wait tests a QPointer first.
 */
#include "presentation/screens/settings/connection_settings/connection_settings_controller.h"

#include <QPointer>
#include <chrono>

#include "app_localizations.h"
#include "core/constants/vpn_protocols.h"
#include "core/network/failover_service.h"
#include "core/smart_connect/region_config.h"
#include "core/utils/clock.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/settings/connection_settings/connection_settings_actions.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"
#include "presentation/screens/settings/connection_settings/sheets/region_sheet.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

using Phase = ConnectionSettingsActions::Phase;

namespace {

// An empty result means there is nothing to add. For vless even the plain transport has a suffix,
// and a transport not named here reads as CDN Front; a protocol without a case, such as auto_,
// adds nothing.
QString transportSuffix(const ConnectionSettingsProvider& s) {
  switch (s.vpnProtocol()) {
    case VPNProtocol::wireguard:
      return s.wireguardTransport() == WireGuardTransport::direct ? QString() : QStringLiteral("· CDN");
    case VPNProtocol::brelmconnect:
      return s.brelmconnectTransport() == BrelmConnectTransport::direct ? QString() : QStringLiteral("· CDN");
    case VPNProtocol::vless:
      switch (s.vlessTransport()) {
        case VlessTransport::tcp:
          return QStringLiteral("· Reality");
        case VlessTransport::plainTcp:
          return QStringLiteral("· Direct");
        case VlessTransport::websocket:
          return QStringLiteral("· WebSocket");
        case VlessTransport::grpc:
          return QStringLiteral("· gRPC");
        case VlessTransport::http2:
          return QStringLiteral("· HTTP/2");
        default:
          return QStringLiteral("· CDN Front");
      }
    case VPNProtocol::ssh:
      switch (s.sshTransport()) {
        case SshTransport::ossh:
          return QStringLiteral("· Obfuscated");
        case SshTransport::osshWs:
          return QStringLiteral("· WebSocket");
        case SshTransport::direct:
          return QString();
        default:
          return QStringLiteral("· CDN");
      }
    default:
      return QString();
  }
}

}  // namespace

ConnectionSettingsController::ConnectionSettingsController(ConnectionSettingsProvider& store, ServerProvider& servers,
                                                           FailoverService& failover, KillSwitchToggle& killSwitch,
                                                           ConnectionSettingsActions& actions, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_servers(servers),
      m_failover(failover),
      m_killSwitch(killSwitch),
      m_actions(actions) {
  connect(&m_store, &ConnectionSettingsProvider::changed, this, &ConnectionSettingsController::changed);
  // The region row names the failover's current region, which a working domain may change.
  connect(&m_failover, &ApiDomainFailover::workingDomainFound, this, &ConnectionSettingsController::refreshRegion);
  // The constructor cannot wait for the answer. Until it arrives regionLabel() shows the automatic
  // form, and changed then corrects it.
  readRegionOverride();
}

void ConnectionSettingsController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool ConnectionSettingsController::isLoading() const { return m_store.isLoading(); }

QString ConnectionSettingsController::phase() const {
  switch (m_actions.phase()) {
    case Phase::connected:
      return QStringLiteral("connected");
    case Phase::busy:
      return QStringLiteral("busy");
    case Phase::idle:
      break;
  }
  return QStringLiteral("idle");
}

QString ConnectionSettingsController::statusText() const {
  const l10n::AppLocalizations& l = m_language.texts();
  switch (m_actions.phase()) {
    case Phase::connected:
      return l.protectedStatus();
    case Phase::busy:
      return l.connectingVpn();
    case Phase::idle:
      break;
  }
  return l.notProtected();
}

QString ConnectionSettingsController::statusDetail() const {
  const QString protocol =
      smartConnectOn() ? m_language.texts().smartConnect() : name(m_store.vpnProtocol());
  const QString server = m_actions.currentServerName();
  // The server is named only while connected and when its name is known. A server called Oslo
  // under Smart Connect gives "Oslo · " and the Smart Connect text; otherwise the protocol stands
  // alone.
  if (m_actions.phase() == Phase::connected && !server.isEmpty()) return server + QStringLiteral(" · ") + protocol;
  return protocol;
}

// Smart Connect has no flag of its own: it is the protocol value auto_, so it is switched on and
// off by writing the protocol.
bool ConnectionSettingsController::smartConnectOn() const { return m_store.vpnProtocol() == VPNProtocol::auto_; }

QString ConnectionSettingsController::modeLabel(const ConnectionSettingsProvider& store) {
  const QString suffix = transportSuffix(store);
  const QString protocol = name(store.vpnProtocol());
  // The suffix brings its own dot, so only a space is added: vless over grpc gives the protocol's
  // name and " · gRPC". An empty suffix leaves no trailing space.
  return suffix.isEmpty() ? protocol : protocol + QLatin1Char(' ') + suffix;
}

QString ConnectionSettingsController::protocolLabel() const {
  return smartConnectOn() ? m_language.texts().smartConnect() : modeLabel(m_store);
}

QString ConnectionSettingsController::stealthLabel() const {
  const l10n::AppLocalizations& l = m_language.texts();
  // The order matters: this test wins over the enabled flag and the mode, which count only when it
  // is false.
  if (m_store.isTlsFragmentDisabled()) return l.stealthLevelAuto();
  if (!m_store.tlsFragmentEnabled()) return l.stealthLevelOff();
  switch (m_store.tlsFragmentMode()) {
    case TlsFragmentMode::light:
      return l.stealthLevelLight();
    case TlsFragmentMode::moderate:
      return l.stealthLevelBalanced();
    case TlsFragmentMode::aggressive:
      return l.stealthLevelMax();
    case TlsFragmentMode::off:
      break;
  }
  return l.stealthLevelOff();
}

QString ConnectionSettingsController::regionLabel() const {
  const l10n::AppLocalizations& l = m_language.texts();
  // An override is shown by its name alone. Without one the failover's own region is marked as
  // automatic, and this text can change without a tap.
  if (m_regionOverride) return region_sheet::regionLabel(l, m_regionOverride);
  return l.auto_() + QStringLiteral(" · ") + region_sheet::regionLabel(l, m_failover.userRegion());
}

bool ConnectionSettingsController::killSwitch() const { return m_store.killSwitchEnabled(); }
bool ConnectionSettingsController::autoConnect() const { return m_store.autoConnectEnabled(); }

QVariantList ConnectionSettingsController::learnSections() const {
  const l10n::AppLocalizations& l = m_language.texts();
  const auto section = guideSectionEntry;
  return {section(l.learnSmartConnectTitle(), l.learnSmartConnectBody(), "dna.svg"),
          section(l.learnConnectionModesTitle(), l.learnConnectionModesBody(), "shield_network.svg"),
          section(l.learnProtocolsTitle(), l.learnProtocolsBody(), "global_internet.svg"),
          section(l.learnCdnTitle(), l.learnCdnBody(), "server.svg"),
          section(l.learnStealthTitle(), l.learnStealthBody(), "incognito.svg"),
          section(l.learnRegionTitle(), l.learnRegionBody(), "globe.svg"),
          section(l.learnCensorshipTitle(), l.learnCensorshipBody(), "flag.svg")};
}

QCoro::Task<void> ConnectionSettingsController::readRegionOverride() {
  QPointer<ConnectionSettingsController> self(this);
  // The answer goes into a local first, since this object may be gone when it arrives and the
  // member may be written only after the guard is tested.
  const std::optional<UserRegion> stored = co_await m_failover.getManualRegionOverride();
  if (!self) co_return;
  m_regionOverride = stored;
  emit changed();
}

void ConnectionSettingsController::setUpManually() {
  // Writing a protocol other than auto_ is what leaves Smart Connect; the starting point is the
  // primary protocol for the user's country.
  m_store.setVpnProtocol(RegionConfig::forCountry(m_store.userCountryCode()).primaryProtocol);
}

void ConnectionSettingsController::useSmartConnect() { m_store.setVpnProtocol(VPNProtocol::auto_); }

// Starts the coroutine without waiting for it; the page learns the outcome through changed.
void ConnectionSettingsController::setKillSwitch(bool enabled) { switchKillSwitch(enabled); }

QCoro::Task<void> ConnectionSettingsController::switchKillSwitch(bool enabled) {
  // The service switches its firewall first; the choice is kept only when it did.
  QPointer<ConnectionSettingsController> self(this);
  // Taken before the wait because the page may close during it, while the connection provider's
  // copy must still follow a switch that was taken.
  ConnectionSettingsActions& actions = m_actions;
  const bool switched = co_await m_killSwitch.toggle(enabled);
  if (switched) actions.setCachedKillSwitch(enabled);
  // A refused switch snaps back to the recorded choice.
  if (self) emit changed();
}

void ConnectionSettingsController::setAutoConnect(bool enabled) { m_store.setAutoConnectEnabled(enabled); }

void ConnectionSettingsController::back() { m_actions.back(); }

// Connected disconnects and idle connects. A tap while busy is dropped, so it cannot start a
// second connect on top of a running change.
QCoro::Task<void> ConnectionSettingsController::handleVpnToggle() {
  switch (m_actions.phase()) {
    case Phase::connected:
      co_await m_actions.disconnect();
      co_return;
    case Phase::busy:
      co_return;
    case Phase::idle:
      break;
  }
  co_await connectNow();
}

QCoro::Task<void> ConnectionSettingsController::connectNow() {
  QPointer<ConnectionSettingsController> self(this);
  // These references are taken before the first wait because the loop below goes on without
  // testing the guard. It therefore relies on the services outliving the page.
  ServerProvider& servers = m_servers;
  ConnectionSettingsProvider& store = m_store;
  ConnectionSettingsActions& actions = m_actions;
  // A filled list skips the loop. An empty one is loaded up to three times with a 500 ms pause
  // between tries and none after the last, so a list that stays empty costs three loads and 1 s of
  // pauses.
  for (int attempt = 0; attempt < 3 && servers.servers().isEmpty(); ++attempt) {
    co_await servers.loadServers();
    if (servers.servers().isEmpty() && attempt < 2) co_await Clock::current().sleep(std::chrono::milliseconds(500));
  }
  if (!self) co_return;
  std::optional<BrelmXServer> server = servers.selectedServer();
  // The user's selection comes first, then the best server, then the first one open to automatic
  // choice when the search finds none. With an empty list nothing is searched and the server stays
  // unset.
  if (!server && !servers.servers().isEmpty()) {
    server = co_await servers.getBestServer();
    if (!server) server = servers.firstAutoSelectableServer();
  }
  // Tested again because getBestServer() is a wait too, and the texts below belong to this object.
  if (!self) co_return;
  const l10n::AppLocalizations& l = m_language.texts();
  if (!server) {
    actions.showError(l.noServersAvailable());
    co_return;
  }
  const std::optional<QString> token = actions.authToken();
  // An empty token counts as none. This comes after the server check, so when both are missing the
  // page reports the missing server.
  if (!token || token->isEmpty()) {
    actions.showError(l.authenticationRequired());
    co_return;
  }
  // Carries the message out of the handler, so that the test below can drop it when the page has
  // closed in the meantime.
  QString failure;
  try {
    // Smart Connect gets the country, mimicry, user and fragment settings but no protocol; a
    // manual mode gets one request built from the store.
    if (store.vpnProtocol() == VPNProtocol::auto_) {
      co_await actions.smartConnect(*server, store.userCountryCode(), preferredMimicry(store), actions.userId(),
                                    store.effectiveFragmentConfig());
    } else {
      co_await actions.connect(*server, ServerConnectRequest::fromStore(store));
    }
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (!failure.isEmpty() && self) actions.showError(QStringLiteral("Connection failed: ") + failure);
}

}  // namespace brelmx
