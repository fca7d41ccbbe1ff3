/*
 * Turns the provider's feed, statistics and lookup result into values that QML reads, and passes
 * the screen's actions back to the provider. The views are built afresh on each read and not
 * cached, so one changed signal, relayed from the provider or emitted by a setter, makes the
 * bindings read current data. The search text narrows the loaded rows here, while the chosen
 * severity and type go to the provider as filters.
 */
#include "features/security/screens/threat_feed_controller.h"

#include <QColor>
#include <algorithm>

#include "app_localizations.h"
#include "core/platform/desktop_share.h"
#include "core/utils/relative_time.h"
#include "features/security/screens/security_format.h"
#include "features/security/screens/security_stat_tile.h"
#include "features/security/threat_intel_provider.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

// The chips appear in this order. Each entry is both the filter value and, upper-cased, the label:
// "critical" is shown as "CRITICAL".
constexpr const char* kSeverityValues[] = {"critical", "high", "medium", "low", "info"};
constexpr const char* kTypeValues[] = {"ip", "domain", "url", "hash", "email"};

struct Example {
  const char* value;
  const char* type;
};
// The order must match the labels in examples(), and the count of four is repeated there and in
// the bounds check of tryExample(), so a new entry means changing all three.
constexpr Example kExamples[] = {{"185.220.101.1", "ip"},
                                 {"secure-login-verify.example", "domain"},
                                 {"http://account-update.example/login", "url"},
                                 {"a1b2c3d4e5f6...", "hash"}};

}  // namespace

ThreatFeedController::ThreatFeedController(ThreatIntelProvider& provider, Clock& clock, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock) {
  // Signal to signal: a change in the provider makes QML read again every property that notifies
  // through changed. With this object as receiver, Qt drops the connection when the controller is
  // destroyed.
  connect(&provider, &ThreatIntelProvider::changed, this, &ThreatFeedController::changed);
}

// Runs before any member is destroyed, so the lifetime ends while the rest of the controller is
// still whole.
ThreatFeedController::~ThreatFeedController() { m_lifetime.end(); }

void ThreatFeedController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

// Ignores case, so "IP" and "ip" both give "router"; a type not listed here falls back to the
// shield.
QString ThreatFeedController::typeIcon(const QString& type) {
  const QString lower = type.toLower();
  if (lower == QLatin1String("ip")) return QStringLiteral("router");
  if (lower == QLatin1String("domain")) return QStringLiteral("dns");
  if (lower == QLatin1String("url")) return QStringLiteral("link");
  if (lower == QLatin1String("hash")) return QStringLiteral("fingerprint");
  if (lower == QLatin1String("email")) return QStringLiteral("email");
  return QStringLiteral("shield");
}

bool ThreatFeedController::matches(const ThreatItem& item, const QString& search) {
  if (search.isEmpty()) return true;
  const QString needle = search.toLower();
  if (item.value.toLower().contains(needle) || item.type.toLower().contains(needle) ||
      item.source.toLower().contains(needle)) {
    return true;
  }
  // A tag matches on any part of it: the search "bot" finds an item tagged "Botnet".
  for (const QString& tag : item.tags) {
    if (tag.toLower().contains(needle)) return true;
  }
  return false;
}

QString ThreatFeedController::feedState() const {
  // Loading and error count only while no row is loaded, with loading taking precedence. Once
  // there are rows, a refresh or a failed page leaves the list on screen.
  if (m_provider.feed().empty()) {
    if (m_provider.isLoading()) return QStringLiteral("loading");
    if (m_provider.error()) return QStringLiteral("error");
  }
  // One match is enough for "list". A feed with rows that the search all rejects ends as "empty",
  // just like a feed without rows.
  for (const ThreatItem& item : m_provider.feed()) {
    if (matches(item, m_searchText)) return QStringLiteral("list");
  }
  return QStringLiteral("empty");
}

QString ThreatFeedController::error() const { return m_provider.error().value_or(QString()); }

bool ThreatFeedController::hasMore() const { return m_provider.hasMore(); }

ThreatView ThreatFeedController::itemView(const ThreatItem& item) const {
  ThreatView view;
  view.id = item.id;
  view.type = item.type.toUpper();
  // The icon is looked up from the raw type; the upper-cased one above is for display.
  view.typeIcon = typeIcon(item.type);
  view.value = item.value;
  view.severity = item.severity.toUpper();
  view.severityColor = ThreatIntelProvider::getSeverityColor(item.severity);
  view.source = item.source;
  // Keeps the card short: of seven tags the first five remain, and a shorter list is kept whole.
  // detail() puts the full list back.
  view.tags = item.tags.mid(0, 5);
  view.age = relativeTime(item.createdAt, m_clock.now(), m_language.texts(), BeyondAWeek::Weeks);
  return view;
}

QVariantList ThreatFeedController::items() const {
  QVariantList list;
  for (const ThreatItem& item : m_provider.feed()) {
    if (matches(item, m_searchText)) list.append(QVariant::fromValue(itemView(item)));
  }
  return list;
}

// Lets the caller tell a missing entry from a found one, since detail() answers an unknown id with
// an empty view.
bool ThreatFeedController::hasDetail(const QString& id) const {
  const auto& feed = m_provider.feed();
  return std::any_of(feed.begin(), feed.end(), [&id](const ThreatItem& item) { return item.id == id; });
}

ThreatView ThreatFeedController::detail(const QString& id) const {
  // Looks only through the rows loaded now and ignores the search text; should two rows share an
  // id, the first one wins.
  for (const ThreatItem& item : m_provider.feed()) {
    if (item.id != id) continue;
    ThreatView view = itemView(item);
    view.tags = item.tags;
    // The stored time is converted to local time before it is formatted for the screen's language.
    view.firstSeen = ui::RtlHelper::formatDateTime(m_language.code(), item.createdAt.toLocalTime());
    return view;
  }
  return {};
}

QVariantList ThreatFeedController::statTiles() const {
  const auto& stats = m_provider.stats();
  const auto& l = m_language.texts();
  const QString code = m_language.code();
  // Without statistics a tile shows "-", which keeps "not known yet" apart from a real count of
  // zero. The zeros passed in below are therefore never displayed.
  auto value = [&](qint64 count) { return stats ? SecurityFormat::compactCount(code, count) : QStringLiteral("-"); };
  auto tile = [](const QString& label, const QString& shown, const char* icon, const char* tone) {
    return QVariant::fromValue(SecurityStatTile{label, shown, QString::fromLatin1(icon), QString::fromLatin1(tone)});
  };
  return {tile(l.totalIocs(), value(stats ? stats->totalIndicators : 0), "fingerprint", "accent"),
          tile(l.last24Hours(), value(stats ? stats->last24h : 0), "clock_circle", "accent"),
          tile(l.last7Days(), value(stats ? stats->last7d : 0), "history", "magenta")};
}

void ThreatFeedController::setSearchText(const QString& text) {
  // Setting an equal text emits nothing, which stops a two-way binding from notifying in circles.
  if (m_searchText == text) return;
  m_searchText = text;
  emit changed();
}

void ThreatFeedController::setShowFilters(bool shown) {
  if (m_showFilters == shown) return;
  m_showFilters = shown;
  emit changed();
}

QVariantList ThreatFeedController::severityChips() const {
  QVariantList chips;
  for (const char* value : kSeverityValues) {
    const QString v = QString::fromLatin1(value);
    chips.append(QVariant::fromValue(ThreatSeverityChip{v, v.toUpper(), ThreatIntelProvider::getSeverityColor(v)}));
  }
  return chips;
}

QVariantList ThreatFeedController::typeChips() const {
  QVariantList chips;
  for (const char* value : kTypeValues) {
    const QString v = QString::fromLatin1(value);
    chips.append(QVariant::fromValue(ThreatOption{v, v.toUpper(), typeIcon(v)}));
  }
  return chips;
}

void ThreatFeedController::screenShown() {
  // Coming back to the screen keeps the rows already loaded; only an empty feed triggers a load.
  if (m_provider.feed().empty()) m_provider.loadFeed(true);
}

void ThreatFeedController::refresh() { m_provider.refreshFeed(); }

void ThreatFeedController::loadMore() { m_provider.loadMoreFeed(); }

void ThreatFeedController::toggleSeverity(const QString& value) {
  // Picking the selected chip again clears it: "high" then "high" leaves no severity, while "high"
  // then "low" moves to "low". At most one severity is chosen at a time.
  m_selectedSeverity = m_selectedSeverity == value ? QString() : value;
  // Emitted ahead of the provider call, so the chip and the filter count change at once without
  // waiting for the provider.
  emit changed();
  // An empty selection means no filter and is passed as nullopt, not as an empty string.
  m_provider.setSeverityFilter(m_selectedSeverity.isEmpty() ? std::nullopt : std::optional<QString>(m_selectedSeverity));
}

void ThreatFeedController::toggleType(const QString& value) {
  m_selectedType = m_selectedType == value ? QString() : value;
  emit changed();
  m_provider.setTypeFilter(m_selectedType.isEmpty() ? std::nullopt : std::optional<QString>(m_selectedType));
}

void ThreatFeedController::clearFilters() {
  m_selectedSeverity.clear();
  m_selectedType.clear();
  emit changed();
  m_provider.clearFilters();
}

void ThreatFeedController::clearSearchAndFilters() {
  // Cleared first without a signal of its own; the changed emitted in clearFilters() covers the
  // search text too.
  m_searchText.clear();
  clearFilters();
}

void ThreatFeedController::setLookupText(const QString& text) {
  if (m_lookupText == text) return;
  m_lookupText = text;
  emit changed();
}

bool ThreatFeedController::isLookingUp() const { return m_provider.isLookingUp(); }

void ThreatFeedController::performLookup() {
  // Only the indicator sent is trimmed, the field keeps what was typed. Blank text is ignored, as
  // is a second call while a lookup is running.
  const QString indicator = m_lookupText.trimmed();
  if (indicator.isEmpty() || m_provider.isLookingUp()) return;
  m_provider.lookup(indicator);
}

void ThreatFeedController::clearLookup() { m_provider.clearLookupResult(); }

ThreatLookupView ThreatFeedController::lookupResult() const {
  const auto& result = m_provider.lookupResult();
  // The default view has shown set to false, which is how QML knows there is no verdict to
  // display.
  if (!result) return {};
  return {true, result->indicator, result->isMalicious, m_language.texts().riskScoreValue(result->riskScore, 100),
          result->sources, result->tags};
}

QVariantList ThreatFeedController::examples() const {
  const auto& l = m_language.texts();
  // Parallel to kExamples by index: label 0 belongs to the "ip" example, label 3 to the "hash"
  // one.
  const QString labels[] = {l.ipAddressType(), l.domainType(), l.urlType(), l.sha256Hash()};
  QVariantList list;
  for (int i = 0; i < 4; ++i) {
    list.append(QVariant::fromValue(ThreatOption{QString::fromLatin1(kExamples[i].value), labels[i],
                                                 typeIcon(QString::fromLatin1(kExamples[i].type))}));
  }
  return list;
}

void ThreatFeedController::tryExample(int index) {
  if (index < 0 || index >= 4) return;
  // Only fills the lookup field; the lookup itself starts with performLookup().
  setLookupText(QString::fromLatin1(kExamples[index].value));
}

void ThreatFeedController::copy(const QString& text) {
  copyTextToClipboard(text);
  emit messageShown(m_language.texts().copiedToClipboard(), QStringLiteral("success"));
}

void ThreatFeedController::correlate() {
  emit messageShown(m_language.texts().correlationFeatureComingSoon(), QStringLiteral("info"));
}

}  // namespace brelmx
