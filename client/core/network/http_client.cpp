#include "core/network/http_client.h"

#include <QCoroSignal>
#include <QSslConfiguration>

#include "core/security/spki_pin.h"

namespace brelmx {

QByteArray HttpClient::Result::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

HttpClient::HttpClient(Timeouts timeouts, Clock& clock)
    : m_timeouts(timeouts), m_clock(clock), m_http(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() { close(); }

void HttpClient::close() {
  const QSet<QNetworkReply*> inFlight = m_flights->inFlight;
  for (QNetworkReply* reply : inFlight) {
    m_flights->closed.insert(reply);
    reply->abort();
  }
}

bool HttpClient::pinsMatch(const QSet<QString>& pins, const QNetworkReply& reply) {
  if (pins.isEmpty() || reply.url().scheme() != QLatin1String("https")) return true;
  const QList<QSslCertificate> chain = reply.sslConfiguration().peerCertificateChain();
  for (const QSslCertificate& certificate : chain) {
    const std::optional<QString> pin = SpkiPin::spkiSha256Base64(certificate);
    if (pin && pins.contains(*pin)) return true;
  }
  return false;
}

QCoro::Task<HttpClient::Result> HttpClient::get(QUrl url, QList<QPair<QByteArray, QByteArray>> headers) {
  QNetworkRequest request(url);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  co_return co_await send(std::move(request), "GET");
}

QCoro::Task<HttpClient::Result> HttpClient::send(QNetworkRequest request, QByteArray method, QByteArray payload) {
  co_return co_await run(*m_http, std::move(request), std::move(method), std::move(payload), QString());
}

QCoro::Task<HttpClient::Result> HttpClient::sendWithFallbackPin(QNetworkRequest request, QByteArray method,
                                                                QByteArray payload, QString fallbackPin) {
  if (fallbackPin.isEmpty()) co_return co_await send(std::move(request), std::move(method), std::move(payload));
  // Neither connections nor TLS sessions are shared with the other requests.
  QNetworkAccessManager own;
  QSslConfiguration tls = request.sslConfiguration();
  tls.setSslOption(QSsl::SslOptionDisableSessionPersistence, true);
  tls.setSslOption(QSsl::SslOptionDisableSessionSharing, true);
  request.setSslConfiguration(tls);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  co_return co_await run(own, std::move(request), std::move(method), std::move(payload), std::move(fallbackPin));
}

QCoro::Task<HttpClient::Result> HttpClient::run(QNetworkAccessManager& http, QNetworkRequest request, QByteArray method,
                                                QByteArray payload, QString fallbackPin) {
  if (m_pinnedAddress) {
    QUrl url = request.url();
    request.setPeerVerifyName(url.host());
    if (!request.hasRawHeader("Host")) request.setRawHeader("Host", url.authority().toUtf8());
    url.setHost(*m_pinnedAddress);
    request.setUrl(url);
    // A redirect would leave the pinned address and the name the certificate is checked for.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  }

  // Nothing of the client is touched once the reply is awaited: the client may be gone when
  // it finishes (its destruction aborts the reply).
  const std::shared_ptr<Flights> flights = m_flights;
  const QSet<QString> pins = m_spkiPins;
  const Timeouts timeouts = m_timeouts;
  QNetworkReply* reply = http.sendCustomRequest(request, method, payload);
  // Owned here, so closing the client cannot delete it under this coroutine.
  reply->setParent(nullptr);
  std::unique_ptr<QNetworkReply> owner(reply);
  flights->inFlight.insert(reply);

  std::unique_ptr<ClockTimer> timer = m_clock.createTimer();
  timer->setSingleShot(true);
  Phase phase = Phase::connect;
  Result result;
  const auto enter = [&](Phase next, std::chrono::milliseconds limit) {
    phase = next;
    timer->start(limit);
  };
  enter(Phase::connect, timeouts.connect);
  QObject::connect(reply, &QNetworkReply::uploadProgress, timer.get(), [&](qint64 sent, qint64 total) {
    if (total > 0 && sent >= total) {
      enter(Phase::receive, timeouts.receive);
    } else if (sent > 0 && phase == Phase::connect) {
      enter(Phase::send, timeouts.send);
    }
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, timer.get(), [&] { enter(Phase::receive, timeouts.receive); });
  QObject::connect(reply, &QNetworkReply::readyRead, timer.get(), [&] { enter(Phase::receive, timeouts.receive); });
  QObject::connect(timer.get(), &ClockTimer::timeout, reply, [&] {
    result.timedOut = phase;
    reply->abort();
  });
  // Only the server's own certificate is judged by the pin: a chain cannot lend it trust.
  QObject::connect(reply, &QNetworkReply::sslErrors, timer.get(), [&](const QList<QSslError>& errors) {
    const std::optional<QString> key = SpkiPin::spkiSha256Base64(reply->sslConfiguration().peerCertificate());
    if (!fallbackPin.isEmpty() && key && *key == fallbackPin) {
      result.acceptedByPin = true;
      reply->ignoreSslErrors(errors);
    } else {
      result.certificateRefused = true;
    }
  });
  // Checked as soon as the handshake is done, before the request (and its token) is sent.
  QObject::connect(reply, &QNetworkReply::encrypted, timer.get(), [&] {
    if (pinsMatch(pins, *reply)) return;
    result.pinRejected = true;
    reply->abort();
  });

  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
  flights->inFlight.remove(reply);
  result.closed = flights->closed.remove(reply);
  timer->stop();

  // A reused connection emits no second handshake signal, so an answer's chain is checked
  // again; a request that got no answer keeps its own failure.
  const bool gotAnswer = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
  if (!result.pinRejected && gotAnswer && !pinsMatch(pins, *reply)) result.pinRejected = true;
  result.error = reply->error();
  result.errorString = reply->errorString();
  if (!result.pinRejected && !result.timedOut) {
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
  }
  co_return result;
}

std::unique_ptr<HttpClient> buildIpPinnedHttpClient(const QString& address, HttpClient::Timeouts timeouts,
                                                    Clock& clock) {
  auto client = std::make_unique<HttpClient>(timeouts, clock);
  client->pinAddress(address);
  return client;
}

}  // namespace brelmx
