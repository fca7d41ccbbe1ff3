/*
 * Keeps three independent strands of state (statistics, paged feed, indicator lookup), with one
 * shared error text and one changed() signal. Each load raises its busy flag, clears the error,
 * emits changed() and awaits guardedRequest, then stores the value or an error text. After each
 * request the lifetime is checked before any member is touched. Feed loads also compare a
 * generation number, which the filter setters raise, so a page requested under old filters cannot
 * land in the new list.
 */
#include "features/security/threat_intel_provider.h"

#include "features/security/guarded_request.h"
#include "presentation/theme/palette.h"

namespace brelmx {

ThreatIntelProvider::ThreatIntelProvider(BrelmGuardClient& client, QObject* parent)
    : QObject(parent), m_client(client), m_api(client) {}

ThreatIntelProvider::~ThreatIntelProvider() { m_lifetime.end(); }

QCoro::Task<void> ThreatIntelProvider::initialize() {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_client.initialize();
  alive.ensureAlive();
  // Both tasks are created before either is awaited, and a QCoro task starts running at once, so
  // the two requests overlap. Awaiting each call directly would run them one after the other.
  QCoro::Task<void> feed = loadFeed();
  QCoro::Task<void> stats = loadStats();
  co_await std::move(feed);
  co_await std::move(stats);
}

QCoro::Task<void> ThreatIntelProvider::loadStats() {
  // The flag is raised before the first suspension, so a second call made meanwhile returns at
  // once without waiting for the running load.
  if (m_isLoadingStats) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLoadingStats = true;
  m_error.reset();
  emit changed();
  auto outcome = co_await guardedRequest<ThreatStats>(m_api.getStats(), &ThreatStats::fromJson,
                                                       QStringLiteral("Error loading stats: "));
  alive.ensureAlive();
  // Moving from an optional leaves it engaged, so the failure test below still sees success. On
  // failure the earlier statistics stay.
  if (outcome.value) m_stats = std::move(outcome.value);
  if (!outcome.value) m_error = outcome.serviceMessage.value_or(QStringLiteral("Failed to load statistics"));
  m_isLoadingStats = false;
  emit changed();
}

QCoro::Task<void> ThreatIntelProvider::loadFeed(bool refresh) {
  // This guard stops overlapping page loads. Filter reloads go straight to runFeedLoad, because
  // they must start even while a page is loading.
  if (m_isLoading) co_return;
  co_await runFeedLoad(refresh);
}

QCoro::Task<void> ThreatIntelProvider::runFeedLoad(bool refresh) {
  const Lifetime::Watch alive = m_lifetime.watch();
  // Taken before the request. If it is 4 here and a filter change makes it 5 during the wait, the
  // answer is dropped without touching m_isLoading, which then belongs to the newer load.
  const quint64 generation = m_feedGeneration;
  if (refresh) {
    // Reset before the request, so the first changed() already shows an empty list. If the refresh
    // fails, the list stays empty and m_hasMore still lets page 0 be tried again.
    m_currentPage = 0;
    m_feed.clear();
    m_hasMore = true;
  }
  m_isLoading = true;
  m_error.reset();
  emit changed();
  const int page = m_currentPage;
  const std::optional<QString> severity = m_severityFilter;
  const std::optional<QString> type = m_typeFilter;
  const auto readPage = [](const ThreatIntelApi::Json& answer) {
    std::vector<ThreatItem> entries;
    for (const auto& element : answer) entries.push_back(ThreatItem::fromJson(element));
    return entries;
  };
  auto outcome = co_await guardedRequest<std::vector<ThreatItem>>(m_api.getFeed(page, severity, type), readPage,
                                                                  QStringLiteral("Error loading feed: "));
  alive.ensureAlive();
  std::optional<std::vector<ThreatItem>>& items = outcome.value;
  // A filter changed while this page loaded: the newer load owns the feed now.
  if (generation != m_feedGeneration) co_return;
  if (items) {
    // A full page suggests another may follow. When the last page is exactly full, one further
    // load returns no items and ends the paging.
    const bool full = items->size() >= static_cast<std::size_t>(ThreatIntelApi::kPageSize);
    if (refresh) m_feed.clear();
    for (ThreatItem& item : *items) m_feed.push_back(std::move(item));
    m_hasMore = full;
    // Advanced only on success, so a failed page is requested again by the next load.
    ++m_currentPage;
  } else {
    m_error = outcome.serviceMessage.value_or(QStringLiteral("Failed to load threat feed"));
  }
  m_isLoading = false;
  emit changed();
}

QCoro::Task<void> ThreatIntelProvider::refreshFeed() { co_await loadFeed(true); }

QCoro::Task<void> ThreatIntelProvider::loadMoreFeed() {
  if (!m_hasMore || m_isLoading) co_return;
  co_await loadFeed();
}

void ThreatIntelProvider::reloadForFilters() {
  // Raised before runFeedLoad reads it, so the new load carries the new number. Two quick changes
  // starting from 0 give loads 1 and 2, and the answer to load 1 is dropped.
  ++m_feedGeneration;
  runFeedLoad(true);
}

void ThreatIntelProvider::setSeverityFilter(std::optional<QString> severity) {
  m_severityFilter = std::move(severity);
  reloadForFilters();
}

void ThreatIntelProvider::setTypeFilter(std::optional<QString> type) {
  m_typeFilter = std::move(type);
  reloadForFilters();
}

void ThreatIntelProvider::clearFilters() {
  // Both filters are cleared before the single reload, so one request covers both.
  m_severityFilter.reset();
  m_typeFilter.reset();
  reloadForFilters();
}

QCoro::Task<std::optional<ThreatLookupResult>> ThreatIntelProvider::lookup(QString indicator) {
  // An empty result means either that a lookup was already running or that this one failed; only
  // the failure sets m_error.
  if (m_isLookingUp) co_return std::nullopt;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLookingUp = true;
  m_lookupResult.reset();
  m_error.reset();
  emit changed();
  auto outcome = co_await guardedRequest<ThreatLookupResult>(m_api.lookup(indicator), &ThreatLookupResult::fromJson,
                                                              QStringLiteral("Error looking up indicator: "));
  alive.ensureAlive();
  m_lookupResult = outcome.value;
  if (!outcome.value) m_error = outcome.serviceMessage.value_or(QStringLiteral("Failed to lookup indicator"));
  m_isLookingUp = false;
  emit changed();
  // A copy: the member must keep its value.
  std::optional<ThreatLookupResult> result = m_lookupResult;
  co_return result;
}

void ThreatIntelProvider::clearLookupResult() {
  m_lookupResult.reset();
  emit changed();
}

QColor ThreatIntelProvider::getSeverityColor(const QString& severity) {
  // Lower-casing makes "High" and "HIGH" match alike; an unknown or empty word gets grey.
  const QString word = severity.toLower();
  if (word == QLatin1String("critical")) return ui::palette::severityCritical.now();
  if (word == QLatin1String("high")) return ui::palette::severityHigh.now();
  if (word == QLatin1String("medium")) return ui::palette::severityMedium.now();
  if (word == QLatin1String("low")) return ui::palette::severityLow.now();
  if (word == QLatin1String("info")) return ui::palette::severityInfo.now();
  return ui::palette::grey.now();
}

}  // namespace brelmx
