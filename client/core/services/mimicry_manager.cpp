#include "core/services/mimicry_manager.h"

#include "core/constants/mimicry_protocols.h"
#include "core/services/token_store.h"
#include "core/smart_connect/region_config.h"

namespace brelmx {

namespace {

// A GET sends no body, so the client's connect phase lasts until the answer begins: its bound
// is the probe's wait for the answer.
HttpTimeouts probeTimeouts() {
  return HttpTimeouts{MimicryManager::kProbeLimit, MimicryManager::kProbeLimit, MimicryManager::kProbeLimit};
}

ProtocolStatus statusOf(const HttpClient::Result& result, std::chrono::milliseconds elapsed) {
  if (!result.answered() || result.status != 200) return ProtocolStatus::blocked;
  return elapsed <= MimicryManager::kWorkingLimit ? ProtocolStatus::working : ProtocolStatus::slow;
}

}  // namespace

MimicryManager::MimicryManager(const TokenStore& tokens, Clock& clock)
    : m_tokens(tokens), m_clock(clock), m_http(probeTimeouts(), clock) {}

std::optional<MimicryProtocol> MimicryManager::regionChoice(const QList<MimicryProtocol>& offered,
                                                            const std::optional<QString>& countryCode) {
  if (!countryCode || countryCode->isEmpty()) return std::nullopt;
  const RegionConfig& row = RegionConfig::forCountry(countryCode);
  if (offered.contains(row.primaryMimicry)) return row.primaryMimicry;
  for (MimicryProtocol alternate : row.alternateMimicry) {
    if (offered.contains(alternate)) return alternate;
  }
  return std::nullopt;
}

MimicryProtocol MimicryManager::choiceAmongWorking(const QList<MimicryProtocol>& working,
                                                   const std::optional<QString>& countryCode) {
  if (working.isEmpty()) return MimicryProtocol::https;
  const auto firstRecommendedFor = [&working](const QString& region) -> std::optional<MimicryProtocol> {
    for (MimicryProtocol profile : working) {
      if (recommendedRegions(profile).contains(region)) return profile;
    }
    return std::nullopt;
  };
  if (countryCode) {
    if (const auto local = firstRecommendedFor(*countryCode)) return *local;
  }
  if (const auto everywhere = firstRecommendedFor(QStringLiteral("*"))) return *everywhere;
  return working.contains(MimicryProtocol::teams) ? MimicryProtocol::teams : working.first();
}

QString MimicryManager::probePath(MimicryProtocol protocol) {
  switch (protocol) {
    case MimicryProtocol::none: return QStringLiteral("/");
    case MimicryProtocol::teams: return QStringLiteral("/teams/messages");
    case MimicryProtocol::shaparak: return QStringLiteral("/shaparak/transaction");
    case MimicryProtocol::doh: return QStringLiteral("/dns-query");
    case MimicryProtocol::https: return QStringLiteral("/");
    case MimicryProtocol::google: return QStringLiteral("/google/");
    case MimicryProtocol::zoom: return QStringLiteral("/zoom/");
    case MimicryProtocol::facetime: return QStringLiteral("/facetime/");
    case MimicryProtocol::vk: return QStringLiteral("/vk/");
    case MimicryProtocol::yandex: return QStringLiteral("/yandex/");
    case MimicryProtocol::wechat: return QStringLiteral("/wechat/");
  }
  return QStringLiteral("/");
}

QUrl MimicryManager::probeUrl(const BrelmXServer& server, MimicryProtocol protocol) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(server.endpoint());
  url.setPort(server.port);
  url.setPath(probePath(protocol));
  return url;
}

QCoro::Task<MimicryProtocol> MimicryManager::getBestProtocol(BrelmXServer server, std::optional<QString> countryCode) {
  if (const auto fromRegion = regionChoice(server.protocols, countryCode)) {
    m_log.info(QStringLiteral("Mimicry from the %1 region row: %2")
                   .arg(RegionConfig::forCountry(countryCode).regionName, wireName(*fromRegion)));
    co_return *fromRegion;
  }
  const ProbeResults results = co_await testAllProtocols(server);
  QList<MimicryProtocol> working;
  for (const auto& [profile, status] : results) {
    if (status == ProtocolStatus::working) working.append(profile);
  }
  const MimicryProtocol best = choiceAmongWorking(working, countryCode);
  m_log.info(QStringLiteral("Mimicry from probing %1: %2 (%3 of %4 profiles working)")
                 .arg(server.name, wireName(best))
                 .arg(working.size())
                 .arg(results.size()));
  co_return best;
}

QCoro::Task<MimicryManager::ProbeResults> MimicryManager::testAllProtocols(BrelmXServer server) {
  ProbeResults results;
  QList<MimicryProtocol> probed;
  for (MimicryProtocol profile : server.protocols) {
    if (probed.contains(profile)) continue;
    probed.append(profile);
    const ProtocolStatus status = co_await testProtocol(server, profile);
    results.append(qMakePair(profile, status));
  }
  co_return results;
}

QCoro::Task<ProtocolStatus> MimicryManager::testProtocol(BrelmXServer server, MimicryProtocol protocol) {
  const std::optional<QString> token = m_tokens.cachedAccessToken();
  if (!token || token->isEmpty()) co_return ProtocolStatus::unknown;

  const QUrl url = probeUrl(server, protocol);
  QList<QPair<QByteArray, QByteArray>> headers;
  headers.append(qMakePair(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token->toUtf8()));
  headers.append(qMakePair(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")));
  const qint64 startedMs = m_clock.monotonicMs();
  const HttpClient::Result result = co_await m_http.get(url, std::move(headers));
  const std::chrono::milliseconds elapsed(m_clock.monotonicMs() - startedMs);
  const ProtocolStatus status = statusOf(result, elapsed);
  m_log.info(QStringLiteral("Probe %1 at %2: %3 after %4 ms (HTTP %5)")
                 .arg(wireName(protocol), url.toString(), textForm(status))
                 .arg(elapsed.count())
                 .arg(result.status));
  co_return status;
}

}  // namespace brelmx
