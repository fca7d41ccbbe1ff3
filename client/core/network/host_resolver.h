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
  explicit HostResolver(Clock& clock = Clock::current()) : m_clock(clock) {}
  virtual ~HostResolver() = default;

  // The addresses of `host`; empty when the lookup failed, nothing when it timed out.
  virtual QCoro::Task<std::optional<QList<QHostAddress>>> lookup(QString host, std::chrono::milliseconds timeout);

  static HostResolver& system();

 protected:
  Clock& clock() const { return m_clock; }

 private:
  Clock& m_clock;
};

}  // namespace brelmx
