/*
 * Stands in for real network probing: tests fill the scripted tables first, then read back which
 * hosts were asked and with what arguments.
 */
#pragma once

#include <QHash>
#include <QStringList>

#include "core/network/domain_probe.h"
#include "core/utils/clock.h"

namespace brelmx::testing {

// A DomainProbe whose answers and delays are set per host and run on the given clock.
class ScriptedProbe final : public DomainProbe {
 public:
  // The default is an immediate failure, which is also what a host missing from the tables gets.
  struct Answer {
    bool ok = false;
    std::chrono::milliseconds delay{0};
  };

  explicit ScriptedProbe(Clock& clock) : m_clock(clock) {}

  QCoro::Task<bool> quickTest(QString host) override {
    quickTests << host;
    const Answer answer = quick.value(host);
    // A zero delay skips the sleep, so such an answer does not depend on anyone advancing the
    // clock.
    if (answer.delay.count() > 0) co_await m_clock.sleep(answer.delay);
    co_return answer.ok;
  }
  // Opposite default to the probes: a host resolves unless it is listed.
  QCoro::Task<bool> canResolveDns(QString host) override { co_return !unresolvable.contains(host); }
  QCoro::Task<bool> testEndpoint(QString host, std::chrono::milliseconds timeout,
                                 std::optional<QString> address) override {
    endpointTests << host;
    lastTimeout = timeout;
    lastAddress = address;
    const Answer answer = endpoint.value(host);
    if (answer.delay.count() > 0) co_await m_clock.sleep(answer.delay);
    co_return answer.ok;
  }
  QCoro::Task<std::optional<QString>> resolveWithDoh(QString host, std::optional<QString> fallback) override {
    dohQueries << host;
    // An absent fallback is recorded as a null string, keeping this list index for index with
    // dohQueries.
    dohFallbacks << fallback.value_or(QString());
    if (doh.contains(host)) co_return doh.value(host);
    co_return fallback;
  }

  QHash<QString, Answer> quick;
  QHash<QString, Answer> endpoint;
  QStringList unresolvable;
  QHash<QString, QString> doh;

  QStringList quickTests;
  QStringList endpointTests;
  QStringList dohQueries;
  QStringList dohFallbacks;
  std::chrono::milliseconds lastTimeout{0};
  std::optional<QString> lastAddress;

 private:
  Clock& m_clock;
};

}  // namespace brelmx::testing
