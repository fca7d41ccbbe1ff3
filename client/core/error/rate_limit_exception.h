#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// Kept as the cause of a request that failed with HTTP 429; callers see an ApiException.
class RateLimitException {
 public:
  RateLimitException(QString message, std::optional<int> retryAfter)
      : m_message(std::move(message)), m_retryAfter(retryAfter) {}
  const QString& message() const { return m_message; }
  std::optional<int> retryAfter() const { return m_retryAfter; }
  QString toString() const {
    return QStringLiteral("RateLimitException: %1 (retry after %2s)")
        .arg(m_message, m_retryAfter ? QString::number(*m_retryAfter) : QStringLiteral("null"));
  }

 private:
  QString m_message;
  std::optional<int> m_retryAfter;
};

}  // namespace brelmx
