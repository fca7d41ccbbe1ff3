#pragma once

#include <QDateTime>
#include <QString>
#include <deque>
#include <optional>

#include "core/utils/clock.h"

namespace brelmx {

// The collector of recent connection errors that the support area shows and shares.
class DiagnosticsService {
 public:
  static constexpr size_t kMaxRecentErrors = 10;

  struct RecordedError {
    QString message;
    QDateTime time;
  };

  explicit DiagnosticsService(Clock& clock = Clock::current());

  // Created on first use.
  static DiagnosticsService& instance();

  // Keeps `message` as the last error and at the front of the recent ones; never fails.
  void recordError(const QString& message);

  const std::optional<RecordedError>& lastError() const { return m_lastError; }
  // Newest first, at most kMaxRecentErrors.
  const std::deque<RecordedError>& recentErrors() const { return m_recentErrors; }

 private:
  Clock& m_clock;
  std::optional<RecordedError> m_lastError;
  std::deque<RecordedError> m_recentErrors;
};

}  // namespace brelmx
