/*
 * Times TCP connects to VPN servers, picks a server from those times, and finds out the user's
 * country and whether IPv6 works. The network waits come together in waitOrTimeout, which races a
 * completion against a clock timer; connectTcp and fetchOk build on it, and the public methods
 * build on those two. Failures travel as values (kUnmeasured, false or an empty optional), so a
 * caller tests the result. The country sources and IPv6 hosts are tried one after another until
 * one succeeds, while server probes run in parallel batches.
 */
#include "core/services/network_analyzer.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QUrlQuery>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/services/preferences_helper.h"
#include "core/services/third_party_lookups.h"
#include "core/smart_connect/region_config.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

// Written by getCountryFromIP and read by storedCountry; under a changed key, a country saved
// earlier would no longer be found.
const QString kCachedCountryKey = QStringLiteral("network_analyzer_cached_country");
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

// Completes `done` when the clock passes `timeout`; true when `done` came first.
QCoro::Task<bool> waitOrTimeout(SharedCompletion& done, Clock& clock, std::chrono::milliseconds timeout) {
  // The timer and the flag live in this coroutine's frame. The lambda refers to both the flag and
  // `done`, and its connection ends when the timer is destroyed on return.
  std::unique_ptr<ClockTimer> timer = clock.createTimer();
  timer->setSingleShot(true);
  bool timedOut = false;
  QObject::connect(timer.get(), &ClockTimer::timeout, &done, [&timedOut, &done] {
    // Set before completing, so the waiter reads the right value even if complete() resumes it at
    // once.
    timedOut = true;
    done.complete();
  });
  timer->start(timeout);
  co_await done.wait();
  co_return !timedOut;
}

// Goes by length alone once outer whitespace is gone: " de\n" gives "de", while "DEU" and an empty
// text give nothing.
std::optional<QString> twoLetters(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.size() != 2) return std::nullopt;
  return trimmed;
}

}  // namespace

NetworkAnalyzer::NetworkAnalyzer(ConnectivityMonitor& monitor, NetworkEndpoints endpoints, Clock& clock,
                                 QObject* parent)
    : QObject(parent),
      m_monitor(monitor),
      m_endpoints(std::move(endpoints)),
      m_clock(clock),
      m_addressLister([] { return QNetworkInterface::allAddresses(); }),
      m_lastConnectivity(monitor.current()) {
  connect(&m_monitor, &ConnectivityMonitor::changed, this, [this](const QList<ConnectivityResult>& results) {
    // List equality heeds order, so the same kinds in another order count as a change. The list
    // starts as the monitor's current one, so a first signal that merely repeats it is dropped.
    if (results == m_lastConnectivity) return;
    // Stored before emitting, so a slot that sets off another change is compared with the new
    // list.
    m_lastConnectivity = results;
    emit connectivityChanged(results);
  });
}

// One timeout covers both the name lookup and the connect, since connectToHost does the two.
QCoro::Task<bool> NetworkAnalyzer::connectTcp(QString host, quint16 port, std::chrono::milliseconds timeout) {
  QTcpSocket socket;
  SharedCompletion done;
  connect(&socket, &QTcpSocket::connected, &done, &SharedCompletion::complete);
  connect(&socket, &QTcpSocket::errorOccurred, &done, &SharedCompletion::complete);
  socket.connectToHost(host, port);
  const bool inTime = co_await waitOrTimeout(done, m_clock, timeout);
  // An error completes `done` as well, so being in time is not enough: the socket's state tells a
  // connect from a refusal.
  const bool connected = inTime && socket.state() == QAbstractSocket::ConnectedState;
  // Drops the connection or a pending attempt at once; nothing is ever sent over it.
  socket.abort();
  co_return connected;
}

QCoro::Task<int> NetworkAnalyzer::measureLatency(QString host) {
  // The text "null" is treated like a missing address. Both return kUnmeasured without opening a
  // socket.
  if (host.isEmpty() || host == QLatin1String("null")) {
    m_log.debug(QStringLiteral("NetworkAnalyzer: SKIPPED empty host"));
    co_return kUnmeasured;
  }
  // The probe's socket fails as a going analyzer's pass is torn down, and resumes it then.
  const Lifetime::Watch watch = m_lifetime.watch();
  // A monotonic clock, so setting the system time during a probe does not distort the result. A
  // start at 1000 and an end at 1042 give 42 ms, including any name lookup.
  const qint64 start = m_clock.monotonicMs();
  const bool ok = co_await connectTcp(host, m_endpoints.controlPlanePort, m_endpoints.latencyTimeout);
  // Has to come before the log and the clock are used again, as both are reached through this
  // object, which may have gone during the wait.
  watch.ensureAlive();
  if (!ok) {
    m_log.debug(QStringLiteral("NetworkAnalyzer: %1:%2 unreachable").arg(host).arg(m_endpoints.controlPlanePort));
    co_return kUnmeasured;
  }
  const int ms = static_cast<int>(m_clock.monotonicMs() - start);
  m_log.debug(QStringLiteral("NetworkAnalyzer: %1:%2 %3 ms").arg(host).arg(m_endpoints.controlPlanePort).arg(ms));
  co_return ms;
}

// Server and callback are taken by value because the coroutine outlives the call that starts it: a
// reference to the caller's temporary std::function would dangle after the first wait. An
// unreachable server is reported too, with kUnmeasured.
QCoro::Task<void> NetworkAnalyzer::measureOne(BrelmXServer server, LatencyCallback onResult) {
  const int ms = co_await measureLatency(server.ipAddress);
  onResult(server, ms);
}

QCoro::Task<QHash<BrelmXServer, int>> NetworkAnalyzer::measureBatchLatency(QList<BrelmXServer> servers) {
  m_log.debug(QStringLiteral("Measuring %1 servers, %2 at a time").arg(servers.size()).arg(kBatchSize));
  // Servers that compare equal share one entry, and the probe finishing last sets its value.
  QHash<BrelmXServer, int> results;
  for (qsizetype first = 0; first < servers.size(); first += kBatchSize) {
    m_log.debug(QStringLiteral("Batch from %1 started").arg(first));
    // QCoro tasks start running when created, so filling the vector launches the connects in
    // parallel and the awaiting loop below just collects them. Ten servers run as 0-3, 4-7 and
    // 8-9, and each batch lasts as long as its slowest probe.
    std::vector<QCoro::Task<void>> batch;
    for (qsizetype i = first; i < std::min(first + kBatchSize, servers.size()); ++i) {
      batch.push_back(measureOne(servers[i], [&results](const BrelmXServer& s, int ms) { results.insert(s, ms); }));
    }
    for (auto& task : batch) co_await std::move(task);
    m_log.debug(QStringLiteral("Batch from %1 done").arg(first));
  }
  m_log.debug(QStringLiteral("%1 latency results").arg(results.size()));
  co_return results;
}

QCoro::Task<void> NetworkAnalyzer::measureBatchLatencyProgressive(QList<BrelmXServer> servers,
                                                                  LatencyCallback onResult) {
  m_log.debug(QStringLiteral("Progressive measurement of %1 servers started").arg(servers.size()));
  for (qsizetype first = 0; first < servers.size(); first += kProgressiveBatchSize) {
    std::vector<QCoro::Task<void>> batch;
    for (qsizetype i = first; i < std::min(first + kProgressiveBatchSize, servers.size()); ++i) {
      // Each probe gets its own copy of the callback, so state the callback holds by value is not
      // shared between calls. Within a batch, results arrive in the order the probes finish, not
      // in list order.
      batch.push_back(measureOne(servers[i], onResult));
    }
    for (auto& task : batch) co_await std::move(task);
  }
  m_log.debug(QStringLiteral("Progressive measurement done"));
}

QCoro::Task<std::optional<BrelmXServer>> NetworkAnalyzer::findBestServer(QList<BrelmXServer> servers) {
  if (servers.isEmpty()) co_return std::nullopt;
  QList<BrelmXServer> candidates;
  for (const BrelmXServer& s : servers) {
    if (!RegionConfig::isNoAutoSelectCountry(s.countryCode)) candidates.append(s);
  }
  // If the country filter removed everything, the full list is used, so a non-empty input always
  // yields a server.
  if (candidates.isEmpty()) candidates = servers;

  const QHash<BrelmXServer, int> latencies = co_await measureBatchLatency(candidates);
  QList<BrelmXServer> fast;
  for (const BrelmXServer& s : candidates) {
    // The bound is strict: 499 ms is fast, 500 ms is not. Unreachable servers carry 9999 and drop
    // out here.
    if (latencies.value(s, kUnmeasured) < kGoodLatencyMs) fast.append(s);
  }
  // Latency decides first, then load; full ties keep their list order. With A at 40 ms and 70 %
  // load, B at 40 ms and 20 %, and C at 30 ms and 90 %, the order is C, B, A.
  std::stable_sort(fast.begin(), fast.end(), [&latencies](const BrelmXServer& a, const BrelmXServer& b) {
    const int la = latencies.value(a), lb = latencies.value(b);
    if (la != lb) return la < lb;
    return a.loadPercentage() < b.loadPercentage();
  });
  if (!fast.isEmpty()) co_return fast.front();

  // Nothing answers quickly: the least loaded, the later one winning a tie.
  BrelmXServer best = candidates.front();
  for (qsizetype i = 1; i < candidates.size(); ++i) {
    if (candidates[i].loadPercentage() <= best.loadPercentage()) best = candidates[i];
  }
  co_return best;
}

QCoro::Task<std::optional<QByteArray>> NetworkAnalyzer::fetchOk(QUrl url, bool plainText,
                                                                std::chrono::milliseconds timeout) {
  QNetworkRequest request(url);
  if (plainText) request.setRawHeader("Accept", "text/plain");
  QNetworkReply* reply = m_http.get(request);
  SharedCompletion done;
  connect(reply, &QNetworkReply::finished, &done, &SharedCompletion::complete);
  const bool inTime = co_await waitOrTimeout(done, m_clock, timeout);
  std::optional<QByteArray> body;
  // Just status 200 counts; a 204, for example, gives no body. An empty 200 answer still gives a
  // body, of zero bytes, which the callers' own parsing then turns down.
  if (inTime && reply->error() == QNetworkReply::NoError &&
      reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
    body = reply->read(kMaxAnswerBytes);
  }
  // Ends a request that is still running after the timeout.
  reply->abort();
  // Deferred deletion, because this code may be running inside the reply's own finished signal.
  reply->deleteLater();
  co_return body;
}

QCoro::Task<std::optional<QString>> NetworkAnalyzer::askSource(int index) {
  const auto timeout = m_endpoints.geoIpTimeout;
  switch (index) {
    case 0: {
      const auto body = co_await fetchOk(QUrl(m_endpoints.traceOrigin + QStringLiteral("/cdn-cgi/trace")), false, timeout);
      if (!body) co_return std::nullopt;
      for (const QString& line : QString::fromUtf8(*body).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("loc="))) continue;
        // "loc=DE" gives "DE". A loc line of another length does not end the search, and
        // twoLetters also trims a trailing carriage return.
        if (auto code = twoLetters(line.mid(4))) co_return code;
      }
      co_return std::nullopt;
    }
    case 1:
    case 2: {
      const QString origin = index == 1 ? m_endpoints.countryIsoOrigin : m_endpoints.countryTextOrigin;
      const QString path = index == 1 ? QStringLiteral("/country-iso") : QStringLiteral("/country/");
      const auto body = co_await fetchOk(QUrl(origin + path), true, timeout);
      if (!body) co_return std::nullopt;
      co_return twoLetters(QString::fromUtf8(*body));
    }
    default: {
      QUrl url(m_endpoints.countryJsonOrigin + QStringLiteral("/json/"));
      url.setQuery(QStringLiteral("fields=countryCode"));
      const auto body = co_await fetchOk(url, false, timeout);
      if (!body) co_return std::nullopt;
      // With exceptions switched off, malformed text gives a discarded value, which fails the
      // is_object test below.
      const auto json = nlohmann::json::parse(body->toStdString(), nullptr, false);
      // The order matters: operator[] on a const json must not be used with a key that is absent,
      // so contains() is asked first.
      if (!json.is_object() || !json.contains("countryCode") || !json["countryCode"].is_string()) co_return std::nullopt;
      const QString code = QString::fromStdString(json["countryCode"].get<std::string>());
      if (code.size() != 2) co_return std::nullopt;
      co_return code;
    }
  }
}

QCoro::Task<std::optional<QString>> NetworkAnalyzer::getCountryFromIP() {
  // The bound has to match the indexes askSource knows, 0 to 3. If all four sources time out at
  // the default 4000 ms, the stored country comes after about 16 seconds.
  for (int source = 0; source < 4; ++source) {
    const std::optional<QString> code = co_await askSource(source);
    if (!code) continue;
    const QString upper = code->toUpper();
    // A failed save costs just the later fallback; the country found now is still returned.
    try {
      PreferencesHelper::saveString(kCachedCountryKey, upper);
    } catch (const std::exception& e) {
      m_log.warning(QStringLiteral("Could not store the detected country: ") + QString::fromUtf8(e.what()));
    }
    co_return upper;
  }
  const std::optional<QString> stored = storedCountry();
  co_return stored;
}

QCoro::Task<std::optional<QString>> NetworkAnalyzer::countryWithConsent() {
  // Consent is read anew on each call. getCountryFromIP makes no such check itself.
  if (!ThirdPartyLookups::instance().allowed()) co_return storedCountry();
  const std::optional<QString> asked = co_await getCountryFromIP();
  co_return asked;
}

std::optional<QString> NetworkAnalyzer::storedCountry() const {
  QString stored;
  try {
    stored = PreferencesHelper::loadString(kCachedCountryKey);
  } catch (const std::exception&) {
  }
  // A failed read leaves the text empty, so it ends here the same way as a country never stored.
  if (stored.isEmpty()) return std::nullopt;
  return stored;
}

QCoro::Task<bool> NetworkAnalyzer::ipv6Reachable() {
  for (const QString& name : m_endpoints.ipv6TestHosts) {
    SharedCompletion resolved;
    QList<QHostAddress> addresses;
    // `resolved` is also the lookup's context object: once it is destroyed, Qt no longer calls the
    // lambda, so a late answer cannot touch the locals of an earlier round.
    QHostInfo::lookupHost(name, &resolved, [&addresses, &resolved](const QHostInfo& info) {
      for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv6Protocol) addresses.append(a);
      }
      resolved.complete();
    });
    const bool inTime = co_await waitOrTimeout(resolved, m_clock, std::chrono::seconds(3));
    if (!inTime || addresses.isEmpty()) continue;
    // Connects to the resolved address rather than the name, so the socket cannot fall back to
    // IPv4. With three names, the whole test may take up to 3 x (3 + 5) + 5 = 29 seconds.
    const bool connected =
        co_await connectTcp(addresses.front().toString(), m_endpoints.ipv6TestPort, std::chrono::seconds(5));
    if (connected) co_return true;
  }
  const auto body = co_await fetchOk(QUrl(m_endpoints.ipv6EchoOrigin + QStringLiteral("/ip")), false,
                                     std::chrono::seconds(5));
  // An IPv6 address in text form contains colons, a dotted IPv4 one does not.
  co_return body && body->contains(':');
}

QCoro::Task<IPv6Status> NetworkAnalyzer::checkIPv6Availability() {
  try {
    bool hasAddress = false;
    for (const QHostAddress& a : m_addressLister()) {
      // Link-local and loopback addresses exist without any internet route. A unique-local address
      // does pass, and the reachability test then decides.
      if (a.protocol() == QAbstractSocket::IPv6Protocol && !a.isLinkLocal() && !a.isLoopback()) {
        hasAddress = true;
        break;
      }
    }
    if (!hasAddress) {
      co_return IPv6Status{false, IPv6DetectionMethod::noLocalAddress, QStringLiteral("No IPv6 address assigned to device")};
    }
    // The reachability test asks public hosts and an address echo: not before the user consented.
    if (!ThirdPartyLookups::instance().allowed()) {
      co_return IPv6Status{false, IPv6DetectionMethod::notChecked, QStringLiteral("IPv6 not checked before sign-in")};
    }
    const bool reachable = co_await ipv6Reachable();
    if (reachable) {
      co_return IPv6Status{true, IPv6DetectionMethod::connectivityTest, QStringLiteral("IPv6 connectivity confirmed")};
    }
    co_return IPv6Status{false, IPv6DetectionMethod::connectivityTest,
                         QStringLiteral("IPv6 address assigned but no internet connectivity")};
  } catch (const std::exception&) {
    co_return IPv6Status{false, IPv6DetectionMethod::error, QStringLiteral("Could not detect IPv6 status")};
  }
}

}  // namespace brelmx
