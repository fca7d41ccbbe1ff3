#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "data/api/rest/rest_api_client.h"
#include "features/usage/records/consumption_log_entry.h"
#include "features/usage/records/credit_balance.h"

namespace brelmx {

class Clock;

// One page of the credit history and the number of entries over all pages.
struct ConsumptionPage {
  std::vector<ConsumptionLogEntry> entries;
  qint64 totalElements = 0;
};

// The credit balance and history calls. A "data" key must hold an object.
class CreditsApi {
 public:
  static constexpr int kPageSize = 20;

  CreditsApi(RestApiClient& client, Clock& clock) : m_client(client), m_clock(clock) {}

  // The service-only balance as credits, read leniently: a text spelling a number counts.
  QCoro::Task<CreditBalance> getCreditBalance();
  // `page` counts from 1; `type` only when given.
  QCoro::Task<ConsumptionPage> getConsumptionHistory(int page, std::optional<QString> type);

 private:
  RestApiClient& m_client;
  Clock& m_clock;
};

}  // namespace brelmx
