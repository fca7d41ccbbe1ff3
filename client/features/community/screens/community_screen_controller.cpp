/*
 * Turns the provider's community data into lists and texts ready for drawing, and passes the
 * user's actions to the provider and the navigator. The getters compute their result anew on each
 * call, so the provider stays the source of every figure. Its changed signal, a new language, a
 * new tab and the refresh flags all go through notify(), which compares each list with the copy
 * last announced. The refresh tasks raise a flag, await the provider and lower the flag, checking
 * after every await that the controller still exists.
 */
#include "features/community/screens/community_screen_controller.h"

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/community/community_provider.h"
#include "features/community/screens/community_choices.h"
#include "features/community/screens/post_card.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::community {

namespace {

// The period chips' labels are English in every language.
struct PeriodChip {
  LeaderboardPeriod period;
  const char* label;
};
// The position in this array is the index selectPeriod() takes, so a reordering moves the chips
// and their meaning together.
constexpr PeriodChip kPeriodChips[] = {{LeaderboardPeriod::weekly, "This Week"},
                                       {LeaderboardPeriod::monthly, "This Month"},
                                       {LeaderboardPeriod::allTime, "All Time"}};

// Place 1 stands in the middle, 2 on the left and 3 on the right.
struct PodiumPlace {
  // Zero-based index into the provider's leaderboard; the place shown is this plus one.
  std::size_t entry;
  int pedestal;
  const char* medal;
};
// Listed left to right as drawn, not by rank: entry 1, entry 0, entry 2.
constexpr PodiumPlace kPodiumRow[] = {{1, 100, "🥈"}, {0, 130, "🥇"}, {2, 80, "🥉"}};

// Each list with its own notification, in the order of the controller's announced lists.
struct AnnouncedList {
  // Pointers to members, so notify() can read and announce every list in one loop.
  QVariantList (CommunityScreenController::*read)() const;
  void (CommunityScreenController::*changed)();
};
// The index here is also the index into m_announcedLists. A new list property needs a row here and
// a larger kListCount; without a row its signal is not emitted by notify().
constexpr AnnouncedList kAnnouncedLists[] = {
    {&CommunityScreenController::statItems, &CommunityScreenController::statItemsChanged},
    {&CommunityScreenController::trending, &CommunityScreenController::trendingChanged},
    {&CommunityScreenController::categoryChips, &CommunityScreenController::categoryChipsChanged},
    {&CommunityScreenController::posts, &CommunityScreenController::postsChanged},
    {&CommunityScreenController::periodChips, &CommunityScreenController::periodChipsChanged},
    {&CommunityScreenController::podium, &CommunityScreenController::podiumChanged},
    {&CommunityScreenController::leaderboardRows, &CommunityScreenController::leaderboardRowsChanged},
    {&CommunityScreenController::userStatItems, &CommunityScreenController::userStatItemsChanged},
    {&CommunityScreenController::rewards, &CommunityScreenController::rewardsChanged}};

// Reads one figure from the user's statistics. A missing key and a value that does not read as an
// integer both give 0, so the card still shows a number.
qint64 statValue(const CommunityApi::Json& stats, const char* key) {
  const auto found = stats.find(key);
  return found != stats.end() ? JsonReader::signedInteger(*found).value_or(0) : 0;
}

}  // namespace

CommunityScreenController::CommunityScreenController(CommunityProvider& provider, AppNavigator& navigator,
                                                     Clock& clock, QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator), m_clock(clock) {
  static_assert(std::size(kAnnouncedLists) == kListCount);
  // The copies are filled before the signal is connected, so the first notification announces only
  // lists that have changed since construction.
  for (std::size_t i = 0; i < kListCount; ++i) m_announcedLists[i] = (this->*kAnnouncedLists[i].read)();
  connect(&m_provider, &CommunityProvider::changed, this, &CommunityScreenController::notify);
}

void CommunityScreenController::notify() {
  for (std::size_t i = 0; i < kListCount; ++i) {
    QVariantList now = (this->*kAnnouncedLists[i].read)();
    // QVariant compares the held values with their own operator==, which is why the value types
    // define one. The lists hold finished texts, so a new language, or a reward's label moving
    // from today to yesterday, counts as a change even when the provider's data is the same.
    if (now == m_announcedLists[i]) continue;
    // Stored before the signal goes out: if a handler leads back into notify(), the inner call
    // finds this list up to date and does not announce it twice.
    m_announcedLists[i] = std::move(now);
    emit (this->*kAnnouncedLists[i].changed)();
  }
  // Emitted even when no list differed, since the flags, the tab and the single texts have no
  // comparison of their own.
  emit changed();
}

// Ends the lifetime whose watches the suspended tasks check, before any member is destroyed.
CommunityScreenController::~CommunityScreenController() { m_lifetime.end(); }

void CommunityScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

// A reload with posts already in the feed gives false, so the posts stay in place of the
// indicator.
bool CommunityScreenController::feedLoading() const { return m_provider.isLoading() && m_provider.posts().empty(); }

QVariantList CommunityScreenController::statItems() const {
  const auto& stats = m_provider.stats();
  if (!stats) return {};
  const QString code = m_language.code();
  const auto& t = m_language.texts();
  auto item = [](const QString& value, const QString& label, const char* icon) {
    return QVariant::fromValue(CommunityStatItem{.value = value, .label = label, .icon = QString::fromLatin1(icon)});
  };
  return {item(ui::RtlHelper::formatNumber(code, stats->totalPosts), t.communityQuestions(), "assets/icons/quiz.svg"),
          item(ui::RtlHelper::formatNumber(code, stats->answeredRate) + QLatin1Char('%'), t.answered(),
               "assets/icons/check_circle.svg"),
          item(ui::RtlHelper::formatNumber(code, stats->totalUsers), t.communityMembers(), "assets/icons/users_group.svg")};
}

QVariantList CommunityScreenController::trending() const {
  QVariantList list;
  if (!m_provider.stats()) return list;
  for (const CommunityPost& post : m_provider.stats()->trendingPosts) {
    list.append(QVariant::fromValue(CommunityTrendingCard{
        .id = post.id,
        .categoryIcon = icon(post.category),
        .category = displayName(post.category),
        .title = post.title,
        // English in every language, with no singular form.
        .answers = QString::number(post.answerCount) + QStringLiteral(" answers")}));
  }
  return list;
}

QVariantList CommunityScreenController::categoryChips() const {
  const auto& chosen = m_provider.filter().category;
  // "All" is selected exactly when the filter has no category, so one chip at most is selected in
  // the row.
  QVariantList chips{choice(m_language.texts().all(), !chosen.has_value())};
  for (CommunityCategory category : kCommunityCategories) chips.append(categoryChoice(category, chosen == category));
  return chips;
}

QVariantList CommunityScreenController::posts() const {
  QVariantList list;
  for (const CommunityPost& post : m_provider.posts()) list.append(QVariant::fromValue(postCard(post, m_language.texts())));
  return list;
}

bool CommunityScreenController::hasMore() const { return m_provider.hasMore(); }

// Never true together with feedLoading(): both need an empty feed, and the provider's loading
// state decides between them.
bool CommunityScreenController::feedEmpty() const { return m_provider.posts().empty() && !m_provider.isLoading(); }

QVariantList CommunityScreenController::periodChips() const {
  QVariantList chips;
  for (const PeriodChip& chip : kPeriodChips) {
    chips.append(choice(QString::fromLatin1(chip.label), m_provider.leaderboardPeriod() == chip.period));
  }
  return chips;
}

QVariantList CommunityScreenController::podium() const {
  const auto& entries = m_provider.leaderboard();
  QVariantList row;
  for (const PodiumPlace& place : kPodiumRow) {
    // A short leaderboard leaves places out and keeps the order of the rest. With two entries the
    // row is place 2, then place 1.
    if (place.entry >= entries.size()) continue;
    const LeaderboardEntry& entry = entries[place.entry];
    row.append(QVariant::fromValue(CommunityPodiumPlace{.place = static_cast<int>(place.entry) + 1,
                                                        .letter = avatarLetter(entry.author),
                                                        .name = shownName(entry.author),
                                                        .medal = QString::fromUtf8(place.medal),
                                                        .tokens = QStringLiteral("+%1 tokens").arg(entry.tokensEarned),
                                                        .pedestal = place.pedestal}));
  }
  return row;
}

QVariantList CommunityScreenController::leaderboardRows() const {
  const auto& entries = m_provider.leaderboard();
  QVariantList rows;
  // Indexes 0 to 2 belong to the podium, so three entries or fewer give no rows. The rank shown
  // comes from the entry itself, not from this index.
  for (std::size_t i = 3; i < entries.size(); ++i) {
    const LeaderboardEntry& entry = entries[i];
    rows.append(QVariant::fromValue(CommunityLeaderboardRow{
        .rank = ui::RtlHelper::formatNumber(m_language.code(), entry.rank),
        .letter = avatarLetter(entry.author),
        .name = shownName(entry.author),
        .badge = entry.author.badge ? entry.author.badge->icon() : QString(),
        .helpful = QString::number(entry.helpfulAnswers) + QStringLiteral(" helpful answers"),
        .tokens = QStringLiteral("+%1").arg(entry.tokensEarned)}));
  }
  return rows;
}

bool CommunityScreenController::leaderboardEmpty() const { return m_provider.leaderboard().empty(); }

QVariantList CommunityScreenController::userStatItems() const {
  const auto& stats = m_provider.userStats();
  if (!stats) return {};
  const auto& t = m_language.texts();
  auto item = [&](const char* key, const QString& label) {
    return QVariant::fromValue(
        CommunityStatItem{.value = ui::RtlHelper::formatNumber(m_language.code(), statValue(*stats, key)),
                          .label = label,
                          .icon = QString()});
  };
  return {item("questions_asked", t.questionsLabel()), item("answers_given", t.answersLabel()),
          item("accepted_answers", t.acceptedLabel())};
}

QString CommunityScreenController::userTokens() const {
  const auto& stats = m_provider.userStats();
  // Empty until the statistics are loaded; after that a missing figure shows as zero, through
  // statValue().
  return stats ? ui::RtlHelper::formatNumber(m_language.code(), statValue(*stats, "tokens_earned")) : QString();
}

QString CommunityScreenController::rewardDate(const QDateTime& createdAt, const QDateTime& now) const {
  // Integer division drops the part of a day: 169200 seconds, or 47 hours, give 1 and read as
  // yesterday. A creation time later than `now` gives zero or less and reads as today.
  const qint64 days = createdAt.secsTo(now) / 86400;
  const auto& t = m_language.texts();
  if (days <= 0) return t.today();
  if (days == 1) return t.yesterday();
  if (days < 7) return t.daysAgo(days);
  // From seven full days on, the label is the date itself, as day/month/year.
  const QDate date = createdAt.date();
  const QString code = m_language.code();
  return ui::RtlHelper::formatNumber(code, date.day()) + QLatin1Char('/') + ui::RtlHelper::formatNumber(code, date.month()) +
         QLatin1Char('/') + ui::RtlHelper::formatNumber(code, date.year());
}

QVariantList CommunityScreenController::rewards() const {
  // Read once, so all rows are measured against the same moment.
  const QDateTime now = m_clock.now();
  QVariantList list;
  for (const TokenReward& reward : m_provider.rewards()) {
    list.append(QVariant::fromValue(
        CommunityRewardRow{.reason = reward.reason,
                           .date = rewardDate(reward.createdAt, now),
                           .amount = QLatin1Char('+') + ui::RtlHelper::formatNumber(m_language.code(), reward.amount)}));
  }
  return list;
}

void CommunityScreenController::start() {
  // None of the three loads is awaited here; their results reach the screen through the provider's
  // changed signal.
  m_provider.loadPosts(true);
  m_provider.loadStats();
  m_provider.loadLeaderboard();
}

void CommunityScreenController::selectTab(int index) {
  // Choosing the current tab again is dropped too, so it causes no notification.
  if (index < 0 || index > 2 || index == m_tab) return;
  m_tab = index;
  notify();
}

void CommunityScreenController::selectCategory(int index) {
  // The index counts categories without the "All" chip: the chip at position 3 of categoryChips()
  // is index 2 here.
  if (index < 0) {
    m_provider.clearFilter();
    return;
  }
  if (index >= static_cast<int>(kCommunityCategories.size())) return;
  // Built from the provider's current filter instead of an empty one, unlike in showOwnList().
  m_provider.setFilter(m_provider.filter().withCategory(kCommunityCategories[static_cast<std::size_t>(index)]));
}

void CommunityScreenController::feedScrolled(double position, double maxExtent) {
  // With an extent of 1000, loading starts at position 800. An extent under 200 makes the
  // threshold negative, so even position 0 asks for more.
  if (position >= maxExtent - kPagingDistance) m_provider.loadPosts();
}

QCoro::Task<void> CommunityScreenController::refreshPosts() {
  // The watch lives in the coroutine's frame, not in the controller, so it can still be asked
  // after the controller is gone. It must be taken before the first await.
  const Lifetime::Watch alive = m_lifetime.watch();
  m_feedRefreshing = true;
  notify();
  co_await m_provider.loadPosts(true);
  // The controller may have been destroyed during the await; touching a member before this check
  // would use freed memory.
  if (!alive.alive()) co_return;
  m_feedRefreshing = false;
  notify();
}

void CommunityScreenController::selectPeriod(int index) {
  // Checked on both sides because the index goes straight into a plain array.
  if (index < 0 || index >= static_cast<int>(std::size(kPeriodChips))) return;
  m_provider.loadLeaderboard(kPeriodChips[index].period);
}

QCoro::Task<void> CommunityScreenController::reloadLeaderboard() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_leaderboardRefreshing = true;
  notify();
  // Called without a period, unlike in selectPeriod(), so the refresh names no new one.
  co_await m_provider.loadLeaderboard();
  if (!alive.alive()) co_return;
  m_leaderboardRefreshing = false;
  notify();
}

QCoro::Task<void> CommunityScreenController::reloadActivity() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_activityRefreshing = true;
  notify();
  co_await m_provider.loadUserStats();
  if (!alive.alive()) co_return;
  // Starts only after the user's statistics are done; one flag covers both loads. Each await needs
  // its own check, as even reaching m_provider goes through the controller.
  co_await m_provider.loadRewards();
  if (!alive.alive()) co_return;
  m_activityRefreshing = false;
  notify();
}

QCoro::Task<void> CommunityScreenController::showOwnList(bool bookmarked) {
  const Lifetime::Watch alive = m_lifetime.watch();
  // Starts from an empty filter, so a category chosen earlier does not narrow the user's own list.
  // Exactly one of the two flags is set.
  PostFilter filter;
  filter.myPosts = !bookmarked;
  filter.bookmarked = bookmarked;
  co_await m_provider.setFilter(filter);
  if (!alive.alive()) co_return;
  // The tab moves only after the filter call has finished, so until then the user stays on the
  // current tab.
  m_tab = 0;
  notify();
}

void CommunityScreenController::openPost(const QString& id) {
  if (!id.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/community/post"), id);
}

void CommunityScreenController::askQuestion() { m_navigator.pushNamed(QStringLiteral("/support/community/new")); }

void CommunityScreenController::back() { m_navigator.pop(); }

CommunityFilterSheet* CommunityScreenController::createFilterSheet(QObject* sheet) { return new CommunityFilterSheet(m_provider, sheet); }

CommunitySearch* CommunityScreenController::createSearch(QObject* page) {
  // The language name is passed once, at creation; setLanguage() does not hand later changes on to
  // the search.
  return new CommunitySearch(m_provider, m_navigator, m_language.name(), page);
}

}  // namespace brelmx::community
