/*
 * Builds the values the mesh tabs display out of the provider's records and the texts of the
 * current language. Nothing is stored or requested here: each function reads the provider as it
 * stands and returns a fresh value, so the caller must ask again after a change or a new language.
 * Data not yet loaded becomes zeros, empty texts or empty lists. Cards and rows keep the order of
 * the provider's lists, because the controller turns a card's position back into a record.
 */
#include "features/mesh/screens/mesh_tab_entries.h"

#include <QVariantList>
#include <algorithm>
#include <numeric>

#include "core/utils/country_localizer.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/screens/mesh_figures.h"
#include "app_localizations.h"
#include "presentation/localization/screen_language.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// The split's places in EarningsSummary::kKinds.
enum Kind { bandwidthKind, connectionKind, uptimeKind, bonusKind, computeKind, inferenceKind, gradientKind,
            // The values run on from 0, so storageKind is 7 and trainingKind 9, and the ten names
            // cover the ten places of byType. A name moved or inserted here alone would put
            // amounts on the wrong cards.
            storageKind, knowledgeKind, trainingKind };

// Wrapped in a QVariant because the overview carries its cards in a QVariantList.
QVariant card(const QString& label, const QString& value, const QString& badge, const char* icon, const char* accent) {
  return QVariant::fromValue(
      MeshContribution{label, value, badge, QString::fromLatin1(icon), QString::fromLatin1(accent)});
}

// Private is returned behind the switch, so a value outside the enumerators gets a label too.
// Leaving out a default lets the compiler warn when a new type is not handled; roleLabel and
// scanTitle are built the same way.
QString networkTypeLabel(NetworkType type) {
  switch (type) {
    case NetworkType::team:
      return QStringLiteral("Team");
    case NetworkType::public_:
      return QStringLiteral("Public");
    case NetworkType::private_:
      break;
  }
  return QStringLiteral("Private");
}

QString roleLabel(PeerRole role, const l10n::AppLocalizations& t) {
  switch (role) {
    case PeerRole::owner:
      return t.meshRoleOwner();
    case PeerRole::admin:
      return t.meshRoleAdmin();
    case PeerRole::member:
      break;
  }
  return t.meshRoleMember();
}

QString scanTitle(mesh::NetworkScanType type) {
  switch (type) {
    case mesh::NetworkScanType::full:
      return QStringLiteral("Full Scan");
    case mesh::NetworkScanType::deep:
      return QStringLiteral("Deep Scan");
    case mesh::NetworkScanType::quick:
      break;
  }
  return QStringLiteral("Quick Scan");
}

}  // namespace

// A loaded peer list wins over the stored count, even when it is empty: three listed peers and a
// peerCount of 5 give 3. The count serves only while there is no list.
qint64 MeshTabEntries::memberCount(const MeshNetwork& network) {
  return network.peers ? static_cast<qint64>(network.peers->size()) : network.peerCount;
}

// 30 online of 40 gives 75.0. The early return covers missing statistics as well as a total of
// zero, so below it stats is set and the division has a divisor of at least 1. The result has no
// upper limit here; overview() limits the bar itself.
double MeshTabEntries::onlinePercent(const std::optional<NodeStatistics>& stats) {
  const qint64 total = stats ? stats->totalNodes : 0;
  if (total < 1) return 0.0;
  return static_cast<double>(stats->onlineNodes) / static_cast<double>(total) * 100.0;
}

MeshOverview MeshTabEntries::overview(const BrelmMeshProvider& provider, const ScreenLanguage& language) {
  const l10n::AppLocalizations& t = language.texts();
  const QString code = language.code();
  // Both format in the current language, with two decimals for amounts and one for quantities and
  // percentages.
  const auto two = [&](double v) { return ui::RtlHelper::formatDouble(code, v, 2); };
  const auto one = [&](double v) { return ui::RtlHelper::formatDouble(code, v, 1); };
  const std::optional<BrelmMeshUserSummary>& summary = provider.userSummary();
  const bool contributing = provider.isContributing();

  MeshOverview entry;
  entry.contributing = contributing;
  entry.statusTitle = contributing ? t.contributingToNetworkLabel() : t.notContributing();
  // The contributing branch reads the summary without a test of its own, so isContributing() may
  // be true only while a summary is present.
  entry.statusSubtitle =
      contributing ? t.nOfTotalNodesOnline(summary->onlineNodes, summary->totalNodes) : t.setUpNodeToStartEarning();
  entry.pending = QStringLiteral("+") + two(summary ? summary->pendingEarnings : 0.0) + QStringLiteral(" BRELM");
  entry.totalEarned = two(summary ? summary->totalEarnings : 0.0) + QStringLiteral(" BRELM");

  const auto& nodes = provider.nodes();
  // Counted from the node list, while the status line above takes its numbers from the user
  // summary. The two agree only when both have been loaded from the same state.
  const auto online = std::count_if(nodes.begin(), nodes.end(), [](const BrelmMeshNode& n) { return n.online; });
  entry.myMeshValue = QString::number(nodes.size());
  entry.myMeshCaption = t.countOnline(online);
  entry.networksValue = ui::RtlHelper::formatNumber(code, static_cast<qint64>(provider.networks().size()));

  const std::optional<EarningsSummary>& earnings = provider.earningsSummary();
  // Without earnings all ten amounts are zero, so the cards below are built in the same way and
  // need no case of their own.
  const std::array<double, 10> by = earnings ? earnings->byType : std::array<double, 10>{};
  const auto badge = [&](Kind k) { return QStringLiteral("+") + two(by[k]); };
  entry.earningsPill = two(earnings ? earnings->totalEarnings : 0.0) + QLatin1Char(' ') + t.brelmCurrency();
  // The bonus card has no quantity to show, so its value only says whether there was a bonus and
  // the amount stands in the badge.
  entry.contributions = QVariantList{
      card(t.bandwidth(), earnings ? earnings->bandwidthFormatted() : QStringLiteral("0 MB"), badge(bandwidthKind),
           "lightning", "lime"),
      card(t.connectionsLabel(), ui::RtlHelper::formatNumber(code, earnings ? earnings->totalConnections : 0),
           badge(connectionKind), "routing", "pink"),
      card(t.uptimeLabel(),
           earnings ? earnings->uptimeFormatted()
                    : ui::RtlHelper::formatNumber(code, 0) + QLatin1Char(' ') + t.hoursLabel(),
           badge(uptimeKind), "clock_circle", "pink"),
      card(t.bonus(), by[bonusKind] > 0 ? t.earned() : t.none(), badge(bonusKind), "gift", "pink")};
  // Adds six kinds, though four cards follow: gradient and knowledge count in the pill without a
  // card. With compute 1, inference 2, gradient 3, storage 0.5, knowledge 0.5 and training 1 the
  // pill shows 8, while the badges add up to 4.5.
  const double aiTotal =
      by[computeKind] + by[inferenceKind] + by[gradientKind] + by[storageKind] + by[knowledgeKind] + by[trainingKind];
  entry.aiPill = two(aiTotal) + QLatin1Char(' ') + t.brelmCurrency();
  entry.aiContributions = QVariantList{
      card(t.compute(), t.computeUnitsValue(one(by[computeKind])), badge(computeKind), "cpu", "lime"),
      card(t.inference(), t.inferenceTasksValue(one(by[inferenceKind])), badge(inferenceKind), "lightning", "pink"),
      card(t.storage(), one(by[storageKind]) + t.gigabytesUnit(), badge(storageKind), "storage", "grey"),
      card(t.training(), t.trainingEpochsValue(one(by[trainingKind])), badge(trainingKind), "medal_star", "lime")};
  // Comes from the earnings summary, unlike entry.pending, which comes from the user summary. The
  // card's text is filled in even at zero; showPendingCard decides whether there is anything to
  // show.
  const double pending = earnings ? earnings->pendingEarnings : 0.0;
  entry.showPendingCard = pending > 0;
  entry.pendingCard = two(pending) + QLatin1Char(' ') + t.brelmCurrency();

  const std::optional<NodeStatistics>& stats = provider.globalStats();
  const double percent = onlinePercent(stats);
  entry.globalTotal = MeshFigures::compactCount(code, stats ? stats->totalNodes : 0);
  entry.globalOnline = MeshFigures::compactCount(code, stats ? stats->onlineNodes : 0);
  entry.globalBandwidth = t.bandwidthTbValue(one(stats ? stats->totalBandwidthTb : 0.0));
  entry.healthText = t.percentOnline(one(percent));
  // The bar needs a fraction from 0 to 1: 75 percent gives 0.75. Should the statistics count more
  // nodes online than in total, say 125 percent, the bar stops at 1 while healthText keeps the
  // 125.
  entry.healthFraction = std::clamp(percent / 100.0, 0.0, 1.0);
  return entry;
}

// Goes from the most exact place to the least: the region's city, the country's name, then
// whatever raw text the node has.
QString MeshTabEntries::nodeLocation(const BrelmMeshNode& node, const l10n::AppLocalizations& texts) {
  if (node.region && !node.region->isEmpty()) {
    // A region the localizer does not know comes back as it went in.
    const QString city = CountryLocalizer::getRegionCity(node.region, texts);
    // Getting the region back unchanged means that it was not recognised, so the search goes on:
    // an unknown region with a known country shows the country's name instead of a bare code.
    if (!city.isEmpty() && city != *node.region) return city;
  }
  if (node.countryCode && !node.countryCode->isEmpty())
    return CountryLocalizer::getCountryName(*node.countryCode, texts);
  // Reached only without a usable country code. The first text that is set is returned as it is,
  // so an unknown region with no display name appears as its own code. The list holds pointers to
  // avoid copying the optionals, hence the double dereference.
  for (const auto* text : {&node.regionDisplayName, &node.region, &node.countryCode}) {
    if (*text) return **text;
  }
  return QStringLiteral("Unknown");
}

MeshNodesSummary MeshTabEntries::nodes(const BrelmMeshProvider& provider, const ScreenLanguage& language) {
  const l10n::AppLocalizations& t = language.texts();
  const QString code = language.code();
  const auto& nodes = provider.nodes();
  const auto online = std::count_if(nodes.begin(), nodes.end(), [](const BrelmMeshNode& n) { return n.online; });
  // The start value must be 0.0: with an integer 0 the running sum would be an int and lose its
  // decimals at every node.
  const double earned = std::accumulate(nodes.begin(), nodes.end(), 0.0,
                                        [](double sum, const BrelmMeshNode& n) { return sum + n.totalTokensEarned; });
  // Having a node is enough; with all of them offline the tab still counts as active, and
  // anyOnline tells the difference.
  const bool active = !nodes.empty();

  // The total of the global network, used for the growth figures alone; the other figures count
  // the account's own nodes.
  const qint64 total = provider.globalStats() ? provider.globalStats()->totalNodes : 0;
  MeshNodesSummary summary;
  summary.active = active;
  summary.title = active ? t.myMeshActive() : t.getStarted();
  summary.subtitle = active ? t.contributingToGlobalNetwork() : t.getYourBrelmMeshComputeNode();
  summary.count = QString::number(nodes.size());
  summary.online = QString::number(online);
  summary.anyOnline = online >= 1;
  summary.earned = ui::RtlHelper::formatDouble(code, earned, 1);
  summary.headerPill = t.nOfTotalOnline(online, static_cast<qint64>(nodes.size()));
  summary.growthTotal = MeshFigures::compactCount(code, total) + QLatin1Char(' ') + t.nodesLabel();
  summary.growthPercent = MeshFigures::growthPercent(code, total);
  summary.growthFraction = MeshFigures::growthFraction(total);
  return summary;
}

// The keys are the roles the controller names when it creates m_nodeCards, so a key added or
// renamed here must change there as well.
QList<QVariantMap> MeshTabEntries::nodeCards(const BrelmMeshProvider& provider, const ScreenLanguage& language) {
  const l10n::AppLocalizations& t = language.texts();
  const QString code = language.code();
  QList<QVariantMap> cards;
  // Counts each node without skipping any, because setMining uses the position as an index into
  // provider.nodes().
  int position = 0;
  for (const BrelmMeshNode& node : provider.nodes()) {
    // Decides both icon and subtitle. Of the other deployment types partnerDc has its own label,
    // and the rest read as a datacenter with the server icon.
    const bool home = node.deploymentType == mesh::DeploymentType::home;
    cards.append(QVariantMap{
        {QStringLiteral("nodeId"), node.id},
        {QStringLiteral("position"), position++},
        {QStringLiteral("icon"), home ? QStringLiteral("home") : QStringLiteral("server")},
        {QStringLiteral("title"), nodeLocation(node, t)},
        {QStringLiteral("subtitle"), home ? QStringLiteral("Home Node")
                                     : node.deploymentType == mesh::DeploymentType::partnerDc
                                         ? QStringLiteral("Partner DC")
                                         : QStringLiteral("Datacenter")},
        {QStringLiteral("online"), node.online},
        {QStringLiteral("connections"), ui::RtlHelper::formatNumber(code, node.currentConnections)},
        {QStringLiteral("speed"), node.speedFormatted()},
        {QStringLiteral("served"),
         ui::RtlHelper::formatDouble(code, node.totalBandwidthServedGb, 1) + t.gigabytesUnit()},
        {QStringLiteral("canEarn"), node.canEarnTokens},
        {QStringLiteral("earned"), t.brelmEarnedAmount(ui::RtlHelper::formatDouble(code, node.totalTokensEarned, 2))},
        {QStringLiteral("mining"), node.isMiningEnabled}});
  }
  return cards;
}

MeshNetworksSummary MeshTabEntries::networks(const BrelmMeshProvider& provider, const ScreenLanguage& language) {
  MeshNetworksSummary summary;
  // The card's index is the network's place in provider.networks(), which networkDetails in the
  // controller looks up again; sorting or filtering the cards must keep the original number.
  int index = 0;
  for (const MeshNetwork& network : provider.networks()) {
    summary.cards.append(QVariant::fromValue(MeshNetworkCard{
        index++, network.name, networkTypeLabel(network.networkType),
        QStringLiteral("%1/%2").arg(memberCount(network)).arg(network.maxPeers), network.description.value_or(QString())}));
  }
  // Taken from the finished cards, so the count must stay behind the loop.
  summary.count = ui::RtlHelper::formatNumber(language.code(), static_cast<qint64>(summary.cards.size()));
  return summary;
}

// The time is passed in, so all peers are judged online or offline against the same moment.
MeshNetworkDetails MeshTabEntries::networkDetails(const MeshNetwork& network, const l10n::AppLocalizations& t,
                                                  const QDateTime& now) {
  // Filled by position: the order here must follow the fields of MeshNetworkDetails, and the empty
  // braces are the peer list that the loop fills.
  MeshNetworkDetails details{network.name,
                             QStringLiteral("%1 / %2 peers").arg(memberCount(network)).arg(network.maxPeers),
                             network.joinCode.value_or(QString()),
                             networkTypeLabel(network.networkType),
                             network.networkCidr,
                             network.description.value_or(QString()),
                             {}};
  // A network without a loaded peer list gives no rows, though the line above can still show its
  // stored count: a peerCount of 5 and a limit of 10 read "5 / 10 peers" over an empty list.
  for (const MeshPeer& peer : network.peers.value_or(std::vector<MeshPeer>{})) {
    details.peers.append(QVariant::fromValue(MeshPeerRow{
        peer.displayName(), peer.assignedIp + QStringLiteral(" - ") + roleLabel(peer.role, t), peer.isOnlineAt(now)}));
  }
  return details;
}

// Compares in lower case, so "PC" and "pc" both give the computer icon. A missing, empty or
// unknown type gets the general one.
QString MeshTabEntries::deviceIconPath(const std::optional<QString>& deviceType) {
  const QString type = deviceType.value_or(QString()).toLower();
  if (type == QLatin1String("router")) return QStringLiteral("wifi_router");
  if (type == QLatin1String("phone") || type == QLatin1String("mobile")) return QStringLiteral("smartphone");
  if (type == QLatin1String("computer") || type == QLatin1String("pc")) return QStringLiteral("computer");
  if (type == QLatin1String("printer")) return QStringLiteral("printer");
  if (type == QLatin1String("tv")) return QStringLiteral("tv");
  if (type == QLatin1String("camera")) return QStringLiteral("camera");
  return QStringLiteral("devices");
}

MeshScanSummary MeshTabEntries::scan(const BrelmMeshProvider& provider, const ScreenLanguage& language) {
  const l10n::AppLocalizations& t = language.texts();
  MeshScanSummary entry;
  // Set apart from the shown scan: it is filled in even when there is no current scan, and the
  // earlier scan can stay on display while another is being started.
  entry.scanning = provider.isScanning();
  if (const auto& scan = provider.currentScan()) {
    QString line;
    QString tint;
    // Each status sets line and tint together. A scan that is still waiting looks the same as a
    // running one.
    switch (scan->status) {
      case mesh::NetworkScanStatus::pending:
      case mesh::NetworkScanStatus::running:
        line = t.scanning();
        tint = QStringLiteral("pink");
        break;
      case mesh::NetworkScanStatus::completed:
        // A finished scan that carries no count reads as 0 devices. The number is the scan's own
        // and is not taken from the length of the device list below.
        line = t.devicesFoundCount(scan->devicesFound.value_or(0));
        tint = QStringLiteral("lime");
        break;
      case mesh::NetworkScanStatus::failed:
        // The scan's own message comes first; the general text stands in only when no message is
        // set.
        line = scan->errorMessage.value_or(t.failed());
        tint = QStringLiteral("red");
        break;
    }
    entry.shown = true;
    entry.title = scanTitle(scan->scanType);
    entry.line = line;
    entry.tint = tint;
  }
  // The devices of the shown scan, as the backend sent them with it.
  if (provider.currentScan() && provider.currentScan()->devices) {
    // Runs for any status, so a scan that is not finished shows the devices it already carries.
    for (const mesh::DiscoveredDevice& device : *provider.currentScan()->devices) {
      // The host name comes first, then the vendor, then the address, so a device has a title even
      // when only its address is known. Only a missing value falls through; one that is set but
      // empty is kept.
      const QString title = device.hostname.value_or(device.vendor.value_or(device.ipAddress));
      // Ports not looked up and ports looked up with none open both end as 0, and so as an empty
      // text on the card.
      const qsizetype ports = device.openPorts ? static_cast<qsizetype>(device.openPorts->size()) : 0;
      entry.devices.append(QVariant::fromValue(MeshScanDevice{
          deviceIconPath(device.deviceType), title,
          device.vendor ? device.ipAddress + QStringLiteral(" · ") + *device.vendor : device.ipAddress,
          ports > 0 ? QStringLiteral("%1 ports").arg(ports) : QString()}));
    }
  }
  return entry;
}

}  // namespace brelmx
