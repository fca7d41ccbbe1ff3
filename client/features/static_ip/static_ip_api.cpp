/*
 * Builds the path and JSON body of each static-IP request, sends it through the shared REST client
 * and hands back the answer. Calls that return data pass the answer through
 * JsonReader::wholeObject, while deletions ignore the reply's content. The path helpers build on
 * one another, so rule addresses extend the allocation address.
 */
#include "features/static_ip/static_ip_api.h"

#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

namespace {

QString allocationPath(qint64 allocationId) {
  return QStringLiteral("/staticip/allocations/") + pathSegment(QString::number(allocationId));
}

// Allocation 7 and rule 3 give /staticip/allocations/7/port-forwarding/3.
QString rulePath(qint64 allocationId, qint64 ruleId) {
  return allocationPath(allocationId) + QStringLiteral("/port-forwarding/") + pathSegment(QString::number(ruleId));
}

}  // namespace

StaticIpApi::Json StaticIpApi::portForwardBody(std::optional<QString> description, int externalPort, int internalPort,
                                               const QString& protocolWire) {
  Json body = Json::object();
  // The keys are inserted in sending order, so moving these lines can change the body that goes
  // out.
  body["external_port"] = externalPort;
  body["internal_port"] = internalPort;
  body["protocol"] = protocolWire.toStdString();
  // A missing description leaves the key out altogether, which differs from sending an empty text.
  if (description) body["description"] = description->toStdString();
  return body;
}

QCoro::Task<StaticIpApi::Json> StaticIpApi::getDashboard() {
  const Json answer = co_await m_client.get(QStringLiteral("/staticip/dashboard"));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<StaticIpApi::Json> StaticIpApi::allocateStaticIp(QString region) {
  Json body = Json::object();
  body["region"] = region.toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/staticip/allocations"), std::move(body));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<bool> StaticIpApi::releaseStaticIp(qint64 allocationId) {
  const QString path = allocationPath(allocationId);
  co_await m_client.del(path);
  // Reached when the deletion completes without throwing; a thrown failure goes to the caller, so
  // this method never returns false.
  co_return true;
}

QCoro::Task<StaticIpApi::Json> StaticIpApi::createPortForward(qint64 allocationId, std::optional<QString> description,
                                                              int externalPort, int internalPort, QString protocolWire) {
  const QString path = allocationPath(allocationId) + QStringLiteral("/port-forwarding");
  Json body = portForwardBody(std::move(description), externalPort, internalPort, protocolWire);
  const Json answer = co_await m_client.post(path, std::move(body));
  co_return JsonReader::wholeObject(answer);
}

// Sends the wanted state rather than a request to flip it, so repeating the call asks for the same
// state again.
QCoro::Task<StaticIpApi::Json> StaticIpApi::togglePortForward(qint64 allocationId, bool enabled, qint64 ruleId) {
  const QString path = rulePath(allocationId, ruleId) + QStringLiteral("/toggle");
  Json body = Json::object();
  body["enabled"] = enabled;
  const Json answer = co_await m_client.post(path, std::move(body));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<bool> StaticIpApi::deletePortForward(qint64 allocationId, qint64 ruleId) {
  const QString path = rulePath(allocationId, ruleId);
  co_await m_client.del(path);
  // As with releasing an address, failure shows as an exception and not as false.
  co_return true;
}

}  // namespace brelmx
