#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "../../ui_kit/text_placement.h"
#include "community_devserver_rig.h"
#include "core/utils/clock.h"
#include "features/community/screens/community_post_controller.h"
#include "features/community/screens/community_screen_controller.h"
#include "features/community/screens/community_screen_values.h"
#include "features/community/screens/new_post_controller.h"
#include "presentation/navigation/app_navigator.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;
using namespace brelmx::community;

namespace {

const QUrl kCommunityScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Community/CommunityScreen.qml"));
const QUrl kPostScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Community/CommunityPostScreen.qml"));
const QUrl kNewPostScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Community/NewCommunityPostScreen.qml"));

// The community screens over the real provider and controllers against a devserver of their own.
struct ScreensRig : brelmx::testing::CommunityRig {
  brelmx::AppNavigator navigator;
  CommunityScreenController community{provider, navigator, brelmx::Clock::current()};
  // Made by the case that shows them, gone after the view.
  std::unique_ptr<CommunityPostController> question;
  std::unique_ptr<NewPostController> newQuestion;
};

}  // namespace

class CommunityScreensTest : public brelmx::testing::ScreenRigCase<ScreensRig> {
  Q_OBJECT

  // The question's page, as its author sees it.
  void showQuestion(const CommunityPost& asked) {
    const QString user = asked.author.id;
    m_rig->question = std::make_unique<CommunityPostController>(m_rig->provider, m_rig->navigator, brelmx::Clock::current(),
                                                                [user] { return user; }, asked.id);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(m_rig->question.get())}});
    QCOMPARE(m_harness->show(kPostScreen, QSize(420, 860)), QString());
    QTRY_VERIFY(showing("communityPostContent"));
  }

  void showCommunity() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->community)}});
    QCOMPARE(m_harness->show(kCommunityScreen, QSize(420, 860)), QString());
    QTRY_VERIFY(!m_rig->provider.posts().empty() && m_rig->provider.stats() && !m_rig->provider.isLoading());
    QVERIFY(nextFrame());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    startRig();
    m_harness->useAppNetworkRule();
  }
  void cleanup() { stopRig(); }

  // The feed with its statistics, trending row and chips, the leaderboard and My Activity, in
  // English and Persian, dark and light.
  void tabsInEnglishAndPersian() {
    showCommunity();
    QVERIFY(showing("communityStatsBanner"));
    QVERIFY(showing("communityPost0"));
    QCOMPARE(item("communityPost0")->property("post").value<CommunityPostCardValue>().title, m_rig->provider.posts().at(0).title);
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-questions-%1"));
    tap("communityTab1");
    QTRY_VERIFY(showing("communityPodium"));
    QVERIFY(showing("communityPodiumPlace1"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-leaderboard-%1"));
    tap("communityTab2");
    QTRY_VERIFY(showing("communityNoRewards"));
    QVERIFY(!showing("communityUserCard"));
    m_rig->community.refreshActivity();
    QTRY_VERIFY(showing("communityUserCard"));
    QTRY_VERIFY(showing("communityReward0"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-activity-%1"));
  }

  // A tab, a refresh flag or the load of another part leaves the screen's delegates standing, and
  // a language switch its repeaters' (a horizontal list makes its own again when the layout turns
  // right to left): a delegate made again lingers until its deferred deletion, and a theme switch
  // before it ran its bindings while the collector freed their context (Qt 6.4 crashed in
  // QQmlBinding::slowWrite).
  void delegatesOutlastChanges() {
    showCommunity();
    tap("communityTab2");
    m_rig->community.refreshActivity();
    QTRY_VERIFY(showing("communityReward0"));
    // The repeaters' delegates first, then the horizontal lists'.
    const char* names[] = {"communityPost0", "communityStat0", "communityReward0", "communityCategoryChip1",
                           "communityTrendingCard0"};
    std::vector<QPointer<QQuickItem>> made;
    for (const char* name : names) {
      made.emplace_back(item(name));
      QVERIFY2(made.back(), name);
    }
    const auto kept = [&](std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) {
        if (!made[i] || item(names[i]) != made[i]) return QString::fromLatin1(names[i]);
      }
      return QString();
    };
    finish(m_rig->community.reloadLeaderboard());
    tap("communityTab0");
    QTRY_VERIFY(showing("communityPost0"));
    QVERIFY(nextFrame());
    QCOMPARE(kept(made.size()), QString());
    for (const char* language : {"fa", "en"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QVERIFY(nextFrame());
      QCOMPARE(kept(3), QString());
      // A kept card shows its entry in the new language.
      QCOMPARE(made[0]->property("post"), m_rig->community.posts().at(0));
    }
  }

  // The podium's tallest place stands clear of the period chips in every script: Persian lines are
  // taller, and a podium of fixed height grew up over the chips.
  void podiumBelowThePeriodChips_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("fa") << "fa";
  }
  void podiumBelowThePeriodChips() {
    QFETCH(QString, language);
    showCommunity();
    tap("communityTab1");
    QTRY_VERIFY(showing("communityPodiumPlace1"));
    setLook(qPrintable(language), true);
    QQuickItem* chip = item("communityPeriodChip1");
    QQuickItem* first = item("communityPodiumPlace1");
    const qreal chipsBottom = chip->mapToScene(QPointF(0, chip->height())).y();
    const qreal podiumTop = first->mapToScene(QPointF(0, 0)).y();
    QVERIFY2(podiumTop >= chipsBottom, qPrintable(QStringLiteral("podium top %1 above chips bottom %2").arg(podiumTop).arg(chipsBottom)));
    setLook("en", true);
  }

  // A category chip filters the feed; the filter sheet applies a status; a card opens its
  // question and the button the new-question form.
  void chipsSheetAndNavigation() {
    showCommunity();
    tap("communityCategoryChip1");
    QTRY_COMPARE(m_rig->provider.filter().category, std::optional(CommunityCategory::connectionIssues));
    QTRY_VERIFY(!m_rig->provider.isLoading());
    tap("communityFilterButton");
    QVERIFY(settledSheet("communityFilterSheet"));
    tap("communityStatusChip1");
    m_harness->screenshot(QStringLiteral("community-filter-sheet-en-dark"));
    tap("communityFilterApply");
    QTRY_VERIFY(!find("communityFilterSheet"));
    QTRY_COMPARE(m_rig->provider.filter().status, std::optional(PostStatus::answered));
    QCOMPARE(m_rig->provider.filter().category, std::optional(CommunityCategory::connectionIssues));

    m_rig->navigator.pushNamed(QStringLiteral("/"));
    tap("communityAskButton");
    QCOMPARE(m_rig->navigator.currentRoute(), QStringLiteral("/support/community/new"));
  }

  // The search page: a submitted query shows the server's matches as feed cards.
  void searchPage() {
    showCommunity();
    tap("communitySearchButton");
    QTRY_VERIFY(showing("communitySearchPage"));
    QCOMPARE(text("communitySearchMessage"), QStringLiteral("Search community questions"));
    type("communitySearchField", QStringLiteral("vless"));
    QTest::keyClick(&m_harness->view(), Qt::Key_Return);
    QTRY_VERIFY(showing("communitySearchResult0"));
    QCOMPARE(m_rig->provider.filter().searchQuery, std::optional(QStringLiteral("vless")));
    m_harness->screenshot(QStringLiteral("community-search-en-dark"));
    m_rig->navigator.pushNamed(QStringLiteral("/"));
    tap("communitySearchResult0");
    QCOMPARE(m_rig->navigator.currentRoute(), QStringLiteral("/support/community/post"));
    tap("communitySearchBack");
    QTRY_VERIFY(!find("communitySearchPage"));
  }
  // A question of the signed-in user with an accepted answer and one to accept, in English and
  // Persian; a sent answer joins the list and empties the composer.
  void questionScreen() {
    const auto asked = finish(m_rig->provider.createPost(
        CommunityCategory::protocolHelp, QStringLiteral("It connects, then drops after a **few minutes**.\n\n- on Wi-Fi\n- port `443`"),
        {QStringLiteral("vless"), QStringLiteral("iran")}, QStringLiteral("Why does VLESS drop at night?")));
    QVERIFY(asked);
    const auto first = finish(m_rig->provider.createAnswer(QStringLiteral("Turn on *fragmentation* in the settings."), asked->id));
    QVERIFY(first && finish(m_rig->provider.createAnswer(QStringLiteral("Try another port."), asked->id)));
    QVERIFY(finish(m_rig->provider.acceptAnswer(first->id)));
    showQuestion(*asked);
    QTRY_VERIFY(showing("communityAnswer1"));
    QCOMPARE(text("communityPostTitle"), asked->title);
    QCOMPARE(text("communityAnswersHeader"), QStringLiteral("2 Answers"));
    QVERIFY(showing("communityAnsweredPill"));
    QVERIFY(!item("communityReportButton")->isEnabled());
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-question-%1"));

    type("communityAnswerField", QStringLiteral("Use a CDN front."));
    tap("communityPostAnswer");
    QTRY_COMPARE(text("communityAnswersHeader"), QStringLiteral("3 Answers"));
    QTRY_COMPARE(item("communityAnswerField")->property("text").toString(), QString());
  }

  // A tag longer than the card is cut short inside it, in the feed and on the question's page,
  // in English and Persian.
  void longTagsStayInTheirCard() {
    const QString tag = QStringLiteral("slow-connections-from-the-office-network-after-the-update-").repeated(4);
    const auto asked = finish(m_rig->provider.createPost(CommunityCategory::protocolHelp, QStringLiteral("It drops."),
                                                         {tag, QStringLiteral("vless")}, QStringLiteral("Why does it drop?")));
    QVERIFY(asked);
    QVERIFY(asked->tags.contains(tag));
    showQuestion(*asked);
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QVERIFY(nextFrame());
      const QStringList faults = brelmx::testing::textsOutOfPlace(m_harness->root());
      QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(language) + QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-long-tag-question-%1"));
    // The feed, in a view of its own: the question's page goes first.
    destroyHarness();
    createHarness();
    m_harness->useAppNetworkRule();
    showCommunity();
    QQuickItem* card = nullptr;
    for (int i = 0; !card && i < 30; ++i) {
      QQuickItem* at = item(QStringLiteral("communityPost%1").arg(i).toLatin1().constData());
      if (at && at->property("post").value<CommunityPostCardValue>().title == asked->title) card = at;
    }
    QVERIFY(card);
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QVERIFY(nextFrame());
      const QStringList faults = brelmx::testing::textsOutOfPlace(card);
      QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(language) + QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-long-tag-feed-%1"));
  }

  // The empty form, then one filled in with tags and its preview, in English and Persian; Post
  // with a short title shows the validators' messages.
  void newQuestionScreen() {
    m_rig->newQuestion = std::make_unique<NewPostController>(m_rig->provider, m_rig->navigator);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(m_rig->newQuestion.get())}});
    QCOMPARE(m_harness->show(kNewPostScreen, QSize(420, 860)), QString());
    QVERIFY(!showing("newPostPreview"));
    tap("newPostSubmit");
    QTRY_COMPARE(text("newPostTitleError"), QStringLiteral("Please enter a title"));
    QCOMPARE(text("newPostDetailsError"), QStringLiteral("Please describe your question"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-new-question-errors-%1"));
    type("newPostTitleInput", QStringLiteral("Why does VLESS drop at night?"));
    type("newPostDetailsInput", QStringLiteral("It connects, then drops after a few minutes on Wi-Fi."));
    type("newPostTagFieldInput", QStringLiteral("VLESS"));
    QTest::keyClick(&m_harness->view(), Qt::Key_Return);
    QTRY_COMPARE(m_rig->newQuestion->tags(), QStringList{QStringLiteral("vless")});
    QCOMPARE(item("newPostTagFieldInput")->property("text").toString(), QString());
    tap("newPostCategory1");
    QTRY_VERIFY(showing("newPostPreview"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("community-new-question-%1"));
  }
};

BRELM_QTEST_MAIN(CommunityScreensTest)

#include "community_screens_test.moc"

}  // namespace BRELM_TEST_FILE
