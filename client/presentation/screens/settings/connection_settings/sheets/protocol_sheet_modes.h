#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/constants/connection_modes.h"
#include "core/network/user_region.h"

namespace brelmx {

// One row of the protocol sheet: a tray preset with the sheet's subtitle, icon and accent.
struct CMode {
  enum class Accent { red, magenta, blue };

  const ConnectionMode& mode;
  QString subtitleKey;  // the localised subtitle's message key
  QString icon;         // asset path
  Accent accent;

  const QString& identifier() const { return mode.id; }
  const QString& title() const { return mode.label; }
  QColor accentColor(bool dark) const;
};

// A group of modes under its protocol's title.
struct CModeGroup {
  QString title;
  QList<const CMode*> modes;
};

// The sheet's choices, free of any view: which modes it recommends and how it groups the rest.
namespace protocol_sheet {

// The thirteen modes in their order of declaration.
const QList<CMode>& modes();
const CMode& mode(const QString& identifier);

bool isCensored(UserRegion region);
// The fixed recommendation of a region.
QList<const CMode*> staticRecommendedModes(UserRegion region);
// The mode a hint names; an unknown protocol gives WireGuard direct.
const CMode& modeFromHint(const QString& vpn, const QString& mimicry);
// The exact protocol text's best mode, none for any other text.
const CMode* bestModeForProtocol(const QString& protocol, bool censored);
// The live or cached hints first (at most four), filled up from the region's fixed list when they
// give fewer than three; members of the wrong kind count as absent.
QList<const CMode*> recommendedFromHints(const std::optional<nlohmann::ordered_json>& hints, UserRegion region);
// One group per available protocol of the country's region row, in the row's order.
QList<CModeGroup> orderedGroups(const QString& countryCode, bool censored);
// "telemetry" and "ml" hints are live data.
bool isLive(const std::optional<nlohmann::ordered_json>& hints);

}  // namespace protocol_sheet

}  // namespace brelmx
