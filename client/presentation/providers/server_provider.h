#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"

namespace brelmx {

class ServerRepository;

// The server list that screens watch: the servers in the backend's order, the selection
// (remembered under "selected_server_id"), loading and error state, the text search and the
// country rule. Every change emits `changed`.
class ServerProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool isMeasuringLatency READ isMeasuringLatency NOTIFY changed)
  Q_PROPERTY(QString error READ errorText NOTIFY changed)
  Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY changed)

 public:
  explicit ServerProvider(ServerRepository& repository, QObject* parent = nullptr);

  const QList<BrelmXServer>& servers() const { return m_servers; }
  const std::optional<BrelmXServer>& selectedServer() const { return m_selectedServer; }
  bool isLoading() const { return m_isLoading; }
  bool isMeasuringLatency() const { return m_isMeasuringLatency; }
  const std::optional<QString>& error() const { return m_error; }
  QString errorText() const { return m_error.value_or(QString()); }
  const QString& searchQuery() const { return m_searchQuery; }
  const std::optional<QString>& userCountryCode() const { return m_userCountryCode; }

  QCoro::Task<void> loadServers();
  QCoro::Task<void> refreshServers();
  void selectServer(const BrelmXServer& server);
  void setSearchQuery(const QString& query);
  void setUserCountryCode(const std::optional<QString>& code);

  // Users in Iran are not offered servers inside Iran; then the text search.
  QList<BrelmXServer> filteredServers() const;
  std::optional<BrelmXServer> firstAutoSelectableServer() const;
  QCoro::Task<std::optional<BrelmXServer>> getBestServer();

  // Completes when the latency pass that is running now has ended (at once when none runs).
  QCoro::Task<void> latencyPassDone();

 signals:
  void changed();
  void latencyPassEnded();

 private:
  QCoro::Task<void> runLatencyPass();

  ServerRepository& m_repository;
  QList<BrelmXServer> m_servers;
  std::optional<BrelmXServer> m_selectedServer;
  bool m_isLoading = false;
  bool m_isMeasuringLatency = false;
  std::optional<QString> m_error;
  QString m_searchQuery;
  std::optional<QString> m_userCountryCode;
  Logger m_log{QStringLiteral("ServerProvider")};
  Lifetime m_lifetime;
};

}  // namespace brelmx
