#include "core/smart_connect/smart_connect_service.h"

#include <QRandomGenerator>
#include <QStringList>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/network/cdn_fronting_config.h"
#include "core/services/debug_log_service.h"
#include "core/services/traffic_verifier.h"
#include "core/utils/completion_wait.h"
#include "data/repositories/smart_connect_repository.h"

namespace brelmx {

namespace {

constexpr double kHintsConfidence = 0.4;
// Crowd rates this sure of themselves outrank the user's own memory.
constexpr double kCrowdOverMemoryConfidence = 0.6;

const QString kCancelled = QStringLiteral("Cancelled by user");
const QString kNoTraffic = QStringLiteral("Connected but no traffic (verification failed)");

bool noRegion(const std::optional<QString>& code) { return !code || code->trimmed().isEmpty(); }

QString firstProtocols(const QList<ConnectionAttempt>& chain) {
  QStringList names;
  for (qsizetype i = 0; i < chain.size() && i < 3; ++i) names << name(chain[i].vpnProtocol);
  return names.join(QStringLiteral(", "));
}

std::optional<QString> cdnDomainFor(const ConnectionAttempt& attempt) {
  if (!attempt.hasCdnFrontedTransport() || attempt.cdnDomainIndex < 0 || attempt.cdnDomainIndex > 2) return std::nullopt;
  return CdnFrontingConfig::coverDomains().at(attempt.cdnDomainIndex);
}

}  // namespace

// What one run keeps for its own duration.
struct SmartConnectService::Run {
  SmartConnectRunner::Request request;
  qint64 startedMs = 0;
  int localHour = 0;
  std::optional<FragmentConfig> fragmentation;
  std::optional<QString> isp;
  std::optional<qint64> asn;
  std::optional<HintsResponse> hints;
  RegionConfig region = RegionConfig::forCountry(std::nullopt);
  QList<ConnectionAttempt> chain;
  bool skipMemory = false;
  std::optional<NetworkProfile> profile;
  std::optional<QString> lastError;
};

SmartConnectService::SmartConnectService(Collaborators parts)
    : m_parts(std::move(parts)),
      m_clock(m_parts.clock),
      m_memory(m_parts.preferences, m_clock),
      m_probe(m_parts.probeEndpoints, m_clock),
      m_bridgeTunnel(m_clock) {}

SmartConnectService::~SmartConnectService() = default;

bool SmartConnectService::isCensoredRegion(const std::optional<QString>& code) {
  static const QStringList censored = {QStringLiteral("CN"), QStringLiteral("IR"), QStringLiteral("RU"),
                                       QStringLiteral("BY"), QStringLiteral("TM")};
  return censored.contains(code.value_or(QString()).toUpper());
}

QCoro::Task<ConnectionResult> SmartConnectService::smartConnect(Request request) {
  Run run;
  run.request = std::move(request);
  run.startedMs = m_clock.monotonicMs();
  run.localHour = m_clock.now().toLocalTime().time().hour();
  const std::optional<QString>& country = run.request.userCountryCode;
  run.fragmentation = run.request.fragmentConfig;
  if ((!run.fragmentation || !run.fragmentation->fragmentEnabled) && RegionConfig::isRestrictedRegion(country)) {
    run.fragmentation = FragmentConfig::forRegion(country.value_or(QString()));
  }
  report(run, SmartConnectStatus::initial());

  co_await learnIsp(run);
  try {
    SmartConnectRepository::HintsQuery query{country, run.isp, run.asn, run.request.userId};
    const HintsResponse hints = co_await m_parts.repository.getHints(std::move(query));
    run.hints = hints;
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Hints unavailable, going on without them: %1").arg(QString::fromUtf8(e.what())));
  }

  run.region = RegionConfig::forCountry(country);
  m_log.info(QStringLiteral("Region: %1").arg(run.region.toString()));
  debugLog().logRegionDetection(run.region.bridgeLikely, country.value_or(QStringLiteral("unknown")),
                                run.region.regionName, run.request.isp, name(run.region.primaryMimicry),
                                name(run.region.primaryProtocol));

  buildChain(run);
  co_await probeNetwork(run);
  memoryReorder(run);

  DebugLogService::Json chain = DebugLogService::Json::array();
  for (const ConnectionAttempt& attempt : run.chain) {
    chain.push_back({{"step", attempt.step},
                     {"protocol", name(attempt.vpnProtocol).toStdString()},
                     {"mimicry", name(attempt.mimicry).toStdString()},
                     {"useBridge", attempt.useBridge},
                     {"description", attempt.description.toStdString()}});
    m_log.info(QStringLiteral("Chain: %1").arg(attempt.toString()));
  }
  debugLog().logFallbackChain(std::move(chain), name(run.request.preferredMimicry.value_or(run.region.primaryMimicry)),
                              name(run.request.preferredProtocol.value_or(run.region.primaryProtocol)),
                              run.region.regionName, country.value_or(QStringLiteral("unknown")));

  ConnectionResult result = co_await tryChain(run);
  co_return result;
}

QCoro::Task<void> SmartConnectService::learnIsp(Run& run) {
  run.isp = run.request.isp;
  run.asn = run.request.asn;
  if (run.isp && run.asn) co_return;
  if (!m_parts.detectNetwork) {
    m_log.debug(QStringLiteral("ISP detection skipped (best-effort): no ISP detector in this build"));
    co_return;
  }
  const std::optional<NetworkInfo> detected = co_await withTimeLimit(m_parts.detectNetwork(), m_clock, kIspDetectionLimit);
  if (!detected) {
    m_log.debug(QStringLiteral("ISP detection skipped (best-effort): no answer within %1 s").arg(kIspDetectionLimit.count()));
    co_return;
  }
  if (!run.isp) run.isp = detected->ispName;
  if (!run.asn) run.asn = detected->asn;
}

void SmartConnectService::buildChain(Run& run) const {
  const SmartConnectRunner::Request& request = run.request;
  const std::optional<HintsResponse>& hints = run.hints;
  const bool hintsApply = hints && hints->confidence > kHintsConfidence;
  const std::optional<VPNProtocol> hintedProtocol = hintsApply ? hints->recommendedVpnProtocol() : std::nullopt;
  const std::optional<MimicryProtocol> hintedMimicry = hintsApply ? hints->recommendedMimicryProtocol() : std::nullopt;
  const bool bridgeWish = request.useBridge || (hints && hints->useBridge);
  if (hintsApply) {
    m_log.info(QStringLiteral("Hints applied: %1").arg(hints->toString()));
  }

  bool serverDriven = false;
  if (!request.preferredProtocol && hintsApply && !hints->protocolRanking.isEmpty()) {
    const QSet<QString> skip(hints->skipProtocols.cbegin(), hints->skipProtocols.cend());
    run.chain = m_generator.buildFromRanking(bridgeWish, hints->protocolRanking, skip, request.userCountryCode);
    serverDriven = !run.chain.isEmpty();
  }
  if (!serverDriven) {
    run.chain = m_generator.generate(bridgeWish, request.userCountryCode,
                                     request.preferredMimicry ? request.preferredMimicry : hintedMimicry,
                                     request.preferredProtocol ? request.preferredProtocol : hintedProtocol);
  }
  const bool crowdRates = !serverDriven && !request.preferredProtocol && hints && !hints->protocolSuccessRates.isEmpty();
  if (crowdRates && hints->confidence > kHintsConfidence) {
    const QString before = firstProtocols(run.chain);
    run.chain = FallbackChainGenerator::reorderByHints(run.chain, hints->protocolSuccessRates);
    m_log.info(QStringLiteral("Crowd rates reordered the chain: %1 -> %2").arg(before, firstProtocols(run.chain)));
  }
  run.skipMemory = serverDriven || (crowdRates && hints->confidence >= kCrowdOverMemoryConfidence);
}

QCoro::Task<void> SmartConnectService::probeNetwork(Run& run) {
  const std::optional<QString>& country = run.request.userCountryCode;
  const QString host = run.request.server.ipAddress;
  if (!(noRegion(country) || RegionConfig::isRestrictedRegion(country)) || host.isEmpty()) co_return;
  const std::optional<NetworkProfile> found = co_await withTimeLimit(m_probe.classifyNetwork(host), m_clock, kProbeLimit);
  run.profile = found.value_or(NetworkProfile::open);
  if (*run.profile == NetworkProfile::open) co_return;
  const qsizetype before = run.chain.size();
  run.chain = FallbackChainGenerator::gateForProfile(run.chain, *run.profile);
  m_log.info(QStringLiteral("Network %1: chain gated from %2 to %3 attempts")
                 .arg(textForm(*run.profile))
                 .arg(before)
                 .arg(run.chain.size()));
}

void SmartConnectService::memoryReorder(Run& run) const {
  if (run.skipMemory) return;
  try {
    const std::optional<QString> lastGood = m_memory.getLastGood(run.request.userCountryCode);
    if (!lastGood) return;
    QStringList keys;
    for (const ConnectionAttempt& attempt : run.chain) keys << attempt.memoryKey();
    QList<ConnectionAttempt> reordered;
    for (int index : ConnectionMemory::reorderedIndices(keys, *lastGood)) reordered << run.chain.at(index);
    run.chain = reordered;
    if (!run.chain.isEmpty() && run.chain.first().memoryKey() == *lastGood) {
      m_log.info(QStringLiteral("Leading with the last good path: %1").arg(*lastGood));
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Auto-select memory lookup failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<ConnectionResult> SmartConnectService::tryChain(Run& run) {
  const BrelmXServer& server = run.request.server;
  const int total = static_cast<int>(run.chain.size());
  const bool insistOnTraffic =
      isCensoredRegion(run.request.userCountryCode) ||
      (noRegion(run.request.userCountryCode) && run.profile && *run.profile != NetworkProfile::open);
  for (int i = 0; i < total; ++i) {
    const ConnectionAttempt attempt = run.chain.at(i);
    if (cancelled(run)) co_return ConnectionResult::error(kCancelled);
    report(run, attemptStatus(run, i));
    debugLog().logSmartConnectAttempt(i + 1, attempt.description, name(attempt.mimicry), name(attempt.vpnProtocol),
                                      server.name, total, attempt.useBridge);
    m_log.info(QStringLiteral("Attempt %1/%2: %3").arg(i + 1).arg(total).arg(attempt.description));

    const ConnectionResult result =
        co_await attemptConnection(attempt, run.request.authToken, run.fragmentation, run.region, server);
    if (result.success && run.request.onTunnelUp) run.request.onTunnelUp();
    if (cancelled(run)) {
      if (result.success) co_await abortOwnTunnel(run, attempt.vpnProtocol);
      co_return ConnectionResult::error(kCancelled);
    }
    if (!result.success) {
      run.lastError = result.errorMessage;
      m_log.warning(QStringLiteral("Attempt %1 failed: %2").arg(i + 1).arg(result.toString()));
      continue;
    }
    if (i == total - 1 && !insistOnTraffic) co_return accept(run, attempt, result, i);

    const bool flows = co_await trafficFlows(run);
    if (cancelled(run)) {
      co_await abortOwnTunnel(run, attempt.vpnProtocol);
      co_return ConnectionResult::error(kCancelled);
    }
    if (flows) co_return accept(run, attempt, result, i);
    reportTelemetry(run, &attempt, &result, QStringLiteral("traffic_unverified"));
    co_await abortInFlight(attempt.vpnProtocol);
    run.lastError = kNoTraffic;
    m_log.warning(QStringLiteral("Attempt %1 connected but carried no traffic").arg(i + 1));
  }
  co_return failAll(run);
}

QCoro::Task<void> SmartConnectService::abortOwnTunnel(const Run& run, VPNProtocol protocol) {
  // The clients are the process's: a newer run's tunnel in their hands is not this run's to end.
  if (run.request.ownsTunnel && !run.request.ownsTunnel()) {
    m_log.info(QStringLiteral("Cancelled run leaves the newer %1 tunnel standing").arg(name(protocol)));
    co_return;
  }
  co_await abortInFlight(protocol);
}

QCoro::Task<bool> SmartConnectService::trafficFlows(const Run& run) {
  std::optional<TrafficVerificationResult> checked;
  try {
    const ResultHandler noHandler;
    const TrafficVerificationResult result =
        co_await verifyTraffic(run.request.server.countryCode, run.request.server.ipAddress, noHandler);
    checked = result;
  } catch (const std::exception&) {
    m_log.warning(QStringLiteral("Traffic verification threw, accepting connection"));
  }
  co_return !checked || (checked->routesThroughVpn != false && checked->http);
}

ConnectionResult SmartConnectService::accept(Run& run, const ConnectionAttempt& attempt, const ConnectionResult& result,
                                             int index) {
  const std::chrono::milliseconds elapsed(elapsedMs(run));
  reportTelemetry(run, &attempt, &result, std::nullopt);
  if (attempt.hasCdnFrontedTransport()) CdnFrontingConfig::markDomainWorking(attempt.cdnDomainIndex);
  if (!attempt.useBridge) m_memory.recordSuccess(run.request.userCountryCode, attempt.memoryKey(), attempt.cdnDomainIndex);
  const int total = static_cast<int>(run.chain.size());
  report(run, SmartConnectStatus::connected(index + 1, result.mimicry, result.protocol, run.request.server.country,
                                            total, result.usedBridge));
  m_log.info(QStringLiteral("Connected on attempt %1/%2 (%3) after %4 ms")
                 .arg(index + 1)
                 .arg(total)
                 .arg(attempt.description)
                 .arg(elapsed.count()));
  ConnectionResult::Changes changes;
  changes.successfulAttemptIndex = index;
  changes.totalAttempts = total;
  changes.duration = elapsed;
  changes.connectedVlessTransport = attempt.vlessTransport;
  changes.connectedWireguardTransport = attempt.wireguardTransport;
  changes.connectedBrelmconnectTransport = attempt.brelmconnectTransport;
  changes.connectedSshTransport = attempt.sshTransport;
  return result.copyWith(changes);
}

ConnectionResult SmartConnectService::failAll(Run& run) {
  const std::chrono::milliseconds elapsed(elapsedMs(run));
  const int total = static_cast<int>(run.chain.size());
  reportTelemetry(run, nullptr, nullptr, run.lastError);
  report(run, SmartConnectStatus::failed(run.lastError, total));
  m_log.error(QStringLiteral("All %1 attempts failed after %2 ms; last error: %3")
                  .arg(total)
                  .arg(elapsed.count())
                  .arg(run.lastError.value_or(QStringLiteral("none"))));
  return ConnectionResult::allAttemptsFailed(run.lastError, total, elapsed);
}

void SmartConnectService::reportTelemetry(const Run& run, const ConnectionAttempt* attempt,
                                          const ConnectionResult* result, std::optional<QString> errorCode) const {
  TelemetryReport report;
  report.country = run.request.userCountryCode;
  report.duration = std::chrono::milliseconds(elapsedMs(run));
  report.serverId = run.request.server.id;
  report.userId = run.request.userId.value_or(QStringLiteral("anonymous"));
  report.isp = run.isp;
  report.asn = run.asn;
  report.dpiSig = run.profile ? std::optional(valueName(*run.profile)) : std::nullopt;
  report.clientLocalHour = run.localHour;
  report.networkFp = QString();
  report.errorCode = std::move(errorCode);
  if (attempt && result) {
    report.success = !report.errorCode;
    const std::optional<VPNProtocol> protocol =
        result->protocol ? result->protocol : (report.success ? std::nullopt : std::optional(attempt->vpnProtocol));
    report.protocol = canonicalWireProtocol(protocol ? wireText(*protocol) : QStringLiteral("unknown"));
    if (result->mimicry) report.mimicry = wireName(*result->mimicry).toLower();
    report.usedBridge = result->usedBridge;
    report.transport = attempt->transportLabel();
    report.cdnDomain = cdnDomainFor(*attempt);
  } else {
    report.protocol = QStringLiteral("all");
  }
  [](SmartConnectRepository& repository, TelemetryReport sent, Logger log) -> QCoro::Task<void> {
    try {
      co_await repository.reportTelemetry(std::move(sent));
    } catch (const std::exception& e) {
      log.debug(QStringLiteral("Telemetry report failed (ignored): %1").arg(QString::fromUtf8(e.what())));
    }
  }(m_parts.repository, std::move(report), m_log);
}

SmartConnectStatus SmartConnectService::attemptStatus(const Run& run, int index) const {
  const ConnectionAttempt& attempt = run.chain.at(index);
  const int total = static_cast<int>(run.chain.size());
  SmartConnectStatus status;
  status.stage = attempt.useBridge    ? SmartConnectStage::enablingBridge
                 : attempt.step == 1 ? SmartConnectStage::attemptingPrimary
                                     : SmartConnectStage::switchingProtocol;
  status.attempt = index + 1;
  status.totalAttempts = total;
  status.message = messageForAttempt(attempt, index, run.request.server);
  status.progress = (index + 0.5) / total;
  status.protocol = attempt.vpnProtocol;
  status.mimicry = attempt.mimicry;
  status.usingBridge = attempt.useBridge;
  return status;
}

QString SmartConnectService::messageForAttempt(const ConnectionAttempt& attempt, int index,
                                               const BrelmXServer& server) const {
  static const QStringList first = {QStringLiteral("Connecting..."), QStringLiteral("Finding the best route..."),
                                    QStringLiteral("Establishing secure tunnel...")};
  static const QStringList bridged = {QStringLiteral("Using enhanced routing..."),
                                      QStringLiteral("Establishing multi-hop tunnel..."),
                                      QStringLiteral("Routing through secure gateway...")};
  static const QStringList later = {QStringLiteral("Optimizing connection..."), QStringLiteral("Trying a faster route..."),
                                    QStringLiteral("Switching to enhanced mode..."),
                                    QStringLiteral("Finding optimal path...")};
  const QStringList& lines = index == 0 ? first : attempt.useBridge ? bridged : later;
  const int count = static_cast<int>(lines.size());
  const int picked = m_parts.pickIndex ? m_parts.pickIndex(count) : QRandomGenerator::global()->bounded(count);
  const QString& line = lines.at(qBound(0, picked, count - 1));
  if (index == 0 && line.contains(QLatin1String("route"))) {
    return QStringLiteral("Finding the best route to %1...").arg(server.country);
  }
  return line;
}

void SmartConnectService::report(const Run& run, const SmartConnectStatus& status) const {
  m_log.debug(status.toString());
  if (run.request.onStatusUpdate) run.request.onStatusUpdate(status);
}

bool SmartConnectService::cancelled(const Run& run) { return run.request.isCancelled && run.request.isCancelled(); }

qint64 SmartConnectService::elapsedMs(const Run& run) const { return m_clock.monotonicMs() - run.startedMs; }

DebugLogService& SmartConnectService::debugLog() const {
  return m_parts.debugLog ? *m_parts.debugLog : DebugLogService::instance();
}

QCoro::Task<TrafficVerificationResult> SmartConnectService::verifyTraffic(QString expectedCountry, QString serverAddress,
                                                                          ResultHandler onResult) {
  const TrafficVerificationResult result =
      co_await m_parts.verifier.verifyTraffic(std::move(expectedCountry), std::move(serverAddress));
  if (result.success && result.dns && result.http) {
    m_log.info(QStringLiteral("Traffic verified: public address %1, country %2")
                   .arg(result.vpnIp.value_or(QStringLiteral("unknown")), result.country.value_or(QStringLiteral("unknown"))));
  } else if (result.dns || result.http) {
    m_log.warning(QStringLiteral("Traffic partly verified: DNS %1, HTTP %2")
                      .arg(result.dns ? QStringLiteral("true") : QStringLiteral("false"),
                           result.http ? QStringLiteral("true") : QStringLiteral("false")));
  } else {
    m_log.error(QStringLiteral("Traffic verification failed: %1").arg(result.error.value_or(result.toString())));
  }
  if (onResult) onResult(result);
  co_return result;
}

QCoro::Task<void> SmartConnectService::flushTelemetryQueue() { co_await m_parts.repository.flushTelemetryQueue(); }

}  // namespace brelmx
