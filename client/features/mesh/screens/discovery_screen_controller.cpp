#include "features/mesh/screens/discovery_screen_controller.h"

#include <QQmlEngine>
#include <algorithm>

#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

DiscoveryScreenController::DiscoveryScreenController(std::shared_ptr<MdnsBrowser> browser, RestApiClient& client,
                                                     Clock& clock, Subnets subnets, Actions actions, QObject* parent)
    : QObject(parent),
      m_browser(std::move(browser)),
      m_client(client),
      m_clock(clock),
      m_discovery(*m_browser, clock),
      m_subnets(std::move(subnets)),
      m_actions(std::move(actions)),
      m_devices({"deviceId", "deviceModel", "address", "version", "status", "tone", "icon", "pairable"}, "deviceId") {
  MdnsDiscoveryService& service = m_discovery.service();
  connect(&service, &MdnsDiscoveryService::devicesChanged, this, [this] {
    showDevices();
    emit changed();
  });
  connect(&service, &MdnsDiscoveryService::isDiscoveringChanged, this, &DiscoveryScreenController::changed);
  connect(&service, &MdnsDiscoveryService::errorChanged, this, &DiscoveryScreenController::changed);
  start();
}

// The sheet's claim or poll may still run: it ends with the sheet, before the browse goes. The browse's
// last reports as it stops must not reach the view through this half-destroyed controller.
DiscoveryScreenController::~DiscoveryScreenController() {
  m_sheet.reset();
  m_discovery.service().disconnect(this);
}

QString DiscoveryScreenController::statusTone(const QString& status) {
  const QString word = status.toUpper();
  if (word == QLatin1String("UNCLAIMED") || word == QLatin1String("PAIRED")) return QStringLiteral("lime");
  if (word == QLatin1String("CLAIMED")) return QStringLiteral("pink");
  return QStringLiteral("grey");
}

QString DiscoveryScreenController::statusText(const QString& status, const l10n::AppLocalizations& t) {
  const QString word = status.toUpper();
  if (word == QLatin1String("UNCLAIMED")) return t.meshDeviceUnclaimed();
  if (word == QLatin1String("CLAIMED")) return t.meshDeviceClaimed();
  if (word == QLatin1String("PAIRED")) return t.meshDevicePaired();
  if (word == QLatin1String("UNCONFIGURED")) return t.meshDeviceNotSetUp();
  if (word == QLatin1String("UNKNOWN")) return t.unknown();
  // A word the client does not know is the device's own, shown as it sent it.
  return status;
}

QString DiscoveryScreenController::modelIcon(const QString& model) {
  const QString name = model.toLower();
  if (name.contains(QLatin1String("router")) || name.contains(QLatin1String("gateway"))) {
    return QStringLiteral("wifi_router");
  }
  if (name.contains(QLatin1String("server"))) return QStringLiteral("server");
  if (name.contains(QLatin1String("home"))) return QStringLiteral("home");
  return QStringLiteral("devices");
}

void DiscoveryScreenController::setLanguage(const QString& language) {
  if (!m_language.set(language)) return;
  showDevices();
  emit changed();
}

void DiscoveryScreenController::showDevices() {
  const std::vector<LocalPairingController::Subnet> subnets = localSubnets();
  QList<QVariantMap> cards;
  for (const DiscoveredBrelmMeshDevice& device : m_discovery.service().devices()) {
    cards << QVariantMap{{QStringLiteral("deviceId"), device.deviceId},
                         {QStringLiteral("deviceModel"), device.model},
                         {QStringLiteral("address"), device.hostPort()},
                         {QStringLiteral("version"), device.version ? QStringLiteral("v") + *device.version : QString()},
                         {QStringLiteral("status"), statusText(device.status, m_language.texts())},
                         {QStringLiteral("tone"), statusTone(device.status)},
                         {QStringLiteral("icon"), modelIcon(device.model)},
                         {QStringLiteral("pairable"), LocalPairingController::isOfferable(device, subnets)}};
  }
  m_devices.replaceRows(cards);
}

QString DiscoveryScreenController::countText() const {
  const auto count = static_cast<qlonglong>(m_discovery.service().devices().size());
  return ui::RtlHelper::formatNumber(m_language.code(), count) + QLatin1Char(' ') +
         m_language.texts().found();
}

std::vector<LocalPairingController::Subnet> DiscoveryScreenController::localSubnets() const {
  return m_subnets ? m_subnets() : std::vector<LocalPairingController::Subnet>{};
}

DiscoveryTexts DiscoveryScreenController::fixedTexts() {
  return {QStringLiteral("Discover Devices"), QStringLiteral("Discovery Error"), QStringLiteral("Discovered Devices"),
          QStringLiteral("Model")};
}

void DiscoveryScreenController::start() { m_discovery.startDiscovery(); }

void DiscoveryScreenController::stop() { m_discovery.stopDiscovery(); }

LocalPairingController* DiscoveryScreenController::pairSheet(const QString& deviceId) {
  const std::vector<DiscoveredBrelmMeshDevice>& list = m_discovery.service().devices();
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&deviceId](const DiscoveredBrelmMeshDevice& d) { return d.deviceId == deviceId; });
  if (found == list.end()) return nullptr;
  auto sheet = std::make_unique<LocalPairingController>(
      m_client, m_clock, *found, localSubnets(),
      LocalPairingController::Actions{m_actions.copy, m_actions.message});
  // Handed to QML without a parent it would be the engine's to delete: it stays this
  // controller's, or the view's teardown frees it and m_sheet frees it again.
  QQmlEngine::setObjectOwnership(sheet.get(), QQmlEngine::CppOwnership);
  m_sheet = std::move(sheet);
  return m_sheet.get();
}

void DiscoveryScreenController::pairSheetClosed(bool paired) {
  const bool done = paired || (m_sheet && m_sheet->step() == QLatin1String("success"));
  // Its poll ends with it, once the closing sheet is gone: the sheet's deletion is posted after
  // this call, and a controller deleted first would empty the sheet's typed bindings while the
  // sheet still stands.
  if (m_sheet) QMetaObject::invokeMethod(m_sheet.release(), &QObject::deleteLater, Qt::QueuedConnection);
  if (!done) return;
  if (m_actions.paired) m_actions.paired();
  start();
}

}  // namespace brelmx
