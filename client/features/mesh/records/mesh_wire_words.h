#pragma once

#include <QString>

namespace brelmx {

enum class NetworkType { private_, team, public_ };
enum class PeerStatus { pending, active, inactive, banned };
enum class PeerRole { owner, admin, member };
// A mesh device's life from the factory to the account.
enum class DevicePairingStatus { manufactured, claimed, activated, decommissioned };
enum class EarningType { bandwidth, connection, uptime, bonus };
enum class EarningStatus { pending, confirmed, paid, failed };

// The mesh's own node and scan words, apart from the server list's and the network scanner's
// types of the same names.
namespace mesh {
// The mesh's own kind of node, apart from the server list's `brelmx::DeploymentType`.
enum class DeploymentType { brelmvpnDc, partnerDc, home };
enum class NetworkScanType { quick, full, deep };
enum class NetworkScanStatus { pending, running, completed, failed };
}  // namespace mesh

// Each reader upper-cases the word and gives the enum's default for a word it does not know.
struct MeshWireWords {
  static mesh::DeploymentType deploymentType(const QString& word);
  static NetworkType networkType(const QString& word);
  static PeerStatus peerStatus(const QString& word);
  static PeerRole peerRole(const QString& word);
  static DevicePairingStatus devicePairingStatus(const QString& word);
  static EarningType earningType(const QString& word);
  static EarningStatus earningStatus(const QString& word);
  static mesh::NetworkScanType networkScanType(const QString& word);
  static mesh::NetworkScanStatus networkScanStatus(const QString& word);

  static QString wire(NetworkType type);
  static QString wire(mesh::NetworkScanType type);
};

}  // namespace brelmx
