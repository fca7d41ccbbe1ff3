/*
 * Maps the backend's words to the mesh enums and, for network and scan types, back again. Each
 * reader hands its word list and default to byPosition, which turns the index of the match into
 * the enum value. The lists must therefore keep the order of the enumerators in the header. No
 * reader throws for an unknown word.
 */
#include "features/mesh/records/mesh_wire_words.h"

#include <array>

namespace brelmx {

namespace {

// The value at the position of the first word that matches, else the default.
template <typename E, std::size_t N>
E byPosition(const QString& word, const std::array<const char*, N>& words, E fallback) {
  // The lists are in upper case, so "team" becomes "TEAM", matches index 1 and gives
  // NetworkType::team.
  const QString upper = word.toUpper();
  for (std::size_t i = 0; i < N; ++i) {
    // The cast trusts the list order: a word inserted or moved without the same change to the enum
    // silently shifts the values after it.
    if (upper == QLatin1String(words[i])) return static_cast<E>(i);
  }
  return fallback;
}

// These two lists are named because both directions use them; sharing one list keeps reading and
// wire() in step.
constexpr std::array<const char*, 3> kNetworkTypes{"PRIVATE", "TEAM", "PUBLIC"};
constexpr std::array<const char*, 3> kScanTypes{"QUICK", "FULL", "DEEP"};

}  // namespace

mesh::DeploymentType MeshWireWords::deploymentType(const QString& word) {
  // The default is a choice of its own and not the first entry: here it is home, at index 2.
  return byPosition(word, std::array<const char*, 3>{"BRELMVPN_DC", "PARTNER_DC", "HOME"}, mesh::DeploymentType::home);
}

NetworkType MeshWireWords::networkType(const QString& word) {
  return byPosition(word, kNetworkTypes, NetworkType::private_);
}

PeerStatus MeshWireWords::peerStatus(const QString& word) {
  return byPosition(word, std::array<const char*, 4>{"PENDING", "ACTIVE", "INACTIVE", "BANNED"}, PeerStatus::inactive);
}

PeerRole MeshWireWords::peerRole(const QString& word) {
  return byPosition(word, std::array<const char*, 3>{"OWNER", "ADMIN", "MEMBER"}, PeerRole::member);
}

DevicePairingStatus MeshWireWords::devicePairingStatus(const QString& word) {
  return byPosition(word, std::array<const char*, 4>{"MANUFACTURED", "CLAIMED", "ACTIVATED", "DECOMMISSIONED"},
                    DevicePairingStatus::manufactured);
}

EarningType MeshWireWords::earningType(const QString& word) {
  return byPosition(word, std::array<const char*, 4>{"BANDWIDTH", "CONNECTION", "UPTIME", "BONUS"},
                    EarningType::bandwidth);
}

EarningStatus MeshWireWords::earningStatus(const QString& word) {
  return byPosition(word, std::array<const char*, 4>{"PENDING", "CONFIRMED", "PAID", "FAILED"}, EarningStatus::pending);
}

mesh::NetworkScanType MeshWireWords::networkScanType(const QString& word) {
  return byPosition(word, kScanTypes, mesh::NetworkScanType::quick);
}

mesh::NetworkScanStatus MeshWireWords::networkScanStatus(const QString& word) {
  return byPosition(word, std::array<const char*, 4>{"PENDING", "RUNNING", "COMPLETED", "FAILED"},
                    mesh::NetworkScanStatus::pending);
}

QString MeshWireWords::wire(mesh::NetworkScanType type) {
  // at() throws std::out_of_range if the enum gains a value that the list lacks, instead of
  // reading past the end.
  return QString::fromLatin1(kScanTypes.at(static_cast<std::size_t>(type)));
}

QString MeshWireWords::wire(NetworkType type) {
  return QString::fromLatin1(kNetworkTypes.at(static_cast<std::size_t>(type)));
}

}  // namespace brelmx
