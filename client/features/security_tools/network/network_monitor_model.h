#pragma once

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

#include "features/security_tools/network/network_connection.h"
#include "features/security_tools/network/network_process.h"

namespace brelmx {
class Clock;
class ClockTimer;
class MessageLookup;
}  // namespace brelmx

namespace brelmx::security_tools {

class RandomSource;

// The network monitor's simulated traffic: sample connections and processes, rates drawn
// once a second into 60-sample histories, on the client's clock.
class NetworkMonitorModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kHistoryLength = 60;

  NetworkMonitorModel(Clock& clock, std::unique_ptr<RandomSource> random, QObject* parent = nullptr);
  ~NetworkMonitorModel() override;

  bool monitoring() const { return m_monitoring; }
  void toggleMonitoring();
  double downloadSpeed() const { return m_downloadSpeed; }
  double uploadSpeed() const { return m_uploadSpeed; }
  double totalDownloadedMb() const { return m_totalDownloaded; }
  double totalUploadedMb() const { return m_totalUploaded; }
  const QList<double>& downloadHistory() const { return m_downloadHistory; }
  const QList<double>& uploadHistory() const { return m_uploadHistory; }
  const QList<NetworkConnection>& connections() const { return m_connections; }
  const QList<NetworkProcess>& processes() const { return m_processes; }

  // The connections that pass the search and the filter, in list order.
  QList<NetworkConnection> filteredConnections() const;
  const QString& filter() const { return m_filter; }
  // A tap on a chip: the chip's value, or "all" when it was already the filter.
  void tapFilterChip(const QString& value);
  const QString& searchQuery() const { return m_searchQuery; }
  void setSearchQuery(const QString& query);
  const QString& tab() const { return m_tab; }
  void selectTab(const QString& tab);
  // The connection shown in the details panel, live.
  const NetworkConnection* selectedConnection() const;
  void tapConnection(const QString& id);
  void closeDetails();
  // Shows the connections of a process by searching its name.
  void openProcess(const QString& name);

  // Drops every connection of `pid` (the process keeps its row) and closes the details.
  void removeConnectionsOf(int pid);

  int establishedCount() const;
  int suspiciousCount() const;

  // One second of the simulation; the timer calls it while monitoring.
  void tick();

  static QString formatBytes(double bytes, const MessageLookup& messages, const QString& locale);
  static QString formatSpeed(double kilobytesPerSecond, const MessageLookup& messages, const QString& locale);

 signals:
  void changed();

 private:
  void loadSampleData();

  std::unique_ptr<RandomSource> m_random;
  std::unique_ptr<ClockTimer> m_timer;
  bool m_monitoring = true;
  double m_downloadSpeed = 0;
  double m_uploadSpeed = 0;
  double m_totalDownloaded = 0;
  double m_totalUploaded = 0;
  QList<double> m_downloadHistory;
  QList<double> m_uploadHistory;
  QList<NetworkConnection> m_connections;
  QList<NetworkProcess> m_processes;
  QString m_filter = QStringLiteral("all");
  QString m_searchQuery;
  QString m_tab = QStringLiteral("connections");
  std::optional<QString> m_selectedId;
};

}  // namespace brelmx::security_tools
