#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/network/http_client.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "core/utils/shared_completion.h"
#include "data/api/rest/http_failure.h"

namespace brelmx {

class ApiDomainFailover;
class SecretStore;

// The one client of the backend's REST API: base URL from the API-domain failover, JSON
// headers, per-phase time-outs on the Clock, the bearer token, one refresh-and-retry on
// 401, the start-up API gate and the mapping of every failure to the ApiException family.
// Destroying it ends the requests still in flight or at the gate as cancelled.
class RestApiClient : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  using Timeouts = HttpClient::Timeouts;

  RestApiClient(ApiDomainFailover& failover, SecretStore& secrets, QString defaultOrigin, Clock& clock = Clock::current(),
                QObject* parent = nullptr);
  ~RestApiClient() override;

  // The process-wide client that the ...Api classes use; installed by the composition root.
  static RestApiClient& instance();
  static void setInstance(RestApiClient* client);

  // Each waits behind the API gate, then yields the decoded body; null for an empty body.
  QCoro::Task<Json> get(QString path, QUrlQuery queryParameters = {}, bool skipAuth = false);
  // With `accessToken` as the bearer instead of the stored one, for a token that is not yet
  // the session's: a 401 is final, no refresh is tried and the session is not ended.
  QCoro::Task<Json> getWithToken(QString path, QString accessToken);
  QCoro::Task<Json> post(QString path, Json data = nullptr, bool skipAuth = false);
  QCoro::Task<Json> put(QString path, Json data);
  QCoro::Task<Json> del(QString path);

  QCoro::Task<void> initialize();
  QCoro::Task<void> ensureInitialized();

  void setTokenRefreshCallback(std::function<QCoro::Task<bool>()> callback);
  void setSessionExpiredCallback(std::function<QCoro::Task<void>()> callback);
  std::function<std::optional<QString>()> cachedTokenGetter;
  std::function<bool()> isAuthRejected;
  // True when the last refresh failed for a reason other than the network or a refusal.
  std::function<bool()> isRefreshServerFailure;

  QString baseUrl() const { return m_baseUrl; }
  bool isGateOpen() const { return m_gateOpen; }
  void setTimeouts(Timeouts timeouts);
  // SPKI pins the API host must present on top of normal certificate validation; empty
  // means none. Takes effect with the next client build.
  void setSpkiPins(QSet<QString> pins);

  static bool isPublicPath(const QString& path);

 private:
  struct Request {
    QByteArray method;
    QString path;
    QUrlQuery query;
    Json body;
    bool skipAuth = false;
    bool isRetry = false;
    std::optional<QString> bearer;
    QHash<QByteArray, QByteArray> headers;
  };
  struct Outcome {
    bool ok = false;
    int status = 0;
    QByteArray body;
    HttpFailure failure;
  };

  QCoro::Task<Json> send(Request request);
  QCoro::Task<Outcome> perform(const Request& request);
  // The token store's cached access token, else "auth_token" from the secret store.
  QCoro::Task<std::optional<QString>> currentAccessToken();
  QCoro::Task<void> addAuthorization(Request& request);
  QCoro::Task<Outcome> handleError(Request& request, Outcome first);
  QCoro::Task<bool> attemptTokenRefresh();
  QCoro::Task<void> handleSessionExpired();
  [[noreturn]] void throwMapped(const HttpFailure& failure);
  QCoro::Task<void> runFailoverAndRelease();
  QCoro::Task<void> onReinitializeRequested();
  void openGate();
  void rebuildClient();

  ApiDomainFailover& m_failover;
  SecretStore& m_secrets;
  Clock& m_clock;
  Logger m_log{QStringLiteral("RestApiClient")};
  const QString m_defaultOrigin;
  QString m_baseUrl;
  Timeouts m_timeouts;

  std::shared_ptr<HttpClient> m_http;
  QSet<QString> m_spkiPins;
  std::function<QCoro::Task<bool>()> m_refreshCallback;
  std::function<QCoro::Task<void>()> m_sessionExpiredCallback;

  bool m_initialized = false;
  bool m_gateOpen = false;
  std::shared_ptr<SharedCompletion> m_initCompletion;
  std::shared_ptr<SharedCompletion> m_gateCompletion;
  std::unique_ptr<ClockTimer> m_gateTimer;
  Lifetime m_lifetime;
};

}  // namespace brelmx
