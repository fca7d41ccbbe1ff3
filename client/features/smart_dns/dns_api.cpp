/*
 * Turns each Smart DNS call into one REST request and opens the answer in the shape that call
 * expects: a list, a whole object, or a data object with the whole answer as the alternative. No
 * state is kept between calls, and every failure travels through the returned task to the caller.
 */
#include "features/smart_dns/dns_api.h"

#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

namespace {

// Encoding keeps the id within one segment: "a/b" becomes /dns/whitelist/a%2Fb and not a deeper
// path.
QString whitelistEntryPath(const QString& id) { return QStringLiteral("/dns/whitelist/") + pathSegment(id); }

}  // namespace

// The path is taken by value because the callers return this task without awaiting it: their
// temporary string is gone when the coroutine resumes, while its own copy lives in the coroutine
// frame.
QCoro::Task<DnsApi::Json> DnsApi::getList(QString path) {
  const Json answer = co_await m_client.get(std::move(path));
  co_return JsonReader::dataList(answer);
}

QCoro::Task<DnsApi::Json> DnsApi::getConfig() {
  const Json answer = co_await m_client.get(QStringLiteral("/dns/config"));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<DnsApi::Json> DnsApi::getStreamingServices() { return getList(QStringLiteral("/dns/streaming-services")); }

QCoro::Task<DnsApi::Json> DnsApi::getRegionalServices() { return getList(QStringLiteral("/dns/regional-services")); }

QCoro::Task<DnsApi::Json> DnsApi::getRules() { return getList(QStringLiteral("/dns/rules")); }

QCoro::Task<DnsApi::Json> DnsApi::setServiceRule(Json body) {
  const Json answer = co_await m_client.post(QStringLiteral("/dns/rules"), std::move(body));
  co_return JsonReader::dataObjectOrWhole(answer);
}

QCoro::Task<void> DnsApi::enableAllServices(QString serviceTypeWire) {
  Json body = Json::object();
  body["service_type"] = serviceTypeWire.toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/dns/rules/enable-all"), std::move(body));
  // The result is dropped on purpose; the call is made for its check, so an answer that is not an
  // object fails the task.
  JsonReader::wholeObject(answer);
}

QCoro::Task<void> DnsApi::disableAllServices(QString serviceTypeWire) {
  Json body = Json::object();
  body["service_type"] = serviceTypeWire.toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/dns/rules/disable-all"), std::move(body));
  JsonReader::wholeObject(answer);
}

QCoro::Task<DnsApi::Json> DnsApi::getWhitelistedIps() { return getList(QStringLiteral("/dns/whitelist")); }

QCoro::Task<DnsApi::Json> DnsApi::whitelistIp(Json body) {
  const Json answer = co_await m_client.post(QStringLiteral("/dns/whitelist"), std::move(body));
  co_return JsonReader::dataObjectOrWhole(answer);
}

QCoro::Task<DnsApi::Json> DnsApi::whitelistCurrentIp(std::optional<QString> deviceType, std::optional<QString> label) {
  Json body = Json::object();
  // Presence decides, not content: an empty label is still sent. With the label "Home" and no
  // device type the body is {"label":"Home"}.
  if (label) body["label"] = label->toStdString();
  if (deviceType) body["device_type"] = deviceType->toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/dns/whitelist/current"), std::move(body));
  co_return JsonReader::dataObjectOrWhole(answer);
}

QCoro::Task<DnsApi::Json> DnsApi::updateWhitelistedIp(QString id, Json body) {
  // Built before the request, so an id that is refused throws here and nothing reaches the server.
  const QString path = whitelistEntryPath(id);
  const Json answer = co_await m_client.put(path, std::move(body));
  co_return JsonReader::dataObjectOrWhole(answer);
}

QCoro::Task<void> DnsApi::removeWhitelistedIp(QString id) {
  const QString path = whitelistEntryPath(id);
  // The answer is not opened, so a delete that returns no body still succeeds; only the path or
  // the client can fail this call.
  co_await m_client.del(path);
}

QCoro::Task<DnsApi::Json> DnsApi::getStats() {
  const Json answer = co_await m_client.get(QStringLiteral("/dns/stats"));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<DnsApi::Json> DnsApi::getRegionalServers() { return getList(QStringLiteral("/dns/regional-servers")); }

}  // namespace brelmx
