/*
 * Keeps the state of the form for a new port forward, checks it and asks the provider to create
 * the rule. It works in two modes: the ordinary sheet has its allocation given and marks faulty
 * fields, while the one made by forDevice chooses among active allocations and also reports a
 * refusal as a message. Device picks, quick ports and typed text all end in the same two port
 * strings, which are parsed only on submit. Both modes finish in closeAndCreate, which closes the
 * sheet before the request and so must not depend on the controller.
 */
#include "features/static_ip/screens/port_forward_sheet_controller.h"

#include <algorithm>
#include <array>

#include "app_localizations.h"
#include "core/utils/json_reader.h"
#include "features/static_ip/lan_device_source.h"
#include "features/static_ip/static_ip_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

constexpr std::array kReservedPorts{21, 22, 23, 25, 53, 80, 110, 143, 443, 465, 587, 993, 995};

// Pairs a device type's name with its icon. The position in the table counts as well, because
// deviceIcon also accepts an index.
struct DeviceKind {
  const char* type;
  const char* icon;
};

// In the order of the scanner's device types.
constexpr DeviceKind kDeviceKinds[] = {
    {"unknown", "devices"},   {"router", "router"},       {"computer", "laptop"},
    {"phone", "smartphone"},  {"tablet", "iphone"},       {"tv", "tv"},
    {"iot", "hub"},           {"printer", "document"},    {"camera", "camera"},
    {"nas", "database"},      {"gameConsole", "gamepad"}, {"smartSpeaker", "speaker"},
    {"streamingBox", "cast"}, {"server", "server"},       {"networkDevice", "cable"},
    {"wearable", "watch"}};

// The sheet goes with close(); what follows uses only copies.
QCoro::Task<void> closeAndCreate(PortForwardSheetController::Actions actions, StaticIpProvider& provider,
                                 qint64 allocationId, std::optional<QString> description, int external, int internal,
                                 PortForwardProtocol protocol, QString created, QString failed) {
  // The parameters are taken by value so that they live in the coroutine's own frame. Only the
  // provider is a reference, and it must outlive the request.
  actions.close();
  const PortForwardResult result =
      co_await provider.createPortForward(allocationId, description, external, internal, protocol);
  // A message in the answer wins over the prepared texts, for a success as well as a refusal. The
  // second argument is the error flag, hence the negation.
  actions.message(result.message.value_or(result.success ? created : failed), !result.success);
}

}  // namespace

bool PortForwardSheetController::isReservedPort(int port) {
  return std::find(kReservedPorts.begin(), kReservedPorts.end(), port) != kReservedPorts.end();
}

QString PortForwardSheetController::deviceIcon(const QVariant& type) {
  const DeviceKind* kind = &kDeviceKinds[0];
  // Strings are tested first because a QVariant holding one also counts as convertible to int. The
  // text "3" is thus looked up as a name and gets the generic icon, while the number 3 gives the
  // phone's.
  if (type.typeId() == QMetaType::QString) {
    for (const DeviceKind& k : kDeviceKinds) {
      if (type.toString() == QLatin1String(k.type)) kind = &k;
    }
  } else if (type.canConvert<int>()) {
    const int index = type.toInt();
    // Index 10 gives "gamepad"; -1 and 16 lie outside the table and keep the generic icon.
    if (index >= 0 && index < int(std::size(kDeviceKinds))) kind = &kDeviceKinds[index];
  }
  return QString::fromLatin1(kind->icon);
}

std::optional<int> PortForwardSheetController::parsePort(const QString& text) {
  // Five characters allow at most 99999, so the sum below cannot overflow. Leading zeros count
  // towards the length: "00080" is read as 80, but "000080" is refused.
  if (text.isEmpty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (const QChar c : text) {
    // Only ASCII digits pass, so digits of other scripts are refused even though the quick ports
    // may be displayed with them.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    value = value * 10 + (c.unicode() - '0');
  }
  // "0" and "70000" get this far and are refused here.
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

PortForwardSheetController::PortForwardSheetController(StaticIpProvider& provider, qint64 allocationId, Actions actions,
                                                       QObject* parent)
    : QObject(parent), m_provider(provider), m_allocationId(allocationId), m_actions(std::move(actions)) {}

PortForwardSheetController* PortForwardSheetController::forDevice(StaticIpProvider& provider, const QVariantMap& device,
                                                                  Actions actions, QObject* parent) {
  // The id 0 is a placeholder until the first active allocation replaces it below. With none
  // active it stays, and submitForDevice stops at the empty choices before using it.
  auto* sheet = new PortForwardSheetController(provider, 0, std::move(actions), parent);
  sheet->m_forDevice = true;
  for (const StaticIpAllocation& a : provider.allocations()) {
    // The choices are collected once, here, and do not follow later changes of the provider. The
    // address must come first and the region second, as allocations() reads them by position.
    if (a.status == StaticIpAllocationStatus::active) sheet->m_choices.push_back({a.id, {a.publicIp, a.region}});
  }
  if (!sheet->m_choices.empty()) sheet->m_allocationId = sheet->m_choices.front().first;
  sheet->selectDevice(device);
  return sheet;
}

QVariantList PortForwardSheetController::allocations() const {
  QVariantList list;
  // With a single choice there is nothing to pick, so the list stays empty.
  if (m_choices.size() < 2) return list;
  for (const auto& [id, address] : m_choices) {
    list.append(QVariantMap{{QStringLiteral("id"), id},
                            {QStringLiteral("address"), address.value(0)},
                            {QStringLiteral("region"), address.value(1)},
                            {QStringLiteral("selected"), id == m_allocationId}});
  }
  return list;
}

void PortForwardSheetController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

void PortForwardSheetController::setExternalPort(const QString& text) {
  m_externalPort = text;
  // The copy goes one way only: editing the internal port does not change the external one.
  if (m_useSamePort) m_internalPort = text;
  emit changed();
}

void PortForwardSheetController::setInternalPort(const QString& text) {
  m_internalPort = text;
  emit changed();
}

void PortForwardSheetController::setDescription(const QString& text) {
  m_description = text;
  emit changed();
}

void PortForwardSheetController::setProtocol(int index) {
  // Clamping comes before the cast so that the enum never gets a value without a name: -1 becomes
  // TCP and 7 becomes both.
  m_protocol = static_cast<PortForwardProtocol>(std::clamp(index, 0, 2));
  emit changed();
}

void PortForwardSheetController::setUseSamePort(bool on) {
  m_useSamePort = on;
  // Switching the option on overwrites the internal port; switching it off leaves the copied value
  // as the starting point for editing.
  if (on) m_internalPort = m_externalPort;
  emit changed();
}

void PortForwardSheetController::setDevices(const QVariantList& devices) {
  m_devices = devices;
  emit changed();
}

void PortForwardSheetController::followDevices(LanDeviceSource& source) {
  // The current list is taken at once, since the callback registered next reports only later
  // changes.
  setDevices(source.portForwardDevices());
  // The source calls back only while it exists, so the reference holds.
  source.watchPortForwardDevices(this, [this, &source] { setDevices(source.portForwardDevices()); });
}

void PortForwardSheetController::selectDevice(const QVariantMap& device) {
  m_selectedDevice = device;
  const QVariantList ports = device.value(QStringLiteral("openPorts")).toList();
  // A device without open ports leaves both port fields and the last pick as they were. With 8080
  // listed first, the internal port becomes "8080", and so does the external one while the same
  // port is used.
  if (!ports.isEmpty()) {
    // Held at the int range's end, a port past it stays one the rules refuse instead of wrapping into a small one.
    m_pickedPort = JsonReader::saturatedInt(ports.first().toMap().value(QStringLiteral("port")).toLongLong());
    m_internalPort = QString::number(*m_pickedPort);
    if (m_useSamePort) m_externalPort = m_internalPort;
  }
  // This replaces anything typed before, with an empty text if the device has no name.
  m_description = device.value(QStringLiteral("displayName")).toString();
  emit changed();
}

QVariantList PortForwardSheetController::deviceTiles() const {
  QVariantList tiles;
  for (const QVariant& entry : m_devices) {
    const QVariantMap device = entry.toMap();
    tiles.append(QVariantMap{{QStringLiteral("name"), device.value(QStringLiteral("displayName"))},
                             {QStringLiteral("address"), device.value(QStringLiteral("ipAddress"))},
                             {QStringLiteral("icon"), deviceIcon(device.value(QStringLiteral("deviceType")))},
                             {QStringLiteral("online"), device.value(QStringLiteral("isOnline")).toBool()}});
  }
  return tiles;
}

// The first device with the address is taken; if a new scan has dropped it, the selection stays as
// it is.
void PortForwardSheetController::selectDeviceWithAddress(const QString& address) {
  for (const QVariant& entry : m_devices) {
    const QVariantMap device = entry.toMap();
    if (device.value(QStringLiteral("ipAddress")).toString() == address) return selectDevice(device);
  }
}

void PortForwardSheetController::clearDevice() {
  // Emptying the map is what makes deviceChosen false. The ports and the description keep their
  // contents.
  m_selectedDevice.clear();
  emit changed();
}

void PortForwardSheetController::pickQuickPort(int port) {
  // The pick is stored apart from the fields, so on the device page its chip stays highlighted
  // even when a port is edited by hand.
  m_pickedPort = port;
  m_internalPort = QString::number(port);
  if (m_useSamePort) m_externalPort = m_internalPort;
  emit changed();
}

QVariantList PortForwardSheetController::quickPorts() const {
  QVariantList chips;
  for (const QVariant& entry : m_selectedDevice.value(QStringLiteral("openPorts")).toList()) {
    const QVariantMap port = entry.toMap();
    // Limited to the int range just as in selectDevice, so that the chip of the picked port
    // compares equal to m_pickedPort.
    const int number = JsonReader::saturatedInt(port.value(QStringLiteral("port")).toLongLong());
    const QString service = port.value(QStringLiteral("service")).toString();
    QString protocol = port.value(QStringLiteral("protocol")).toString();
    if (protocol.isEmpty()) protocol = QStringLiteral("tcp");
    chips.append(QVariantMap{{QStringLiteral("value"), number},
                             {QStringLiteral("port"), ui::RtlHelper::formatNumber(m_language.code(), number)},
                             {QStringLiteral("caption"), service.isEmpty() ? protocol.toUpper() : service},
                             {QStringLiteral("selected"),
                              m_forDevice ? m_pickedPort == number : m_externalPort == QString::number(number)}});
  }
  return chips;
}

// Returns the error to show, empty when the port passes. The reserved list applies to the external
// side only: "443" is refused there but accepted as an internal port.
QString PortForwardSheetController::checkPort(const QString& text, bool external) const {
  const auto& t = m_language.texts();
  if (text.isEmpty()) return t.required();
  const std::optional<int> port = parsePort(text);
  if (!port) return t.invalidPortRange();
  if (external && isReservedPort(*port)) return t.portReserved(*port);
  return {};
}

void PortForwardSheetController::setAllocationId(qint64 id) {
  if (id == m_allocationId) return;
  // The device page offers only its active allocations.
  if (m_forDevice && std::none_of(m_choices.begin(), m_choices.end(), [id](const auto& c) { return c.first == id; }))
    return;
  m_allocationId = id;
  emit changed();
}

QCoro::Task<void> PortForwardSheetController::submitNow() {
  if (m_forDevice) {
    co_await submitForDevice();
    co_return;
  }
  m_externalError = checkPort(m_externalPort, true);
  // The internal field is hidden while the same port is used, so an error on it could not be seen
  // and is cleared instead.
  m_internalError = m_useSamePort ? QString() : checkPort(m_internalPort, false);
  // Emitted before the early return, so that new errors appear and those of an earlier attempt
  // disappear.
  emit changed();
  if (!m_externalError.isEmpty() || !m_internalError.isEmpty()) co_return;
  // The optional can be dereferenced because checkPort returns no error only for text that
  // parsePort accepts.
  const int external = *parsePort(m_externalPort);
  // With the same port the hidden field is never read: what is sent equals the external port.
  const int internal = m_useSamePort ? external : *parsePort(m_internalPort);
  const std::optional<QString> description = m_description.isEmpty() ? std::nullopt : std::optional(m_description);
  // The messages of the language the sheet was opened in.
  const QString created = m_language.texts().portForwardCreatedSuccess();
  const QString failed = m_language.texts().failedToCreatePortForward();
  // The sheet owns this object and may be destroyed during the wait, so no member may be used
  // after this line.
  co_await closeAndCreate(m_actions, m_provider, m_allocationId, description, external, internal, m_protocol, created,
                          failed);
}

QCoro::Task<void> PortForwardSheetController::submitForDevice() {
  const auto& t = m_language.texts();
  if (m_choices.empty()) {
    // The warn callback is optional; without it the text goes out as an ordinary error message.
    if (m_actions.warn)
      m_actions.warn(t.pleaseSelectStaticIp());
    else
      m_actions.message(t.pleaseSelectStaticIp(), true);
    co_return;
  }
  const std::optional<int> external = parsePort(m_externalPort);
  const std::optional<int> typed = m_useSamePort ? external : parsePort(m_internalPort);
  m_externalError = external ? QString() : t.invalidPortNumber();
  // The internal field is marked only when the external port is valid, so one attempt never marks
  // both. With the same port, a bad external value leaves both results empty but is shown once, on
  // the external field.
  m_internalError = typed || !external ? QString() : t.invalidPortNumber();
  emit changed();
  if (!external || !typed) {
    m_actions.message(t.invalidPortNumber(), true);
    co_return;
  }
  // With the same port the internal field is never read.
  const int internal = m_useSamePort ? *external : *typed;
  const QString name = m_selectedDevice.value(QStringLiteral("displayName")).toString();
  // A device named "TV" with internal port 8080 gives "TV - Port 8080". The description field is
  // not read in this mode.
  const std::optional<QString> description = name + QStringLiteral(" - Port ") + QString::number(internal);
  const QString created = t.portForwardCreated(name);
  const QString failed = t.failedToCreatePortForward();
  const int externalPort = *external;
  co_await closeAndCreate(m_actions, m_provider, m_allocationId, description, externalPort, internal, m_protocol,
                          created, failed);
}

}  // namespace brelmx
