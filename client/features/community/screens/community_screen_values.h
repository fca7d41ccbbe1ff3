#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx::community {

// A chip of one choice, chosen or not: a category, a period, a sort or a status.
struct CommunityChoice {
  Q_GADGET
  QML_VALUE_TYPE(communityChoice)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)

 public:
  QString label;
  bool selected = false;
  bool operator==(const CommunityChoice&) const = default;
};

// A figure of the statistics banner or of the user's card; the user's have no icon.
struct CommunityStatItem {
  Q_GADGET
  QML_VALUE_TYPE(communityStatItem)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)

 public:
  QString value;
  QString label;
  QString icon;
  bool operator==(const CommunityStatItem&) const = default;
};

// A card of the trending row.
struct CommunityTrendingCard {
  Q_GADGET
  QML_VALUE_TYPE(communityTrendingCard)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString categoryIcon MEMBER categoryIcon CONSTANT)
  Q_PROPERTY(QString category MEMBER category CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString answers MEMBER answers CONSTANT)

 public:
  QString id;
  QString categoryIcon;
  QString category;
  QString title;
  QString answers;
  bool operator==(const CommunityTrendingCard&) const = default;
};

// One card of the question feed, the same on the community screen and in the search results.
// The counters keep ASCII digits in every language.
struct CommunityPostCardValue {
  Q_GADGET
  QML_VALUE_TYPE(communityPostCard)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(bool answered MEMBER answered CONSTANT)
  Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
  Q_PROPERTY(QString categoryIcon MEMBER categoryIcon CONSTANT)
  Q_PROPERTY(bool trending MEMBER trending CONSTANT)
  // The first three.
  Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
  Q_PROPERTY(QString letter MEMBER letter CONSTANT)
  Q_PROPERTY(QString author MEMBER author CONSTANT)
  Q_PROPERTY(QString views MEMBER views CONSTANT)
  Q_PROPERTY(QString answers MEMBER answers CONSTANT)
  Q_PROPERTY(QString votes MEMBER votes CONSTANT)

 public:
  QString id;
  QString title;
  bool answered = false;
  QString statusLabel;
  QString categoryIcon;
  bool trending = false;
  QStringList tags;
  QString letter;
  QString author;
  QString views;
  QString answers;
  QString votes;
  bool operator==(const CommunityPostCardValue&) const = default;
};

// A place of the leaderboard's podium.
struct CommunityPodiumPlace {
  Q_GADGET
  QML_VALUE_TYPE(communityPodiumPlace)
  Q_PROPERTY(int place MEMBER place CONSTANT)
  Q_PROPERTY(QString letter MEMBER letter CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString medal MEMBER medal CONSTANT)
  Q_PROPERTY(QString tokens MEMBER tokens CONSTANT)
  Q_PROPERTY(int pedestal MEMBER pedestal CONSTANT)

 public:
  int place = 0;
  QString letter;
  QString name;
  QString medal;
  QString tokens;
  // The pedestal's height.
  int pedestal = 0;
  bool operator==(const CommunityPodiumPlace&) const = default;
};

// A row of the leaderboard below the podium.
struct CommunityLeaderboardRow {
  Q_GADGET
  QML_VALUE_TYPE(communityLeaderboardRow)
  Q_PROPERTY(QString rank MEMBER rank CONSTANT)
  Q_PROPERTY(QString letter MEMBER letter CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString badge MEMBER badge CONSTANT)
  Q_PROPERTY(QString helpful MEMBER helpful CONSTANT)
  Q_PROPERTY(QString tokens MEMBER tokens CONSTANT)

 public:
  QString rank;
  QString letter;
  QString name;
  QString badge;
  QString helpful;
  QString tokens;
  bool operator==(const CommunityLeaderboardRow&) const = default;
};

// A token reward of the user's activity.
struct CommunityRewardRow {
  Q_GADGET
  QML_VALUE_TYPE(communityRewardRow)
  Q_PROPERTY(QString reason MEMBER reason CONSTANT)
  Q_PROPERTY(QString date MEMBER date CONSTANT)
  Q_PROPERTY(QString amount MEMBER amount CONSTANT)

 public:
  QString reason;
  QString date;
  QString amount;
  bool operator==(const CommunityRewardRow&) const = default;
};

// A category chip of the tutorial catalogue; a lime one is drawn in the lime accent when chosen.
struct TutorialCategoryChip {
  Q_GADGET
  QML_VALUE_TYPE(tutorialCategoryChip)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)
  Q_PROPERTY(bool lime MEMBER lime CONSTANT)

 public:
  QString label;
  bool selected = false;
  bool lime = false;
  bool operator==(const TutorialCategoryChip&) const = default;
};

// A card of the tutorial grid.
struct TutorialCard {
  Q_GADGET
  QML_VALUE_TYPE(tutorialCard)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  // Empty for the placeholder.
  Q_PROPERTY(QString thumbnail MEMBER thumbnail CONSTANT)
  Q_PROPERTY(QString duration MEMBER duration CONSTANT)
  Q_PROPERTY(bool downloaded MEMBER downloaded CONSTANT)
  Q_PROPERTY(QString views MEMBER views CONSTANT)
  // The count of chapters; empty for none.
  Q_PROPERTY(QString chapters MEMBER chapters CONSTANT)

 public:
  QString id;
  QString title;
  QString thumbnail;
  QString duration;
  bool downloaded = false;
  QString views;
  QString chapters;
  bool operator==(const TutorialCard&) const = default;
};

// A chapter of the tutorial page, the one playing marked active.
struct TutorialChapterRow {
  Q_GADGET
  QML_VALUE_TYPE(tutorialChapterRow)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString start MEMBER start CONSTANT)
  // A double, the seek bar's unit: Qt 6.4's qmllint has no type for a qint64.
  Q_PROPERTY(double startMs MEMBER startMs CONSTANT)
  Q_PROPERTY(bool active MEMBER active CONSTANT)

 public:
  QString title;
  // The start as the badge shows it.
  QString start;
  double startMs = 0;
  bool active = false;
  bool operator==(const TutorialChapterRow&) const = default;
};

// The tutorial page's texts and chapters; all empty until the tutorial is shown.
struct TutorialPage {
  Q_GADGET
  QML_VALUE_TYPE(tutorialPage)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString views MEMBER views CONSTANT)
  Q_PROPERTY(QString duration MEMBER duration CONSTANT)
  Q_PROPERTY(bool downloaded MEMBER downloaded CONSTANT)
  // `tutorialChapterRow`s.
  Q_PROPERTY(QVariantList chapters MEMBER chapters CONSTANT)

 public:
  QString title;
  QString description;
  QString views;
  QString duration;
  bool downloaded = false;
  QVariantList chapters;
  bool operator==(const TutorialPage&) const = default;
};

// An answer of the question page.
struct CommunityAnswerCard {
  Q_GADGET
  QML_VALUE_TYPE(communityAnswerCard)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  // The answer's Markdown blocks, as the help centre draws them.
  Q_PROPERTY(QVariantList blocks MEMBER blocks CONSTANT)
  Q_PROPERTY(bool accepted MEMBER accepted CONSTANT)
  Q_PROPERTY(QString letter MEMBER letter CONSTANT)
  Q_PROPERTY(QString author MEMBER author CONSTANT)
  // Written by the question's author.
  Q_PROPERTY(bool original MEMBER original CONSTANT)
  Q_PROPERTY(QString time MEMBER time CONSTANT)
  Q_PROPERTY(bool canAccept MEMBER canAccept CONSTANT)
  Q_PROPERTY(QString votes MEMBER votes CONSTANT)
  Q_PROPERTY(QString voteTone MEMBER voteTone CONSTANT)
  Q_PROPERTY(bool up MEMBER up CONSTANT)
  Q_PROPERTY(bool down MEMBER down CONSTANT)

 public:
  QString id;
  QVariantList blocks;
  bool accepted = false;
  QString letter;
  QString author;
  bool original = false;
  QString time;
  bool canAccept = false;
  QString votes;
  QString voteTone;
  bool up = false;
  bool down = false;
  bool operator==(const CommunityAnswerCard&) const = default;
};

// The question of the question page; all empty unless the page shows one.
struct CommunityPostPage {
  Q_GADGET
  QML_VALUE_TYPE(communityPostPage)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString category MEMBER category CONSTANT)
  Q_PROPERTY(QString time MEMBER time CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  // The question's Markdown blocks, as the help centre draws them.
  Q_PROPERTY(QVariantList blocks MEMBER blocks CONSTANT)
  // Each with its "#".
  Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
  Q_PROPERTY(QString letter MEMBER letter CONSTANT)
  Q_PROPERTY(QString author MEMBER author CONSTANT)
  Q_PROPERTY(QString badge MEMBER badge CONSTANT)
  Q_PROPERTY(bool staff MEMBER staff CONSTANT)
  Q_PROPERTY(QString reputation MEMBER reputation CONSTANT)
  Q_PROPERTY(QString votes MEMBER votes CONSTANT)
  Q_PROPERTY(QString voteTone MEMBER voteTone CONSTANT)
  Q_PROPERTY(bool bookmarked MEMBER bookmarked CONSTANT)

 public:
  QString id;
  QString category;
  QString time;
  QString title;
  QVariantList blocks;
  QStringList tags;
  QString letter;
  QString author;
  QString badge;
  bool staff = false;
  QString reputation;
  QString votes;
  QString voteTone;
  bool bookmarked = false;
  bool operator==(const CommunityPostPage&) const = default;
};

}  // namespace brelmx::community
