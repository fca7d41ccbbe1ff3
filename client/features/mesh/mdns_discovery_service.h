#pragma once

#include <QCoroTask>
#include <QObject>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/mesh/records/discovered_brelm_mesh_device.h"
#include "host/mdns_browser.h"

namespace brelmx {

class Clock;

// Browses the local network for mesh devices ("_brelmmesh._tcp") and keeps the devices present,
// one per device id, newest first. TXT records are read but never logged, and the setup code a
// device announces is not kept. Nothing fails to the caller: a refused start lands in `error`.
// Anyone on the LAN can announce: at most kMaxDevices devices and kMaxServices announced names
// are kept, the oldest dropped first, and names and values reach the console only quoted.
class MdnsDiscoveryService : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kServiceType = "_brelmmesh._tcp";
  static constexpr size_t kMaxDevices = 64;
  static constexpr size_t kMaxServices = 128;

  MdnsDiscoveryService(MdnsBrowser& browser, Clock& clock, QObject* parent = nullptr);
  // Stops the browse.
  ~MdnsDiscoveryService() override;

  const std::vector<DiscoveredBrelmMeshDevice>& devices() const { return m_devices; }
  bool isDiscovering() const { return m_isDiscovering; }
  const std::optional<QString>& error() const { return m_error; }

  // Completes when the browse has started or failed; a start while one runs only logs.
  QCoro::Task<void> startDiscovery();
  QCoro::Task<void> stopDiscovery();

  // A TXT value as strict UTF-8, contained as outside text; nothing for no bytes, zero bytes or
  // malformed input.
  static std::optional<QString> decodeTxtValue(const std::optional<QByteArray>& bytes);

 signals:
  void devicesChanged();
  void isDiscoveringChanged();
  void errorChanged();

 private:
  void handleServiceUpdate(const MdnsService& service, MdnsServiceStatus status);
  std::optional<DiscoveredBrelmMeshDevice> parseService(const MdnsService& service) const;
  void addDevice(const QString& serviceName, DiscoveredBrelmMeshDevice device);
  void removeDevice(const QString& serviceName);
  // Forgets the service longest known once more than kMaxServices are.
  void dropOldestServiceBeyondCap(std::vector<DiscoveredBrelmMeshDevice>& list);
  bool isAnnounced(const QString& deviceId) const;
  void setDiscovering(bool discovering);
  void setError(std::optional<QString> error);

  MdnsBrowser& m_browser;
  Clock& m_clock;
  std::unique_ptr<MdnsBrowse> m_discovery;
  std::vector<DiscoveredBrelmMeshDevice> m_devices;
  struct Announcement {
    QString deviceId;
    // Order of the latest announcement, for dropping the oldest.
    quint64 sequence = 0;
  };
  // Which device each announced service named, so a lost service removes that device even
  // when its id is not the service name.
  std::map<QString, Announcement> m_announcements;
  quint64 m_nextSequence = 0;
  bool m_isDiscovering = false;
  std::optional<QString> m_error;
  Lifetime m_lifetime;
};

}  // namespace brelmx
