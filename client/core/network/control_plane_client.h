#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "core/network/http_client.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "data/api/rest/http_failure.h"

namespace brelmx {

// How a control-plane failure reads: SSH keeps the HTTP client's own message for a refused
// certificate, the other clients name it.
enum class ControlPlaneWording { standard, ssh };

// One URL of the control plane failed below the answer: no answer, a refused certificate or
// a status other than 200.
class ControlPlaneFailure : public std::runtime_error {
 public:
  explicit ControlPlaneFailure(HttpFailure failure);
  const HttpFailure& failure() const { return m_failure; }
  QString text(ControlPlaneWording wording) const;

 private:
  HttpFailure m_failure;
};

struct ControlPlaneAnswer {
  int status = 0;
  QByteArray body;
  QByteArray contentType;

  // The body as JSON; a text that does not parse stays a text, an empty body is null.
  nlohmann::ordered_json decoded() const;
  // Throws PlainException("Server returned error: " + the "message", else "Unknown error")
  // unless the decoded object's "success" is true.
  static void requireSuccess(const nlohmann::ordered_json& object);
};

// The HTTPS control plane on a VPN server's port 8443 (or behind a CDN front host), as the
// protocol clients share it: bearer-token JSON posts where only 200 is an answer, and a
// certificate that fails the normal validation is taken only for the request's own pin.
class ControlPlaneClient {
 public:
  // `logger` is the owning client's; it outlives this.
  ControlPlaneClient(const Logger& logger, HttpTimeouts timeouts, Clock& clock = Clock::current());
  ~ControlPlaneClient();

  // Throws ControlPlaneFailure.
  QCoro::Task<ControlPlaneAnswer> post(QUrl url, QString token, QByteArray body, QString pin);
  // Tries the URLs in order until one answers; each failure is logged as `attemptLog` + the
  // URL + "): " + its text; the last failure stands.
  QCoro::Task<ControlPlaneAnswer> postToFirst(QList<QUrl> urls, QString token, QByteArray body, QString pin,
                                              QString attemptLog, ControlPlaneWording wording);
  // The disconnect notice; started and not awaited by the caller, so it may outlive this client.
  QCoro::Task<void> notifyDisconnect(QUrl url, QString token, QByteArray body, QString pin, QString successLine);

  // "https://" + `host` + ":8443" + `path`, and the server's fronted URL for `path` (the Iran
  // domestic front when asked) when it has a front host: the fronted first when
  // CdnFrontingConfig::preferCdnControl(`orderRegion`) says so.
  static QList<QUrl> connectUrls(const BrelmXServer& server, const QString& host, const QString& path,
                                 bool isIranDomestic, const std::optional<QString>& orderRegion);

  void close() { m_http.close(); }

 private:
  const Logger m_log;
  HttpClient m_http;
};

}  // namespace brelmx
