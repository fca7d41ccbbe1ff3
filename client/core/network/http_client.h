#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include "core/utils/clock.h"

namespace brelmx {

// One HTTP client: connect, send and receive time-outs as timers on the Clock, optional
// IP-pinned dialling (the address is dialled while the TLS server name, the name the
// certificate is checked against and the Host header stay those of the URL) and optional
// SPKI pins checked on top of the normal certificate validation, never instead of it.
struct HttpTimeouts {
  std::chrono::milliseconds connect{30'000};
  std::chrono::milliseconds send{30'000};
  std::chrono::milliseconds receive{60'000};
};

class HttpClient {
 public:
  using Timeouts = HttpTimeouts;
  enum class Phase { connect, send, receive };

  struct Result {
    int status = 0;  // 0 without a response
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    std::optional<Phase> timedOut;
    bool pinRejected = false;  // the server's key matched none of the pins
    // The certificate failed the normal validation and no request pin allowed it.
    bool certificateRefused = false;
    // The certificate failed the normal validation and was taken for the request's pin.
    bool acceptedByPin = false;
    bool closed = false;  // the client was closed while the request was in flight

    bool answered() const { return status > 0 && !timedOut && !pinRejected; }
    QByteArray header(const QByteArray& name) const;
  };

  explicit HttpClient(HttpTimeouts timeouts = {}, Clock& clock = Clock::current());
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Every connection goes to `address` on the URL's port.
  void pinAddress(QString address) { m_pinnedAddress = std::move(address); }
  const std::optional<QString>& pinnedAddress() const { return m_pinnedAddress; }
  // Base64 SHA-256 pins of SubjectPublicKeyInfo; a TLS peer must present a certificate
  // with one of them. Empty: no pinning.
  void setSpkiPins(QSet<QString> pins) { m_spkiPins = std::move(pins); }
  void setTimeouts(Timeouts timeouts) { m_timeouts = timeouts; }

  QCoro::Task<Result> send(QNetworkRequest request, QByteArray method, QByteArray payload = {});
  // As send, except that a certificate failing the normal validation is still taken when its
  // SubjectPublicKeyInfo has the base64 SHA-256 `fallbackPin`. Such a request runs on
  // connections of its own, so no other request's pin can vouch for it, nor it for another.
  QCoro::Task<Result> sendWithFallbackPin(QNetworkRequest request, QByteArray method, QByteArray payload,
                                          QString fallbackPin);
  QCoro::Task<Result> get(QUrl url, QList<QPair<QByteArray, QByteArray>> headers = {});

  // Cancels what is in flight; later requests still work.
  void close();

 private:
  // The replies in flight, shared with the running requests: a request that ends after its
  // client was destroyed still finds them.
  struct Flights {
    QSet<QNetworkReply*> inFlight;
    QSet<QNetworkReply*> closed;
  };

  static bool pinsMatch(const QSet<QString>& pins, const QNetworkReply& reply);
  QCoro::Task<Result> run(QNetworkAccessManager& http, QNetworkRequest request, QByteArray method, QByteArray payload,
                          QString fallbackPin);

  Timeouts m_timeouts;
  Clock& m_clock;
  std::optional<QString> m_pinnedAddress;
  QSet<QString> m_spkiPins;
  std::unique_ptr<QNetworkAccessManager> m_http;
  std::shared_ptr<Flights> m_flights = std::make_shared<Flights>();
};

// A new client that dials `address` for every request (443 when the URL has no port).
std::unique_ptr<HttpClient> buildIpPinnedHttpClient(const QString& address, HttpTimeouts timeouts = {},
                                                    Clock& clock = Clock::current());

}  // namespace brelmx
