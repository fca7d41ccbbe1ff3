#include "features/scanner/screens/devices_tab_view.h"

#include <algorithm>

#include "app_localizations.h"
#include "core/utils/relative_time.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/scanner_formats.h"
#include "features/scanner/screens/scanner_screen_values.h"
#include "presentation/theme/rtl_helper.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

namespace {

struct ScanTypeChip {
  NetworkScanType type;
  const char* icon;
  const char* hint;
};
constexpr ScanTypeChip kScanTypes[] = {{NetworkScanType::quick, "assets/icons/lightning.svg", "~30s"},
                                       {NetworkScanType::normal, "assets/icons/search.svg", "~2min"},
                                       {NetworkScanType::deep, "assets/icons/radar.svg", "~5min"}};

constexpr DeviceType kTypeChips[] = {DeviceType::router, DeviceType::computer, DeviceType::phone,   DeviceType::tablet,
                                     DeviceType::tv,     DeviceType::iot,      DeviceType::printer, DeviceType::camera};

QString typeLabel(const l10n::AppLocalizations& t, DeviceType type) {
  switch (type) {
    case DeviceType::router:
      return t.router();
    case DeviceType::computer:
      return t.computer();
    case DeviceType::phone:
      return t.phone();
    case DeviceType::tablet:
      return t.tablet();
    case DeviceType::tv:
      return t.tv();
    case DeviceType::iot:
      return t.iot();
    case DeviceType::printer:
      return t.printer();
    case DeviceType::camera:
      return t.camera();
    default:
      return ScannerFormats::typeName(type);
  }
}

QString sortLabel(const l10n::AppLocalizations& t, DeviceSortOption option) {
  switch (option) {
    case DeviceSortOption::ip:
      return t.ipAddress();
    case DeviceSortOption::name:
      return t.deviceName();
    case DeviceSortOption::type:
      return t.deviceType();
    case DeviceSortOption::lastSeen:
      return t.lastSeen();
    case DeviceSortOption::risk:
      return t.riskLevel();
  }
  return {};
}

// The band of a score on the score card and the security tab.
struct Band {
  QString word;
  const char* icon;
  const char* role;
};
Band bandOf(const l10n::AppLocalizations& t, qint64 score) {
  if (score >= 90) return {t.excellent(), "assets/icons/verified.svg", "accent"};
  if (score >= 70) return {t.good(), "assets/icons/shield_check.svg", "accent"};
  if (score >= 50) return {t.fair(), "assets/icons/shield.svg", "warning"};
  return {t.poor(), "assets/icons/warning.svg", "danger"};
}

}  // namespace

std::optional<NetworkScanType> DevicesTabView::scanTypeAt(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kScanTypes))) return std::nullopt;
  return kScanTypes[index].type;
}

bool DevicesTabView::scanActive(const ScannerProvider& provider) {
  const auto& scan = provider.currentScan();
  return provider.isScanning() ||
         (scan && (scan->status == NetworkScanStatus::pending || scan->status == NetworkScanStatus::running));
}

bool DevicesTabView::hasOpenPorts(const DiscoveredDevice& device) { return !device.openPorts.empty(); }

DevicesTabView::DevicesTabView(const ScannerProvider& provider, const l10n::AppLocalizations& texts,
                               QString languageCode, QDateTime now, const Choices& choices)
    : m_provider(provider),
      m_texts(texts),
      m_languageCode(std::move(languageCode)),
      m_now(std::move(now)),
      m_choices(choices) {}

QString DevicesTabView::number(qint64 value) const { return ui::RtlHelper::formatNumber(m_languageCode, value); }

ScannerStatusHeader DevicesTabView::statusHeader() const {
  const auto& t = m_texts;
  const auto& info = m_provider.networkInfo();
  const bool connected = info && info->isConnected();
  ScannerStatusHeader header;
  header.connected = connected;
  header.role = connected ? role("accent") : role("warning");
  header.title = connected ? info->ssid : t.notConnected();
  header.onlineLabel = t.online();
  header.localIp = connected ? info->localIp : QString();
  header.cidr = connected ? info->networkCidr : QString();
  header.hint = t.connectToNetworkToScan();
  header.loading = m_provider.isLoadingNetworkInfo();
  return header;
}

ScannerScoreCard DevicesTabView::scoreCard() const {
  const auto& score = m_provider.securityScore();
  if (!score || m_provider.devices().empty()) return {};
  const auto& t = m_texts;
  const Band band = bandOf(t, score->score);
  QVariantList rows;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, score->recommendations.size()); ++i) {
    const SecurityRecommendation& r = score->recommendations[i];
    const bool critical = r.severity == QLatin1String("CRITICAL");
    const bool high = r.severity == QLatin1String("HIGH");
    const QString title = recommendationTitle(r.title);
    const qsizetype affected = r.affectedDevices.size();
    ScannerFinding finding;
    finding.icon = critical ? QStringLiteral("assets/icons/danger.svg")
                            : (high ? QStringLiteral("assets/icons/warning.svg") : QStringLiteral("assets/icons/info.svg"));
    finding.role = critical ? role("danger") : role("warning");
    finding.title = title;
    finding.affected =
        affected == 0 ? QString() : QStringLiteral("%1 device%2 affected").arg(affected).arg(affected == 1 ? "" : "s");
    finding.severity = r.severity;
    rows << QVariant::fromValue(finding);
  }
  const qsizetype all = static_cast<qsizetype>(score->recommendations.size());
  ScannerScoreCard card;
  card.shown = true;
  card.score = static_cast<int>(score->score);
  card.grade = score->grade;
  card.role = QString::fromLatin1(band.role);
  card.bandIcon = QString::fromLatin1(band.icon);
  card.label = score->scoreLabel();
  card.title = t.securityScoreLabel();
  card.atRisk = {.value = number(score->vulnerableDevices),
                 .label = t.atRiskLabel(),
                 .role = score->vulnerableDevices == 0 ? role("accent") : role("warning")};
  card.critical = {.value = number(score->criticalCount()),
                   .label = t.criticalLabel(),
                   .role = score->criticalCount() == 0 ? role("accent") : role("danger")};
  card.recommendations = rows;
  card.recommendationsTitle = QStringLiteral("Recommendations");
  card.viewAll = all > 3 ? QStringLiteral("View all %1 recommendations").arg(all) : QString();
  return card;
}

QString DevicesTabView::recommendationTitle(const QString& stored) const {
  const auto& t = m_texts;
  if (stored == QLatin1String("Telnet Detected")) return t.telnetDetected();
  if (stored == QLatin1String("FTP Detected")) return t.ftpDetected();
  return stored;
}

ScannerRecommendationsSheet DevicesTabView::allRecommendations() const {
  const auto& score = m_provider.securityScore();
  if (!score) return {};
  QVariantList rows;
  for (const SecurityRecommendation& r : score->recommendations) {
    // Here a medium finding is drawn as a warning too, unlike on the score card.
    const bool warning = r.isHigh() || r.isMedium();
    rows << QVariant::fromValue(ScannerFinding{
        .icon = r.isCritical() ? QStringLiteral("assets/icons/danger.svg")
                               : (warning ? QStringLiteral("assets/icons/warning.svg")
                                          : QStringLiteral("assets/icons/info.svg")),
        .role = r.isCritical() ? role("danger") : role("warning"),
        .title = recommendationTitle(r.title),
        .severity = r.severity,
        .description = r.description,
        .affected = r.affectedDevices.isEmpty()
                        ? QString()
                        : QStringLiteral("Affected: ") + r.affectedDevices.join(QStringLiteral(", "))});
  }
  return {.title = m_texts.securityRecommendations(),
          .icon = QStringLiteral("assets/icons/shield_warning.svg"),
          .rows = rows};
}

ScannerScanRow DevicesTabView::scanRow(const NetworkScan& scan, const QString& kind) const {
  ScannerScanRow row;
  row.scanId = scan.scanId;
  row.title = scan.networkCidr;
  row.subtitle = number(scan.totalDevices) + QLatin1Char(' ') + m_texts.devices() + QStringLiteral(" - ") + kind;
  return row;
}

ScannerRecentScans DevicesTabView::recentScans() const {
  const auto& scans = m_provider.scanHistory();
  if (scans.empty() || !m_provider.devices().empty() || scanActive(m_provider)) return {};
  const auto& t = m_texts;
  const char* typeNames[] = {"Quick Scan", "Normal Scan", "Deep Scan"};
  const QDateTime now = m_now;
  QVariantList rows;
  for (std::size_t i = 0; i < std::min<std::size_t>(5, scans.size()); ++i) {
    const NetworkScan& scan = scans[i];
    const bool completed = scan.status == NetworkScanStatus::completed;
    ScannerScanRow row = scanRow(scan, QString::fromLatin1(typeNames[static_cast<int>(scan.scanType)]));
    row.icon = completed ? QStringLiteral("assets/icons/check.svg") : QStringLiteral("assets/icons/pending.svg");
    row.role = completed ? role("accent") : role("warning");
    row.grade = scan.securityGrade.value_or(QString());
    row.date = relativeTime(scan.createdAt, now, t);
    rows << QVariant::fromValue(row);
  }
  return {.shown = true, .title = t.recentScans(), .rows = rows};
}

ScannerActiveScan DevicesTabView::activeScan() const {
  if (!scanActive(m_provider)) return {};
  const auto& t = m_texts;
  const auto& devices = m_provider.devices();
  const auto& scan = m_provider.currentScan();
  const double progress = m_provider.scanProgress();
  const qint64 online =
      std::count_if(devices.begin(), devices.end(), [](const DiscoveredDevice& d) { return d.isOnline; });
  ScannerActiveScan active;
  active.shown = true;
  active.title = t.scanningNetwork();
  active.range = scan && m_provider.isScanning() == false ? scan->networkCidr
                                                          : m_provider.lastNetworkCidr().value_or(m_choices.cidrText);
  active.progress = progress;
  active.percent = progress > 0 ? number(static_cast<qint64>(progress * 100)) + QLatin1Char('%') : QString();
  const auto figure = [](const QString& label, const QString& value) {
    ScannerScanStat stat;
    stat.label = label;
    stat.value = value;
    return QVariant::fromValue(stat);
  };
  active.stats = QVariantList{figure(t.found(), number(static_cast<qint64>(devices.size()))),
                              figure(t.online(), number(online)),
                              figure(t.type(), scanTypeWord(m_choices.scanType).toLower())};
  return active;
}

bool DevicesTabView::showEmptyState() const { return m_provider.devices().empty() && !scanActive(m_provider); }

ScannerScanControl DevicesTabView::scanControl() const {
  const auto& t = m_texts;
  const bool hasDevices = !m_provider.devices().empty();
  const QString labels[] = {t.quick(), t.normal(), t.deep()};
  QVariantList chips;
  for (int i = 0; i < 3; ++i) {
    chips << QVariant::fromValue(ScannerScanChip{.label = labels[i],
                                                 .icon = QString::fromLatin1(kScanTypes[i].icon),
                                                 .hint = QString::fromLatin1(kScanTypes[i].hint),
                                                 .selected = kScanTypes[i].type == m_choices.scanType});
  }
  const auto& scan = m_provider.currentScan();
  const bool scanRecordRunning =
      scan && (scan->status == NetworkScanStatus::pending || scan->status == NetworkScanStatus::running);
  QString button = hasDevices ? t.scanNetwork() : t.startScan();
  if (m_provider.isScanning()) button = scanRecordRunning ? t.scanning() : t.starting();
  ScannerScanControl control;
  control.title = hasDevices ? t.scanAgain() : t.startScanning();
  control.subtitle = t.findDevicesOnNetwork();
  control.rangeLabel = t.networkRange();
  control.hint = QString::fromLatin1(kDefaultRange);
  control.chips = chips;
  control.button = button;
  control.busy = m_provider.isScanning();
  control.enabled = !scanActive(m_provider);
  return control;
}

ScannerLatestScan DevicesTabView::latestScan() const {
  const auto& scan = m_provider.lastScan();
  if (!scan || scanActive(m_provider) || m_provider.devices().empty()) return {};
  const auto& t = m_texts;
  const bool completed = scan->status == NetworkScanStatus::completed;
  const auto figure = [](const QString& label, const char* icon, const QString& value, const QString& tone) {
    return QVariant::fromValue(
        ScannerScanStat{.label = label, .icon = QString::fromLatin1(icon), .value = value, .role = tone});
  };
  QVariantList stats{
      figure(t.totalLabel(), "assets/icons/devices.svg", number(scan->totalDevices), role("accent")),
      figure(t.onlineLabel(), "assets/icons/wifi_router.svg", number(scan->onlineDevices), role("accent")),
      figure(t.atRiskLabel(), "assets/icons/warning.svg", number(scan->vulnerableDevices),
             scan->vulnerableDevices < 1 ? role("accent") : role("warning"))};
  if (scan->securityScore) {
    stats << figure(t.scoreLabel(), "assets/icons/shield.svg", number(*scan->securityScore),
                    ScannerFormats::scoreRole(*scan->securityScore));
  }
  const QDateTime when = scan->completedAt.value_or(scan->createdAt);
  ScannerLatestScan latest;
  latest.shown = true;
  latest.title = t.scanResults();
  latest.statusIcon =
      completed ? QStringLiteral("assets/icons/check_circle.svg") : QStringLiteral("assets/icons/pending.svg");
  latest.statusRole = completed ? role("accent") : role("warning");
  latest.subtitle = relativeTime(when, m_now, t) + QStringLiteral(" • ") + scan->networkCidr;
  latest.grade = scan->securityGrade.value_or(QString());
  latest.gradeRole = ScannerFormats::gradeRole(latest.grade);
  latest.stats = stats;
  return latest;
}

ScannerDeviceCard DevicesTabView::deviceCard(const DiscoveredDevice& d) const {
  const auto& t = m_texts;
  QString subtitle = d.ipAddress;
  if (d.deviceType != DeviceType::unknown) subtitle += QStringLiteral(" • ") + ScannerFormats::typeName(d.deviceType);
  return {.key = d.id.isEmpty() ? d.ipAddress : d.id,
          .name = d.displayName(),
          .subtitle = subtitle,
          .vendor = d.vendor.value_or(QString()).trimmed(),
          .icon = ScannerFormats::typeIcon(d.deviceType),
          .online = d.isOnline,
          .gatewayLabel = d.isGateway ? t.gatewayLabel() : QString(),
          .riskLabel = d.vulnerabilityCount > 0 ? t.risk() : QString(),
          .ports = d.openPortCount > 0 ? number(d.openPortCount) : QString(),
          .responseTime =
              d.responseTimeMs && *d.responseTimeMs > 0 ? number(*d.responseTimeMs) + t.msAbbrev() : QString()};
}

QList<ScannerDeviceCard> DevicesTabView::deviceCards() const {
  QList<ScannerDeviceCard> cards;
  for (const DiscoveredDevice& d : m_provider.filteredDevices()) cards << deviceCard(d);
  return cards;
}

ScannerDeviceList DevicesTabView::deviceList() const {
  const auto& t = m_texts;
  const auto shown = m_provider.filteredDevices();
  const auto& all = m_provider.devices();
  const QString suffix = shown.size() == all.size() ? QString() : QStringLiteral("/%1").arg(all.size());
  const int activeCount = static_cast<int>(m_provider.selectedTypes().size()) +
                          (m_provider.searchQuery().isEmpty() ? 0 : 1) + (m_provider.onlineFilter() ? 1 : 0) +
                          (m_provider.riskFilter() ? 1 : 0);
  QVariantList types;
  for (const DeviceType type : kTypeChips) {
    types << QVariant::fromValue(ScannerTypeChip{.type = static_cast<int>(type),
                                                 .label = typeLabel(t, type),
                                                 .icon = ScannerFormats::typeIcon(type),
                                                 .selected = m_provider.selectedTypes().count(type) > 0});
  }
  const auto& online = m_provider.onlineFilter();
  const auto gateway = m_provider.gatewayDevice();
  ScannerDeviceList list;
  list.title = t.discoveredDevices(static_cast<qint64>(shown.size()), suffix);
  list.routerLabel = t.router();
  list.routerAddress = gateway ? gateway->ipAddress : QString();
  list.filtersLabel = t.filters();
  list.filtersActive = m_provider.hasActiveFilters();
  list.filterCount = QString::number(activeCount);
  list.filtersOpen = m_choices.filtersOpen;
  list.sortLabel = sortLabel(t, m_provider.sortOption());
  list.sortAscending = m_provider.sortAscending();
  list.statusLabel = t.status();
  const ScannerStatusButton buttons[] = {{.key = QStringLiteral("online"),
                                          .label = t.online(),
                                          .icon = QStringLiteral("assets/icons/check_circle.svg"),
                                          .role = role("accent"),
                                          .selected = online == true},
                                         {.key = QStringLiteral("offline"),
                                          .label = t.offline(),
                                          .icon = QStringLiteral("assets/icons/close_circle.svg"),
                                          .role = role("grey"),
                                          .selected = online == false},
                                         {.key = QStringLiteral("risk"),
                                          .label = t.atRisk(),
                                          .icon = QStringLiteral("assets/icons/shield_warning.svg"),
                                          .role = role("warning"),
                                          .selected = m_provider.riskFilter().has_value()}};
  for (const ScannerStatusButton& button : buttons) list.statusButtons << QVariant::fromValue(button);
  list.typesLabel = t.deviceTypes();
  list.clearAllLabel = m_provider.selectedTypes().empty() ? QString() : t.clearAll();
  list.types = types;
  list.noResults = shown.empty() && m_provider.hasActiveFilters();
  list.noResultsText = t.noDevicesMatchFilters();
  list.clearFiltersLabel = t.clearFilters();
  return list;
}

QVariantList DevicesTabView::sortOptions() const {
  const auto& t = m_texts;
  const char* icons[] = {"assets/icons/lan.svg", "assets/icons/computer.svg", "assets/icons/structure.svg",
                         "assets/icons/timer.svg", "assets/icons/shield_warning.svg"};
  QVariantList list;
  for (int i = 0; i < 5; ++i) {
    const auto option = static_cast<DeviceSortOption>(i);
    list << QVariant::fromValue(ScannerOption{.label = sortLabel(t, option),
                                              .icon = QString::fromLatin1(icons[i]),
                                              .selected = option == m_provider.sortOption()});
  }
  return list;
}

ScannerSpotlight DevicesTabView::spotlight() const {
  const auto& devices = m_provider.devices();
  const qint64 count = std::count_if(devices.begin(), devices.end(), hasOpenPorts);
  if (count == 0) return {};
  const auto& t = m_texts;
  return {.shown = true,
          .title = t.portForwardingAvailable(),
          .badge = t.newLabel(),
          .text = t.foundDevicesWithPorts(count),
          .button = t.getStarted(),
          .learnMore = t.learnMore()};
}

QVariantList DevicesTabView::portForwardGuide() const {
  const auto& t = m_texts;
  return {guideSectionEntry(t.whatIsPortForwarding(), t.portForwardingDescription(), "route.svg"),
          guideSectionEntry(t.howItWorks(), t.howItWorksSteps(), "settings.svg"),
          guideSectionEntry(t.requirements(), t.portForwardingRequirements(), "check_circle.svg"),
          guideSectionEntry(t.useCases(), t.portForwardingUseCases(), "lightning.svg")};
}

}  // namespace brelmx
