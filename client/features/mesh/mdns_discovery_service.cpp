/*
 * Keeps the list of mesh devices on the local network in step with what one platform browse
 * reports. startDiscovery opens the browse and routes its events to handleServiceUpdate, which
 * turns a found service into a device and takes a lost one away. m_devices is the visible list and
 * m_announcements maps service names to device ids, so adding and removing must update both.
 * startDiscovery and stopDiscovery are coroutines that may resume after this object is gone, so
 * they check the lifetime watch before touching a member again.
 */
#include "features/mesh/mdns_discovery_service.h"

#include <QStringDecoder>
#include <algorithm>

#include "core/utils/clock.h"
#include "core/utils/console.h"
#include "core/utils/outside_text.h"

namespace brelmx {

namespace {

void mdnsSay(const QString& line) { printConsoleLine(QStringLiteral("[MDNS] ") + line); }

std::optional<QByteArray> txtBytes(const MdnsService& service, const char* key) {
  const auto it = service.txt.find(QString::fromLatin1(key));
  return it == service.txt.end() ? std::nullopt : it->second;
}

}  // namespace

MdnsDiscoveryService::MdnsDiscoveryService(MdnsBrowser& browser, Clock& clock, QObject* parent)
    : QObject(parent), m_browser(browser), m_clock(clock) {}

MdnsDiscoveryService::~MdnsDiscoveryService() {
  // Ended before the browse is destroyed, so a coroutine resumed from here on sees the watch as
  // dead and leaves the members alone.
  m_lifetime.end();
  m_discovery.reset();
}

QCoro::Task<void> MdnsDiscoveryService::startDiscovery() {
  if (m_isDiscovering) {
    mdnsSay(QStringLiteral("Discovery already in progress"));
    co_return;
  }
  const Lifetime::Watch alive = m_lifetime.watch();
  // Set before the first co_await, so a second start made while the platform is still starting is
  // turned away above.
  setDiscovering(true);
  setError(std::nullopt);
  mdnsSay(QStringLiteral("Starting discovery for ") + QLatin1String(kServiceType));
  try {
    std::unique_ptr<MdnsBrowse> browse = co_await m_browser.startBrowse(QString::fromLatin1(kServiceType));
    if (!alive.alive()) co_return;
    if (!m_isDiscovering) {
      // Stopped while the platform was still starting: this browse is not wanted any more.
      co_return;
    }
    // From here to the end of the try block nothing suspends, so the handlers are connected before
    // a further event can be delivered.
    m_discovery = std::move(browse);
    MdnsBrowse* const running = m_discovery.get();
    connect(running, &MdnsBrowse::serviceUpdated, this, [this](const MdnsService& service, MdnsServiceStatus status) {
      mdnsSay(QStringLiteral("Service %1: %2")
                  .arg(quotedForConsole(service.name),
                       status == MdnsServiceStatus::found ? QStringLiteral("found") : QStringLiteral("lost")));
      handleServiceUpdate(service, status);
    });
    // `running` is only compared, never dereferenced, so the handler needs no guarantee that the
    // browse is still the current one.
    connect(running, &MdnsBrowse::failed, this, [this, running](const QString& reason) {
      // A daemon that goes away may report through both its client and its browser, and a browse
      // being stopped is no longer ours: only the running one is let go, once.
      if (m_discovery.get() != running) return;
      // Reported from inside the platform's callback: the handle goes once that returned. The
      // page's restart ticks then start a new browse.
      m_discovery.release()->deleteLater();
      mdnsSay(QStringLiteral("Discovery failed: ") + reason);
      // The error is set before the flag, so whoever reacts to isDiscoveringChanged can already
      // read the reason.
      setError(QStringLiteral("Failed to start discovery: ") + reason);
      setDiscovering(false);
    });
    // Services found before the handlers were connected come from this list. One that is also
    // signalled later does no harm, because addDevice replaces the entry with the same device id.
    for (const MdnsService& known : m_discovery->knownServices()) handleServiceUpdate(known, MdnsServiceStatus::found);
    mdnsSay(QStringLiteral("Discovery started successfully"));
  } catch (const std::exception& e) {
    if (!alive.alive()) co_return;
    const QString why = QString::fromUtf8(e.what());
    mdnsSay(QStringLiteral("Failed to start discovery: ") + why);
    setError(QStringLiteral("Failed to start discovery: ") + why);
    setDiscovering(false);
  }
}

QCoro::Task<void> MdnsDiscoveryService::stopDiscovery() {
  const Lifetime::Watch alive = m_lifetime.watch();
  mdnsSay(QStringLiteral("Stopping discovery"));
  try {
    if (m_discovery) {
      // Moved into a local first: the browse stays alive across the co_await, while a failure it
      // reports during the stop no longer matches m_discovery and is ignored.
      std::unique_ptr<MdnsBrowse> browse = std::move(m_discovery);
      co_await browse->stop();
      if (!alive.alive()) co_return;
    }
    setDiscovering(false);
    mdnsSay(QStringLiteral("Discovery stopped"));
  } catch (const std::exception& e) {
    if (!alive.alive()) co_return;
    mdnsSay(QStringLiteral("Error stopping discovery: ") + QString::fromUtf8(e.what()));
  }
}

void MdnsDiscoveryService::handleServiceUpdate(const MdnsService& service, MdnsServiceStatus status) {
  mdnsSay(QStringLiteral("Processing service: ") + quotedForConsole(service.name));
  if (status == MdnsServiceStatus::lost) {
    removeDevice(service.name);
    return;
  }
  // A found service that can't be parsed changes nothing, so a device listed from an earlier
  // announcement stays.
  if (std::optional<DiscoveredBrelmMeshDevice> device = parseService(service)) {
    addDevice(service.name, std::move(*device));
  }
}

std::optional<QString> MdnsDiscoveryService::decodeTxtValue(const std::optional<QByteArray>& bytes) {
  if (!bytes || bytes->isEmpty()) return std::nullopt;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The conversion to QString is what runs the decoder, so hasError() means something only after
  // this line. Stateless makes a sequence cut off at the end an error too, instead of waiting for
  // more bytes.
  const QString text = decoder.decode(*bytes);
  if (decoder.hasError()) {
    // The bytes themselves stay out of the log: a TXT value may be a setup code.
    mdnsSay(QStringLiteral("Failed to decode TXT value: malformed UTF-8"));
    return std::nullopt;
  }
  return containedOutsideText(text);
}

std::optional<DiscoveredBrelmMeshDevice> MdnsDiscoveryService::parseService(const MdnsService& service) const {
  // Every name a device on the link gives is outside text.
  const QString address = containedOutsideText(!service.addresses.isEmpty() ? service.addresses.first() : service.hostName);
  if (address.isEmpty() || !service.port) {
    mdnsSay(QStringLiteral("Service missing IP or port"));
    return std::nullopt;
  }
  DiscoveredBrelmMeshDevice device;
  const QString fallbackId = service.name.isEmpty() ? QStringLiteral("Unknown") : containedOutsideText(service.name);
  // An empty or malformed value counts as absent, so each of these falls back to its default just
  // as a missing key does.
  device.deviceId = decodeTxtValue(txtBytes(service, "device_id")).value_or(fallbackId);
  device.model = decodeTxtValue(txtBytes(service, "model")).value_or(QStringLiteral("BrelmMesh Device"));
  device.status = decodeTxtValue(txtBytes(service, "status")).value_or(QStringLiteral("UNKNOWN"));
  // Read like the others so a malformed one is reported, and dropped at once.
  decodeTxtValue(txtBytes(service, "setup_code"));
  device.version = decodeTxtValue(txtBytes(service, "version"));
  device.ip = address;
  device.port = *service.port;
  // Time of this announcement, not of the first one, so a device that announces again moves to the
  // front of the list.
  device.discoveredAt = m_clock.now();
  mdnsSay(QStringLiteral("Parsed device: %1 (%2) at %3:%4")
              .arg(quotedForConsole(device.deviceId), quotedForConsole(device.model), quotedForConsole(address))
              .arg(device.port));
  return device;
}

void MdnsDiscoveryService::addDevice(const QString& serviceName, DiscoveredBrelmMeshDevice device) {
  std::vector<DiscoveredBrelmMeshDevice> list = m_devices;
  // One entry per device id: with A seen at 10 and B at 5, a new announcement of B at 12 removes
  // the old B and leaves B (12), A (10).
  std::erase_if(list, [&](const DiscoveredBrelmMeshDevice& d) { return d.deviceId == device.deviceId; });
  // Must come before the insert below, which moves `device` away. A repeated announcement takes a
  // new sequence number and so counts as recent again.
  m_announcements[serviceName] = Announcement{device.deviceId, m_nextSequence++};
  // In front before the sort, so a device announced in the same millisecond as others still
  // comes first.
  list.insert(list.begin(), std::move(device));
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.discoveredAt > b.discoveredAt; });
  dropOldestServiceBeyondCap(list);
  while (list.size() > kMaxDevices) {
    // The back is the device seen longest ago. Its announcements go with it, so no service name
    // keeps pointing at a device that is no longer listed.
    const QString dropped = list.back().deviceId;
    list.pop_back();
    std::erase_if(m_announcements, [&](const auto& entry) { return entry.second.deviceId == dropped; });
  }
  m_devices = std::move(list);
  mdnsSay(QStringLiteral("Device list updated: %1 devices").arg(m_devices.size()));
  emit devicesChanged();
}

// One removal per call is enough, because addDevice adds at most one name before calling this: the
// 129th name brings the map back to 128. The name just added has the highest sequence, so it is
// not the one dropped.
void MdnsDiscoveryService::dropOldestServiceBeyondCap(std::vector<DiscoveredBrelmMeshDevice>& list) {
  if (m_announcements.size() <= kMaxServices) return;
  const auto oldest = std::min_element(m_announcements.begin(), m_announcements.end(), [](const auto& a, const auto& b) {
    return a.second.sequence < b.second.sequence;
  });
  // Copied out before the erase, which invalidates `oldest`.
  const QString deviceId = oldest->second.deviceId;
  m_announcements.erase(oldest);
  if (!isAnnounced(deviceId)) {
    std::erase_if(list, [&](const DiscoveredBrelmMeshDevice& d) { return d.deviceId == deviceId; });
  }
}

bool MdnsDiscoveryService::isAnnounced(const QString& deviceId) const {
  return std::any_of(m_announcements.begin(), m_announcements.end(),
                     [&](const auto& entry) { return entry.second.deviceId == deviceId; });
}

void MdnsDiscoveryService::removeDevice(const QString& serviceName) {
  const auto it = m_announcements.find(serviceName);
  // A name without an entry is tried as a device id itself, in line with parseService falling back
  // to the service name.
  const QString deviceId = it == m_announcements.end() ? serviceName : it->second.deviceId;
  // Erased before isAnnounced is asked, or the lost service would count as still announcing its
  // device. If services a and b both name device X, losing a keeps X and losing b then removes it.
  if (it != m_announcements.end()) m_announcements.erase(it);
  std::vector<DiscoveredBrelmMeshDevice> list = m_devices;
  // Another service may still announce the same device.
  if (!isAnnounced(deviceId)) {
    std::erase_if(list, [&](const DiscoveredBrelmMeshDevice& d) { return d.deviceId == deviceId; });
  }
  m_devices = std::move(list);
  mdnsSay(QStringLiteral("Device removed: ") + quotedForConsole(serviceName));
  emit devicesChanged();
}

void MdnsDiscoveryService::setDiscovering(bool discovering) {
  // Signals go out on a real change only, so setting the same value twice does not notify
  // listeners again.
  if (m_isDiscovering == discovering) return;
  m_isDiscovering = discovering;
  emit isDiscoveringChanged();
}

void MdnsDiscoveryService::setError(std::optional<QString> error) {
  if (m_error == error) return;
  m_error = std::move(error);
  emit errorChanged();
}

}  // namespace brelmx
