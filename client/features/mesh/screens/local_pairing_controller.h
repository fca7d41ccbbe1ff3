#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QObject>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/mesh/brelm_mesh_api.h"
#include "features/mesh/records/discovered_brelm_mesh_device.h"

namespace brelmx {

// The pairing sheet of a device found on the local network. Any host can announce itself, so
// nothing of the account goes to the device: it is claimed at the backend by its announced id,
// the same claim the QR code and a typed id make, and the sheet shows the setup code the backend
// answers. Only an unclaimed device at a private or link-local IPv4 address inside a subnet of
// one of this machine's interfaces is offered.
class LocalPairingController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
  Q_PROPERTY(QString model READ model CONSTANT)
  Q_PROPERTY(QString address READ address CONSTANT)
  Q_PROPERTY(bool pairing READ isPairing NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QString setupCode READ setupCodeText NOTIFY changed)

 public:
  // An interface address and its prefix length.
  using Subnet = std::pair<QHostAddress, int>;

  LocalPairingController(RestApiClient& client, DiscoveredBrelmMeshDevice device, std::vector<Subnet> localSubnets,
                         QObject* parent = nullptr);
  ~LocalPairingController() override;

  // The IPv4 subnets of this machine's interfaces that are up.
  static std::vector<Subnet> interfaceSubnets();
  static bool isOfferable(const DiscoveredBrelmMeshDevice& device, const std::vector<Subnet>& localSubnets);

  const DiscoveredBrelmMeshDevice& device() const { return m_device; }
  bool isOfferable() const { return isOfferable(m_device, m_localSubnets); }
  bool isPairing() const { return m_isPairing; }
  const std::optional<QString>& error() const { return m_error; }
  const std::optional<QString>& setupCode() const { return m_setupCode; }
  const QString& deviceId() const { return m_device.deviceId; }
  const QString& model() const { return m_device.model; }
  QString address() const { return m_device.hostPort(); }
  QString errorText() const { return m_error.value_or(QString()); }
  QString setupCodeText() const { return m_setupCode.value_or(QString()); }

  Q_INVOKABLE void pair() { pairDevice(); }

  // "Pair Device", after the sheet showed the device id: claims it at the backend.
  QCoro::Task<void> pairDevice();

 signals:
  void changed();

 private:
  BrelmMeshApi m_api;
  DiscoveredBrelmMeshDevice m_device;
  std::vector<Subnet> m_localSubnets;
  bool m_isPairing = false;
  std::optional<QString> m_error;
  std::optional<QString> m_setupCode;
  Lifetime m_lifetime;
};

}  // namespace brelmx
