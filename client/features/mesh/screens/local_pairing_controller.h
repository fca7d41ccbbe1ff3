#pragma once

#include <QHostAddress>
#include <QObject>
#include <functional>
#include <utility>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "features/mesh/records/discovered_brelm_mesh_device.h"
#include "features/mesh/screens/pairing_screen_controller.h"

namespace brelmx {

// The pairing sheet of a device found on the local network. Any host can announce itself, so
// nothing of the account goes to the device: "Pair Device" hands its announced id to the
// pairing flow of the QR code and the typed id, which claims it at the backend, shows the setup
// code with its expiry and polls until the backend reports the device active. Only an unclaimed
// device at a private or link-local IPv4 address inside a subnet of one of this machine's
// interfaces is offered; for any other the sheet shows the device and why it is not offered.
class LocalPairingController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by DiscoveryScreenController")
  Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
  Q_PROPERTY(QString model READ model CONSTANT)
  Q_PROPERTY(QString address READ address CONSTANT)
  // False: the sheet shows the device and why, and offers no pairing.
  Q_PROPERTY(bool offerable READ isOfferable CONSTANT)
  // The flow's step: "scanning" until "Pair Device", then as the pairing page's.
  Q_PROPERTY(QString step READ step NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  // The flow as the code and outcome views read it.
  Q_PROPERTY(brelmx::PairingScreenController* pairing READ pairing CONSTANT)

 public:
  // An interface address and its prefix length.
  using Subnet = std::pair<QHostAddress, int>;
  struct Actions {
    std::function<void(const QString& text)> copy;
    std::function<void(const QString& message)> message;
  };

  LocalPairingController(RestApiClient& client, Clock& clock, DiscoveredBrelmMeshDevice device,
                         std::vector<Subnet> localSubnets, Actions actions = {}, QObject* parent = nullptr);
  ~LocalPairingController() override;

  // The IPv4 subnets of this machine's interfaces that are up.
  static std::vector<Subnet> interfaceSubnets();
  static bool isOfferable(const DiscoveredBrelmMeshDevice& device, const std::vector<Subnet>& localSubnets);

  const DiscoveredBrelmMeshDevice& device() const { return m_device; }
  bool isOfferable() const { return isOfferable(m_device, m_localSubnets); }
  DevicePairingController& flow() { return m_pairing.flow(); }
  QString step() const { return m_pairing.state(); }
  // Why the device is not offered, or the flow's failure.
  QString errorText() const;
  const QString& deviceId() const { return m_device.deviceId; }
  const QString& model() const { return m_device.model; }
  QString address() const { return m_device.hostPort(); }
  PairingScreenController* pairing() { return &m_pairing; }

  // "Pair Device": the flow claims the announced id; nothing for a device not offered.
  Q_INVOKABLE void pair();

 signals:
  void changed();
  // The flow's own "Done" or "View Devices": paired only once the device is active.
  void finished(bool paired);

 private:
  DiscoveredBrelmMeshDevice m_device;
  std::vector<Subnet> m_localSubnets;
  Actions m_actions;
  PairingScreenController m_pairing;
};

}  // namespace brelmx
