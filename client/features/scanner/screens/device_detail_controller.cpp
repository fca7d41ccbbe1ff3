/*
 * Turns one device record and its stored annotation into ready-to-draw cards and runs the page's
 * actions on them. Each card is built afresh from the record, the provider, the clock and the
 * language; notify() then compares the cards with the copies in m_announced and signals the
 * differences. A language switch, a ping or a rename changes its state first and calls notify()
 * afterwards. The actions that wait are coroutines: they take a watch on the page's lifetime
 * before suspending and consult it before touching a member again. Outcomes reach the user through
 * the message callback in m_actions.
 */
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

// Makes an absent text and an empty one look the same. Code that finds the result non-empty may
// therefore dereference the optional itself, as the hostname rows do.
QString filled(const std::optional<QString>& text) { return text.value_or(QString()); }

// The role and icon point at string literals, so a banner can be copied and returned without
// owning them.
struct RiskBanner {
  QString title;
  const char* role;
  const char* icon;
};

// An absent level becomes an empty word and so ends in the low-risk row as well.
RiskBanner riskBanner(const l10n::AppLocalizations& t, const std::optional<QString>& level) {
  // Only the exact upper-case words select a row; anything else reads as low.
  const QString word = filled(level);
  if (word == QLatin1String("CRITICAL")) return {t.criticalRisk(), "danger", "assets/icons/danger.svg"};
  if (word == QLatin1String("HIGH")) return {t.highRisk(), "warning", "assets/icons/shield_warning.svg"};
  if (word == QLatin1String("MEDIUM")) return {t.mediumRisk(), "warning", "assets/icons/warning.svg"};
  return {t.lowRisk(), "accent", "assets/icons/shield_check.svg"};
}

// Takes `now` when it differs from what was announced; says whether it did.
template <typename Card>
bool replaced(Card& announced, Card&& now) {
  // The stored copy is replaced before the caller emits, so a slot that reads the page or sets off
  // another notify() compares against the new value. Both parameters deduce the same Card, which
  // is why the second has to be passed as an rvalue.
  if (now == announced) return false;
  announced = std::move(now);
  return true;
}

}  // namespace

// m_announced is filled by current(), which reads the provider, the clock, the device, the
// language and the ping state. It has to stay the last member declared, because members are
// initialised in declaration order. The provider and the clock are kept as references and must
// outlive the page. The message and copy callbacks are called without a test, so the maker has to
// supply both.
DeviceDetailController::DeviceDetailController(ScannerProvider& provider, Clock& clock, DiscoveredDevice device,
                                               Actions actions, QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_clock(clock),
      m_device(std::move(device)),
      m_actions(std::move(actions)),
      m_announced(current()) {
  // With this page as the receiver, Qt drops the connection when the page is destroyed.
  connect(&provider, &ScannerProvider::changed, this, &DeviceDetailController::notify);
}

DeviceDetailController::~DeviceDetailController() = default;

DeviceDetailController::Announced DeviceDetailController::current() const {
  // The order must match the fields of Announced. Five of the nine are plain QVariantLists, so two
  // swapped entries would still compile and then raise the wrong signals.
  return {hero(),  quickActions(), sections(),    infoRows(),     security(),
          ports(), notesCard(),    actionTiles(), guideSections()};
}

void DeviceDetailController::notify() {
  // All cards are computed before the first signal goes out, so every comparison in this pass uses
  // one state.
  Announced now = current();
  if (replaced(m_announced.hero, std::move(now.hero))) emit heroChanged();
  if (replaced(m_announced.quickActions, std::move(now.quickActions))) emit quickActionsChanged();
  if (replaced(m_announced.sections, std::move(now.sections))) emit sectionsChanged();
  if (replaced(m_announced.infoRows, std::move(now.infoRows))) emit infoRowsChanged();
  if (replaced(m_announced.security, std::move(now.security))) emit securityChanged();
  if (replaced(m_announced.ports, std::move(now.ports))) emit portsChanged();
  if (replaced(m_announced.notesCard, std::move(now.notesCard))) emit notesCardChanged();
  if (replaced(m_announced.actionTiles, std::move(now.actionTiles))) emit actionTilesChanged();
  if (replaced(m_announced.guideSections, std::move(now.guideSections))) emit guideSectionsChanged();
  // Sent even when no card differs: the waking flag, the title and the dialog texts are not kept
  // in m_announced and have no other signal.
  emit changed();
}

void DeviceDetailController::setLanguage(const QString& language) {
  // A language that leaves the setting as it was causes no notification.
  if (m_language.set(language)) notify();
}

// Formats for the language's code, so figures on the cards follow the language. Text that needs
// plain digits has to use QString::number or arg() instead.
QString DeviceDetailController::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), value);
}

// Matches exact numbers only: 445 is risky, 444 is not. The protocol and state of the port play no
// part, since ports() passes just the number.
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

DeviceDetailHero DeviceDetailController::hero() const {
  const auto& t = m_language.texts();
  const bool online = m_device.isOnline;
  // The online state is the one badge that is always present; gateway and at-risk follow in that
  // order when they apply, so a card has one to three badges.
  QVariantList badges{QVariantMap{{"label", online ? t.online() : t.offline()},
                                  {"icon", online ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"},
                                  {"role", online ? "accent" : "grey"}}};
  if (m_device.isGateway) {
    badges << QVariantMap{{"label", t.gateway()}, {"icon", "assets/icons/wifi_router.svg"}, {"role", "accent"}};
  }
  if (m_device.vulnerabilityCount > 0) {
    badges << QVariantMap{{"label", t.atRisk()}, {"icon", "assets/icons/shield_warning.svg"}, {"role", "warning"}};
  }
  DeviceDetailHero card;
  card.name = m_device.displayName();
  card.subtitle = ScannerFormats::typeName(m_device.deviceType) + QStringLiteral(" • ") + m_device.ipAddress;
  card.icon = ScannerFormats::typeIcon(m_device.deviceType);
  card.online = online;
  card.role = QLatin1String(online ? "accent" : "grey");
  card.badges = badges;
  card.vendor = filled(m_device.vendor);
  return card;
}

QVariantList DeviceDetailController::quickActions() const {
  const auto& t = m_language.texts();
  QString pingLabel = t.ping();
  // A negative result stands for a failed ping: -1 shows the failure text, 12 shows the number
  // with the millisecond unit. The last result stays on the button while a new ping runs, with
  // only the busy flag changing.
  if (m_pingResult) pingLabel = *m_pingResult < 0 ? t.failed() : number(*m_pingResult) + t.msAbbrev();
  QVariantList list{
      QVariantMap{
          {"key", "ping"}, {"label", pingLabel}, {"icon", "assets/icons/network_device.svg"}, {"busy", m_pinging}},
      QVariantMap{{"key", "copyIp"}, {"label", t.copyIp()}, {"icon", "assets/icons/copy.svg"}, {"busy", false}}};
  // Forward depends on the static-IP state alone, and wake below on a hardware address alone, so
  // either can appear without the other.
  if (m_staticIp) {
    list << QVariantMap{
        {"key", "forward"}, {"label", t.forward()}, {"icon", "assets/icons/routing.svg"}, {"busy", false}};
  }
  if (!mac().isEmpty()) {
    list << QVariantMap{{"key", "wake"}, {"label", t.wake()}, {"icon", "assets/icons/power.svg"}, {"busy", false}};
  }
  return list;
}

DeviceDetailSections DeviceDetailController::sections() const {
  const auto& t = m_language.texts();
  DeviceDetailSections titles;
  titles.network = t.networkInformation().toUpper();
  // With no open ports the title stays empty. A label "Open ports" and three entries give "OPEN
  // PORTS (3)".
  titles.security = t.securityStatus().toUpper();
  // The count in plain digits, in every language.
  if (!m_device.openPorts.empty())
    titles.ports = QStringLiteral("%1 (%2)").arg(t.openPorts()).arg(m_device.openPorts.size()).toUpper();
  titles.notes = t.notesAndTags().toUpper();
  titles.actions = t.actions().toUpper();
  return titles;
}

QVariantList DeviceDetailController::infoRows() const {
  const auto& t = m_language.texts();
  QVariantList rows;
  // Appends to the list captured by reference, so the order of the calls below is the order on the
  // card. Rows without a value are left out rather than shown blank.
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
  // Read once, so both relative times are measured from the same instant. As the texts depend on
  // the clock, a later notify() can announce the rows although the device has not changed.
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

DeviceDetailSecurity DeviceDetailController::security() const {
  const auto& t = m_language.texts();
  const RiskBanner banner = riskBanner(t, m_device.securityRiskLevel);
  DeviceDetailSecurity card;
  card.title = banner.title;
  card.role = QLatin1String(banner.role);
  card.icon = QLatin1String(banner.icon);
  card.subtitle = t.securityAssessment();
  // The figure comes from openPortCount, a field apart from the openPorts list that the section
  // title counts. Five open ports still get the accent role and six get the warning one; a single
  // vulnerability is enough for danger.
  card.stats = {QVariantMap{{"value", number(m_device.openPortCount)},
                            {"label", t.openPorts()},
                            {"icon", "assets/icons/lan.svg"},
                            {"role", m_device.openPortCount <= 5 ? "accent" : "warning"}},
                QVariantMap{{"value", number(m_device.vulnerabilityCount)},
                            {"label", t.vulnerabilities()},
                            {"icon", "assets/icons/shield_warning.svg"},
                            {"role", m_device.vulnerabilityCount == 0 ? "accent" : "danger"}}};
  if (m_device.vulnerabilityCount > 0) card.warning = t.securityVulnerabilityWarning();
  return card;
}

QVariantList DeviceDetailController::ports() const {
  const auto& t = m_language.texts();
  QVariantList rows;
  // The number is formatted for display, while the risk test takes the raw port. A service that is
  // absent or empty falls back to the unknown-service text.
  for (const PortInfo& p : m_device.openPorts) {
    rows << QVariantMap{{"port", number(p.port)},
                        {"service", p.service && !p.service->isEmpty() ? *p.service : t.unknownService()},
                        {"detail", p.protocol.toUpper() + QStringLiteral(" • ") + p.state},
                        {"risky", isRiskyPort(static_cast<int>(p.port))}};
  }
  return rows;
}

DeviceDetailNotesCard DeviceDetailController::notesCard() const {
  const auto& t = m_language.texts();
  const auto note = m_provider.getDeviceAnnotationForDevice(m_device.macAddress, m_device.ipAddress);
  DeviceDetailNotesCard card;
  const QString name = note ? filled(note->customName) : QString();
  const QString notes = note ? filled(note->notes) : QString();
  const QStringList tags = note ? note->tags : QStringList{};
  // An annotation whose three parts are all empty is treated like no annotation, so clearing every
  // field brings back the empty text and the add button.
  if (name.isEmpty() && notes.isEmpty() && tags.isEmpty()) {
    card.emptyText = t.noNotesOrTagsYet();
    card.button = t.addNotes();
    return card;
  }
  // The warning covers two cases: the annotation itself is marked as IP-based, even if the device
  // has a hardware address by now, or the device has none.
  const bool ipBased = (note && note->isIpBased) || mac().isEmpty();
  card.hasContent = true;
  if (ipBased) card.ipWarning = t.notesLinkedToIp();
  card.nameLabel = t.customName();
  card.name = name;
  card.notesLabel = t.notes();
  card.notes = notes;
  card.tagsLabel = t.tagsLabel();
  card.tags = tags;
  card.button = t.editNotes();
  return card;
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

DeviceDetailRenameDialog DeviceDetailController::renameDialog() const {
  const auto& t = m_language.texts();
  // The field starts with the custom name, then the hostname, then empty. With a custom name
  // "Desk" and a hostname "pc-1" it starts with "Desk".
  const QString initial = !filled(m_device.customName).isEmpty() ? *m_device.customName : filled(m_device.hostname);
  return {t.editDeviceName(), t.enterCustomNameForDevice(), t.enterDeviceName(), t.cancel(), t.save(), initial};
}

// The entries depend on the language alone, so a provider change compares equal and leaves the
// guide as it is.
QVariantList DeviceDetailController::guideSections() const {
  const auto& t = m_language.texts();
  return {guideSectionEntry(t.deviceInformation(), t.deviceInformationGuideContent(), "devices.svg"),
          guideSectionEntry(t.quickActions(), t.quickActionsGuideContent(), "bolt.svg"),
          guideSectionEntry(t.securityStatus(), t.securityStatusGuideContent(), "shield_check.svg"),
          guideSectionEntry(t.portForwarding(), t.portForwardingGuideContent(), "routing.svg"),
          guideSectionEntry(t.notesAndTags(), t.notesAndTagsGuideContent(), "document.svg")};
}

DeviceDetailNotesSheet DeviceDetailController::notesSheet() const {
  const auto& t = m_language.texts();
  return {t.editDeviceNotes(), t.addCustomNameNotesTagsFor(m_device.displayName())};
}

DeviceNotesFormController* DeviceDetailController::notesForm() {
  const auto& t = m_language.texts();
  // The identifier is worked out when the form opens and captured by value, so the save writes
  // under that key.
  const QString identifier = ScannerProvider::getDeviceIdentifier(m_device.macAddress, m_device.ipAddress);
  if (identifier.isEmpty()) {
    m_actions.message(t.cannotAddNotesNoIdentifier());
    return nullptr;
  }
  const bool ipBased = mac().isEmpty();
  const auto note = m_provider.getDeviceAnnotationForDevice(m_device.macAddress, m_device.ipAddress);
  // The form hands over name, notes, tags, while the provider takes tags first. Name and notes are
  // both strings, so swapping them would compile unnoticed. The closure uses this page, which is
  // also the form's parent and destroys it at the latest with itself.
  auto save = [this, identifier, ipBased](const QString& name, const QString& notes, const QStringList& tags) {
    m_provider.updateDeviceAnnotation(identifier, ipBased, tags, name, notes);
    // Looked up at save time, so the message follows a language change made while the form was
    // open.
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
  // The flag is set before the first suspension, so a second tap during the wait returns here and
  // starts no other ping.
  if (m_pinging) co_return;
  const auto alive = m_lifetime.watch();
  m_pinging = true;
  notify();
  const int ms = co_await m_provider.pingDevice(m_device.ipAddress);
  // The page may have been destroyed during the wait; past this point members are used, so the
  // check has to come first.
  if (!alive.alive()) co_return;
  m_pinging = false;
  m_pingResult = ms;
  notify();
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
  // The waking flag reaches the page through changed(), which notify() ends with.
  notify();
  const bool sent = co_await m_provider.wakeOnLan(mac());
  if (!alive.alive()) co_return;
  m_waking = false;
  notify();
  // Fetched again after the wait instead of reusing t, because the language may have been switched
  // meanwhile.
  const auto& texts = m_language.texts();
  m_actions.message(sent ? texts.wakeOnLanPacketSent(m_device.displayName()) : texts.failedToSendWakeOnLan());
}

// The name is taken by value: the coroutine suspends, and a reference to the caller's string could
// dangle by the time it resumes.
QCoro::Task<void> DeviceDetailController::renameNow(QString name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) co_return;
  const auto alive = m_lifetime.watch();
  const bool stored = co_await m_provider.updateDeviceName(m_device.id, trimmed);
  // The local copy changes only after a confirmed store, so a refused rename leaves the old name
  // on the page and shows no message.
  if (!alive.alive() || !stored) co_return;
  m_device.customName = trimmed;
  notify();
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
  // Does nothing without a hardware address, the same condition under which actionTiles() leaves
  // the tile out.
  if (mac().isEmpty()) return;
  m_actions.copy(mac());
  m_actions.message(m_language.texts().macAddressCopied());
}

// Uses the same presence tests as the cards, but writes the ports in plain digits in every
// language: ports 80 and 443 give "80, 443".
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
  // Uses the same identifier as notesForm(), so both act on one annotation. There is no notify()
  // here; the notes card is compared again when the provider signals a change.
  m_provider.removeDeviceTag(ScannerProvider::getDeviceIdentifier(m_device.macAddress, m_device.ipAddress), tag);
}

void DeviceDetailController::setStaticIpProvider(StaticIpProvider* provider) {
  m_staticIp = provider;
  // Forward appears or disappears with this pointer, so the quick actions have to be compared
  // again. Passing null takes the button away.
  notify();
}

QCoro::Task<void> DeviceDetailController::forwardNow() {
  if (!m_staticIp) co_return;
  const auto alive = m_lifetime.watch();
  // The allocations are those of the loaded dashboard: one is loaded first when the user has not
  // opened the static-IP screen yet.
  if (!m_staticIp->dashboard()) co_await m_staticIp->loadDashboard();
  // Needed for the path that waited for the dashboard; when one was already loaded, the check
  // simply passes.
  if (!alive.alive()) co_return;
  emit forwardSheetWanted();
}

QVariantMap DeviceDetailController::forwardDevice() const { return portForwardDevice(m_device); }

PortForwardSheetController* DeviceDetailController::createForwardSheet(QObject* sheet) {
  if (!m_staticIp) return nullptr;
  // The callbacks below hold guarded pointers, which turn null when the object is destroyed, so a
  // late callback finds null instead of a dangling sheet or page.
  const QPointer<QObject> shown(sheet);
  const QPointer<DeviceDetailController> page(this);
  PortForwardSheetController* controller = StaticIpFeature::createDeviceSheet(
      *m_staticIp, forwardDevice(), m_language.name(),
      PortForwardSheetActions{[shown] {
                                // The close method is called by name, with an empty QVariant as
                                // its result; untyped parameters of QML functions are QVariants,
                                // so the argument type has to match.
                                if (shown) QMetaObject::invokeMethod(shown, "close", Q_ARG(QVariant, QVariant()));
                              },
                              // Shown only while the page is.
                              [page](const QString& message, bool isError) {
                                if (!page) return;
                                // The alert callback is optional. Without it the text goes out as
                                // an ordinary message and the error flag is dropped.
                                if (page->m_actions.alert)
                                  page->m_actions.alert(message, isError);
                                else
                                  page->m_actions.message(message);
                              },
                              [page](const QString& message) {
                                if (page) page->m_actions.message(message);
                              }},
      sheet);
  // Keeps the QML engine from garbage-collecting an object that it receives as the return value of
  // an invokable.
  QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
  return controller;
}

}  // namespace brelmx
