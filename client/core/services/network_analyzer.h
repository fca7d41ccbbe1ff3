#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "core/platform/connectivity_monitor.h"
#include "core/services/ipv6_status.h"
#include "core/services/network_endpoints.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"

namespace brelmx {

// How far the VPN servers are (TCP connect time to their control plane), which one is best,
// where the user's public address lies and whether IPv6 works. Every failure is a value:
// 9999 ms, no server, no country, an IPv6 status that says unavailable.
class NetworkAnalyzer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kUnmeasured = 9999;
  static constexpr int kBatchSize = 4;
  static constexpr int kProgressiveBatchSize = 6;
  static constexpr int kGoodLatencyMs = 500;

  using LatencyCallback = std::function<void(const BrelmXServer& server, int latencyMs)>;
  using AddressLister = std::function<QList<QHostAddress>()>;

  NetworkAnalyzer(ConnectivityMonitor& monitor, NetworkEndpoints endpoints, Clock& clock = Clock::current(),
                  QObject* parent = nullptr);

  QCoro::Task<int> measureLatency(QString host);
  // At most kBatchSize connects at a time; the next batch starts when the last one is done.
  QCoro::Task<QHash<BrelmXServer, int>> measureBatchLatency(QList<BrelmXServer> servers);
  // The same in batches of kProgressiveBatchSize, reporting each result as it arrives.
  QCoro::Task<void> measureBatchLatencyProgressive(QList<BrelmXServer> servers, LatencyCallback onResult);
  // Outside the no-auto-select countries (unless that leaves none): the fastest under 500 ms,
  // else the least loaded.
  QCoro::Task<std::optional<BrelmXServer>> findBestServer(QList<BrelmXServer> servers);
  // The user's upper-case country from the geo-IP sources in order, else the one stored last.
  QCoro::Task<std::optional<QString>> getCountryFromIP();
  // The country the sources named last time, asking none of them.
  std::optional<QString> storedCountry() const;
  // getCountryFromIP once ThirdPartyLookups allows asking the sources (third parties), else
  // storedCountry: what the start-up asks before the user consented.
  QCoro::Task<std::optional<QString>> countryWithConsent();
  // The local addresses first; the reachability test (public hosts, an address echo) only once
  // ThirdPartyLookups allows it, "not checked" before.
  QCoro::Task<IPv6Status> checkIPv6Availability();

  // Tests give the device's addresses; by default every interface's.
  void setAddressLister(AddressLister lister) { m_addressLister = std::move(lister); }
  const NetworkEndpoints& endpoints() const { return m_endpoints; }
  // The process-wide connectivity monitor it owns, for the other services that follow it.
  ConnectivityMonitor& connectivity() const { return m_monitor; }

 signals:
  // The connectivity stream: the current kinds after each change; repeats are left out.
  void connectivityChanged(const QList<ConnectivityResult>& results);

 private:
  QCoro::Task<void> measureOne(BrelmXServer server, LatencyCallback onResult);
  QCoro::Task<bool> connectTcp(QString host, quint16 port, std::chrono::milliseconds timeout);
  QCoro::Task<std::optional<QByteArray>> fetchOk(QUrl url, bool plainText, std::chrono::milliseconds timeout);
  QCoro::Task<std::optional<QString>> askSource(int index);
  QCoro::Task<bool> ipv6Reachable();

  ConnectivityMonitor& m_monitor;
  NetworkEndpoints m_endpoints;
  Clock& m_clock;
  QNetworkAccessManager m_http;
  AddressLister m_addressLister;
  QList<ConnectivityResult> m_lastConnectivity;
  Logger m_log{QStringLiteral("NetworkAnalyzer")};
  // Last member: ended first, before the others go.
  Lifetime m_lifetime;
};

}  // namespace brelmx
