#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/mesh/brelm_mesh_api.h"
#include "features/mesh/records/brelm_mesh_node.h"
#include "features/mesh/records/brelm_mesh_user_summary.h"
#include "features/mesh/records/earnings_summary.h"
#include "features/mesh/records/network_scan.h"
#include "features/mesh/records/token_earning.h"
#include "features/mesh/records/mesh_network.h"
#include "features/mesh/records/node_statistics.h"

namespace brelmx {

// The mesh state: the user's nodes and networks, the user's summary, the mesh-wide figures and
// one busy flag per long operation. No operation fails to its caller: a failure is written to
// the console and a fallback kept (the previous lists, the zero summary, the zero figures).
class BrelmMeshProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY changed)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool isLoadingNodes READ isLoadingNodes NOTIFY changed)
  Q_PROPERTY(bool isLoadingNetworks READ isLoadingNetworks NOTIFY changed)
  Q_PROPERTY(bool isCreatingNetwork READ isCreatingNetwork NOTIFY changed)
  Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)

 public:
  explicit BrelmMeshProvider(RestApiClient& client, QObject* parent = nullptr);
  ~BrelmMeshProvider() override;

  const std::vector<BrelmMeshNode>& nodes() const { return m_nodes; }
  const std::vector<MeshNetwork>& networks() const { return m_networks; }
  const std::optional<BrelmMeshUserSummary>& userSummary() const { return m_userSummary; }
  const std::optional<NodeStatistics>& globalStats() const { return m_globalStats; }
  const std::vector<TokenEarning>& earnings() const { return m_earnings; }
  const std::optional<EarningsSummary>& earningsSummary() const { return m_earningsSummary; }
  const std::vector<mesh::NetworkScan>& scans() const { return m_scans; }
  const std::optional<mesh::NetworkScan>& currentScan() const { return m_currentScan; }
  bool isScanning() const { return m_isScanning; }
  bool isInitialized() const { return m_isInitialized; }
  bool isLoading() const { return m_isLoading; }
  bool isLoadingNodes() const { return m_isLoadingNodes; }
  bool isLoadingNetworks() const { return m_isLoadingNetworks; }
  bool isCreatingNetwork() const { return m_isCreatingNetwork; }
  // A summary with at least one node online.
  bool isContributing() const { return m_userSummary && m_userSummary->onlineNodes > 0; }

  // Once: the summary, the mesh-wide figures and the earnings summary together.
  QCoro::Task<void> initialize();
  // Initialised once, then the networks, nodes, earnings and scans together: what the mesh
  // pages show, so their counts come from one load.
  QCoro::Task<void> loadPages();
  QCoro::Task<void> loadNodes();
  QCoro::Task<void> loadNetworks();
  QCoro::Task<void> loadUserSummary();
  QCoro::Task<void> loadGlobalStats();
  // The four loads started in order, each up to its request; completes when all have.
  QCoro::Task<void> refresh();
  // The new network first in the list, or nothing when creation failed.
  QCoro::Task<std::optional<MeshNetwork>> createNetwork(QString name, std::optional<QString> description,
                                                        NetworkType type = NetworkType::private_);
  QCoro::Task<void> loadScans();
  QCoro::Task<void> loadEarnings();
  QCoro::Task<void> loadEarningsSummary();
  // The started scan, first in the list and current; nothing when the start failed.
  QCoro::Task<std::optional<mesh::NetworkScan>> startNetworkScan(mesh::NetworkScanType type);
  // Switches mining on the backend, then reloads the nodes; false when the switch failed.
  QCoro::Task<bool> updateNode(qint64 nodeId, bool isMiningEnabled);
  // Drops everything of the account that signed out; answers still on their way are dropped.
  void resetForSignOut();

 signals:
  void changed();

 private:
  template <typename Record>
  // `flag` may be null for a load without a busy flag.
  QCoro::Task<void> loadList(std::vector<Record>& list, bool* flag, QCoro::Task<BrelmMeshApi::Json> (BrelmMeshApi::*request)(),
                             const char* key, const char* noun);

  BrelmMeshApi m_api;
  std::vector<BrelmMeshNode> m_nodes;
  std::vector<MeshNetwork> m_networks;
  std::optional<BrelmMeshUserSummary> m_userSummary;
  std::optional<NodeStatistics> m_globalStats;
  std::vector<TokenEarning> m_earnings;
  std::optional<EarningsSummary> m_earningsSummary;
  std::vector<mesh::NetworkScan> m_scans;
  std::optional<mesh::NetworkScan> m_currentScan;
  bool m_isScanning = false;
  bool m_isInitialized = false;
  bool m_isLoading = false;
  bool m_isLoadingNodes = false;
  bool m_isLoadingNetworks = false;
  bool m_isCreatingNetwork = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
