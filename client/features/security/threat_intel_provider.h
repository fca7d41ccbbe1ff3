#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/security/records/threat_item.h"
#include "features/security/records/threat_lookup_result.h"
#include "features/security/records/threat_stats.h"
#include "features/security/threat_intel_api.h"

namespace brelmx {

// The threat statistics, the paged indicator feed with its filters and indicator lookup.
// No operation fails to its caller: the last failure is the one `error` text.
class ThreatIntelProvider : public QObject {
  Q_OBJECT

 public:
  explicit ThreatIntelProvider(BrelmGuardClient& client, QObject* parent = nullptr);
  ~ThreatIntelProvider() override;

  const std::vector<ThreatItem>& feed() const { return m_feed; }
  bool isLoading() const { return m_isLoading; }
  int currentPage() const { return m_currentPage; }
  bool hasMore() const { return m_hasMore; }
  const std::optional<QString>& severityFilter() const { return m_severityFilter; }
  const std::optional<QString>& typeFilter() const { return m_typeFilter; }
  const std::optional<ThreatLookupResult>& lookupResult() const { return m_lookupResult; }
  bool isLookingUp() const { return m_isLookingUp; }
  const std::optional<ThreatStats>& stats() const { return m_stats; }
  bool isLoadingStats() const { return m_isLoadingStats; }
  const std::optional<QString>& error() const { return m_error; }

  // The client, then the next feed page and the statistics together.
  QCoro::Task<void> initialize();
  QCoro::Task<void> loadStats();
  QCoro::Task<void> loadFeed(bool refresh = false);
  QCoro::Task<void> refreshFeed();
  QCoro::Task<void> loadMoreFeed();
  // A filter change supersedes a page still loading and reloads page 0 with the new filter.
  void setSeverityFilter(std::optional<QString> severity);
  void setTypeFilter(std::optional<QString> type);
  void clearFilters();
  QCoro::Task<std::optional<ThreatLookupResult>> lookup(QString indicator);
  void clearLookupResult();

  static QColor getSeverityColor(const QString& severity);

 signals:
  void changed();

 private:
  QCoro::Task<void> runFeedLoad(bool refresh);
  void reloadForFilters();

  BrelmGuardClient& m_client;
  ThreatIntelApi m_api;
  std::vector<ThreatItem> m_feed;
  bool m_isLoading = false;
  int m_currentPage = 0;
  bool m_hasMore = true;
  std::optional<QString> m_severityFilter;
  std::optional<QString> m_typeFilter;
  std::optional<ThreatLookupResult> m_lookupResult;
  bool m_isLookingUp = false;
  std::optional<ThreatStats> m_stats;
  bool m_isLoadingStats = false;
  std::optional<QString> m_error;
  // Raised by every filter reload; a page whose load began under an older value is dropped.
  quint64 m_feedGeneration = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx
