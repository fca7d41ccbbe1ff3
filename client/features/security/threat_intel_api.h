#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "features/security/brelmguard_client.h"

namespace brelmx {

// The threat-intelligence service's statistics, indicator feed and lookup. Nothing is caught:
// a call fails as the client does, or with a JsonTypeError for an answer of another shape.
class ThreatIntelApi {
 public:
  using Json = BrelmGuardClient::Json;
  static constexpr int kPageSize = 50;

  explicit ThreatIntelApi(BrelmGuardClient& client) : m_client(client) {}

  QCoro::Task<Json> getStats();
  // The elements under "data" (none when absent or null), each checked to be an object.
  QCoro::Task<Json> getFeed(int page, std::optional<QString> severity, std::optional<QString> type);
  QCoro::Task<Json> lookup(QString indicator);

 private:
  BrelmGuardClient& m_client;
};

}  // namespace brelmx
