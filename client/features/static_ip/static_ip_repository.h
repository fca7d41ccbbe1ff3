#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "features/static_ip/records/static_ip_dashboard.h"
#include "features/static_ip/records/static_ip_results.h"
#include "features/static_ip/static_ip_api.h"

namespace brelmx {

// The static-IP calls in records: answers get camel-case keys before they are read. Failures
// pass on unchanged. The log carries counts and status words, never an address.
class StaticIpRepository {
 public:
  explicit StaticIpRepository(RestApiClient& client) : m_api(client) {}

  QCoro::Task<StaticIpDashboard> getDashboard();
  QCoro::Task<AllocationResult> allocateStaticIp(QString region);
  QCoro::Task<bool> releaseStaticIp(qint64 allocationId);
  QCoro::Task<PortForwardResult> createPortForward(qint64 allocationId, std::optional<QString> description,
                                                   int externalPort, int internalPort, PortForwardProtocol protocol);
  QCoro::Task<PortForwardResult> togglePortForward(qint64 allocationId, bool enabled, qint64 ruleId);
  QCoro::Task<bool> deletePortForward(qint64 allocationId, qint64 ruleId);

 private:
  StaticIpApi m_api;
};

}  // namespace brelmx
