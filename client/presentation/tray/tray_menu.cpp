#include "presentation/tray/tray_menu.h"

#include "app_localizations.h"
#include "core/constants/connection_modes.h"
#include "presentation/providers/connection_settings_provider.h"

namespace brelmx {

namespace {

using Kind = TrayMenuItem::Kind;

QString text(const l10n::AppLocalizations* l, QString (l10n::AppLocalizations::*getter)() const, const char* english) {
  const QString value = l ? (l->*getter)() : QString();
  return value.isEmpty() ? QString::fromUtf8(english) : value;
}

TrayMenuItem separator() { return {QString(), QString(), Kind::separator, false, false, {}}; }

std::optional<QString> statusText(ConnectionState state, const l10n::AppLocalizations* l) {
  switch (state) {
    case ConnectionState::connected:
      return text(l, &l10n::AppLocalizations::protected_, "Protected");
    case ConnectionState::connecting:
      return text(l, &l10n::AppLocalizations::statusConnecting, "Connecting…");
    case ConnectionState::disconnecting:
      return text(l, &l10n::AppLocalizations::statusDisconnecting, "Disconnecting…");
    case ConnectionState::error:
      return text(l, &l10n::AppLocalizations::connectionError, "Connection Error");
    default:
      return std::nullopt;
  }
}

}  // namespace

QList<TrayMenuItem> TrayMenu::build(const TrayMenuState& s, const l10n::AppLocalizations* l) {
  const ConnectionState state = s.state.value_or(ConnectionState::disconnected);
  QList<TrayMenuItem> items;
  const std::optional<QString> status = statusText(state, l);
  items << TrayMenuItem{QStringLiteral("status"),
                        status ? QStringLiteral("● ") + *status
                               : QStringLiteral("○ ") + text(l, &l10n::AppLocalizations::notConnected, "Not Connected"),
                        Kind::normal, false, true, {}};
  if (s.serverName) items << TrayMenuItem{QStringLiteral("server"), QStringLiteral("   ") + *s.serverName, Kind::normal, false, true, {}};
  items << separator();
  if (state == ConnectionState::connected) {
    items << TrayMenuItem{QStringLiteral("disconnect"), text(l, &l10n::AppLocalizations::disconnect, "Disconnect"), Kind::normal, false, false, {}};
  } else {
    items << TrayMenuItem{QStringLiteral("connect"), text(l, &l10n::AppLocalizations::connect, "Connect"), Kind::normal, false, false, {}};
  }
  items << separator();

  const bool automatic = !s.settings || s.settings->vpnProtocol() == VPNProtocol::auto_;
  TrayMenuItem protocols{QStringLiteral("protocols"), text(l, &l10n::AppLocalizations::protocol, "Protocol"), Kind::submenu, false, false, {}};
  protocols.children << TrayMenuItem{QStringLiteral("proto:auto"), text(l, &l10n::AppLocalizations::smartConnect, "Smart Connect"),
                                     Kind::checkbox, automatic, false, {}};
  for (const ConnectionMode& mode : connectionModes()) {
    protocols.children << TrayMenuItem{QStringLiteral("proto:") + mode.id, mode.label, Kind::checkbox,
                                       !automatic && mode.matches(*s.settings), false, {}};
  }
  items << protocols << separator();
  items << TrayMenuItem{QStringLiteral("killswitch"), text(l, &l10n::AppLocalizations::killSwitch, "Kill Switch"), Kind::checkbox,
                        s.settings && s.settings->killSwitchEnabled(), false, {}};
  items << separator();
  items << TrayMenuItem{QStringLiteral("show"), text(l, &l10n::AppLocalizations::openBrelmVpn, "Open BrelmVPN"), Kind::normal, false, false, {}};
  items << TrayMenuItem{QStringLiteral("quit"), text(l, &l10n::AppLocalizations::quitBrelmVpn, "Quit BrelmVPN"), Kind::normal, false, false, {}};
  return items;
}

QString TrayMenu::iconForState(const std::optional<ConnectionState>& state) {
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
  if (state == ConnectionState::connected) return QStringLiteral("BrelmVPN — ") + text(l, &l10n::AppLocalizations::protected_, "Protected");
  return QStringLiteral("BrelmVPN");
}

QStringList TrayMenu::describe(const QList<TrayMenuItem>& items) {
  static const char* const kinds[] = {"normal", "separator", "submenu", "checkbox"};
  QStringList lines;
  for (const TrayMenuItem& item : items) {
    if (item.kind == Kind::separator) {
      lines << QStringLiteral("---");
      continue;
    }
    QString line = item.key + QStringLiteral(" | ") + item.label + QStringLiteral(" | ") +
                   QLatin1String(kinds[static_cast<int>(item.kind)]);
    if (item.checked) line += QStringLiteral(" ticked");
    if (item.disabled) line += QStringLiteral(" disabled");
    lines << line;
    for (const QString& child : describe(item.children)) lines << QStringLiteral("  ") + child;
  }
  return lines;
}

}  // namespace brelmx
