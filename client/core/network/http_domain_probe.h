#pragma once

#include "core/network/domain_probe.h"
#include "core/utils/clock.h"

namespace brelmx {

class DohService;
class HostResolver;

// Probes a host over the network: the system resolver, a TCP connect, then
// GET https://<host>/api/v1/servers with the app's User-Agent.
class HttpDomainProbe final : public DomainProbe {
 public:
  explicit HttpDomainProbe(DohService& doh, int port = 443, Clock& clock = Clock::current(),
                           HostResolver* resolver = nullptr);

  QCoro::Task<bool> quickTest(QString host) override;
  QCoro::Task<bool> canResolveDns(QString host) override;
  QCoro::Task<bool> testEndpoint(QString host, std::chrono::milliseconds timeout,
                                 std::optional<QString> address) override;
  QCoro::Task<std::optional<QString>> resolveWithDoh(QString host, std::optional<QString> fallback) override;

 private:
  QUrl probeUrl(const QString& host) const;

  DohService& m_doh;
  int m_port;
  Clock& m_clock;
  HostResolver& m_resolver;
};

}  // namespace brelmx
