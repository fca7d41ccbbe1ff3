#include "core/network/control_plane_client.h"

#include <QNetworkRequest>

#include "core/error/plain_exception.h"
#include "core/network/cdn_fronting_config.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

constexpr qsizetype kLoggedBodyChars = 1024;

using Kind = HttpFailure::Kind;

QString ownMessage(const HttpFailure& failure) {
  return failure.message.isEmpty() ? QStringLiteral("Unknown error") : failure.message;
}

}  // namespace

ControlPlaneFailure::ControlPlaneFailure(HttpFailure failure)
    : std::runtime_error(failure.message.toStdString()), m_failure(std::move(failure)) {}

QString ControlPlaneFailure::text(ControlPlaneWording wording) const {
  switch (m_failure.kind) {
    case Kind::connectionTimeout:
      return QStringLiteral("Connection timeout - server may be unreachable");
    case Kind::receiveTimeout:
      return QStringLiteral("Receive timeout");
    case Kind::badCertificate:
      return wording == ControlPlaneWording::ssh ? ownMessage(m_failure)
                                                 : QStringLiteral("SSL certificate validation failed");
    case Kind::connectionError:
      return QStringLiteral("Connection error - check your network");
    default:
      return ownMessage(m_failure);
  }
}

nlohmann::ordered_json ControlPlaneAnswer::decoded() const {
  if (body.isEmpty()) return nullptr;
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
  if (json.is_discarded()) return body.toStdString();
  return json;
}

void ControlPlaneAnswer::requireSuccess(const nlohmann::ordered_json& object) {
  if (object.is_object() && object.contains("success") && object["success"] == true) return;
  const bool hasMessage = object.is_object() && object.contains("message") && !object["message"].is_null();
  throw PlainException(QStringLiteral("Server returned error: ") +
                       (hasMessage ? JsonReader::textForm(object["message"]) : QStringLiteral("Unknown error")));
}

ControlPlaneClient::ControlPlaneClient(const Logger& logger, HttpTimeouts timeouts, Clock& clock)
    : m_log(logger), m_http(timeouts, clock) {}

ControlPlaneClient::~ControlPlaneClient() = default;

// The coroutines keep their own logger: the client may be gone when a request it sent ends.
QCoro::Task<ControlPlaneAnswer> ControlPlaneClient::post(QUrl url, QString token, QByteArray body, QString pin) {
  const Logger log = m_log;
  QNetworkRequest request(url);
  if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
  request.setRawHeader("Content-Type", "application/json");
  request.setRawHeader("Accept", "application/json");
  const HttpClient::Result result =
      co_await m_http.sendWithFallbackPin(std::move(request), "POST", std::move(body), std::move(pin));
  if (result.acceptedByPin) {
    log.info(QStringLiteral("Accepting certificate for %1:%2").arg(url.host()).arg(url.port(443)));
  }
  if (result.answered() && result.status == 200) {
    ControlPlaneAnswer answer;
    answer.status = result.status;
    answer.body = result.body;
    answer.contentType = result.header("Content-Type");
    co_return answer;
  }
  HttpFailure failure;
  failure.kind = HttpFailure::kindOf(result);
  failure.status = result.answered() ? result.status : 0;
  failure.body = result.body;
  if (failure.kind == Kind::badResponse) {
    failure.message = QStringLiteral("The server answered HTTP %1").arg(result.status);
  } else if (result.pinRejected || result.certificateRefused) {
    failure.message = QStringLiteral("The server's certificate failed validation and matches no pin of the server");
  } else {
    failure.message = result.errorString;
  }
  log.warning(QStringLiteral("Control-plane request failed: kind %1, message %2, status %3, body %4")
                    .arg(failure.kindName(), failure.message)
                    .arg(failure.status)
                    .arg(QString::fromUtf8(failure.body.left(kLoggedBodyChars))));
  throw ControlPlaneFailure(std::move(failure));
}

QCoro::Task<ControlPlaneAnswer> ControlPlaneClient::postToFirst(QList<QUrl> urls, QString token, QByteArray body,
                                                                QString pin, QString attemptLog,
                                                                ControlPlaneWording wording) {
  const Logger log = m_log;
  std::optional<ControlPlaneFailure> last;
  for (const QUrl& url : urls) {
    try {
      ControlPlaneAnswer answer = co_await post(url, token, body, pin);
      co_return answer;
    } catch (const ControlPlaneFailure& failure) {
      log.warning(attemptLog + url.toString() + QStringLiteral("): ") + failure.text(wording));
      // A closed client sends nothing more, and may be gone already.
      if (failure.failure().kind == HttpFailure::Kind::cancelled) throw;
      last = failure;
    }
  }
  if (!last) throw ControlPlaneFailure(HttpFailure{});
  throw *last;
}

QCoro::Task<void> ControlPlaneClient::notifyDisconnect(QUrl url, QString token, QByteArray body, QString pin,
                                                       QString successLine) {
  const Logger log = m_log;
  try {
    co_await post(std::move(url), std::move(token), std::move(body), std::move(pin));
    log.info(successLine);
  } catch (const ControlPlaneFailure& failure) {
    log.warning(QStringLiteral("Failed to notify server: ") + failure.text(ControlPlaneWording::standard));
  }
}

QList<QUrl> ControlPlaneClient::connectUrls(const BrelmXServer& server, const QString& host, const QString& path,
                                            bool isIranDomestic, const std::optional<QString>& orderRegion) {
  QUrl direct;
  direct.setScheme(QStringLiteral("https"));
  direct.setHost(host);
  direct.setPort(8443);
  direct.setPath(path);
  const std::optional<QString> fronted = isIranDomestic
                                             ? CdnFrontingConfig::getIranDomesticCdnAuthUrl(server.id, server.ipAddress, path)
                                             : CdnFrontingConfig::getCdnAuthUrl(server.id, server.ipAddress, path);
  if (!fronted) return {direct};
  const QUrl front(*fronted);
  if (CdnFrontingConfig::preferCdnControl(orderRegion)) return {front, direct};
  return {direct, front};
}

}  // namespace brelmx
