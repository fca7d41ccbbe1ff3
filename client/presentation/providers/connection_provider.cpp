/*
 * Keeps the connection state in step with the native tunnel. News arrives three ways: state words
 * from the four channel streams, a statistics poll every five seconds while connected, and a
 * status query at start or when the window returns. Each is weighed against the current state, the
 * user's own disconnect and the time since the last one, because late words can describe a tunnel
 * that is already gone. Accepted changes update the shared state, answer a waiting connect where
 * there may be one, and emit changed(). Coroutines check the lifetime watch after a wait before
 * they use members.
 */
#include "presentation/providers/connection_provider.h"

#include "core/constants/vpn_protocols.h"
#include "core/platform/brelmconnect_channel.h"
#include "core/platform/ssh_channel.h"
#include "core/platform/state_text_stream.h"
#include "core/platform/vless_channel.h"
#include "core/platform/wireguard_channel.h"
#include "core/services/brelmconnect_service.h"
#include "core/services/debug_log_service.h"
#include "core/services/preferences_helper.h"
#include "core/services/ssh_service.h"
#include "core/services/vless_service.h"
#include "core/services/wireguard_handshake.h"
#include "core/services/wireguard_service.h"
#include "core/utils/shared_completion.h"
#include "presentation/providers/pending_connect.h"
#include "presentation/providers/network_change_monitor.h"

namespace brelmx {

namespace {

// The protocol a status answer names, as the service reports it ("protocol").
std::optional<VPNProtocol> reportedProtocol(const QVariantMap& status) {
  // A word that matches none of the four protocols gives none, and the status sync then takes the
  // protocol of the channel it asked.
  const QString word = canonicalWireProtocol(status.value(QStringLiteral("protocol")).toString());
  for (VPNProtocol protocol : {VPNProtocol::wireguard, VPNProtocol::vless, VPNProtocol::brelmconnect, VPNProtocol::ssh}) {
    if (wireText(protocol) == word) return protocol;
  }
  return std::nullopt;
}

// Only a real boolean counts: a missing key, the number 1 or the text "true" all read as not
// connected.
bool isConnectedStatus(const QVariantMap& status) {
  const QVariant connected = status.value(QStringLiteral("connected"));
  return connected.typeId() == QMetaType::Bool && connected.toBool();
}

}  // namespace

// The clock and the users API are initialised from m_parts, not from the moved-from argument,
// which relies on m_parts being declared before them.
ConnectionProvider::ConnectionProvider(Collaborators parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_clock(m_parts.clock), m_users(m_parts.rest) {
  m_statisticsTimer = m_clock.createTimer(this);
  QObject::connect(m_statisticsTimer.get(), &ClockTimer::timeout, this, [this] { pollStatistics(); });
  m_userDisconnectTimer = m_clock.createTimer(this);
  // Fires once per start and ends the period in which native events are treated as results of the
  // user's own disconnect.
  m_userDisconnectTimer->setSingleShot(true);
  QObject::connect(m_userDisconnectTimer.get(), &ClockTimer::timeout, this, [this] { m_userInitiatedDisconnect = false; });

  // The timers must exist by now: a stream event or the status sync can adopt a tunnel, which
  // starts the statistics timer.
  setupStateListener();
  primeKillSwitchCache();
  checkAndSyncVpnStatus();
  startNetworkChangeMonitor();
}

ConnectionProvider::~ConnectionProvider() {
  // Comes first, so that any run resumed by the steps below already sees the provider as gone.
  m_lifetime.end();
  // A reconnect loop asleep wakes up, finds the provider gone and ends.
  if (m_reconnectWakeup) m_reconnectWakeup->complete();
  dispose();
}

// Runs once, whether called directly or by the destructor. The streams are dropped before the
// pending connect is answered with false, so no native word can change the state after that.
void ConnectionProvider::dispose() {
  if (m_disposed) return;
  m_disposed = true;
  stopMonitoring();
  for (auto& stream : m_stateStreams) stream.reset();
  completeConnection(false);
  if (m_networkMonitor) m_networkMonitor->dispose();
  m_networkMonitor.reset();
}

// The error state is included, so a failed connection can still be ended by the user.
bool ConnectionProvider::canDisconnect() const {
  return m_state == ConnectionState::connected || m_state == ConnectionState::connecting ||
         m_state == ConnectionState::reconnecting || m_state == ConnectionState::error;
}

DebugLogService& ConnectionProvider::debugLog() const {
  return m_parts.debugLog ? *m_parts.debugLog : DebugLogService::instance();
}

bool ConnectionProvider::isStatisticsPolling() const { return m_statisticsTimer->isActive(); }

void ConnectionProvider::refreshStatistics() { pollStatistics(); }

// An empty moment gives 0, the same as "just now". Callers that test for a recent event therefore
// check first that the moment is set.
qint64 ConnectionProvider::secondsSince(const std::optional<QDateTime>& moment) const {
  return moment ? moment->secsTo(m_clock.now()) : 0;
}

void ConnectionProvider::setupStateListener() {
  const std::array<VPNProtocol, 4> protocols{VPNProtocol::wireguard, VPNProtocol::vless, VPNProtocol::brelmconnect,
                                             VPNProtocol::ssh};
  // Must list the streams in the same order as the protocols above, because the loop pairs them by
  // index.
  m_stateStreams = {WireGuardChannel::connectionStateStream(), VlessChannel::connectionStateStream(),
                    BrelmConnectChannel::connectionStateStream(), SshChannel::connectionStateStream()};
  for (size_t i = 0; i < protocols.size(); ++i) {
    const VPNProtocol protocol = protocols[i];
    QObject::connect(m_stateStreams[i].get(), &StateTextStream::state, this,
                     [this, protocol](const QString& text) { handleNativeState(protocol, text); });
  }
}

void ConnectionProvider::handleNativeState(VPNProtocol stream, const QString& text) {
  m_log.info(QStringLiteral("Native %1 state: %2").arg(name(stream), text));
  // Words from the other three streams are logged and dropped, so a tunnel of a former protocol
  // cannot change the state of the current one.
  if (stream != m_currentVpnProtocol) return;
  const QString word = text.toLower();
  const ConnectionState state = m_state;

  if (word == QLatin1String("connected")) {
    bool accept = state == ConnectionState::connecting || state == ConnectionState::reconnecting;
    if (state == ConnectionState::disconnected) {
      // Within ten seconds of a disconnect a "connected" is taken as a late word of the old
      // tunnel. At 9.9 s the whole seconds are 9 and it is ignored; at 10 s the tunnel is adopted,
      // unless the user's disconnect is still being held.
      const bool recentDisconnect = m_disconnectCompletedAt && secondsSince(m_disconnectCompletedAt) < 10;
      accept = !recentDisconnect && !m_userInitiatedDisconnect;
      if (accept) m_log.info(QStringLiteral("Adopting a tunnel that outlived a restart of the client"));
    }
    if (!accept) {
      m_log.info(QStringLiteral("Ignoring native connected in %1").arg(textForm(state)));
      return;
    }
    m_state = ConnectionState::connected;
    const QDateTime now = m_clock.now();
    // The start is kept through a reconnect, so the duration goes on counting, while m_connectedAt
    // is renewed and the check for early drops starts afresh.
    if (!m_connectionStartedAt) m_connectionStartedAt = now;
    m_connectedAt = now;
    m_lastConnectedAt = now;
    completeConnection(true);
    notify();
    startMonitoring();
    return;
  }

  if (word == QLatin1String("disconnected")) {
    if (state == ConnectionState::connecting || m_userInitiatedDisconnect || state == ConnectionState::disconnected) {
      m_log.info(QStringLiteral("Ignoring native disconnected in %1").arg(textForm(state)));
      return;
    }
    // A connected tunnel counts as dropped only after more than three whole seconds: 3.9 s reads
    // as 3 and is ignored, 4 s counts. While reconnecting there is no such limit.
    const bool dropped = (state == ConnectionState::connected && secondsSince(m_connectedAt) > 3) ||
                         state == ConnectionState::reconnecting;
    if (!dropped) {
      m_log.info(QStringLiteral("Ignoring stale native disconnected in %1").arg(textForm(state)));
      return;
    }
    m_log.info(QStringLiteral("Tunnel dropped by the other side"));
    m_state = ConnectionState::disconnected;
    m_currentServer.reset();
    m_currentProtocol.reset();
    m_connectionStartedAt.reset();
    m_connectedAt.reset();
    completeConnection(false);
    notify();
    return;
  }

  if (word == QLatin1String("error")) {
    // While a connect run is active it owns the outcome. The error only answers its wait with
    // false, and the state is left to the run; a second error finds no completer and does nothing.
    if (m_connectRunEpoch != 0) {
      if (m_connectionCompleter) {
        m_log.info(QStringLiteral("Native error during a connect: failing it now"));
        completeConnection(false);
      }
      return;
    }
    // Only an error while connecting, with no run active, no user disconnect held and at least
    // 3000 ms since the last disconnect, gets past both tests and becomes the error state.
    const bool quiet = state == ConnectionState::disconnecting || m_userInitiatedDisconnect ||
                       (m_disconnectCompletedAt && m_disconnectCompletedAt->msecsTo(m_clock.now()) < 3000);
    if (quiet || state != ConnectionState::connecting) {
      m_log.info(QStringLiteral("Ignoring native error in %1").arg(textForm(state)));
      return;
    }
    m_state = ConnectionState::error;
    completeConnection(false);
    notify();
    return;
  }

  if (word == QLatin1String("reconnecting")) {
    if (state == ConnectionState::connected || state == ConnectionState::connecting) {
      m_state = ConnectionState::reconnecting;
      notify();
    }
    return;
  }
  // "connecting", "disconnecting", "invalid" and anything else are only logged.
}

void ConnectionProvider::completeConnection(bool connected) {
  // The member is emptied before the answer is given, so a pending connect is answered once, even
  // if completing it leads back here.
  const std::shared_ptr<PendingConnect> pending = std::exchange(m_connectionCompleter, nullptr);
  if (pending) pending->complete(connected);
}

void ConnectionProvider::startMonitoring() {
  // Stopping first restarts the interval. After dispose() the timer stays stopped, however late
  // this is called.
  m_statisticsTimer->stop();
  if (!m_disposed) m_statisticsTimer->start(kStatisticsInterval);
}

void ConnectionProvider::stopMonitoring() { m_statisticsTimer->stop(); }

// Emits nothing and keeps the error message and the VPN protocol; callers notify once they have
// made their other changes.
void ConnectionProvider::markTunnelDown() {
  m_stallWatch.reset();
  m_state = ConnectionState::disconnected;
  m_currentServer.reset();
  m_currentProtocol.reset();
  m_connectionStartedAt.reset();
  m_connectedAt.reset();
}

QCoro::Task<QVariantMap> ConnectionProvider::clientStatistics(VPNProtocol protocol) {
  switch (protocol) {
    case VPNProtocol::vless: co_return co_await m_parts.vless.getStatistics();
    case VPNProtocol::brelmconnect: co_return co_await m_parts.brelmConnect.getStatistics();
    case VPNProtocol::ssh: co_return co_await m_parts.ssh.getStatistics();
    default: co_return co_await m_parts.wireGuard.getStatistics();
  }
}

QCoro::Task<void> ConnectionProvider::pollStatistics() {
  if (m_state != ConnectionState::connected) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const QVariantMap stats = co_await clientStatistics(m_currentVpnProtocol);
    alive.ensureAlive();
    // The state is tested again because it may have changed during the wait; only a connection
    // still held as up is taken down.
    if (stats.value(QStringLiteral("state")).toString() == QLatin1String("disconnected") &&
        m_state == ConnectionState::connected) {
      stopMonitoring();
      markTunnelDown();
      completeConnection(false);
      notify();
      co_return;
    }
    if (m_currentVpnProtocol == VPNProtocol::wireguard) {
      const QVariantMap status = co_await m_parts.wireGuard.getStatus();
      alive.ensureAlive();
      // The handshake query is a second wait, so the connection may have ended since the test
      // above.
      if (m_state != ConnectionState::connected) co_return;
      noteHandshake(latestHandshakeAge(status));
    }
    // A missing counter reads as 0, while one of a type that cannot become a number ends this poll
    // with the old figures kept.
    const QVariant sent = stats.value(QStringLiteral("bytesSent"), 0);
    const QVariant received = stats.value(QStringLiteral("bytesReceived"), 0);
    if (!sent.canConvert<qint64>() || !received.canConvert<qint64>()) co_return;
    // Stands before the early return for unchanged counters, so the stall watch also sees readings
    // in which nothing moved.
    const TrafficStallWatch::Verdict verdict =
        m_stallWatch.observe(sent.toLongLong(), received.toLongLong(), m_clock.monotonicMs());
    if (verdict != TrafficStallWatch::Verdict::none) recheckTraffic(verdict);
    // Without new traffic nothing is emitted, and the duration is not updated either: it moves
    // together with the counters.
    if (sent.toLongLong() == m_bytesSent && received.toLongLong() == m_bytesReceived) co_return;
    m_bytesSent = sent.toLongLong();
    m_bytesReceived = received.toLongLong();
    if (m_connectionStartedAt) m_connectionDuration = std::chrono::milliseconds(m_connectionStartedAt->msecsTo(m_clock.now()));
    notify();
  } catch (const std::exception&) {
    // The next tick tries again.
  }
}

// Neither the server nor the true start is known here, so the duration counts from the adoption.
// The protocol is set before monitoring starts, because the poll and the filter on native words
// both go by it.
void ConnectionProvider::adopt(VPNProtocol protocol) {
  m_log.info(QStringLiteral("Found a %1 tunnel up: adopting it").arg(name(protocol)));
  m_state = ConnectionState::connected;
  m_currentVpnProtocol = protocol;
  const QDateTime now = m_clock.now();
  m_connectionStartedAt = now;
  m_connectedAt = now;
  notify();
  startMonitoring();
}

QCoro::Task<void> ConnectionProvider::checkAndSyncVpnStatus() {
  // The channels are asked in this order, each standing for its protocol; the protocol the
  // service itself reports wins, so a tunnel of any protocol (SSH included) is adopted as what
  // it is instead of being reset or taken for another.
  using StatusQuery = QCoro::Task<QVariantMap> (*)();
  const std::array<std::pair<StatusQuery, VPNProtocol>, 3> queries{
      std::pair<StatusQuery, VPNProtocol>{&BrelmConnectChannel::getStatus, VPNProtocol::brelmconnect},
      std::pair<StatusQuery, VPNProtocol>{&VlessChannel::getStatus, VPNProtocol::vless},
      std::pair<StatusQuery, VPNProtocol>{&WireGuardChannel::getStatus, VPNProtocol::wireguard}};
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    for (const auto& [query, protocol] : queries) {
      const QVariantMap status = co_await query();
      alive.ensureAlive();
      // The first channel that reports a tunnel settles it, and the remaining ones are not asked.
      if (isConnectedStatus(status)) {
        adopt(reportedProtocol(status).value_or(protocol));
        co_return;
      }
    }
    // Reached only when no channel reports a tunnel. Connecting and reconnecting are left alone,
    // since a tunnel that is still being built is not up yet.
    if (m_state == ConnectionState::error || m_state == ConnectionState::connected) {
      markTunnelDown();
      m_errorMessage.reset();
      notify();
    }
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_log.warning(QStringLiteral("Status sync failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

void ConnectionProvider::setBackgroundMode(bool background) {
  if (background) {
    stopMonitoring();
    return;
  }
  if (m_state == ConnectionState::connected) {
    // Asks at once instead of waiting five seconds for the first tick of the restarted timer; it
    // is not awaited, so polling resumes meanwhile.
    checkConnectionHealthOnResume();
    startMonitoring();
    return;
  }
  // The same limits as for a native "connected": a tunnel that is still closing could report
  // itself as up and be adopted against the user's wish.
  if (m_userInitiatedDisconnect) return;
  if (m_disconnectCompletedAt && secondsSince(m_disconnectCompletedAt) < 10) return;
  checkAndSyncVpnStatus();
}

QCoro::Task<void> ConnectionProvider::checkConnectionHealthOnResume() {
  if (m_state != ConnectionState::connected) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const QVariantMap stats = co_await clientStatistics(m_currentVpnProtocol);
    alive.ensureAlive();
    if (stats.value(QStringLiteral("state")).toString() == QLatin1String("disconnected")) {
      m_log.info(QStringLiteral("The tunnel died while the window was hidden"));
      stopMonitoring();
      markTunnelDown();
      notify();
    }
  } catch (const std::exception& e) {
    // Checked before logging, because the logger is a member of the provider too.
    alive.ensureAlive();
    m_log.warning(QStringLiteral("Health check failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

// Only records the choice and switches nothing itself; an unchanged value emits no signal.
void ConnectionProvider::cacheKillSwitch(bool enabled) {
  if (m_killSwitchEnabled == enabled) return;
  m_killSwitchEnabled = enabled;
  emit changed();
}

// Called from the constructor, before anyone can listen, so no signal is sent. If the preference
// cannot be read, the value stays false.
void ConnectionProvider::primeKillSwitchCache() {
  try {
    m_killSwitchEnabled = PreferencesHelper::loadKillSwitch();
  } catch (const std::exception&) {
    // The cache keeps its value.
  }
}

}  // namespace brelmx
