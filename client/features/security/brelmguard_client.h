#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrlQuery>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/network/http_client.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/api/rest/http_failure.h"

namespace brelmx {

class SecretStore;

// The one HTTP client of the BrelmGuard threat-intelligence service, apart from the backend's
// REST client: its own origin (requests go to origin + "/api/v1" + path), JSON headers, its
// own time-outs, the stored access token read anew for every request, and every transport
// failure turned into the BrelmGuardException family. No retry, no token refresh.
class BrelmGuardClient {
 public:
  using Json = nlohmann::ordered_json;

  BrelmGuardClient(SecretStore& secrets, QString origin, Clock& clock = Clock::current());
  ~BrelmGuardClient();
  BrelmGuardClient(const BrelmGuardClient&) = delete;
  BrelmGuardClient& operator=(const BrelmGuardClient&) = delete;

  // The process-wide client that the API classes use; installed by the composition root.
  static BrelmGuardClient& instance();
  static void setInstance(BrelmGuardClient* client);

  // Outside development only an HTTPS origin is taken: the token must not travel in clear.
  static bool acceptsOrigin(const QString& origin, bool development);

  // Builds the HTTP client once; later calls do nothing.
  QCoro::Task<void> initialize();
  // Each yields the decoded body (null for an empty one).
  QCoro::Task<Json> get(QString path, QUrlQuery query = {});
  QCoro::Task<Json> post(QString path, Json data);
  QCoro::Task<Json> put(QString path, Json data);

  QString baseUrl() const { return m_origin + QStringLiteral("/api/v1"); }
  bool isInitialized() const { return m_http != nullptr; }
  // For tests of a silent service; takes effect with the next build of the HTTP client.
  void setTimeouts(HttpTimeouts timeouts) { m_timeouts = timeouts; }

 private:
  QCoro::Task<Json> send(QByteArray method, QString path, QUrlQuery query, Json body);
  [[noreturn]] void throwMapped(const HttpFailure& failure) const;

  SecretStore& m_secrets;
  const QString m_origin;
  Clock& m_clock;
  HttpTimeouts m_timeouts;
  Logger m_log{QStringLiteral("BrelmGuard")};
  std::shared_ptr<HttpClient> m_http;
  Lifetime m_lifetime;
};

}  // namespace brelmx
