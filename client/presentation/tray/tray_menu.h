#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "presentation/providers/connection_state.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

class ConnectionSettingsProvider;

// One entry of the tray's context menu; clicks come back by key.
struct TrayMenuItem {
  enum class Kind { normal, separator, submenu, checkbox };
  QString key;
  QString label;
  Kind kind = Kind::normal;
  bool checked = false;
  bool disabled = false;
  QList<TrayMenuItem> children;
};

// What the menu shows; a provider that is not bound is absent.
struct TrayMenuState {
  std::optional<ConnectionState> state;
  // The engine's current server, else the selected one.
  std::optional<QString> serverName;
  const ConnectionSettingsProvider* settings = nullptr;
};

// The tray's icon, tooltip and menu from the connection state and the settings. Without a
// localisation object (or for an empty text) the English texts stand in.
class TrayMenu {
 public:
  static QList<TrayMenuItem> build(const TrayMenuState& state, const l10n::AppLocalizations* l);
  static QString iconForState(const std::optional<ConnectionState>& state);
  static QString tooltip(const std::optional<ConnectionState>& state, const l10n::AppLocalizations* l);
  // One line per item ("key | label | kind [ticked] [disabled]"), submenu items indented: the
  // form the tests compare.
  static QStringList describe(const QList<TrayMenuItem>& items);
};

}  // namespace brelmx
