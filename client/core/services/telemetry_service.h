#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>

#include "core/utils/clock.h"

namespace brelmx {

// The periodic telemetry flush, paused while the window is in the background. No part of
// the client produces telemetry events, so a flush has nothing to send; what the service
// does that matters is warming the client-metadata cache when it is created.
class TelemetryService : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kFlushInterval{300};

  // Starts the flush timer and collects the client metadata without waiting.
  explicit TelemetryService(Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~TelemetryService() override;

  // Created on first use, owned by the application object.
  static TelemetryService& instance();

  // True stops the flush timer; false (re)starts it.
  void setBackgroundMode(bool background);
  bool isFlushScheduled() const;

  QCoro::Task<void> flush();

 private:
  std::unique_ptr<ClockTimer> m_flushTimer;
};

}  // namespace brelmx
