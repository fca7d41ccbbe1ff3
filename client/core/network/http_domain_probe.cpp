/*
 * Judges whether a host is usable, from cheap checks to a full HTTPS request. quickTest goes
 * through lookup, TCP connect and GET in that order and stops with false at the first stage that
 * fails, while testEndpoint goes straight to the GET and can dial a given address. Both accept
 * status 200 alone. The other two methods deal with name resolution only, one through the host
 * resolver and one through the DoH service.
 */
#include "core/network/http_domain_probe.h"

#include <QCoroSignal>
#include <QTcpSocket>
#include <QUrl>

#include "core/network/doh_service.h"
#include "core/network/host_resolver.h"
#include "core/network/http_client.h"
#include "core/utils/logger.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

const QByteArray kProbeUserAgent = "BrelmVPN-Mobile-App";

Logger& probeLog() {
  static Logger logger(QStringLiteral("FailoverService"));
  return logger;
}

// Opens and closes a TCP connection; false on failure or after `timeout`.
QCoro::Task<bool> canConnect(const QHostAddress& address, int port, std::chrono::milliseconds timeout, Clock& clock) {
  QTcpSocket socket;
  // Declared after the socket, so it is destroyed first and takes the signal connections with it
  // before the socket's destructor can emit again.
  SharedCompletion done;
  bool connected = false;
  QObject::connect(&socket, &QTcpSocket::connected, &done, [&] {
    connected = true;
    done.complete();
  });
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &done, [&] { done.complete(); });
  std::unique_ptr<ClockTimer> timer = clock.createTimer();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &ClockTimer::timeout, &done, [&] { done.complete(); });
  // The handlers and the timer are in place before connectToHost, so they miss no early signal. An
  // error and a time-out both end the wait with `connected` still false.
  timer->start(timeout);
  socket.connectToHost(address, static_cast<quint16>(port));
  co_await done.wait();
  socket.abort();
  co_return connected;
}

}  // namespace

// A null resolver selects the process-wide one, which times lookups on its own clock and not on
// `clock`. The service, clock and resolver are held by reference and must outlive the probe.
HttpDomainProbe::HttpDomainProbe(DohService& doh, int port, Clock& clock, HostResolver* resolver)
    : m_doh(doh), m_port(port), m_clock(clock), m_resolver(resolver ? *resolver : HostResolver::system()) {}

QUrl HttpDomainProbe::probeUrl(const QString& host) const {
  QUrl url(QStringLiteral("https://%1/api/v1/servers").arg(host));
  // Port 443 is the https default and stays out of the URL; a port such as 8443 appears after the
  // host.
  if (m_port != 443) url.setPort(m_port);
  return url;
}

QCoro::Task<bool> HttpDomainProbe::quickTest(QString host) {
  using namespace std::chrono_literals;
  const std::optional<QList<QHostAddress>> addresses = co_await m_resolver.lookup(host, 1s);
  if (!addresses) {
    probeLog().debug(QStringLiteral("%1: DNS lookup timeout").arg(host));
    co_return false;
  }
  if (addresses->isEmpty()) {
    probeLog().debug(QStringLiteral("%1: DNS lookup returned no addresses").arg(host));
    co_return false;
  }
  // Only the first address is dialled here. The GET below is given the host name, not this
  // address, so it may reach another one.
  const bool connected = co_await canConnect(addresses->front(), m_port, 1s, m_clock);
  if (!connected) {
    probeLog().debug(QStringLiteral("%1: TCP connect failed").arg(host));
    co_return false;
  }
  // The limits apply per phase and receive restarts whenever data arrives, so the whole request
  // may take longer than 3 s.
  HttpClient client(HttpTimeouts{3s, 3s, 3s}, m_clock);
  QList<QPair<QByteArray, QByteArray>> headers;
  headers.append({QByteArray("User-Agent"), kProbeUserAgent});
  headers.append({QByteArray("Host"), host.toUtf8()});
  const HttpClient::Result result = co_await client.get(probeUrl(host), std::move(headers));
  probeLog().debug(QStringLiteral("%1: probe answered %2").arg(host).arg(result.status));
  co_return result.answered() && result.status == 200;
}

QCoro::Task<bool> HttpDomainProbe::canResolveDns(QString host) {
  using namespace std::chrono_literals;
  const std::optional<QList<QHostAddress>> addresses = co_await m_resolver.lookup(host, 3s);
  // A time-out (no list) and a failed lookup (empty list) both count as unresolved.
  co_return addresses && !addresses->isEmpty();
}

QCoro::Task<bool> HttpDomainProbe::testEndpoint(QString host, std::chrono::milliseconds timeout,
                                                std::optional<QString> address) {
  const HttpTimeouts limits{timeout, timeout, timeout};
  // No Host header is added in this method: with a pinned address the client fills it from the
  // URL.
  std::unique_ptr<HttpClient> client =
      address ? buildIpPinnedHttpClient(*address, limits, m_clock) : std::make_unique<HttpClient>(limits, m_clock);
  QList<QPair<QByteArray, QByteArray>> headers;
  headers.append({QByteArray("User-Agent"), kProbeUserAgent});
  const HttpClient::Result result = co_await client->get(probeUrl(host), std::move(headers));
  probeLog().debug(QStringLiteral("%1: test answered %2").arg(host).arg(result.status));
  // A pinned client does not follow redirects, so a 302 ends up here as false.
  co_return result.answered() && result.status == 200;
}

QCoro::Task<std::optional<QString>> HttpDomainProbe::resolveWithDoh(QString host, std::optional<QString> fallback) {
  co_return co_await m_doh.resolve(std::move(host), std::move(fallback));
}

}  // namespace brelmx
