#include "host/scanner/internet_probe.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QCoroAbstractSocket>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QPromise>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QUrlQuery>
#include <memory>

#include "host/platform_error.h"
#include "host/scanner/ipv4_tables.h"

namespace brelmx {

namespace {

QString connectionType() {
  const auto route = ipv4_tables::defaultRoute();
  if (!route) return QStringLiteral("None");
  const bool wireless = QDir(QStringLiteral("/sys/class/net/%1/wireless").arg(route->interfaceName)).exists();
  return wireless ? QStringLiteral("WiFi") : QStringLiteral("Ethernet");
}

// The members of the client's reading that a geo-IP record fills; none without an external address.
void insertGeoAnswer(const NetworkInfo& geo, QVariantMap& info) {
  const std::pair<const std::optional<QString>*, const char*> texts[] = {
      {&geo.ipAddress, "externalIp"}, {&geo.ispName, "isp"},       {&geo.country, "country"},
      {&geo.city, "city"},            {&geo.countryCode, "countryCode"}, {&geo.region, "region"},
      {&geo.timezone, "timezone"},    {&geo.organization, "org"}};
  for (const auto& [value, key] : texts) {
    if (*value && !(*value)->isEmpty()) info.insert(QLatin1String(key), **value);
  }
  if (geo.asn) info.insert(QStringLiteral("asn"), QStringLiteral("AS%1").arg(*geo.asn));
  if (geo.latitude) info.insert(QStringLiteral("latitude"), *geo.latitude);
  if (geo.longitude) info.insert(QStringLiteral("longitude"), *geo.longitude);
}

// Megabits per second from bytes and microseconds.
double mbps(qint64 bytes, qint64 us) { return us <= 0 ? 0.0 : static_cast<double>(bytes) * 8.0 / static_cast<double>(us); }

}  // namespace

// The answer maps are built outside the coroutines: GCC 12 mishandles braced lists there.
QVariantMap InternetProbe::latencyMap(const QString& host, bool reachable, qint64 ms) {
  return {{QStringLiteral("host"), host}, {QStringLiteral("latency"), reachable ? ms : qint64{-1}},
          {QStringLiteral("reachable"), reachable}};
}

QVariantMap InternetProbe::connectivityMap(qint64 dnsMs, const Fetched& http, const Fetched& https) {
  return {{QStringLiteral("isOnline"), http.ok || https.ok},
          {QStringLiteral("dnsResolution"), dnsMs >= 0},
          {QStringLiteral("dnsLatency"), dnsMs},
          {QStringLiteral("httpConnectivity"), http.ok},
          {QStringLiteral("httpLatency"), http.ok ? http.elapsedMs : qint64{-1}},
          {QStringLiteral("httpsConnectivity"), https.ok},
          {QStringLiteral("httpsLatency"), https.ok ? https.elapsedMs : qint64{-1}}};
}

QVariantMap InternetProbe::speedMap(const Fetched& down, const Fetched& up, const Fetched& ping, qint64 uploadBytes) {
  return {{QStringLiteral("success"), true},
          {QStringLiteral("downloadSpeed"), mbps(down.bytes, down.elapsedUs)},
          {QStringLiteral("uploadSpeed"), mbps(uploadBytes, up.elapsedUs)},
          {QStringLiteral("ping"), ping.ok ? ping.elapsedMs : qint64{-1}},
          {QStringLiteral("downloadBytes"), down.bytes},
          {QStringLiteral("uploadBytes"), uploadBytes},
          {QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch()}};
}

InternetProbe::InternetProbe(InternetEndpoints endpoints, Timeouts timeouts)
    : m_endpoints(std::move(endpoints)), m_timeouts(timeouts) {}

QCoro::Task<InternetProbe::Fetched> InternetProbe::fetch(QUrl url, QByteArray upload, std::chrono::milliseconds timeout) {
  QNetworkRequest request(url);
  request.setTransferTimeout(static_cast<int>(timeout.count()));
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QElapsedTimer timer;
  timer.start();
  if (!upload.isNull()) request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
  // The upload's bytes live in this frame until the reply is done.
  QNetworkReply* sent = upload.isNull() ? m_network.get(request) : m_network.post(request, upload);
  // Owned here, so the manager's end cannot delete it under this coroutine.
  sent->setParent(nullptr);
  std::unique_ptr<QNetworkReply> reply(sent);
  if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
  Fetched f;
  f.elapsedUs = timer.nsecsElapsed() / 1000;
  f.elapsedMs = f.elapsedUs / 1000;
  f.body = reply->readAll();
  f.bytes = f.body.size();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  f.ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
  if (!f.ok) {
    f.error = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                       : QStringLiteral("%1 answered HTTP %2").arg(url.host()).arg(status);
  }
  co_return f;
}

QCoro::Task<QVariantList> InternetProbe::latencies() {
  QVariantList out;
  // One after the other: a connect time measured beside the others' handshakes would be wrong.
  for (const InternetEndpoints::Target& target : m_endpoints.latencyTargets) {
    QTcpSocket socket;
    QElapsedTimer timer;
    timer.start();
    const bool connected = co_await qCoro(socket).connectToHost(target.host, target.port, QIODevice::ReadWrite,
                                                                QAbstractSocket::AnyIPProtocol, m_timeouts.probe);
    const qint64 ms = timer.elapsed();
    out.push_back(latencyMap(target.host, connected, ms));
  }
  co_return out;
}

QCoro::Task<std::optional<NetworkInfo>> InternetProbe::geoLookup(QString connectionType) {
  for (const GeoIpSource& source : m_endpoints.geoIp) {
    const Fetched answer = co_await fetch(source.url(), QByteArray(), m_timeouts.probe);
    if (!answer.ok) {
      qWarning().noquote() << QStringLiteral("Geo-IP look-up at %1 failed: %2").arg(source.origin, answer.error);
      continue;
    }
    try {
      NetworkInfo read = source.read(answer.body, connectionType, QDateTime::currentDateTime());
      if (read.ipAddress && !read.ipAddress->isEmpty()) co_return read;
      qWarning().noquote() << QStringLiteral("Geo-IP look-up at %1 named no address").arg(source.origin);
    } catch (const std::exception& e) {
      qWarning().noquote() << QStringLiteral("Geo-IP look-up at %1 failed: %2").arg(source.origin, QString::fromUtf8(e.what()));
    }
  }
  co_return std::nullopt;
}

QCoro::Task<QVariantMap> InternetProbe::internetInfo() {
  QVariantMap info;
  info.insert(QStringLiteral("connectionType"), connectionType());
  const std::optional<NetworkInfo> geo = co_await geoLookup(info.value(QStringLiteral("connectionType")).toString());
  if (geo) insertGeoAnswer(*geo, info);
  const QVariantList measured = co_await latencies();
  bool anyReachable = false;
  for (const QVariant& l : measured) anyReachable = anyReachable || l.toMap().value(QStringLiteral("reachable")).toBool();
  info.insert(QStringLiteral("latencies"), measured);
  info.insert(QStringLiteral("isConnected"), info.value(QStringLiteral("connectionType")) != QLatin1String("None"));
  info.insert(QStringLiteral("hasInternet"), geo.has_value() || anyReachable);
  co_return info;
}

QFuture<qint64> InternetProbe::resolve(const QString& name) {
  // Qt's own resolver threads; the answer comes back on this thread.
  auto promise = std::make_shared<QPromise<qint64>>();
  promise->start();
  QFuture<qint64> answer = promise->future();
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  QHostInfo::lookupHost(name, &m_network, [promise, timer](const QHostInfo& info) {
    const bool resolved = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
    promise->addResult(resolved ? timer->elapsed() : qint64{-1});
    promise->finish();
  });
  return answer;
}

QCoro::Task<QVariantMap> InternetProbe::connectivity() {
  const QString name = m_endpoints.dnsName;
  const qint64 dnsMs = co_await resolve(name);
  const Fetched http = co_await fetch(m_endpoints.http, QByteArray(), m_timeouts.probe);
  const Fetched https = co_await fetch(m_endpoints.https, QByteArray(), m_timeouts.probe);
  QVariantMap result = connectivityMap(dnsMs, http, https);
  co_return result;
}

QCoro::Task<QVariantMap> InternetProbe::speedTest() {
  auto sized = [](QUrl url, qint64 bytes) {
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("bytes"), QString::number(bytes));
    url.setQuery(query);
    return url;
  };
  // An empty download measures the round trip without the transfer.
  const QUrl roundTrip = sized(m_endpoints.download, 0);
  const QUrl download = sized(m_endpoints.download, m_endpoints.downloadBytes);
  const QByteArray none;
  const Fetched ping = co_await fetch(roundTrip, none, m_timeouts.probe);
  const Fetched down = co_await fetch(download, none, m_timeouts.transfer);
  if (!down.ok) throw PlatformError(QStringLiteral("SPEED_TEST_ERROR"), QStringLiteral("Download failed: %1").arg(down.error));
  if (down.bytes != m_endpoints.downloadBytes) {
    throw PlatformError(QStringLiteral("SPEED_TEST_ERROR"),
                        QStringLiteral("Download ended after %1 of %2 bytes").arg(down.bytes).arg(m_endpoints.downloadBytes));
  }
  const QByteArray payload(m_endpoints.uploadBytes, '\0');
  const Fetched up = co_await fetch(m_endpoints.upload, payload, m_timeouts.transfer);
  if (!up.ok) throw PlatformError(QStringLiteral("SPEED_TEST_ERROR"), QStringLiteral("Upload failed: %1").arg(up.error));
  QVariantMap result = speedMap(down, up, ping, m_endpoints.uploadBytes);
  co_return result;
}

}  // namespace brelmx
