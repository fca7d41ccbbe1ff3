#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace brelmx {

// The network tests of the API-domain failover; the real one probes "/api/v1/servers",
// tests script the answers on a manual clock.
class DomainProbe {
 public:
  virtual ~DomainProbe() = default;

  // The race probe, without DNS-over-HTTPS: true when the host answers 200.
  virtual QCoro::Task<bool> quickTest(QString host) = 0;
  // Whether the system resolver gives at least one address within 3 s.
  virtual QCoro::Task<bool> canResolveDns(QString host) = 0;
  // GET with connect, send and receive limits of `timeout`, dialling `address` when given;
  // true when the host answers 200.
  virtual QCoro::Task<bool> testEndpoint(QString host, std::chrono::milliseconds timeout,
                                         std::optional<QString> address) = 0;
  virtual QCoro::Task<std::optional<QString>> resolveWithDoh(QString host, std::optional<QString> fallback) = 0;
};

}  // namespace brelmx
