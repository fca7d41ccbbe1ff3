/*
 * Turns mesh calls into REST requests and hands back the unwrapped answers. Plain reads go through
 * getUnwrapped; calls that send a body or build a path await the client themselves and unwrap the
 * answer the same way. No state is kept between calls, and an exception reaches the caller through
 * its co_await.
 */
#include "features/mesh/brelm_mesh_api.h"

#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

// The result refers into `answer`, so the argument has to outlive it. {"data":{"id":7}} yields
// {"id":7}, while {"data":[1],"id":7} comes back whole because its "data" is a list.
const BrelmMeshApi::Json& BrelmMeshApi::unwrapData(const Json& answer) { return JsonReader::dataObjectElseWhole(answer); }

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getUnwrapped(QString path, QUrlQuery query) {
  const Json answer = co_await m_client.get(std::move(path), std::move(query));
  // Copies the unwrapped part out, because the reference points into the local `answer`, which is
  // gone once the coroutine ends.
  co_return Json(unwrapData(answer));
}

// Not a coroutine itself: it passes on the task of getUnwrapped, which takes path and query by
// value and so owns them across the wait.
QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getUserNodes() { return getUnwrapped(QStringLiteral("/brelmmesh/nodes")); }

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getGlobalStats() { return getUnwrapped(QStringLiteral("/brelmmesh/stats")); }

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getNetworks() { return getUnwrapped(QStringLiteral("/brelmmesh/networks")); }

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getUserSummary() {
  return getUnwrapped(QStringLiteral("/brelmmesh/summary"));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::createNetwork(QString name, std::optional<QString> description,
                                                            QString typeWire) {
  Json body = Json::object();
  body["name"] = name.toStdString();
  // Tests for presence, not content: an empty description that was given is still sent, as "".
  if (description) body["description"] = description->toStdString();
  body["type"] = typeWire.toStdString();
  body["max_peers"] = 10;
  const Json answer = co_await m_client.post(QStringLiteral("/brelmmesh/networks"), std::move(body));
  co_return Json(unwrapData(answer));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::updateNode(qint64 nodeId, bool isMiningEnabled) {
  Json body = Json::object();
  body["is_mining_enabled"] = isMiningEnabled;
  // Node 42 is addressed as "/brelmmesh/nodes/42".
  const Json answer = co_await m_client.put(QStringLiteral("/brelmmesh/nodes/") + pathSegment(QString::number(nodeId)),
                                            std::move(body));
  co_return Json(unwrapData(answer));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getScanHistory() {
  // The page is fixed, so callers cannot reach entries beyond it through this call.
  return getUnwrapped(QStringLiteral("/brelmmesh/scans"), QUrlQuery(QStringLiteral("limit=10&offset=0")));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::startNetworkScan(QString scanTypeWire) {
  Json body = Json::object();
  body["scan_type"] = scanTypeWire.toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/brelmmesh/scans"), std::move(body));
  co_return Json(unwrapData(answer));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getEarnings() {
  return getUnwrapped(QStringLiteral("/brelmmesh/earnings"), QUrlQuery(QStringLiteral("limit=20&offset=0")));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getEarningsSummary() {
  return getUnwrapped(QStringLiteral("/brelmmesh/earnings/summary"), QUrlQuery(QStringLiteral("period=month")));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::claimDevice(QString deviceId, std::optional<QString> model) {
  Json body = Json::object();
  body["device_id"] = deviceId.toStdString();
  if (model) body["model"] = model->toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/brelmmesh/devices/claim"), std::move(body));
  co_return Json(unwrapData(answer));
}

QCoro::Task<BrelmMeshApi::Json> BrelmMeshApi::getDevicePairingStatus(QString deviceId) {
  // Throws before anything is sent for an empty identifier.
  const QString path = QStringLiteral("/brelmmesh/devices/") + pathSegment(deviceId) + QStringLiteral("/status");
  // `path` is complete before the request is made, so an identifier that pathSegment refuses ends
  // the call here without any traffic.
  const Json answer = co_await m_client.get(path);
  co_return Json(unwrapData(answer));
}

}  // namespace brelmx
