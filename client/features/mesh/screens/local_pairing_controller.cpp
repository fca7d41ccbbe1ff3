/*
 * Decides whether a discovered device may be paired from this machine and, if so, passes its id to
 * the pairing flow. The device and the subnets are fixed at construction, and both pair and
 * errorText rest on the same check of them. Progress and failures come from the inner
 * PairingScreenController, whose changed signal is passed on.
 */
#include "features/mesh/screens/local_pairing_controller.h"

#include <QNetworkInterface>

#include "app_localizations.h"
#include "features/mesh/screens/discovery_screen_controller.h"

namespace brelmx {

// The callbacks given to m_pairing read m_actions, which is declared before it and so outlives it.
// The flow's own bool is ignored: finished carries true only when the state is success.
LocalPairingController::LocalPairingController(RestApiClient& client, Clock& clock, DiscoveredBrelmMeshDevice device,
                                               std::vector<Subnet> localSubnets, Actions actions, QObject* parent)
    : QObject(parent),
      m_device(std::move(device)),
      m_localSubnets(std::move(localSubnets)),
      m_actions(std::move(actions)),
      m_pairing(client, clock, nullptr,
                PairingScreenController::Actions{
                    [this](bool) { emit finished(flow().state() == PairingState::success); },
                    [this](const QString& text) {
                      if (m_actions.copy) m_actions.copy(text);
                    },
                    [this](const QString& message) {
                      if (m_actions.message) m_actions.message(message);
                    }}) {
  connect(&m_pairing, &PairingScreenController::changed, this, &LocalPairingController::changed);
}

LocalPairingController::~LocalPairingController() = default;

std::vector<LocalPairingController::Subnet> LocalPairingController::interfaceSubnets() {
  std::vector<Subnet> subnets;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    if (!interface.flags().testFlag(QNetworkInterface::IsUp)) continue;
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) subnets.emplace_back(entry.ip(), entry.prefixLength());
    }
  }
  return subnets;
}

bool LocalPairingController::isOfferable(const DiscoveredBrelmMeshDevice& device,
                                         const std::vector<Subnet>& localSubnets) {
  if (!device.canPair()) return false;
  // An announced host name is not followed: only a literal address can be checked.
  const QHostAddress address(device.ip);
  if (address.protocol() != QAbstractSocket::IPv4Protocol) return false;
  const bool privateOrLinkLocal = address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8) ||
                                  address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12) ||
                                  address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16) ||
                                  address.isLinkLocal();
  if (!privateOrLinkLocal) return false;
  for (const auto& [local, prefix] : localSubnets) {
    if (local != address && address.isInSubnet(local, prefix)) return true;
  }
  return false;
}

QString LocalPairingController::errorText() const {
  if (isOfferable()) return m_pairing.errorText();
  const l10n::AppLocalizations& t = m_pairing.texts();
  // The status is explained before the address, so a device failing both checks shows its status.
  if (!m_device.canPair()) {
    // "unclaimed" in another case is not the word pairing needs: shown as sent, the reason reads.
    const bool otherCase = m_device.status.toUpper() == QLatin1String("UNCLAIMED");
    return t.meshDeviceStatusNotPairable(otherCase ? m_device.status
                                                   : DiscoveryScreenController::statusText(m_device.status, t));
  }
  return t.meshDeviceNotOnLocalNetwork(m_device.ip);
}

void LocalPairingController::pair() {
  // A claim starts only from the scanning step, so a second tap after the flow has moved on does
  // nothing.
  if (flow().state() != PairingState::scanning) return;
  if (!isOfferable()) return;
  flow().claimDiscoveredDevice(m_device.deviceId);
}

}  // namespace brelmx
