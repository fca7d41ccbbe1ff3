#pragma once

#include <QCoroTask>
#include <QString>

#include "core/utils/logger.h"
#include "features/assistant/ai/ai_records.h"

namespace brelmx {

class Clock;
class RestApiClient;

// The AI service's four calls under "/ai". Each answer is read from its "data" object when it
// has one, else whole; a body that is no object fails the call.
class AIApi {
 public:
  AIApi(RestApiClient& client, Clock& clock) : m_client(client), m_clock(clock) {}

  // Never fails: any failure is the unavailable status with "Service unavailable".
  QCoro::Task<AIServiceStatus> getServiceStatus();
  // These pass the client's ApiException, or the reading's JsonTypeError, on.
  QCoro::Task<AIUsageStats> getUsageStats();
  QCoro::Task<AICredits> getCredits();
  // The assistant's reply to one user message.
  QCoro::Task<AIMessage> sendMessage(QString content);

 private:
  RestApiClient& m_client;
  Clock& m_clock;
  Logger m_log{QStringLiteral("AIApi")};
};

}  // namespace brelmx
