#include "core/services/telemetry_service.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/services/client_metadata_service.h"

namespace brelmx {

TelemetryService::TelemetryService(Clock& clock, QObject* parent)
    : QObject(parent), m_flushTimer(clock.createTimer(this)) {
  connect(m_flushTimer.get(), &ClockTimer::timeout, this, [this] { flush(); });
  m_flushTimer->start(kFlushInterval);
  // Collecting reads only local facts, so this completes before it returns.
  ClientMetadataService::preCollect();
}

TelemetryService::~TelemetryService() = default;

TelemetryService& TelemetryService::instance() {
  static QPointer<TelemetryService> service;
  if (!service) service = new TelemetryService(Clock::current(), QCoreApplication::instance());
  return *service;
}

void TelemetryService::setBackgroundMode(bool background) {
  if (background) {
    m_flushTimer->stop();
  } else {
    m_flushTimer->start(kFlushInterval);
  }
}

bool TelemetryService::isFlushScheduled() const { return m_flushTimer->isActive(); }

// Nothing queues telemetry events, so there is never anything to send.
QCoro::Task<void> TelemetryService::flush() { co_return; }

}  // namespace brelmx
