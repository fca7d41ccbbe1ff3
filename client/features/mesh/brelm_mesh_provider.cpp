/*
 * Fetches mesh records through BrelmMeshApi, keeps them as member state and emits `changed` so
 * that listeners reread it. Operations that write state after a wait take a watch on m_lifetime
 * first and consult it afterwards, since sign-out or destruction may come in between. A failed
 * request is logged rather than passed on, and what remains in the state then depends on the
 * operation. initialize fetches the summaries once until the next sign-out, loadPages adds the
 * lists, and refresh repeats parts of both.
 */
#include "features/mesh/brelm_mesh_provider.h"

#include <QCoroTask>

#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

void meshProviderSay(const QString& line) { printConsoleLine(QStringLiteral("BrelmMeshProvider: ") + line); }

}  // namespace

BrelmMeshProvider::BrelmMeshProvider(RestApiClient& client, QObject* parent) : QObject(parent), m_api(client) {}

// Ends the lifetime before the members go, so that requests still waiting find their watch ended
// instead of writing into a destroyed object.
BrelmMeshProvider::~BrelmMeshProvider() { m_lifetime.end(); }

void BrelmMeshProvider::resetForSignOut() {
  // Renewed before `changed` goes out: watches from the old account end here, while a load that a
  // listener starts in response gets a watch on the new lifetime.
  m_lifetime.renew();
  m_nodes.clear();
  m_networks.clear();
  m_userSummary.reset();
  m_globalStats.reset();
  m_earnings.clear();
  m_earningsSummary.reset();
  m_scans.clear();
  m_currentScan.reset();
  // Lowered here because operations cut off by the renewal do not come back to lower their own
  // flags. Clearing m_isInitialized lets initialize run again for the next account.
  m_isScanning = m_isInitialized = m_isLoading = m_isLoadingNodes = m_isLoadingNetworks = m_isCreatingNetwork = false;
  emit changed();
}

// The shared path of the list loads: `request` picks the endpoint, `key` the array in the answer
// and `noun` the word for the log. `list` and `flag` refer to members of this object, so after the
// wait they may be touched only once the watch has been checked. `flag` is null for lists without
// a busy flag.
template <typename Record>
QCoro::Task<void> BrelmMeshProvider::loadList(std::vector<Record>& list, bool* flag,
                                              QCoro::Task<BrelmMeshApi::Json> (BrelmMeshApi::*request)(), const char* key,
                                              const char* noun) {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (flag) *flag = true;
  emit changed();
  try {
    const BrelmMeshApi::Json answer = co_await (m_api.*request)();
    alive.ensureAlive();
    // Built aside so that a bad record cannot leave a half-filled list: if the third of three
    // items throws in fromJson, the two already read are dropped and the old list stays.
    std::vector<Record> read;
    const JsonReader r(answer);
    // An answer without a list under `key` is not a failure; it leaves `read` empty, and the old
    // list is replaced by an empty one.
    if (const BrelmMeshApi::Json* items = r.objectList({key})) {
      for (const auto& item : *items) read.push_back(Record::fromJson(item));
    }
    list = std::move(read);
    meshProviderSay(QStringLiteral("Loaded %1 %2").arg(list.size()).arg(QLatin1String(noun)));
  } catch (const std::exception& e) {
    // A failed request also arrives after a wait, so the watch is asked again before any member is
    // touched.
    alive.ensureAlive();
    meshProviderSay(QStringLiteral("Failed to load %1 - %2").arg(QLatin1String(noun), exceptionText(e)));
  }
  if (flag) *flag = false;
  emit changed();
}

QCoro::Task<void> BrelmMeshProvider::initialize() {
  if (m_isInitialized) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLoading = true;
  emit changed();
  // QCoro tasks start running when called, so the three requests are under way together and the
  // awaits below only collect them. Loads taking 3, 1 and 1 seconds finish in about 3, not 5.
  QCoro::Task<void> summary = loadUserSummary();
  QCoro::Task<void> stats = loadGlobalStats();
  QCoro::Task<void> earnings = loadEarningsSummary();
  co_await std::move(summary);
  co_await std::move(stats);
  co_await std::move(earnings);
  alive.ensureAlive();
  // Set even when a load failed, because the loads handle their own request failures; a later
  // initialize then returns at once.
  m_isInitialized = true;
  meshProviderSay(QStringLiteral("Initialized"));
  m_isLoading = false;
  emit changed();
}

QCoro::Task<void> BrelmMeshProvider::loadPages() {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (!m_isInitialized) {
    co_await initialize();
    // No page request goes out if the account changed during the first loads. The watch was taken
    // before that wait, so it still belongs to the old account.
    if (!alive.alive()) co_return;
  }
  QCoro::Task<void> networks = loadNetworks();
  QCoro::Task<void> nodes = loadNodes();
  QCoro::Task<void> earnings = loadEarnings();
  QCoro::Task<void> scans = loadScans();
  co_await std::move(networks);
  co_await std::move(nodes);
  co_await std::move(earnings);
  co_await std::move(scans);
}

QCoro::Task<void> BrelmMeshProvider::loadNodes() {
  // The member list is passed by reference and filled when the answer arrives.
  return loadList(m_nodes, &m_isLoadingNodes, &BrelmMeshApi::getUserNodes, "nodes", "nodes");
}

QCoro::Task<void> BrelmMeshProvider::loadNetworks() {
  return loadList(m_networks, &m_isLoadingNetworks, &BrelmMeshApi::getNetworks, "networks", "networks");
}

QCoro::Task<void> BrelmMeshProvider::loadUserSummary() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLoading = true;
  emit changed();
  try {
    const BrelmMeshApi::Json answer = co_await m_api.getUserSummary();
    alive.ensureAlive();
    m_userSummary = BrelmMeshUserSummary::fromJson(answer);
    meshProviderSay(QStringLiteral("Summary loaded - %1 nodes").arg(m_userSummary->totalNodes));
  } catch (const std::exception& e) {
    alive.ensureAlive();
    meshProviderSay(QStringLiteral("Failed to load summary - ") + exceptionText(e));
    // A failure replaces the earlier summary with a default one, so after a finished load the
    // optional holds a value either way.
    m_userSummary = BrelmMeshUserSummary{};
  }
  m_isLoading = false;
  emit changed();
}

QCoro::Task<void> BrelmMeshProvider::loadGlobalStats() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const BrelmMeshApi::Json answer = co_await m_api.getGlobalStats();
    alive.ensureAlive();
    m_globalStats = NodeStatistics::fromJson(answer);
    meshProviderSay(QStringLiteral("Global stats loaded"));
  } catch (const std::exception& e) {
    alive.ensureAlive();
    meshProviderSay(QStringLiteral("Failed to load global stats - ") + exceptionText(e));
    // As with the user summary, a failure leaves default figures instead of the previous ones.
    m_globalStats = NodeStatistics{};
  }
  emit changed();
}

QCoro::Task<void> BrelmMeshProvider::refresh() {
  // Started together, then awaited. Earnings and scans are not reloaded here; loadPages covers the
  // earnings list and the scans.
  QCoro::Task<void> summary = loadUserSummary();
  QCoro::Task<void> networks = loadNetworks();
  QCoro::Task<void> nodes = loadNodes();
  QCoro::Task<void> stats = loadGlobalStats();
  co_await std::move(summary);
  co_await std::move(networks);
  co_await std::move(nodes);
  co_await std::move(stats);
}

QCoro::Task<std::optional<MeshNetwork>> BrelmMeshProvider::createNetwork(QString name,
                                                                         std::optional<QString> description,
                                                                         NetworkType type) {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isCreatingNetwork = true;
  emit changed();
  std::optional<MeshNetwork> created;
  try {
    const BrelmMeshApi::Json answer = co_await m_api.createNetwork(name, description, MeshWireWords::wire(type));
    alive.ensureAlive();
    created = MeshNetwork::fromJson(answer);
    // Put at the front without reloading the list. fromJson has succeeded by now, so a malformed
    // answer adds nothing and the caller gets an empty optional.
    m_networks.insert(m_networks.begin(), *created);
    meshProviderSay(QStringLiteral("Network created - %1").arg(created->id));
  } catch (const std::exception& e) {
    alive.ensureAlive();
    meshProviderSay(QStringLiteral("Failed to create network - ") + exceptionText(e));
  }
  m_isCreatingNetwork = false;
  emit changed();
  co_return created;
}

QCoro::Task<void> BrelmMeshProvider::loadScans() {
  return loadList(m_scans, nullptr, &BrelmMeshApi::getScanHistory, "scans", "scans");
}

QCoro::Task<void> BrelmMeshProvider::loadEarnings() {
  return loadList(m_earnings, nullptr, &BrelmMeshApi::getEarnings, "earnings", "earnings");
}

QCoro::Task<void> BrelmMeshProvider::loadEarningsSummary() {
  const Lifetime::Watch alive = m_lifetime.watch();
  emit changed();
  try {
    const BrelmMeshApi::Json answer = co_await m_api.getEarningsSummary();
    alive.ensureAlive();
    m_earningsSummary = EarningsSummary::fromJson(answer);
    meshProviderSay(QStringLiteral("Loaded earnings summary - total: %1").arg(m_earningsSummary->totalEarnings));
  } catch (const std::exception& e) {
    alive.ensureAlive();
    // Unlike the other two summaries, the previous figures are kept on failure, and the optional
    // stays empty if there were none.
    meshProviderSay(QStringLiteral("Failed to load earnings summary - ") + exceptionText(e));
  }
  emit changed();
}

QCoro::Task<std::optional<mesh::NetworkScan>> BrelmMeshProvider::startNetworkScan(mesh::NetworkScanType type) {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isScanning = true;
  emit changed();
  std::optional<mesh::NetworkScan> started;
  try {
    const BrelmMeshApi::Json answer = co_await m_api.startNetworkScan(MeshWireWords::wire(type));
    alive.ensureAlive();
    started = mesh::NetworkScan::fromJson(answer);
    // The started scan is held twice, as the current scan and as the first history entry; these
    // are separate copies, so a change to one does not show in the other.
    m_currentScan = started;
    m_scans.insert(m_scans.begin(), *started);
    meshProviderSay(QStringLiteral("Scan started - %1").arg(started->id));
  } catch (const std::exception& e) {
    alive.ensureAlive();
    meshProviderSay(QStringLiteral("Failed to start scan - ") + exceptionText(e));
  }
  // m_isScanning covers the start request alone and drops once that is answered or has failed.
  m_isScanning = false;
  emit changed();
  co_return started;
}

QCoro::Task<bool> BrelmMeshProvider::updateNode(qint64 nodeId, bool isMiningEnabled) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    co_await m_api.updateNode(nodeId, isMiningEnabled);
    alive.ensureAlive();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    meshProviderSay(QStringLiteral("Failed to update node - ") + exceptionText(e));
    emit changed();
    co_return false;
  }
  // The changed node is read back from the server instead of being patched locally. This stands
  // outside the try, so the result reports the update alone: a reload that fails is logged by
  // loadList and still gives true. loadList also emits `changed`.
  co_await loadNodes();
  co_return true;
}

}  // namespace brelmx
