/*
 * Computes what the tray shows as plain data: menu items, an icon asset name and a tooltip, from a
 * connection state, a server name and the settings. It creates no widgets and keeps nothing
 * between calls. TrayIconView turns the items into actions, and a clicked item's key comes back to
 * TrayActions, so the key strings must agree on both sides. Settings, texts and state may each be
 * absent, and a full menu still results.
 */
#include "presentation/tray/tray_menu.h"

#include "app_localizations.h"
#include "core/constants/connection_modes.h"
#include "presentation/providers/connection_settings_provider.h"

namespace brelmx {

namespace {

using ItemKind = TrayMenuItem::Kind;

// Takes the text as a pointer to its getter, so a null localization is handled once here. The
// English words also stand in for an empty translation.
QString trayText(const l10n::AppLocalizations* l, QString (l10n::AppLocalizations::*getter)() const,
                 const char* english) {
  const QString value = l ? (l->*getter)() : QString();
  return value.isEmpty() ? QString::fromUtf8(english) : value;
}

TrayMenuItem separator() { return {QString(), QString(), ItemKind::separator, false, false, {}}; }

// Returns nothing for a state without a text of its own, such as disconnected; build() then writes
// the hollow dot and "Not Connected".
std::optional<QString> statusText(ConnectionState state, const l10n::AppLocalizations* l) {
  switch (state) {
    case ConnectionState::connected:
      return trayText(l, &l10n::AppLocalizations::protected_, "Protected");
    case ConnectionState::connecting:
      return trayText(l, &l10n::AppLocalizations::statusConnecting, "Connecting…");
    case ConnectionState::disconnecting:
      return trayText(l, &l10n::AppLocalizations::statusDisconnecting, "Disconnecting…");
    case ConnectionState::error:
      return trayText(l, &l10n::AppLocalizations::connectionError, "Connection Error");
    default:
      return std::nullopt;
  }
}

}  // namespace

QList<TrayMenuItem> TrayMenu::build(const TrayMenuState& s, const l10n::AppLocalizations* l) {
  const ConnectionState state = s.state.value_or(ConnectionState::disconnected);
  QList<TrayMenuItem> items;
  const std::optional<QString> status = statusText(state, l);
  // The two flags are checked, then disabled. The status row is disabled because it only informs,
  // as is the server row below it.
  items << TrayMenuItem{
      QStringLiteral("status"),
      status ? QStringLiteral("● ") + *status
             : QStringLiteral("○ ") + trayText(l, &l10n::AppLocalizations::notConnected, "Not Connected"),
      ItemKind::normal,
      false,
      true,
      {}};
  if (s.serverName)
    items << TrayMenuItem{
        QStringLiteral("server"), QStringLiteral("   ") + *s.serverName, ItemKind::normal, false, true, {}};
  items << separator();
  // Only a full connection offers Disconnect. Connecting, disconnecting and error all show
  // Connect, which TrayActions ignores while a connection is being made.
  if (state == ConnectionState::connected) {
    items << TrayMenuItem{QStringLiteral("disconnect"),
                          trayText(l, &l10n::AppLocalizations::disconnect, "Disconnect"),
                          ItemKind::normal,
                          false,
                          false,
                          {}};
  } else {
    items << TrayMenuItem{QStringLiteral("connect"),
                          trayText(l, &l10n::AppLocalizations::connect, "Connect"),
                          ItemKind::normal,
                          false,
                          false,
                          {}};
  }
  items << separator();

  // Missing settings count as automatic, which also keeps the mode loop below from using the null
  // pointer.
  const bool automatic = !s.settings || s.settings->vpnProtocol() == VPNProtocol::auto_;
  TrayMenuItem protocols{QStringLiteral("protocols"),
                         trayText(l, &l10n::AppLocalizations::protocol, "Protocol"),
                         ItemKind::submenu,
                         false,
                         false,
                         {}};
  // The part after "proto:" is what TrayActions receives: "auto" here, a mode's id in the loop.
  protocols.children << TrayMenuItem{QStringLiteral("proto:auto"),
                                     trayText(l, &l10n::AppLocalizations::smartConnect, "Smart Connect"),
                                     ItemKind::checkbox,
                                     automatic,
                                     false,
                                     {}};
  for (const ConnectionMode& mode : connectionModes()) {
    // The test of automatic comes first, so usesMode() is reached only with settings present, and
    // no mode is ticked beside Smart Connect.
    protocols.children << TrayMenuItem{QStringLiteral("proto:") + mode.id,       mode.label, ItemKind::checkbox,
                                       !automatic && s.settings->usesMode(mode), false,      {}};
  }
  items << protocols << separator();
  // The tick shows the stored flag, so rebuilding the menu undoes a tick Qt set on a click that
  // changed nothing.
  items << TrayMenuItem{QStringLiteral("killswitch"),
                        trayText(l, &l10n::AppLocalizations::killSwitch, "Kill Switch"),
                        ItemKind::checkbox,
                        s.settings && s.settings->killSwitchEnabled(),
                        false,
                        {}};
  items << separator();
  items << TrayMenuItem{QStringLiteral("show"),
                        trayText(l, &l10n::AppLocalizations::openBrelmVpn, "Open BrelmVPN"),
                        ItemKind::normal,
                        false,
                        false,
                        {}};
  items << TrayMenuItem{QStringLiteral("quit"),
                        trayText(l, &l10n::AppLocalizations::quitBrelmVpn, "Quit BrelmVPN"),
                        ItemKind::normal,
                        false,
                        false,
                        {}};
  return items;
}

QString TrayMenu::iconForState(const std::optional<ConnectionState>& state) {
  // An absent state draws the disconnected icon, matching the default in build(). Disconnecting
  // shares the connecting icon.
  switch (state.value_or(ConnectionState::disconnected)) {
    case ConnectionState::connected:
      return QStringLiteral("assets/tray/brelm_connected.png");
    case ConnectionState::connecting:
    case ConnectionState::disconnecting:
      return QStringLiteral("assets/tray/brelm_connecting.png");
    case ConnectionState::error:
      return QStringLiteral("assets/tray/brelm_error.png");
    default:
      return QStringLiteral("assets/tray/brelm_disconnected.png");
  }
}

QString TrayMenu::tooltip(const std::optional<ConnectionState>& state, const l10n::AppLocalizations* l) {
  // An empty optional never equals a value, so an unknown state gets the bare name, as does every
  // state but connected.
  if (state == ConnectionState::connected)
    return QStringLiteral("BrelmVPN — ") + trayText(l, &l10n::AppLocalizations::protected_, "Protected");
  return QStringLiteral("BrelmVPN");
}

QStringList TrayMenu::describe(const QList<TrayMenuItem>& items) {
  // Indexed by the numeric value of the kind, so the order must follow the enum's declaration; a
  // reordered or added kind needs the same change here.
  static const char* const kinds[] = {"normal", "separator", "submenu", "checkbox"};
  QStringList lines;
  for (const TrayMenuItem& item : items) {
    if (item.kind == ItemKind::separator) {
      lines << QStringLiteral("---");
      continue;
    }
    // A ticked kill switch reads "killswitch | Kill Switch | checkbox ticked" with English texts.
    QString line = item.key + QStringLiteral(" | ") + item.label + QStringLiteral(" | ") +
                   QLatin1String(kinds[static_cast<int>(item.kind)]);
    if (item.checked) line += QStringLiteral(" ticked");
    if (item.disabled) line += QStringLiteral(" disabled");
    lines << line;
    // Each level of nesting adds two spaces, so the protocol entries stand indented under their
    // submenu's line. An item without children adds nothing.
    for (const QString& child : describe(item.children)) lines << QStringLiteral("  ") + child;
  }
  return lines;
}

}  // namespace brelmx
