#pragma once

#include <array>

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/utils/lifetime.h"
#include "features/community/records/post_filter.h"
#include "features/community/screens/community_filter_sheet.h"
#include "features/community/screens/community_search.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AppNavigator;
class Clock;
}  // namespace brelmx

namespace brelmx::community {

class CommunityProvider;

// The community screen: the question feed with its statistics, trending row and category chips,
// the leaderboard with its podium and the user's activity and rewards. Every figure is read from
// the provider at each notification; the controller holds only the tab and the refresh flags.
// A list announces itself only when its entries differ from those last announced: every delegate
// reads its entry from the list again at each announcement, and a count that moved makes or drops
// delegates, so a load of one part, a tab or a flag leaves the other parts' delegates alone.
class CommunityScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CommunityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int tab READ tab NOTIFY changed)
  // Only the indicator: a load runs and there is nothing to show yet.
  Q_PROPERTY(bool feedLoading READ feedLoading NOTIFY changed)
  // `communityStatItem`s; empty until the statistics are loaded.
  Q_PROPERTY(QVariantList statItems READ statItems NOTIFY statItemsChanged)
  // `communityTrendingCard`s.
  Q_PROPERTY(QVariantList trending READ trending NOTIFY trendingChanged)
  // `communityChoice`s: "All" first, then the categories in their order.
  Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY categoryChipsChanged)
  // `communityPostCard`s.
  Q_PROPERTY(QVariantList posts READ posts NOTIFY postsChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
  Q_PROPERTY(bool feedEmpty READ feedEmpty NOTIFY changed)
  Q_PROPERTY(bool feedRefreshing READ feedRefreshing NOTIFY changed)
  // `communityChoice`s for this week, this month and all time.
  Q_PROPERTY(QVariantList periodChips READ periodChips NOTIFY periodChipsChanged)
  // `communityPodiumPlace`s in the row's order, left to right.
  Q_PROPERTY(QVariantList podium READ podium NOTIFY podiumChanged)
  // `communityLeaderboardRow`s, from the fourth entry on.
  Q_PROPERTY(QVariantList leaderboardRows READ leaderboardRows NOTIFY leaderboardRowsChanged)
  Q_PROPERTY(bool leaderboardEmpty READ leaderboardEmpty NOTIFY changed)
  Q_PROPERTY(bool leaderboardRefreshing READ leaderboardRefreshing NOTIFY changed)
  // `communityStatItem`s without icons; empty until the user's statistics are loaded.
  Q_PROPERTY(QVariantList userStatItems READ userStatItems NOTIFY userStatItemsChanged)
  Q_PROPERTY(QString userTokens READ userTokens NOTIFY changed)
  // `communityRewardRow`s.
  Q_PROPERTY(QVariantList rewards READ rewards NOTIFY rewardsChanged)
  Q_PROPERTY(bool activityRefreshing READ activityRefreshing NOTIFY changed)

 public:
  // Paging starts this far before the end of the feed.
  static constexpr double kPagingDistance = 200;

  CommunityScreenController(CommunityProvider& provider, AppNavigator& navigator, Clock& clock,
                            QObject* parent = nullptr);
  ~CommunityScreenController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  int tab() const { return m_tab; }
  bool feedLoading() const;
  QVariantList statItems() const;
  QVariantList trending() const;
  QVariantList categoryChips() const;
  QVariantList posts() const;
  bool hasMore() const;
  bool feedEmpty() const;
  bool feedRefreshing() const { return m_feedRefreshing; }
  QVariantList periodChips() const;
  QVariantList podium() const;
  QVariantList leaderboardRows() const;
  bool leaderboardEmpty() const;
  bool leaderboardRefreshing() const { return m_leaderboardRefreshing; }
  QVariantList userStatItems() const;
  QString userTokens() const;
  QVariantList rewards() const;
  bool activityRefreshing() const { return m_activityRefreshing; }

  // A reward's date label, counted in whole days up to `now`.
  QString rewardDate(const QDateTime& createdAt, const QDateTime& now) const;

  // After the first frame: the first page, the statistics and the leaderboard of the current
  // period, together.
  Q_INVOKABLE void start();
  Q_INVOKABLE void selectTab(int index);
  // -1 is "All".
  Q_INVOKABLE void selectCategory(int index);
  Q_INVOKABLE void feedScrolled(double position, double maxExtent);
  Q_INVOKABLE void refreshFeed() { refreshPosts(); }
  Q_INVOKABLE void selectPeriod(int index);
  Q_INVOKABLE void refreshLeaderboard() { reloadLeaderboard(); }
  Q_INVOKABLE void refreshActivity() { reloadActivity(); }
  Q_INVOKABLE void showMyQuestions() { showOwnList(false); }
  Q_INVOKABLE void showBookmarks() { showOwnList(true); }
  Q_INVOKABLE void openPost(const QString& id);
  Q_INVOKABLE void askQuestion();
  Q_INVOKABLE void back();
  // The filter sheet and the search page, each made anew over the provider when opened.
  Q_INVOKABLE brelmx::community::CommunityFilterSheet* createFilterSheet(QObject* sheet);
  Q_INVOKABLE brelmx::community::CommunitySearch* createSearch(QObject* page);

  QCoro::Task<void> refreshPosts();
  QCoro::Task<void> reloadLeaderboard();
  QCoro::Task<void> reloadActivity();
  QCoro::Task<void> showOwnList(bool bookmarked);

 signals:
  // The flags, the tab and the texts; every notification.
  void changed();
  void statItemsChanged();
  void trendingChanged();
  void categoryChipsChanged();
  void postsChanged();
  void periodChipsChanged();
  void podiumChanged();
  void leaderboardRowsChanged();
  void userStatItemsChanged();
  void rewardsChanged();

 private:
  static constexpr std::size_t kListCount = 9;
  // Announces the lists whose entries changed, then everything else.
  void notify();

  CommunityProvider& m_provider;
  AppNavigator& m_navigator;
  Clock& m_clock;
  ScreenLanguage m_language;
  int m_tab = 0;
  bool m_feedRefreshing = false;
  bool m_leaderboardRefreshing = false;
  bool m_activityRefreshing = false;
  std::array<QVariantList, kListCount> m_announcedLists;
  Lifetime m_lifetime;
};

}  // namespace brelmx::community
