#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/usage/credits_api.h"

namespace brelmx {

// The credit balance and the credit history read so far, page by page. No load fails to its
// caller; a failed balance load keeps the old balance and sets `errorMessage`. A loaded balance
// that differs from the one held is published as `creditBalanceChanged`.
class CreditProvider : public QObject {
  Q_OBJECT

 public:
  CreditProvider(RestApiClient& client, Clock& clock, QObject* parent = nullptr);
  ~CreditProvider() override;

  static constexpr const char* kBalanceFailure = "Failed to load credit balance";

  const std::optional<CreditBalance>& creditBalance() const { return m_creditBalance; }
  const std::vector<ConsumptionLogEntry>& consumptionHistory() const { return m_history; }
  qint64 historyTotalCount() const { return m_historyTotalCount; }
  bool isLoadingHistory() const { return m_isLoadingHistory; }
  const std::optional<QString>& errorMessage() const { return m_errorMessage; }

  QCoro::Task<void> loadCreditBalance();
  // Page 1 replaces the list, any other page is appended; `refresh` empties it first.
  QCoro::Task<void> loadConsumptionHistory(int page, std::optional<QString> type, bool refresh = false);
  // Drops everything of the account that signed out; answers still on their way are dropped.
  void resetForSignOut();

 signals:
  void changed();
  void creditBalanceChanged(double credits);

 private:
  void notify() { emit changed(); }

  CreditsApi m_api;
  Lifetime m_lifetime;
  std::optional<CreditBalance> m_creditBalance;
  std::vector<ConsumptionLogEntry> m_history;
  qint64 m_historyTotalCount = 0;
  bool m_isLoadingHistory = false;
  quint64 m_historyGeneration = 0;
  std::optional<QString> m_errorMessage;
};

}  // namespace brelmx
