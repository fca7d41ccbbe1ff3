#include "features/mesh/screens/local_pairing_controller.h"

#include <QNetworkInterface>

#include "features/mesh/records/claim_device_response.h"

namespace brelmx {

LocalPairingController::LocalPairingController(RestApiClient& client, DiscoveredBrelmMeshDevice device,
                                               std::vector<Subnet> localSubnets, QObject* parent)
    : QObject(parent), m_api(client), m_device(std::move(device)), m_localSubnets(std::move(localSubnets)) {}

LocalPairingController::~LocalPairingController() { m_lifetime.end(); }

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

QCoro::Task<void> LocalPairingController::pairDevice() {
  if (m_isPairing || m_setupCode) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  if (!isOfferable()) {
    m_error = QStringLiteral("This device cannot be paired from here");
    emit changed();
    co_return;
  }
  m_isPairing = true;
  m_error.reset();
  emit changed();
  try {
    const BrelmMeshApi::Json answer = co_await m_api.claimDevice(m_device.deviceId, std::nullopt);
    if (!alive.alive()) co_return;
    m_setupCode = ClaimDeviceResponse::fromJson(answer).setupCode;
  } catch (const std::exception& e) {
    if (!alive.alive()) co_return;
    m_error = QStringLiteral("Failed to claim device: ") + QString::fromUtf8(e.what());
  }
  m_isPairing = false;
  emit changed();
}

}  // namespace brelmx
