/*
 * Turns static-IP API replies into typed records for the dashboard, allocations and port-forward
 * rules. The allocate, create and toggle calls read their outcome from the raw reply through
 * readHead, and then convert the keys of the nested payload alone before building a record from
 * it. A reply that reports no success therefore still comes back as a result, while a payload of
 * the wrong shape raises an exception. Release and delete hand on the API's own task.
 */
#include "features/static_ip/static_ip_repository.h"

#include "core/utils/json_reader.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

// The function-local static builds the logger on the first call, so it does not depend on the
// order in which other files' globals are set up.
const Logger& staticIpRepositoryLog() {
  static const Logger logger(QStringLiteral("StaticIPRepository"));
  return logger;
}

// payload borrows from the reply, so a ReplyHead must not outlive the Json it was read from;
// ruleResult and allocateStaticIp both keep that reply in scope.
struct ReplyHead {
  bool success = false;
  std::optional<QString> message;
  const StaticIpApi::Json* payload = nullptr;
};

// "success" and "message" as sent; the payload object, when present, is the caller's to read.
ReplyHead readHead(const StaticIpApi::Json& reply, const char* payloadKey) {
  const JsonReader r(reply);
  ReplyHead head;
  // A reply without the flag counts as not successful.
  head.success = r.flag({"success"}).value_or(false);
  head.message = r.text({"message"});
  head.payload = r.find({payloadKey});
  // Stops a wrong shape before it reaches a record's fromJson: a "rule" sent as [1] raises: type
  // error: "rule" holds array, expected a JSON object.
  if (head.payload && !head.payload->is_object()) {
    throw JsonTypeError(std::string("type error: \"") + payloadKey + "\" holds " + head.payload->type_name() +
                        ", expected a JSON object");
  }
  return head;
}

PortForwardResult ruleResult(const StaticIpApi::Json& reply) {
  const ReplyHead head = readHead(reply, "rule");
  PortForwardResult result{head.success, head.message, std::nullopt};
  // The rule depends only on the payload being there, not on success, so callers have to look at
  // both.
  if (head.payload) result.rule = PortForwardRule::fromJson(JsonReader::camelCaseKeys(*head.payload));
  return result;
}

}  // namespace

QCoro::Task<StaticIpDashboard> StaticIpRepository::getDashboard() {
  const StaticIpApi::Json reply = co_await m_api.getDashboard();
  // empty() is true for null, {} and [], so each of these gives the default dashboard without
  // going through fromJson.
  if (reply.empty()) {
    staticIpRepositoryLog().debug(QStringLiteral("Static IP dashboard returned empty data"));
    co_return StaticIpDashboard{};
  }
  StaticIpDashboard dashboard = StaticIpDashboard::fromJson(JsonReader::camelCaseKeys(reply));
  staticIpRepositoryLog().debug(
      QStringLiteral("Static IP dashboard: subscription %1, %2 allocations, %3 regions")
          .arg(dashboard.subscription ? dashboard.subscription->status : QStringLiteral("none"))
          .arg(dashboard.allocations.size())
          .arg(dashboard.availableRegions.size()));
  co_return dashboard;
}

QCoro::Task<AllocationResult> StaticIpRepository::allocateStaticIp(QString region) {
  const StaticIpApi::Json reply = co_await m_api.allocateStaticIp(std::move(region));
  const ReplyHead head = readHead(reply, "allocation");
  AllocationResult result{head.success, head.message, std::nullopt};
  if (head.payload) result.allocation = StaticIpAllocation::fromJson(JsonReader::camelCaseKeys(*head.payload));
  co_return result;
}

QCoro::Task<bool> StaticIpRepository::releaseStaticIp(qint64 allocationId) {
  // Not a coroutine: the API's task is returned as it is, with nothing to decode in between.
  return m_api.releaseStaticIp(allocationId);
}

QCoro::Task<PortForwardResult> StaticIpRepository::createPortForward(qint64 allocationId,
                                                                     std::optional<QString> description,
                                                                     int externalPort, int internalPort,
                                                                     PortForwardProtocol protocol) {
  const StaticIpApi::Json reply = co_await m_api.createPortForward(
      allocationId, std::move(description), externalPort, internalPort, portForwardProtocolWire(protocol));
  co_return ruleResult(reply);
}

QCoro::Task<PortForwardResult> StaticIpRepository::togglePortForward(qint64 allocationId, bool enabled, qint64 ruleId) {
  const StaticIpApi::Json reply = co_await m_api.togglePortForward(allocationId, enabled, ruleId);
  co_return ruleResult(reply);
}

QCoro::Task<bool> StaticIpRepository::deletePortForward(qint64 allocationId, qint64 ruleId) {
  return m_api.deletePortForward(allocationId, ruleId);
}

}  // namespace brelmx
