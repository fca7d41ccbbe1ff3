#include "presentation/screens/settings/connection_settings/sheets/region_sheet_controller.h"

#include <QPointer>

#include "app_localizations.h"
#include "core/network/failover_service.h"
#include "presentation/screens/settings/connection_settings/sheets/region_sheet.h"

namespace brelmx {

RegionSheetController::RegionSheetController(FailoverService& failover, QObject* parent)
    : QObject(parent), m_failover(failover) {
  // The detected-region card follows the failover's current region.
  connect(&m_failover, &ApiDomainFailover::workingDomainFound, this, &RegionSheetController::changed);
}

void RegionSheetController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QVariantList RegionSheetController::rows() const {
  QVariantList rows;
  for (const std::optional<UserRegion>& choice : region_sheet::choices()) {
    rows.append(QVariantMap{{QStringLiteral("icon"), region_sheet::regionIconPath(choice)},
                            {QStringLiteral("label"), region_sheet::regionLabel(m_language.texts(), choice)},
                            {QStringLiteral("selected"), choice == m_selected}});
  }
  return rows;
}

QString RegionSheetController::detectedText() const {
  return m_language.texts().detectedRegionLabel(region_sheet::regionLabel(m_language.texts(), m_failover.userRegion()));
}

QString RegionSheetController::detectedIcon() const { return region_sheet::regionIconPath(m_failover.userRegion()); }

void RegionSheetController::opened() { readOverride(); }

QCoro::Task<void> RegionSheetController::readOverride() {
  QPointer<RegionSheetController> self(this);
  const std::optional<UserRegion> stored = co_await m_failover.getManualRegionOverride();
  if (!self || !m_open) co_return;
  m_selected = stored;
  emit changed();
}

QCoro::Task<void> RegionSheetController::choose(int index) {
  const auto& choices = region_sheet::choices();
  if (index < 0 || index >= choices.size()) co_return;
  m_selected = choices[index];
  emit changed();
  co_await m_failover.setManualRegionOverride(choices[index]);
}

}  // namespace brelmx
