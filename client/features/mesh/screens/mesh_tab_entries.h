#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "features/mesh/screens/mesh_network_values.h"
#include "features/mesh/screens/mesh_nodes_summary.h"
#include "features/mesh/screens/mesh_overview_values.h"
#include "features/mesh/screens/mesh_scan_values.h"

namespace brelmx {

class BrelmMeshProvider;
class ScreenLanguage;
struct BrelmMeshNode;
struct MeshNetwork;
struct NodeStatistics;

namespace l10n {
class AppLocalizations;
}

// What the four mesh tabs show, worked out from the provider in the screen's language: figures
// in the language's digits where the tabs use them, plain digits where they do not, and each
// colour as a role ("lime", "pink", "red", "grey") the view maps onto the theme.
struct MeshTabEntries {
  static MeshOverview overview(const BrelmMeshProvider& provider, const ScreenLanguage& language);
  static MeshNodesSummary nodes(const BrelmMeshProvider& provider, const ScreenLanguage& language);
  // One card per node of the account, in the provider's order, known by the node's id;
  // `position` is the node's place in that order.
  static QList<QVariantMap> nodeCards(const BrelmMeshProvider& provider, const ScreenLanguage& language);
  static MeshNetworksSummary networks(const BrelmMeshProvider& provider, const ScreenLanguage& language);
  // The details sheet of one network, as it stands at `now`.
  static MeshNetworkDetails networkDetails(const MeshNetwork& network, const l10n::AppLocalizations& texts,
                                           const QDateTime& now);
  static MeshScanSummary scan(const BrelmMeshProvider& provider, const ScreenLanguage& language);

  // The node's city, else its country, else the first location text it has, else "Unknown".
  static QString nodeLocation(const BrelmMeshNode& node, const l10n::AppLocalizations& texts);
  // The scan device's icon by its type word, any letter case.
  static QString deviceIconPath(const std::optional<QString>& deviceType);
  // The members a network shows: its list when the answer carried one, so that the count and
  // the rows beneath it agree; the server's count otherwise.
  static qint64 memberCount(const MeshNetwork& network);
  // The mesh's online share in percent; 0 without nodes.
  static double onlinePercent(const std::optional<NodeStatistics>& stats);
};

}  // namespace brelmx
