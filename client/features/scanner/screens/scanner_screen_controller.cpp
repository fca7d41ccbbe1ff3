#include "features/scanner/screens/scanner_screen_controller.h"

#include <QUrl>
#include <algorithm>

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "core/utils/validators.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/network_tab_view.h"
#include "features/scanner/screens/security_tab_view.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

ScannerScreenController::ScannerScreenController(ScannerProvider& provider, Clock& clock, Actions actions,
                                                 QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_clock(clock),
      m_actions(std::move(actions)),
      m_internet(provider, m_language, {m_actions.message, m_actions.copy, m_actions.openUrl}) {
  // The tab follows the screen's language and the provider's readings.
  connect(this, &ScannerScreenController::changed, &m_internet, &InternetTabController::changed);
  connect(&provider, &ScannerProvider::changed, this, &ScannerScreenController::reportScanEnd);
  connect(&provider, &ScannerProvider::changed, this, &ScannerScreenController::changed);
  m_sawScanning = provider.isScanning();
}

ScannerScreenController::~ScannerScreenController() = default;

void ScannerScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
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
  m_devices.cidrText = info && !info->localIp.isEmpty() && !info->networkCidr.isEmpty()
                           ? info->networkCidr
                           : QString::fromLatin1(DevicesTabView::kDefaultRange);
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
  if (index == 2) m_internet.shown();
}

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
  const std::optional<NetworkScanType> type = DevicesTabView::scanTypeAt(index);
  if (!type) return;
  m_devices.scanType = *type;
  emit changed();
}

void ScannerScreenController::setCidrText(const QString& text) {
  if (text == m_devices.cidrText) return;
  m_devices.cidrText = text;
  emit changed();
}

QCoro::Task<void> ScannerScreenController::startScanNow() {
  const QString range = m_devices.cidrText.trimmed();
  const auto& t = m_language.texts();
  if (range.isEmpty()) {
    m_actions.message(t.pleaseEnterNetworkRange(), QStringLiteral("warning"), 0);
    co_return;
  }
  const auto alive = m_lifetime.watch();
  const bool started = co_await m_provider.startScan(range, m_devices.scanType);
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

DevicesTabView ScannerScreenController::devicesTab() const {
  return DevicesTabView(m_provider, m_language.texts(), m_language.code(), m_clock.now(), m_devices);
}

QVariantMap ScannerScreenController::networkTab() const {
  return NetworkTabView::build(m_provider, m_language.texts(), m_language.code());
}

void ScannerScreenController::toggleFilters() {
  m_devices.filtersOpen = !m_devices.filtersOpen;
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
  const auto first = std::find_if(devices.begin(), devices.end(), &DevicesTabView::hasOpenPorts);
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
    QVariantMap row = devicesTab().scanRow(scan, QString::fromLatin1(statusWords[static_cast<int>(scan.status)]));
    row.insert("grade", scan.securityGrade.value_or(QStringLiteral("-")));
    row.insert("icon",
               completed ? QStringLiteral("assets/icons/check_circle.svg") : QStringLiteral("assets/icons/error.svg"));
    row.insert("role", completed ? role("accent") : role("danger"));
    rows << row;
  }
  emit historyChanged({{"loading", false}, {"rows", rows}, {"empty", t.noScanHistoryYet()}});
}

void ScannerScreenController::openHistoryScan(const QString& scanId) { m_provider.loadDevices(scanId); }

}  // namespace brelmx
