#include "features/scanner/screens/devices_tab_controller.h"

#include <algorithm>

#include "app_localizations.h"
#include "core/utils/clock.h"

namespace brelmx {

DevicesTabController::DevicesTabController(ScannerProvider& provider, Clock& clock, const ScreenLanguage& language,
                                           Actions actions, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock), m_language(language), m_actions(std::move(actions)) {
  connect(&provider, &ScannerProvider::changed, this, &DevicesTabController::reportScanEnd);
  m_sawScanning = provider.isScanning();
  // Every change of the tab (the provider's readings, the filters, the language) reaches the cards.
  connect(this, &DevicesTabController::changed, this, &DevicesTabController::updateCards);
  updateCards();
}

DevicesTabView DevicesTabController::view() const {
  return DevicesTabView(m_provider, m_language.texts(), m_language.code(), m_clock.now(), m_choices);
}

QCoro::Task<void> DevicesTabController::loadNetworkRange() {
  const auto alive = m_lifetime.watch();
  co_await m_provider.loadNetworkInfo();
  if (!alive.alive()) co_return;
  const auto& info = m_provider.networkInfo();
  m_choices.cidrText = info && !info->localIp.isEmpty() && !info->networkCidr.isEmpty()
                           ? info->networkCidr
                           : QString::fromLatin1(DevicesTabView::kDefaultRange);
  emit changed();
}

void DevicesTabController::selectScanType(int index) {
  const std::optional<NetworkScanType> type = DevicesTabView::scanTypeAt(index);
  if (!type) return;
  m_choices.scanType = *type;
  emit changed();
}

void DevicesTabController::setCidrText(const QString& text) {
  if (text == m_choices.cidrText) return;
  m_choices.cidrText = text;
  emit changed();
}

QCoro::Task<void> DevicesTabController::startScanNow() {
  const QString range = m_choices.cidrText.trimmed();
  const auto& t = m_language.texts();
  if (range.isEmpty()) {
    m_actions.message(t.pleaseEnterNetworkRange(), QStringLiteral("warning"), 0);
    co_return;
  }
  const auto alive = m_lifetime.watch();
  const bool started = co_await m_provider.startScan(range, m_choices.scanType);
  if (!alive.alive() || started) co_return;
  const auto& failure = m_provider.scanFailure();
  m_actions.message(failure ? scanFailureText(*failure) : QStringLiteral("Failed to start scan"),
                    QStringLiteral("error"), 0);
}

QString DevicesTabController::scanFailureText(const ScannerProvider::ScanFailure& failure) const {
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

void DevicesTabController::reportScanEnd() {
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

QCoro::Task<void> DevicesTabController::refreshDevicesNow() {
  const auto alive = m_lifetime.watch();
  co_await m_provider.loadDashboard();
  if (!alive.alive()) co_return;
  co_await m_provider.loadNetworkInfo();
}

void DevicesTabController::toggleFilters() {
  m_choices.filtersOpen = !m_choices.filtersOpen;
  emit changed();
}

void DevicesTabController::toggleStatusFilter(const QString& which) {
  const auto& online = m_provider.onlineFilter();
  if (which == QLatin1String("online")) {
    m_provider.setOnlineFilter(online == true ? std::nullopt : std::optional(true));
  } else if (which == QLatin1String("offline")) {
    m_provider.setOnlineFilter(online == false ? std::nullopt : std::optional(false));
  } else if (which == QLatin1String("risk")) {
    m_provider.setRiskFilter(m_provider.riskFilter() ? std::nullopt : std::optional(QStringLiteral("HIGH")));
  }
}

void DevicesTabController::toggleTypeFilter(int type) {
  if (type < 0 || type >= kDeviceTypeCount) return;
  m_provider.toggleTypeFilter(static_cast<DeviceType>(type));
}

void DevicesTabController::clearTypeFilters() { m_provider.clearTypeFilters(); }

void DevicesTabController::clearFilters() {
  m_provider.clearFilters();
  m_actions.clearSearch();
}

void DevicesTabController::chooseSort(int option) {
  if (option < 0 || option > 4) return;
  m_provider.setSortOption(static_cast<DeviceSortOption>(option));
}

void DevicesTabController::toggleSortDirection() { m_provider.toggleSortDirection(); }

void DevicesTabController::openDevice(int index) {
  const auto shown = m_provider.filteredDevices();
  if (index < 0 || index >= static_cast<int>(shown.size())) return;
  m_actions.openDevice(shown[static_cast<std::size_t>(index)]);
}

void DevicesTabController::getStarted() {
  const auto& devices = m_provider.devices();
  const auto first = std::find_if(devices.begin(), devices.end(), &DevicesTabView::hasOpenPorts);
  if (first != devices.end()) m_actions.openDevice(*first);
}

QCoro::Task<void> DevicesTabController::loadHistoryNow() {
  emit historyChanged({{"loading", true}, {"rows", QVariantList{}}});
  const auto alive = m_lifetime.watch();
  const std::vector<NetworkScan> scans = co_await m_provider.loadScanHistory();
  if (!alive.alive()) co_return;
  const auto& t = m_language.texts();
  const char* statusWords[] = {"Pending", "Scanning...", "Completed", "Failed", "Cancelled"};
  QVariantList rows;
  for (const NetworkScan& scan : scans) {
    const bool completed = scan.status == NetworkScanStatus::completed;
    ScannerScanRow row = view().scanRow(scan, QString::fromLatin1(statusWords[static_cast<int>(scan.status)]));
    row.grade = scan.securityGrade.value_or(QStringLiteral("-"));
    row.icon = completed ? QStringLiteral("assets/icons/check_circle.svg") : QStringLiteral("assets/icons/error.svg");
    row.role = completed ? QStringLiteral("accent") : QStringLiteral("danger");
    rows << QVariant::fromValue(row);
  }
  emit historyChanged({{"loading", false}, {"rows", rows}, {"empty", t.noScanHistoryYet()}});
}

void DevicesTabController::openHistoryScan(const QString& scanId) { m_provider.loadDevices(scanId); }

}  // namespace brelmx
