#include "features/scanner/screens/device_detail_controller.h"

#include <QPointer>
#include <QQmlEngine>

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "core/utils/relative_time.h"
#include "features/scanner/port_forward_device.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/device_notes_form_controller.h"
#include "features/scanner/screens/scanner_formats.h"
#include "features/static_ip/static_ip_feature.h"
#include "features/static_ip/static_ip_provider.h"
#include "presentation/theme/rtl_helper.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

namespace {

QString filled(const std::optional<QString>& text) { return text.value_or(QString()); }

struct RiskBanner {
  QString title;
  const char* role;
  const char* icon;
};

RiskBanner riskBanner(const l10n::AppLocalizations& t, const std::optional<QString>& level) {
  // Only the exact upper-case words select a row; anything else reads as low.
  const QString word = filled(level);
  if (word == QLatin1String("CRITICAL")) return {t.criticalRisk(), "danger", "assets/icons/danger.svg"};
  if (word == QLatin1String("HIGH")) return {t.highRisk(), "warning", "assets/icons/shield_warning.svg"};
  if (word == QLatin1String("MEDIUM")) return {t.mediumRisk(), "warning", "assets/icons/warning.svg"};
  return {t.lowRisk(), "accent", "assets/icons/shield_check.svg"};
}

}  // namespace

DeviceDetailController::DeviceDetailController(ScannerProvider& provider, Clock& clock, DiscoveredDevice device,
                                               Actions actions, QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_clock(clock),
      m_device(std::move(device)),
      m_actions(std::move(actions)) {
  connect(&provider, &ScannerProvider::changed, this, &DeviceDetailController::changed);
}

DeviceDetailController::~DeviceDetailController() = default;

void DeviceDetailController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString DeviceDetailController::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), value);
}

bool DeviceDetailController::isRiskyPort(int port) {
  switch (port) {
    case 21:
    case 23:
    case 25:
    case 110:
    case 139:
    case 445:
    case 3389:
    case 5900:
      return true;
    default:
      return false;
  }
}

QString DeviceDetailController::title() const { return m_language.texts().deviceDetails(); }

QVariantMap DeviceDetailController::hero() const {
  const auto& t = m_language.texts();
  const bool online = m_device.isOnline;
  QVariantList badges{QVariantMap{{"label", online ? t.online() : t.offline()},
                                  {"icon", online ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"},
                                  {"role", online ? "accent" : "grey"}}};
  if (m_device.isGateway) {
    badges << QVariantMap{{"label", t.gateway()}, {"icon", "assets/icons/wifi_router.svg"}, {"role", "accent"}};
  }
  if (m_device.vulnerabilityCount > 0) {
    badges << QVariantMap{{"label", t.atRisk()}, {"icon", "assets/icons/shield_warning.svg"}, {"role", "warning"}};
  }
  return {{"name", m_device.displayName()},
          {"subtitle", ScannerFormats::typeName(m_device.deviceType) + QStringLiteral(" • ") + m_device.ipAddress},
          {"icon", ScannerFormats::typeIcon(m_device.deviceType)},
          {"online", online},
          {"role", online ? "accent" : "grey"},
          {"badges", badges},
          {"vendor", filled(m_device.vendor)}};
}

QVariantList DeviceDetailController::quickActions() const {
  const auto& t = m_language.texts();
  QString pingLabel = t.ping();
  if (m_pingResult) pingLabel = *m_pingResult < 0 ? t.failed() : number(*m_pingResult) + t.msAbbrev();
  QVariantList list{
      QVariantMap{
          {"key", "ping"}, {"label", pingLabel}, {"icon", "assets/icons/network_device.svg"}, {"busy", m_pinging}},
      QVariantMap{{"key", "copyIp"}, {"label", t.copyIp()}, {"icon", "assets/icons/copy.svg"}, {"busy", false}}};
  if (m_staticIp) {
    list << QVariantMap{
        {"key", "forward"}, {"label", t.forward()}, {"icon", "assets/icons/routing.svg"}, {"busy", false}};
  }
  if (!mac().isEmpty()) {
    list << QVariantMap{{"key", "wake"}, {"label", t.wake()}, {"icon", "assets/icons/power.svg"}, {"busy", false}};
  }
  return list;
}

QVariantList DeviceDetailController::sections() const {
  const auto& t = m_language.texts();
  QVariantList list{QVariantMap{{"key", "network"}, {"title", t.networkInformation().toUpper()}},
                    QVariantMap{{"key", "security"}, {"title", t.securityStatus().toUpper()}}};
  if (!m_device.openPorts.empty()) {
    // The count in plain digits, in every language.
    list << QVariantMap{
        {"key", "ports"},
        {"title", QStringLiteral("%1 (%2)").arg(t.openPorts()).arg(m_device.openPorts.size()).toUpper()}};
  }
  list << QVariantMap{{"key", "notes"}, {"title", t.notesAndTags().toUpper()}}
       << QVariantMap{{"key", "actions"}, {"title", t.actions().toUpper()}};
  return list;
}

QVariantList DeviceDetailController::infoRows() const {
  const auto& t = m_language.texts();
  QVariantList rows;
  auto row = [&](const QString& label, const QString& value, const char* icon, bool canCopy, bool divider = false) {
    rows << QVariantMap{{"label", label},
                        {"value", value},
                        {"icon", QString::fromLatin1(icon)},
                        {"canCopy", canCopy},
                        {"divider", divider}};
  };
  row(t.ipAddress(), m_device.ipAddress, "assets/icons/network_device.svg", true);
  if (!mac().isEmpty()) row(t.macAddress(), mac(), "assets/icons/cpu.svg", true);
  if (!filled(m_device.hostname).isEmpty()) row(t.hostname(), *m_device.hostname, "assets/icons/tag.svg", false);
  if (m_device.responseTimeMs)
    row(t.responseTime(), number(*m_device.responseTimeMs) + t.msAbbrev(), "assets/icons/timer.svg", false);
  if (m_device.osFingerprint) row(t.operatingSystem(), *m_device.osFingerprint, "assets/icons/computer.svg", false);
  const QDateTime now = m_clock.now();
  if (m_device.firstSeenAt) {
    row(t.firstSeen(), relativeTime(*m_device.firstSeenAt, now, t, BeyondAWeek::Date), "assets/icons/history.svg", false,
        true);
  }
  if (m_device.lastSeenAt)
    row(t.lastSeen(), relativeTime(*m_device.lastSeenAt, now, t, BeyondAWeek::Date), "assets/icons/clock_circle.svg",
        false);
  return rows;
}

QVariantMap DeviceDetailController::security() const {
  const auto& t = m_language.texts();
  const RiskBanner banner = riskBanner(t, m_device.securityRiskLevel);
  return {{"title", banner.title},
          {"role", banner.role},
          {"icon", banner.icon},
          {"subtitle", t.securityAssessment()},
          {"stats", QVariantList{QVariantMap{{"value", number(m_device.openPortCount)},
                                             {"label", t.openPorts()},
                                             {"icon", "assets/icons/lan.svg"},
                                             {"role", m_device.openPortCount <= 5 ? "accent" : "warning"}},
                                 QVariantMap{{"value", number(m_device.vulnerabilityCount)},
                                             {"label", t.vulnerabilities()},
                                             {"icon", "assets/icons/shield_warning.svg"},
                                             {"role", m_device.vulnerabilityCount == 0 ? "accent" : "danger"}}}},
          {"warning", m_device.vulnerabilityCount > 0 ? t.securityVulnerabilityWarning() : QString()}};
}

QVariantList DeviceDetailController::ports() const {
  const auto& t = m_language.texts();
  QVariantList rows;
  for (const PortInfo& p : m_device.openPorts) {
    rows << QVariantMap{{"port", number(p.port)},
                        {"service", p.service && !p.service->isEmpty() ? *p.service : t.unknownService()},
                        {"detail", p.protocol.toUpper() + QStringLiteral(" • ") + p.state},
                        {"risky", isRiskyPort(static_cast<int>(p.port))}};
  }
  return rows;
}

QVariantMap DeviceDetailController::notesCard() const {
  const auto& t = m_language.texts();
  const auto note = m_provider.getDeviceAnnotationForDevice(m_device.macAddress, m_device.ipAddress);
  const QString name = note ? filled(note->customName) : QString();
  const QString notes = note ? filled(note->notes) : QString();
  const QStringList tags = note ? note->tags : QStringList{};
  if (name.isEmpty() && notes.isEmpty() && tags.isEmpty()) {
    return {{"hasContent", false}, {"emptyText", t.noNotesOrTagsYet()}, {"button", t.addNotes()}};
  }
  const bool ipBased = (note && note->isIpBased) || mac().isEmpty();
  return {{"hasContent", true},          {"ipWarning", ipBased ? t.notesLinkedToIp() : QString()},
          {"nameLabel", t.customName()}, {"name", name},
          {"notesLabel", t.notes()},     {"notes", notes},
          {"tagsLabel", t.tagsLabel()},  {"tags", tags},
          {"button", t.editNotes()}};
}

QVariantList DeviceDetailController::actionTiles() const {
  const auto& t = m_language.texts();
  QVariantList tiles{QVariantMap{{"key", "copyInfo"},
                                 {"title", t.copyDeviceInfo()},
                                 {"subtitle", t.copyDeviceInfoSubtitle()},
                                 {"icon", "assets/icons/copy.svg"}}};
  if (!mac().isEmpty()) {
    tiles << QVariantMap{
        {"key", "copyMac"}, {"title", t.copyMacAddress()}, {"subtitle", mac()}, {"icon", "assets/icons/cpu.svg"}};
  }
  return tiles;
}

QVariantMap DeviceDetailController::renameDialog() const {
  const auto& t = m_language.texts();
  const QString initial = !filled(m_device.customName).isEmpty() ? *m_device.customName : filled(m_device.hostname);
  return {{"title", t.editDeviceName()},
          {"message", t.enterCustomNameForDevice()},
          {"hint", t.enterDeviceName()},
          {"cancel", t.cancel()},
          {"save", t.save()},
          {"initial", initial}};
}

QVariantList DeviceDetailController::guideSections() const {
  const auto& t = m_language.texts();
  return {guideSectionEntry(t.deviceInformation(), t.deviceInformationGuideContent(), "devices.svg"),
          guideSectionEntry(t.quickActions(), t.quickActionsGuideContent(), "bolt.svg"),
          guideSectionEntry(t.securityStatus(), t.securityStatusGuideContent(), "shield_check.svg"),
          guideSectionEntry(t.portForwarding(), t.portForwardingGuideContent(), "routing.svg"),
          guideSectionEntry(t.notesAndTags(), t.notesAndTagsGuideContent(), "document.svg")};
}

QVariantMap DeviceDetailController::notesSheet() const {
  const auto& t = m_language.texts();
  return {{"title", t.editDeviceNotes()}, {"subtitle", t.addCustomNameNotesTagsFor(m_device.displayName())}};
}

QObject* DeviceDetailController::notesForm() {
  const auto& t = m_language.texts();
  const QString identifier = ScannerProvider::getDeviceIdentifier(m_device.macAddress, m_device.ipAddress);
  if (identifier.isEmpty()) {
    m_actions.message(t.cannotAddNotesNoIdentifier());
    return nullptr;
  }
  const bool ipBased = mac().isEmpty();
  const auto note = m_provider.getDeviceAnnotationForDevice(m_device.macAddress, m_device.ipAddress);
  auto save = [this, identifier, ipBased](const QString& name, const QString& notes, const QStringList& tags) {
    m_provider.updateDeviceAnnotation(identifier, ipBased, tags, name, notes);
    const auto& texts = m_language.texts();
    m_actions.message(ipBased ? texts.notesSavedLinkedToIp() : texts.notesSaved());
  };
  return new DeviceNotesFormController(t, note ? note->customName : std::nullopt, note ? note->notes : std::nullopt,
                                       note ? note->tags : QStringList{}, ipBased, save, this);
}

QString DeviceDetailController::wakingMessage() const {
  return m_language.texts().sendingMagicPacket(m_device.displayName());
}

void DeviceDetailController::back() {
  if (m_actions.back) m_actions.back();
}

QCoro::Task<void> DeviceDetailController::pingNow() {
  if (m_pinging) co_return;
  const auto alive = m_lifetime.watch();
  m_pinging = true;
  emit changed();
  const int ms = co_await m_provider.pingDevice(m_device.ipAddress);
  if (!alive.alive()) co_return;
  m_pinging = false;
  m_pingResult = ms;
  emit changed();
  const auto& t = m_language.texts();
  m_actions.message(ms < 0 ? t.deviceUnreachable() : t.ping() + QStringLiteral(": ") + number(ms) + t.msAbbrev());
}

QCoro::Task<void> DeviceDetailController::wakeNow() {
  const auto& t = m_language.texts();
  if (mac().isEmpty()) {
    m_actions.message(t.macAddressNotAvailable());
    co_return;
  }
  const auto alive = m_lifetime.watch();
  m_waking = true;
  emit changed();
  const bool sent = co_await m_provider.wakeOnLan(mac());
  if (!alive.alive()) co_return;
  m_waking = false;
  emit changed();
  const auto& texts = m_language.texts();
  m_actions.message(sent ? texts.wakeOnLanPacketSent(m_device.displayName()) : texts.failedToSendWakeOnLan());
}

QCoro::Task<void> DeviceDetailController::renameNow(QString name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) co_return;
  const auto alive = m_lifetime.watch();
  const bool stored = co_await m_provider.updateDeviceName(m_device.id, trimmed);
  if (!alive.alive() || !stored) co_return;
  m_device.customName = trimmed;
  emit changed();
  m_actions.message(m_language.texts().deviceNameUpdated());
}

void DeviceDetailController::copyIp() {
  m_actions.copy(m_device.ipAddress);
  m_actions.message(m_language.texts().ipCopiedToClipboard());
}

void DeviceDetailController::copyRow(const QString& label, const QString& value) {
  m_actions.copy(value);
  m_actions.message(m_language.texts().labelCopied(label));
}

void DeviceDetailController::copyMac() {
  if (mac().isEmpty()) return;
  m_actions.copy(mac());
  m_actions.message(m_language.texts().macAddressCopied());
}

QString DeviceDetailController::deviceInfoText() const {
  const auto& t = m_language.texts();
  QString text;
  auto line = [&](const QString& label, const QString& value) {
    text += label + QStringLiteral(": ") + value + QLatin1Char('\n');
  };
  line(t.device(), m_device.displayName());
  line(t.ipAddress(), m_device.ipAddress);
  if (!mac().isEmpty()) line(t.macAddress(), mac());
  if (!filled(m_device.hostname).isEmpty()) line(t.hostname(), *m_device.hostname);
  if (!filled(m_device.vendor).isEmpty()) line(t.vendor(), *m_device.vendor);
  line(t.type(), ScannerFormats::typeName(m_device.deviceType));
  line(t.status(), m_device.isOnline ? t.online() : t.offline());
  if (!m_device.openPorts.empty()) {
    QStringList numbers;
    for (const PortInfo& p : m_device.openPorts) numbers << QString::number(p.port);
    line(t.openPorts(), numbers.join(QStringLiteral(", ")));
  }
  return text;
}

void DeviceDetailController::copyDeviceInfo() {
  m_actions.copy(deviceInfoText());
  m_actions.message(m_language.texts().deviceInfoCopied());
}

void DeviceDetailController::removeTag(const QString& tag) {
  m_provider.removeDeviceTag(ScannerProvider::getDeviceIdentifier(m_device.macAddress, m_device.ipAddress), tag);
}

void DeviceDetailController::setStaticIpProvider(StaticIpProvider* provider) {
  m_staticIp = provider;
  emit changed();
}

QCoro::Task<void> DeviceDetailController::forwardNow() {
  if (!m_staticIp) co_return;
  const auto alive = m_lifetime.watch();
  // The allocations are those of the loaded dashboard: one is loaded first when the user has not
  // opened the static-IP screen yet.
  if (!m_staticIp->dashboard()) co_await m_staticIp->loadDashboard();
  if (!alive.alive()) co_return;
  emit forwardSheetWanted();
}

QVariantMap DeviceDetailController::forwardDevice() const { return portForwardDevice(m_device); }

QObject* DeviceDetailController::createForwardSheet(QObject* sheet) {
  if (!m_staticIp) return nullptr;
  const QPointer<QObject> shown(sheet);
  const QPointer<DeviceDetailController> page(this);
  QObject* controller = StaticIpFeature::createDeviceSheet(
      *m_staticIp, forwardDevice(), m_language.name(),
      PortForwardSheetActions{[shown] {
                                if (shown) QMetaObject::invokeMethod(shown, "close", Q_ARG(QVariant, QVariant()));
                              },
                              // Shown only while the page is.
                              [page](const QString& message, bool isError) {
                                if (!page) return;
                                if (page->m_actions.alert)
                                  page->m_actions.alert(message, isError);
                                else
                                  page->m_actions.message(message);
                              },
                              [page](const QString& message) {
                                if (page) page->m_actions.message(message);
                              }},
      sheet);
  QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
  return controller;
}

}  // namespace brelmx
