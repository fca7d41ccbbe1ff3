#include "core/services/isp_detector.h"

#include <exception>

#include "core/network/http_client.h"

namespace brelmx {

namespace {

QString typeName(ConnectivityResult kind) {
  switch (kind) {
    case ConnectivityResult::wifi:
      return QStringLiteral("wifi");
    case ConnectivityResult::ethernet:
      return QStringLiteral("ethernet");
    case ConnectivityResult::mobile:
      return QStringLiteral("cellular");
    case ConnectivityResult::vpn:
      return QStringLiteral("vpn");
    case ConnectivityResult::other:
      return QStringLiteral("other");
    case ConnectivityResult::none:
      return QStringLiteral("none");
  }
  return QStringLiteral("unknown");
}

}  // namespace

ISPDetector::ISPDetector(QList<GeoIpSource> sources, Clock& clock) : m_sources(std::move(sources)), m_clock(clock) {}

QCoro::Task<NetworkInfo> ISPDetector::detectNetwork() {
  if (m_cached && m_clock.monotonicMs() - m_cachedAtMs < std::chrono::milliseconds(kCacheLife).count()) {
    co_return *m_cached;
  }
  const QString connectionType = detectConnectionType();
  for (const GeoIpSource& source : m_sources) {
    const std::optional<NetworkInfo> info = co_await ask(source, connectionType);
    if (!info || !info->countryCode || info->countryCode->isEmpty()) continue;
    m_cached = info;
    m_cachedAtMs = m_clock.monotonicMs();
    m_log.info(QStringLiteral("Network detected: %1").arg(info->toString()));
    co_return *info;
  }
  NetworkInfo bare;
  bare.connectionType = connectionType;
  bare.detectedAt = m_clock.now();
  co_return bare;
}

QString ISPDetector::detectConnectionType() const {
  if (!m_connectivity) return QStringLiteral("unknown");
  try {
    const QList<ConnectivityResult> kinds = m_connectivity->current();
    return kinds.isEmpty() ? QStringLiteral("unknown") : typeName(kinds.first());
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Failed to detect connection type: %1").arg(QString::fromUtf8(e.what())));
    return QStringLiteral("unknown");
  }
}

QCoro::Task<std::optional<NetworkInfo>> ISPDetector::ask(GeoIpSource source, QString connectionType) {
  const QUrl url = source.url();
  QString failure;
  HttpClient client(HttpTimeouts{kRequestLimit, kRequestLimit, kRequestLimit}, m_clock);
  const HttpClient::Result answer = co_await client.get(url);
  if (answer.timedOut) {
    failure = QStringLiteral("no answer within %1 s").arg(kRequestLimit.count());
  } else if (answer.status == 0) {
    failure = answer.errorString;
  } else if (answer.status != 200) {
    failure = QStringLiteral("HTTP %1").arg(answer.status);
  } else {
    try {
      co_return source.read(answer.body, connectionType, m_clock.now());
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
  }
  m_log.warning(QStringLiteral("Failed to fetch from %1: %2").arg(url.toString(), failure));
  co_return std::nullopt;
}

ISPDetector& ISPDetectorService::instance() {
  static ISPDetector detector;
  return detector;
}

}  // namespace brelmx
