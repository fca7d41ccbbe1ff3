#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

#include "core/utils/clock.h"

namespace brelmx {

// The system resolver with a time-out on the Clock. Tests replace it to script answers.
class HostResolver {
 public:
  // One lookup's outcome: the addresses, or why there are none.
  struct Answer {
    QList<QHostAddress> addresses;
    // Set when the lookup failed or timed out.
    std::optional<QString> error;
    bool timedOut = false;
  };

  explicit HostResolver(Clock& clock = Clock::current()) : m_clock(clock) {}
  virtual ~HostResolver() = default;

  // The addresses of `host`; empty when the lookup failed, nothing when it timed out.
  virtual QCoro::Task<std::optional<QList<QHostAddress>>> lookup(QString host, std::chrono::milliseconds timeout);
  // As lookup, keeping the resolver's reason for a failure.
  virtual QCoro::Task<Answer> resolve(QString host, std::chrono::milliseconds timeout);

  static HostResolver& system();

 protected:
  Clock& clock() const { return m_clock; }

 private:
  Clock& m_clock;
};

}  // namespace brelmx
