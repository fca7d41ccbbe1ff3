#include "features/scanner/screens/scanner_screen_controller.h"

#include <QUrl>
#include <algorithm>

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "core/utils/validators.h"
#include "data/api/rest/path_segment.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/scanner_formats.h"
#include "features/scanner/screens/security_tab_view.h"
#include "presentation/theme/rtl_helper.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

namespace {

constexpr const char* kDefaultRange = "192.168.1.0/24";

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

bool hasOpenPorts(const DiscoveredDevice& d) { return !d.openPorts.empty(); }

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

ScannerScreenController::ScannerScreenController(ScannerProvider& provider, Clock& clock, Actions actions,
                                                 QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock), m_actions(std::move(actions)) {
  connect(&provider, &ScannerProvider::changed, this, &ScannerScreenController::reportScanEnd);
  connect(&provider, &ScannerProvider::changed, this, &ScannerScreenController::changed);
  m_sawScanning = provider.isScanning();
}

ScannerScreenController::~ScannerScreenController() = default;

void ScannerScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString ScannerScreenController::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), value);
}

QVariantList ScannerScreenController::tabs() const {
  const auto& t = m_language.texts();
  const QString labels[] = {t.scan(), t.info(), t.speed(), t.audit()};
  const char* icons[] = {"assets/icons/radar.svg", "assets/icons/lan.svg", "assets/icons/lightning.svg",
                         "assets/icons/shield_check.svg"};
  QVariantList list;
  for (int i = 0; i < 4; ++i) {
    list << QVariantMap{{"label", labels[i]}, {"icon", QString::fromLatin1(icons[i])}, {"selected", i == m_currentTab}};
  }
  return list;
}

QVariantMap ScannerScreenController::header() const {
  const auto& t = m_language.texts();
  const QString titles[] = {t.deviceScanner(), t.networkInfo(), t.speedTest(), t.securityAudit()};
  const char* roles[] = {"accent", "accent", "warning", "danger"};
  return {{"title", titles[m_currentTab]},
          {"icon", tabs()[m_currentTab].toMap().value("icon")},
          {"role", QString::fromLatin1(roles[m_currentTab])}};
}

bool ScannerScreenController::showLoading() const { return m_provider.isLoading(); }

bool ScannerScreenController::searchOffered() const { return m_currentTab == 0 && !m_provider.devices().empty(); }

QVariantList ScannerScreenController::guideSections() const {
  const auto& t = m_language.texts();
  return {guideSectionEntry(t.devicesTab(), t.devicesTabDescription(), "devices.svg"),
          guideSectionEntry(t.networkTab(), t.networkTabDescription(), "lan.svg"),
          guideSectionEntry(t.internetTab(), t.internetTabDescription(), "global.svg"),
          guideSectionEntry(t.securityTab(), t.securityTabDescription(), "shield.svg"),
          guideSectionEntry(t.scanTypes(), t.scanTypesDescription(), "radar.svg")};
}

QCoro::Task<void> ScannerScreenController::showNow() {
  const auto& t = m_language.texts();
  m_provider.setLocalizedStrings(t.telnetDetected(), t.ftpDetected());
  m_provider.loadDashboard();
  // The recent scans of the devices tab, once per opening.
  m_provider.loadScanHistory();
  const auto alive = m_lifetime.watch();
  co_await m_provider.loadNetworkInfo();
  if (!alive.alive()) co_return;
  const auto& info = m_provider.networkInfo();
  m_cidrText = info && !info->localIp.isEmpty() && !info->networkCidr.isEmpty() ? info->networkCidr
                                                                                : QString::fromLatin1(kDefaultRange);
  emit changed();
}

void ScannerScreenController::back() {
  if (m_actions.back) m_actions.back();
}

void ScannerScreenController::selectTab(int index) {
  if (index < 0 || index > 3 || index == m_currentTab) return;
  m_currentTab = index;
  emit changed();
  // Information loaded once stays until the user reloads it.
  if (index == 2 && !m_provider.internetInfo() && !m_busy.loadingInfo) refreshInternet();
}

QVariantMap ScannerScreenController::internetTab() const {
  return InternetTabView::build(m_provider, m_busy, m_traceHost, m_language.texts(), m_language.code());
}

void ScannerScreenController::setTraceHost(const QString& host) {
  if (host == m_traceHost) return;
  m_traceHost = host;
  emit changed();
}

QCoro::Task<void> ScannerScreenController::refreshInternetNow() {
  const auto alive = m_lifetime.watch();
  m_busy.loadingInfo = true;
  emit changed();
  co_await m_provider.getInternetInfo();
  if (!alive.alive()) co_return;
  m_busy.loadingInfo = false;
  emit changed();
}

QCoro::Task<void> ScannerScreenController::runSpeedTestNow() {
  if (m_busy.testingSpeed) co_return;
  const auto alive = m_lifetime.watch();
  m_busy.testingSpeed = true;
  emit changed();
  co_await m_provider.performSpeedTest();
  if (!alive.alive()) co_return;
  m_busy.testingSpeed = false;
  emit changed();
}

QCoro::Task<void> ScannerScreenController::runConnectivityTestNow() {
  if (m_busy.testingConnectivity) co_return;
  const auto alive = m_lifetime.watch();
  m_busy.testingConnectivity = true;
  emit changed();
  co_await m_provider.testInternetConnectivity();
  if (!alive.alive()) co_return;
  m_busy.testingConnectivity = false;
  emit changed();
}

QCoro::Task<void> ScannerScreenController::runTracerouteNow() {
  if (m_busy.tracing || m_traceHost.isEmpty()) co_return;
  const auto alive = m_lifetime.watch();
  m_busy.tracing = true;
  emit changed();
  co_await m_provider.traceroute(m_traceHost.trimmed());
  if (!alive.alive()) co_return;
  m_busy.tracing = false;
  emit changed();
}

void ScannerScreenController::internetAction(const QString& action) {
  if (action == QLatin1String("refresh")) {
    refreshInternet();
    return;
  }
  const auto& info = m_provider.internetInfo();
  const QString ip = info ? info->externalIp.value_or(QString()) : QString();
  if (ip.isEmpty()) return;
  if (action == QLatin1String("copy")) {
    m_actions.copy(ip);
    m_actions.message(m_language.texts().ipCopiedToClipboard(), QStringLiteral("info"), 0);
  } else if (action == QLatin1String("ipInfo")) {
    // The host's answer goes into a URL: only an address literal, as one path segment.
    if (const auto url = ipInfoUrl(defaultIpInfoBase(), ip)) m_actions.openUrl(*url);
  }
}

std::optional<QUrl> ScannerScreenController::ipInfoUrl(const QString& base, const QString& address) {
  if (!Validators::isIpAddress(address)) return std::nullopt;
  QString root = base;
  while (root.endsWith(QLatin1Char('/'))) root.chop(1);
  const QUrl url(root + QLatin1Char('/') + pathSegment(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https")) return std::nullopt;
  return url;
}

QString ScannerScreenController::defaultIpInfoBase() { return QStringLiteral(BRELMX_SCANNER_IP_INFO_BASE); }

void ScannerScreenController::toggleSearch() {
  m_searchExpanded = !m_searchExpanded;
  if (!m_searchExpanded) {
    m_searchText.clear();
    m_provider.setSearchQuery(QString());
  }
  emit changed();
}

void ScannerScreenController::setSearchText(const QString& text) {
  if (text == m_searchText) return;
  m_searchText = text;
  m_provider.setSearchQuery(text);
}

void ScannerScreenController::selectScanType(int index) {
  if (index < 0 || index > 2) return;
  m_selectedScanType = kScanTypes[index].type;
  emit changed();
}

void ScannerScreenController::setCidrText(const QString& text) {
  if (text == m_cidrText) return;
  m_cidrText = text;
  emit changed();
}

bool ScannerScreenController::scanActive() const {
  const auto& scan = m_provider.currentScan();
  return m_provider.isScanning() ||
         (scan && (scan->status == NetworkScanStatus::pending || scan->status == NetworkScanStatus::running));
}

QCoro::Task<void> ScannerScreenController::startScanNow() {
  const QString range = m_cidrText.trimmed();
  const auto& t = m_language.texts();
  if (range.isEmpty()) {
    m_actions.message(t.pleaseEnterNetworkRange(), QStringLiteral("warning"), 0);
    co_return;
  }
  const auto alive = m_lifetime.watch();
  const bool started = co_await m_provider.startScan(range, m_selectedScanType);
  if (!alive.alive() || started) co_return;
  const auto& failure = m_provider.scanFailure();
  m_actions.message(failure ? scanFailureText(*failure) : QStringLiteral("Failed to start scan"), QStringLiteral("error"), 0);
}

QString ScannerScreenController::scanFailureText(const ScannerProvider::ScanFailure& failure) const {
  const auto& t = m_language.texts();
  using Kind = ScannerProvider::ScanFailure::Kind;
  using Refusal = ScanRange::Refusal;
  switch (failure.kind) {
    case Kind::refused:
      switch (failure.refusal) {
        case Refusal::notARange:
          return t.scanRangeNotARange(failure.range);
        case Refusal::tooWide:
          return t.scanRangeTooWide(failure.range, QString::number(ScanRange::kWidestPrefix));
        case Refusal::notPrivate:
          return t.scanRangeNotPrivate(failure.range);
        case Refusal::interfacesUnlisted:
          return t.scanRangeInterfacesUnlisted();
        case Refusal::notAttached:
          return t.scanRangeNotAttached(failure.range);
      }
      break;
    case Kind::notStarted:
      return t.scanCouldNotStart(failure.detail);
    case Kind::timedOut:
      return t.scanTimedOutMessage();
    case Kind::failed:
      return t.scanFailedBecause(failure.detail);
  }
  return failure.detail;
}

void ScannerScreenController::reportScanEnd() {
  const bool scanning = m_provider.isScanning();
  const bool ended = m_sawScanning && !scanning;
  m_sawScanning = scanning;
  if (!ended) return;
  // A scan that ran and then failed says so; a refused start is reported where it was asked.
  const auto& failure = m_provider.scanFailure();
  using Kind = ScannerProvider::ScanFailure::Kind;
  if (failure && (failure->kind == Kind::timedOut || failure->kind == Kind::failed))
    m_actions.message(scanFailureText(*failure), QStringLiteral("error"), 0);
}

QCoro::Task<void> ScannerScreenController::refreshDevicesNow() {
  const auto alive = m_lifetime.watch();
  co_await m_provider.loadDashboard();
  if (!alive.alive()) co_return;
  co_await m_provider.loadNetworkInfo();
}

void ScannerScreenController::refreshNetwork() { m_provider.loadNetworkInfo(); }

void ScannerScreenController::refreshSecurity() { m_provider.loadDashboard(); }

QVariantMap ScannerScreenController::securityTab() const {
  return SecurityTabView::build(m_provider, m_language.texts(), m_language.code());
}

void ScannerScreenController::copyValue(const QString& label, const QString& value) {
  m_actions.copy(value);
  m_actions.message(m_language.texts().labelCopied(label), QStringLiteral("info"), 1000);
}

bool ScannerScreenController::isRouterAddress(const QString& address) { return Validators::isIpAddress(address); }

void ScannerScreenController::openRouterAdmin(const QString& address) {
  // The address goes into a URL: only an address literal, never a text that could add a
  // user, a port or a path.
  const bool v6 = address.contains(QLatin1Char(':'));
  const QUrl url(QStringLiteral("http://") + (v6 ? QStringLiteral("[%1]").arg(address) : address));
  if (isRouterAddress(address) && url.isValid() && m_actions.openUrl(url)) return;
  m_actions.message(m_language.texts().couldNotOpenRouterAdmin(address), QStringLiteral("error"), 0);
}

void ScannerScreenController::quickAction(const QString& action) {
  if (action == QLatin1String("scan")) {
    selectTab(0);
    if (const auto& info = m_provider.networkInfo()) m_provider.startScan(info->networkCidr, NetworkScanType::normal);
  } else if (action == QLatin1String("internet")) {
    selectTab(2);
  } else if (action == QLatin1String("security")) {
    selectTab(3);
  }
}

QVariantMap ScannerScreenController::statusHeader() const {
  const auto& t = m_language.texts();
  const auto& info = m_provider.networkInfo();
  const bool connected = info && info->isConnected();
  return {{"connected", connected},
          {"role", connected ? role("accent") : role("warning")},
          {"title", connected ? info->ssid : t.notConnected()},
          {"onlineLabel", t.online()},
          {"localIp", connected ? info->localIp : QString()},
          {"cidr", connected ? info->networkCidr : QString()},
          {"hint", t.connectToNetworkToScan()},
          {"loading", m_provider.isLoadingNetworkInfo()}};
}

QVariantMap ScannerScreenController::scoreCard() const {
  const auto& score = m_provider.securityScore();
  if (!score || m_provider.devices().empty()) return {};
  const auto& t = m_language.texts();
  const Band band = bandOf(t, score->score);
  QVariantList rows;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, score->recommendations.size()); ++i) {
    const SecurityRecommendation& r = score->recommendations[i];
    const bool critical = r.severity == QLatin1String("CRITICAL");
    const bool high = r.severity == QLatin1String("HIGH");
    const QString title = recommendationTitle(r.title);
    const qsizetype affected = r.affectedDevices.size();
    rows << QVariantMap{
        {"icon", critical
                     ? QStringLiteral("assets/icons/danger.svg")
                     : (high ? QStringLiteral("assets/icons/warning.svg") : QStringLiteral("assets/icons/info.svg"))},
        {"role", critical ? role("danger") : role("warning")},
        {"title", title},
        {"affected", affected == 0
                         ? QString()
                         : QStringLiteral("%1 device%2 affected").arg(affected).arg(affected == 1 ? "" : "s")},
        {"severity", r.severity}};
  }
  const qsizetype all = static_cast<qsizetype>(score->recommendations.size());
  return {{"score", score->score},
          {"grade", score->grade},
          {"role", QString::fromLatin1(band.role)},
          {"bandIcon", QString::fromLatin1(band.icon)},
          {"label", score->scoreLabel()},
          {"title", t.securityScoreLabel()},
          {"atRisk", QVariantMap{{"value", number(score->vulnerableDevices)},
                                 {"label", t.atRiskLabel()},
                                 {"role", score->vulnerableDevices == 0 ? role("accent") : role("warning")}}},
          {"critical", QVariantMap{{"value", number(score->criticalCount())},
                                   {"label", t.criticalLabel()},
                                   {"role", score->criticalCount() == 0 ? role("accent") : role("danger")}}},
          {"recommendations", rows},
          {"recommendationsTitle", QStringLiteral("Recommendations")},
          {"viewAll", all > 3 ? QStringLiteral("View all %1 recommendations").arg(all) : QString()}};
}

QString ScannerScreenController::recommendationTitle(const QString& stored) const {
  const auto& t = m_language.texts();
  if (stored == QLatin1String("Telnet Detected")) return t.telnetDetected();
  if (stored == QLatin1String("FTP Detected")) return t.ftpDetected();
  return stored;
}

QVariantMap ScannerScreenController::allRecommendations() const {
  const auto& score = m_provider.securityScore();
  if (!score) return {};
  QVariantList rows;
  for (const SecurityRecommendation& r : score->recommendations) {
    // Here a medium finding is drawn as a warning too, unlike on the score card.
    const bool warning = r.isHigh() || r.isMedium();
    rows << QVariantMap{{"icon", r.isCritical() ? QStringLiteral("assets/icons/danger.svg")
                                                : (warning ? QStringLiteral("assets/icons/warning.svg")
                                                           : QStringLiteral("assets/icons/info.svg"))},
                        {"role", r.isCritical() ? role("danger") : role("warning")},
                        {"title", recommendationTitle(r.title)},
                        {"severity", r.severity},
                        {"description", r.description},
                        {"affected", r.affectedDevices.isEmpty() ? QString()
                                                                 : QStringLiteral("Affected: ") +
                                                                       r.affectedDevices.join(QStringLiteral(", "))}};
  }
  return {{"title", m_language.texts().securityRecommendations()},
          {"icon", QStringLiteral("assets/icons/shield_warning.svg")},
          {"rows", rows}};
}

QVariantMap ScannerScreenController::scanRow(const NetworkScan& scan, const QString& kind) const {
  return {{"scanId", scan.scanId},
          {"title", scan.networkCidr},
          {"subtitle",
           number(scan.totalDevices) + QLatin1Char(' ') + m_language.texts().devices() + QStringLiteral(" - ") + kind}};
}

QVariantMap ScannerScreenController::recentScans() const {
  const auto& scans = m_provider.scanHistory();
  if (scans.empty() || !m_provider.devices().empty() || scanActive()) return {};
  const auto& t = m_language.texts();
  const char* typeNames[] = {"Quick Scan", "Normal Scan", "Deep Scan"};
  const QDateTime now = m_clock.now();
  QVariantList rows;
  for (std::size_t i = 0; i < std::min<std::size_t>(5, scans.size()); ++i) {
    const NetworkScan& scan = scans[i];
    const bool completed = scan.status == NetworkScanStatus::completed;
    QVariantMap row = scanRow(scan, QString::fromLatin1(typeNames[static_cast<int>(scan.scanType)]));
    row.insert("icon",
               completed ? QStringLiteral("assets/icons/check.svg") : QStringLiteral("assets/icons/pending.svg"));
    row.insert("role", completed ? role("accent") : role("warning"));
    row.insert("grade", scan.securityGrade.value_or(QString()));
    row.insert("date", ScannerFormats::relativeTime(t, scan.createdAt, now));
    rows << row;
  }
  return {{"title", t.recentScans()}, {"rows", rows}};
}

QVariantMap ScannerScreenController::activeScan() const {
  if (!scanActive()) return {};
  const auto& t = m_language.texts();
  const auto& devices = m_provider.devices();
  const auto& scan = m_provider.currentScan();
  const double progress = m_provider.scanProgress();
  const qint64 online =
      std::count_if(devices.begin(), devices.end(), [](const DiscoveredDevice& d) { return d.isOnline; });
  return {
      {"title", t.scanningNetwork()},
      {"range", scan && m_provider.isScanning() == false ? scan->networkCidr
                                                         : m_provider.lastNetworkCidr().value_or(m_cidrText)},
      {"progress", progress},
      {"percent", progress > 0 ? number(static_cast<qint64>(progress * 100)) + QLatin1Char('%') : QString()},
      {"stats", QVariantList{QVariantMap{{"label", t.found()}, {"value", number(static_cast<qint64>(devices.size()))}},
                             QVariantMap{{"label", t.online()}, {"value", number(online)}},
                             QVariantMap{{"label", t.type()}, {"value", scanTypeWord(m_selectedScanType).toLower()}}}}};
}

bool ScannerScreenController::showEmptyState() const { return m_provider.devices().empty() && !scanActive(); }

QVariantMap ScannerScreenController::scanControl() const {
  const auto& t = m_language.texts();
  const bool hasDevices = !m_provider.devices().empty();
  const QString labels[] = {t.quick(), t.normal(), t.deep()};
  QVariantList chips;
  for (int i = 0; i < 3; ++i) {
    chips << QVariantMap{{"label", labels[i]},
                         {"icon", QString::fromLatin1(kScanTypes[i].icon)},
                         {"hint", QString::fromLatin1(kScanTypes[i].hint)},
                         {"selected", kScanTypes[i].type == m_selectedScanType}};
  }
  const auto& scan = m_provider.currentScan();
  const bool scanRecordRunning =
      scan && (scan->status == NetworkScanStatus::pending || scan->status == NetworkScanStatus::running);
  QString button = hasDevices ? t.scanNetwork() : t.startScan();
  if (m_provider.isScanning()) button = scanRecordRunning ? t.scanning() : t.starting();
  return {{"title", hasDevices ? t.scanAgain() : t.startScanning()},
          {"subtitle", t.findDevicesOnNetwork()},
          {"rangeLabel", t.networkRange()},
          {"hint", QString::fromLatin1(kDefaultRange)},
          {"chips", chips},
          {"button", button},
          {"busy", m_provider.isScanning()},
          {"enabled", !scanActive()}};
}

QVariantMap ScannerScreenController::latestScan() const {
  const auto& scan = m_provider.lastScan();
  if (!scan || scanActive() || m_provider.devices().empty()) return {};
  const auto& t = m_language.texts();
  const bool completed = scan->status == NetworkScanStatus::completed;
  QVariantList stats{QVariantMap{{"label", t.totalLabel()},
                                 {"icon", "assets/icons/devices.svg"},
                                 {"value", number(scan->totalDevices)},
                                 {"role", "accent"}},
                     QVariantMap{{"label", t.onlineLabel()},
                                 {"icon", "assets/icons/wifi_router.svg"},
                                 {"value", number(scan->onlineDevices)},
                                 {"role", "accent"}},
                     QVariantMap{{"label", t.atRiskLabel()},
                                 {"icon", "assets/icons/warning.svg"},
                                 {"value", number(scan->vulnerableDevices)},
                                 {"role", scan->vulnerableDevices < 1 ? role("accent") : role("warning")}}};
  if (scan->securityScore) {
    stats << QVariantMap{{"label", t.scoreLabel()},
                         {"icon", "assets/icons/shield.svg"},
                         {"value", number(*scan->securityScore)},
                         {"role", ScannerFormats::scoreRole(*scan->securityScore)}};
  }
  const QDateTime when = scan->completedAt.value_or(scan->createdAt);
  return {
      {"title", t.scanResults()},
      {"statusIcon",
       completed ? QStringLiteral("assets/icons/check_circle.svg") : QStringLiteral("assets/icons/pending.svg")},
      {"statusRole", completed ? role("accent") : role("warning")},
      {"subtitle", ScannerFormats::relativeTime(t, when, m_clock.now()) + QStringLiteral(" • ") + scan->networkCidr},
      {"grade", scan->securityGrade.value_or(QString())},
      {"gradeRole", ScannerFormats::gradeRole(scan->securityGrade.value_or(QString()))},
      {"stats", stats}};
}

QVariantMap ScannerScreenController::deviceCard(const DiscoveredDevice& d) const {
  const auto& t = m_language.texts();
  QString subtitle = d.ipAddress;
  if (d.deviceType != DeviceType::unknown) subtitle += QStringLiteral(" • ") + ScannerFormats::typeName(d.deviceType);
  const QString vendor = d.vendor.value_or(QString()).trimmed();
  return {{"name", d.displayName()},
          {"subtitle", subtitle},
          {"vendor", vendor},
          {"icon", ScannerFormats::typeIcon(d.deviceType)},
          {"online", d.isOnline},
          {"gatewayLabel", d.isGateway ? t.gatewayLabel() : QString()},
          {"riskLabel", d.vulnerabilityCount > 0 ? t.risk() : QString()},
          {"ports", d.openPortCount > 0 ? number(d.openPortCount) : QString()},
          {"portsTip", t.portForwardingAvailable()},
          {"responseTime",
           d.responseTimeMs && *d.responseTimeMs > 0 ? number(*d.responseTimeMs) + t.msAbbrev() : QString()}};
}

QVariantMap ScannerScreenController::deviceList() const {
  const auto& t = m_language.texts();
  const auto shown = m_provider.filteredDevices();
  const auto& all = m_provider.devices();
  const QString suffix = shown.size() == all.size() ? QString() : QStringLiteral("/%1").arg(all.size());
  const int activeCount = static_cast<int>(m_provider.selectedTypes().size()) +
                          (m_provider.searchQuery().isEmpty() ? 0 : 1) + (m_provider.onlineFilter() ? 1 : 0) +
                          (m_provider.riskFilter() ? 1 : 0);
  QVariantList cards;
  for (const DiscoveredDevice& d : shown) cards << deviceCard(d);
  QVariantList types;
  for (const DeviceType type : kTypeChips) {
    types << QVariantMap{{"type", static_cast<int>(type)},
                         {"label", typeLabel(t, type)},
                         {"icon", ScannerFormats::typeIcon(type)},
                         {"selected", m_provider.selectedTypes().count(type) > 0}};
  }
  const auto& online = m_provider.onlineFilter();
  const auto gateway = m_provider.gatewayDevice();
  return {{"title", t.discoveredDevices(static_cast<qint64>(shown.size()), suffix)},
          {"routerLabel", t.router()},
          {"routerAddress", gateway ? gateway->ipAddress : QString()},
          {"filtersLabel", t.filters()},
          {"filtersActive", m_provider.hasActiveFilters()},
          {"filterCount", QString::number(activeCount)},
          {"filtersOpen", m_showFilters},
          {"sortLabel", sortLabel(t, m_provider.sortOption())},
          {"sortAscending", m_provider.sortAscending()},
          {"statusLabel", t.status()},
          {"statusButtons", QVariantList{QVariantMap{{"key", "online"},
                                                     {"label", t.online()},
                                                     {"icon", "assets/icons/check_circle.svg"},
                                                     {"role", "accent"},
                                                     {"selected", online == true}},
                                         QVariantMap{{"key", "offline"},
                                                     {"label", t.offline()},
                                                     {"icon", "assets/icons/close_circle.svg"},
                                                     {"role", "grey"},
                                                     {"selected", online == false}},
                                         QVariantMap{{"key", "risk"},
                                                     {"label", t.atRisk()},
                                                     {"icon", "assets/icons/shield_warning.svg"},
                                                     {"role", "warning"},
                                                     {"selected", m_provider.riskFilter().has_value()}}}},
          {"typesLabel", t.deviceTypes()},
          {"clearAllLabel", m_provider.selectedTypes().empty() ? QString() : t.clearAll()},
          {"types", types},
          {"cards", cards},
          {"noResults", shown.empty() && m_provider.hasActiveFilters()},
          {"noResultsText", t.noDevicesMatchFilters()},
          {"clearFiltersLabel", t.clearFilters()}};
}

QVariantList ScannerScreenController::sortOptions() const {
  const auto& t = m_language.texts();
  const char* icons[] = {"assets/icons/lan.svg", "assets/icons/computer.svg", "assets/icons/structure.svg",
                         "assets/icons/timer.svg", "assets/icons/shield_warning.svg"};
  QVariantList list;
  for (int i = 0; i < 5; ++i) {
    const auto option = static_cast<DeviceSortOption>(i);
    list << QVariantMap{{"label", sortLabel(t, option)},
                        {"icon", QString::fromLatin1(icons[i])},
                        {"selected", option == m_provider.sortOption()}};
  }
  return list;
}

QVariantMap ScannerScreenController::spotlight() const {
  const auto& devices = m_provider.devices();
  const qint64 count = std::count_if(devices.begin(), devices.end(), hasOpenPorts);
  if (count == 0) return {};
  const auto& t = m_language.texts();
  return {{"title", t.portForwardingAvailable()},
          {"badge", t.newLabel()},
          {"text", t.foundDevicesWithPorts(count)},
          {"button", t.getStarted()},
          {"learnMore", t.learnMore()}};
}

QVariantList ScannerScreenController::portForwardGuide() const {
  const auto& t = m_language.texts();
  return {guideSectionEntry(t.whatIsPortForwarding(), t.portForwardingDescription(), "route.svg"),
          guideSectionEntry(t.howItWorks(), t.howItWorksSteps(), "settings.svg"),
          guideSectionEntry(t.requirements(), t.portForwardingRequirements(), "check_circle.svg"),
          guideSectionEntry(t.useCases(), t.portForwardingUseCases(), "lightning.svg")};
}

void ScannerScreenController::toggleFilters() {
  m_showFilters = !m_showFilters;
  emit changed();
}

void ScannerScreenController::toggleStatusFilter(const QString& which) {
  const auto& online = m_provider.onlineFilter();
  if (which == QLatin1String("online")) {
    m_provider.setOnlineFilter(online == true ? std::nullopt : std::optional(true));
  } else if (which == QLatin1String("offline")) {
    m_provider.setOnlineFilter(online == false ? std::nullopt : std::optional(false));
  } else if (which == QLatin1String("risk")) {
    m_provider.setRiskFilter(m_provider.riskFilter() ? std::nullopt : std::optional(QStringLiteral("HIGH")));
  }
}

void ScannerScreenController::toggleTypeFilter(int type) {
  if (type < 0 || type >= kDeviceTypeCount) return;
  m_provider.toggleTypeFilter(static_cast<DeviceType>(type));
}

void ScannerScreenController::clearTypeFilters() { m_provider.clearTypeFilters(); }

void ScannerScreenController::clearFilters() {
  m_provider.clearFilters();
  m_searchText.clear();
  emit changed();
}

void ScannerScreenController::chooseSort(int option) {
  if (option < 0 || option > 4) return;
  m_provider.setSortOption(static_cast<DeviceSortOption>(option));
}

void ScannerScreenController::toggleSortDirection() { m_provider.toggleSortDirection(); }

void ScannerScreenController::openDevice(int index) {
  const auto shown = m_provider.filteredDevices();
  if (index < 0 || index >= static_cast<int>(shown.size())) return;
  m_actions.openDevice(shown[static_cast<std::size_t>(index)]);
}

void ScannerScreenController::getStarted() {
  const auto& devices = m_provider.devices();
  const auto first = std::find_if(devices.begin(), devices.end(), hasOpenPorts);
  if (first != devices.end()) m_actions.openDevice(*first);
}

QCoro::Task<void> ScannerScreenController::loadHistoryNow() {
  emit historyChanged({{"loading", true}, {"rows", QVariantList{}}});
  const auto alive = m_lifetime.watch();
  const std::vector<NetworkScan> scans = co_await m_provider.loadScanHistory();
  if (!alive.alive()) co_return;
  const auto& t = m_language.texts();
  const char* statusWords[] = {"Pending", "Scanning...", "Completed", "Failed", "Cancelled"};
  QVariantList rows;
  for (const NetworkScan& scan : scans) {
    const bool completed = scan.status == NetworkScanStatus::completed;
    QVariantMap row = scanRow(scan, QString::fromLatin1(statusWords[static_cast<int>(scan.status)]));
    row.insert("grade", scan.securityGrade.value_or(QStringLiteral("-")));
    row.insert("icon",
               completed ? QStringLiteral("assets/icons/check_circle.svg") : QStringLiteral("assets/icons/error.svg"));
    row.insert("role", completed ? role("accent") : role("danger"));
    rows << row;
  }
  emit historyChanged({{"loading", false}, {"rows", rows}, {"empty", t.noScanHistoryYet()}});
}

void ScannerScreenController::openHistoryScan(const QString& scanId) { m_provider.loadDevices(scanId); }

QVariantMap ScannerScreenController::networkTab() const {
  const auto& t = m_language.texts();
  const auto& info = m_provider.networkInfo();
  const bool connected = info && info->isConnected();
  const bool wifi = info && !info->ssid.isEmpty();
  QVariantMap tab{{"connected", connected},
                  {"heroIcon", wifi ? QStringLiteral("assets/icons/wifi_router.svg")
                                    : QStringLiteral("assets/icons/network_device.svg")},
                  {"statusWord", connected ? t.connected() : t.disconnected()},
                  {"secondLine", wifi ? info->ssid : (connected ? t.ethernetConnection() : t.noNetwork())},
                  {"localIp", connected ? info->localIp : QString()}};
  if (!connected) return tab;
  const qint64 rssi = info->rssi;
  const QString signalWord = ScannerFormats::signalWord(t, rssi);
  const double percent = ScannerFormats::signalPercent(rssi);
  tab.insert("signal", wifi ? QVariantMap{{"caption", QStringLiteral("Signal Strength")},
                                          {"word", signalWord},
                                          {"rssi", ui::RtlHelper::leftToRight(QStringLiteral("%1 dBm").arg(rssi))},
                                          {"fraction", percent / 100},
                                          {"role", ScannerFormats::signalRole(percent)}}
                            : QVariantMap{});
  tab.insert(
      "stats",
      QVariantList{QVariantMap{{"role", "accent"},
                               {"icon", "assets/icons/upload.svg"},
                               {"label", t.linkSpeedLabel()},
                               {"unit", "Mbps"},
                               {"value", info->linkSpeed < 1 ? QStringLiteral("--") : number(info->linkSpeed)}},
                   QVariantMap{{"role", "danger"},
                               {"icon", "assets/icons/network_device.svg"},
                               {"label", t.rssiLabel()},
                               {"unit", "dBm"},
                               {"value", rssi == 0 ? QStringLiteral("--") : ui::RtlHelper::leftToRight(number(rssi))}},
                   // The security word only as the network manager gave it; an open network's
                   // "NONE" is the one word to translate.
                   QVariantMap{{"role", "accent"},
                               {"icon", "assets/icons/shield.svg"},
                               {"label", t.securityLabel()},
                               {"unit", ""},
                               {"value", !wifi || !info->security                   ? QStringLiteral("--")
                                         : *info->security == QLatin1String("NONE") ? t.noneLabel()
                                                                                    : *info->security}}});
  const auto row = [](const QString& label, const QString& value, const char* icon, const char* role) {
    return QVariantMap{
        {"label", label}, {"value", value}, {"icon", QString::fromLatin1(icon)}, {"role", QString::fromLatin1(role)}};
  };
  QVariantList config{row(t.localIpAddress(), info->localIp, "assets/icons/computer.svg", "accent"),
                      row(t.subnetMask(), info->netmask, "assets/icons/grid.svg", "danger"),
                      row(t.gateway(), info->gateway, "assets/icons/wifi_router.svg", "accent"),
                      row(t.networkCidr(), info->networkCidr, "assets/icons/lan.svg", "warning")};
  if (!info->macAddress.isEmpty())
    config << row(t.macAddress(), info->macAddress, "assets/icons/devices.svg", "warning");
  tab.insert("configTitle", t.networkConfiguration());
  tab.insert("config", config);
  QVariantList wifiRows;
  if (wifi) {
    wifiRows << row(t.networkNameSsid(), info->ssid, "assets/icons/wifi_router.svg", "accent");
    if (!info->bssid.isEmpty())
      wifiRows << row(QStringLiteral("BSSID"), info->bssid, "assets/icons/network_device.svg", "danger");
    if (rssi != 0) {
      wifiRows << row(
          t.signalStrength(),
          ui::RtlHelper::leftToRight(QStringLiteral("%1 dBm").arg(rssi)) + QStringLiteral(" (%1)").arg(signalWord),
          "assets/icons/upload.svg", "accent");
    }
    if (info->linkSpeed > 0)
      wifiRows << row(t.linkSpeed(), QStringLiteral("%1 Mbps").arg(info->linkSpeed), "assets/icons/lightning.svg",
                      "warning");
    if (rssi != 0)
      wifiRows << row(t.signalRssi(), ui::RtlHelper::leftToRight(QStringLiteral("%1 dBm").arg(rssi)),
                      "assets/icons/radar.svg", "warning");
  }
  tab.insert("wifiTitle", t.wifiDetails());
  tab.insert("wifiRows", wifiRows);
  tab.insert("routerTitle", t.router());
  tab.insert("gateway", info->gateway);
  tab.insert("routerLabel", t.routerGateway());
  tab.insert("routerButton", t.openRouterAdminPanel());
  tab.insert("quickTitle", t.quickActions());
  tab.insert("quickActions", QVariantList{QVariantMap{{"action", "scan"},
                                                      {"label", t.scanNetwork()},
                                                      {"icon", "assets/icons/radar.svg"},
                                                      {"role", "accent"}},
                                          QVariantMap{{"action", "internet"},
                                                      {"label", t.internetTest()},
                                                      {"icon", "assets/icons/globe.svg"},
                                                      {"role", "accent"}},
                                          QVariantMap{{"action", "security"},
                                                      {"label", t.security()},
                                                      {"icon", "assets/icons/shield.svg"},
                                                      {"role", "warning"}}});
  return tab;
}

}  // namespace brelmx
