#include "core/services/diagnostics_service.h"

namespace brelmx {

DiagnosticsService::DiagnosticsService(Clock& clock) : m_clock(clock) {}

DiagnosticsService& DiagnosticsService::instance() {
  static DiagnosticsService service;
  return service;
}

void DiagnosticsService::recordError(const QString& message) {
  RecordedError error{message, m_clock.now()};
  m_lastError = error;
  m_recentErrors.push_front(std::move(error));
  if (m_recentErrors.size() > kMaxRecentErrors) m_recentErrors.pop_back();
}

}  // namespace brelmx
