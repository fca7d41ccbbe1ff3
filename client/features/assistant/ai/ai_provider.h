#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/assistant/ai/ai_records.h"

namespace brelmx {

class AIApi;

// The AI service's state for the services overview: the credit balance, the service status and
// one message at a time to the assistant. No operation fails towards its caller; `changed`
// follows every change. Sound form: a credit load that fails keeps the balance held before and
// marks it unknown (a failure is no zero balance); with none held there is still none.
class AIProvider : public QObject {
  Q_OBJECT

 public:
  explicit AIProvider(AIApi& api, QObject* parent = nullptr);
  ~AIProvider() override;

  const std::optional<AICredits>& credits() const { return m_credits; }
  // False until a load succeeded, and after one failed: the balance held is then the last known.
  bool creditsKnown() const { return m_creditsKnown; }
  const std::optional<AIServiceStatus>& serviceStatus() const { return m_serviceStatus; }
  bool isInitialized() const { return m_isInitialized; }
  bool isSending() const { return m_isSending; }
  // A status is held and it is both available and enabled.
  bool isServiceAvailable() const;

  // The balance and the status once; nothing when done before.
  QCoro::Task<void> initialize();
  // The balance, the statistics and the status again, side by side.
  QCoro::Task<void> refresh();
  QCoro::Task<void> loadCredits();
  QCoro::Task<void> loadUsageStats();
  QCoro::Task<void> loadServiceStatus();
  // The assistant's reply, or none when the call failed; its cost is booked on the balance held.
  QCoro::Task<std::optional<AIMessage>> sendMessage(QString content);

  // The account's balance and status go when it signs out; answers still on their way are dropped.
  void resetForSignOut();

 signals:
  void changed();

 private:
  AIApi& m_api;
  std::optional<AICredits> m_credits;
  bool m_creditsKnown = false;
  std::optional<AIServiceStatus> m_serviceStatus;
  bool m_isInitialized = false;
  bool m_isSending = false;
  // Each sign-out ends the answers of requests made before it.
  quint64 m_session = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx
