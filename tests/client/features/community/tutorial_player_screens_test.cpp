#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "community_devserver_rig.h"
#include "devserver_tls.h"
#include "features/community/screens/tutorial_list_controller.h"
#include "features/community/screens/tutorial_player_controller.h"
#include "manual_clock.h"
#include "presentation/navigation/app_navigator.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx::community;
using Json = nlohmann::json;
using brelmx::testing::paintedInScene;

namespace {

// The program's media backend (main.cpp); it is chosen before any media object exists.
[[maybe_unused]] const bool kFfmpegBackend = qputenv("QT_MEDIA_BACKEND", "ffmpeg");

const QUrl kListScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Community/VideoTutorialListScreen.qml"));
const QUrl kPlayerScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Community/VideoTutorialPlayerScreen.qml"));

brelmvpn::devtest::DevserverProcess::Options withTls() {
  brelmvpn::devtest::DevserverProcess::Options options;
  options.tls = true;
  return options;
}

// The tutorial screens over the real provider and controllers against a devserver of their own
// with its HTTPS listener, whose test CA this process trusts; the hide timer runs on a manual clock.
struct PlayerRig : brelmx::testing::CommunityRig {
  PlayerRig() : CommunityRig(withTls()) { brelmx::testing::trustDevserverCa(stack.server); }
  brelmx::testing::ManualClock clock;
  brelmx::AppNavigator navigator;
  std::unique_ptr<TutorialListController> list;
  std::unique_ptr<TutorialPlayerController> player;

  std::string https() const { return "https://127.0.0.1:" + std::to_string(stack.server.tlsPort()); }
  std::string http() const { return "http://127.0.0.1:" + std::to_string(stack.server.port()); }
  // How many requests reached `path` (query left aside).
  int sent(const std::string& method, const std::string& path) const {
    int count = 0;
    for (const Json& entry : stack.server.requests()) count += entry.at("method") == method && entry.at("path") == path;
    return count;
  }
};

}  // namespace

class TutorialPlayerScreensTest : public brelmx::testing::ScreenRigCase<PlayerRig> {
  Q_OBJECT

  TutorialPlayerController& player() { return *m_rig->player; }

  void showPlayer(const QString& id) {
    m_rig->player = std::make_unique<TutorialPlayerController>(m_rig->provider, m_rig->navigator, m_rig->clock, id);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(m_rig->player.get())}});
    QCOMPARE(m_harness->show(kPlayerScreen, QSize(420, 860)), QString());
  }
  bool chapterActive(const char* name) { return item(name) && item(name)->property("active").toBool(); }
  // A tutorial of 150 s and 1520 views with chapters at 0 and 60 s whose clip is at `url`.
  void scriptTutorial(const std::string& id, const std::string& url) {
    const Json chapters =
        Json::array({Json{{"title", "Intro"}, {"start_seconds", 0}}, Json{{"title", "Set up"}, {"start_seconds", 60}}});
    const Json record{{"data", Json{{"id", id},
                                    {"title", "Clip of " + id},
                                    {"description", "d"},
                                    {"video_url", url},
                                    {"thumbnail_url", ""},
                                    {"duration_seconds", 150},
                                    {"view_count", 1520},
                                    {"chapters", chapters},
                                    {"created_at", "2026-12-01T10:00:00Z"},
                                    {"updated_at", "2026-12-01T10:00:00Z"}}}};
    m_rig->stack.script("GET", "/community/tutorials/" + id, 200, record.dump());
  }
  // The card as a user sees it: a full cell of the grid below the chips, its picture across the
  // top and its title and pills drawn inside it beneath the picture.
  void checkCardDrawn(const char* name) {
    QQuickItem* card = item(name);
    QVERIFY2(card && card->isVisible(), name);
    const QRectF box = paintedInScene(card);
    QVERIFY2(box.width() > 150 && box.height() > 150, name);
    QVERIFY2(box.top() >= paintedInScene(item("tutorialCategoryChips")).bottom(), name);
    QQuickItem* thumbnail = findInTree(card, "thumbnail");
    const QRectF picture = paintedInScene(thumbnail);
    QVERIFY2(thumbnail->isVisible() && within(box, picture) && picture.width() >= box.width() - 1, name);
    QQuickItem* title = findInTree(card, "title");
    const QRectF words = paintedInScene(title);
    QVERIFY2(title->isVisible() && !title->property("text").toString().isEmpty(), name);
    QVERIFY2(words.width() > 20 && words.height() > 10 && within(box, words), name);
    QVERIFY2(words.top() >= picture.bottom(), name);
    const QRectF pills = paintedInScene(findInTree(card, "pills"));
    QVERIFY2(within(box, pills) && pills.top() >= words.bottom(), name);
  }
  static bool within(const QRectF& outer, const QRectF& inner) {
    return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The catalogue with the devserver's generated thumbnails, in English and Persian; the
  // "Getting Started" chip keeps the one tutorial of that category.
  void tutorialList() {
    m_rig->list = std::make_unique<TutorialListController>(m_rig->provider, m_rig->navigator);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(m_rig->list.get())}});
    QCOMPARE(m_harness->show(kListScreen, QSize(420, 860)), QString());
    QTRY_VERIFY(showing("tutorialCard2"));
    for (const char* card : {"tutorialCard0", "tutorialCard1", "tutorialCard2"}) {
      QTRY_COMPARE_WITH_TIMEOUT(findInTree(item(card), "thumbnail")->property("status").toInt(), 1,
                                20000);  // Image.Ready
    }
    // The search hint beside its icon, and two cards a row with the first at the leading edge, in
    // either direction.
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      const bool rtl = QLatin1String(language) == QLatin1String("fa");
      const QRectF box = paintedInScene(item("tutorialSearchBox"));
      const QRectF hint = paintedInScene(item("tutorialSearchHint"));
      QVERIFY2(hint.width() > 40 && within(box, hint), language);
      QVERIFY2(rtl ? hint.right() > box.right() - 60 : hint.left() < box.left() + 60, language);
      for (const char* card : {"tutorialCard0", "tutorialCard1", "tutorialCard2"}) checkCardDrawn(card);
      const QRectF first = paintedInScene(item("tutorialCard0"));
      const QRectF second = paintedInScene(item("tutorialCard1"));
      const QRectF third = paintedInScene(item("tutorialCard2"));
      QCOMPARE(first.top(), second.top());
      QVERIFY(third.top() >= first.bottom());
      QVERIFY2(rtl ? first.left() >= second.right() && first.right() > 400
                   : first.right() <= second.left() && first.left() < 20,
               language);
    }
    themedScreenshotsInEnglishAndPersian(QStringLiteral("tutorial-list-%1"));
    tap("tutorialCategoryChip1");
    QTRY_VERIFY(!showing("tutorialCard1"));
    QCOMPARE(findInTree(item("tutorialCard0"), "views")->property("text").toString(), QStringLiteral("1520"));
  }

  // The devserver's clip plays through Qt Multimedia: its length is reported, the view is posted
  // once, the controls go 3 s after play and come back with a tap, and a tap on the second chapter
  // seeks to 60 s and makes it the active one.
  void playsTheClip() {
    showPlayer(QStringLiteral("getting-started"));
    QTRY_COMPARE(text("tutorialTitle"), QStringLiteral("Getting started with BrelmVPN"));
    QVERIFY(showing("tutorialVideoLoading"));
    QTRY_VERIFY_WITH_TIMEOUT(player().initialised(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(player().playing() && player().positionMs() > 0, 15000);
    QVERIFY2(qAbs(player().lengthMs() - 150'000) < 1000, qPrintable(QString::number(player().lengthMs())));
    QVERIFY(text("tutorialTime").endsWith(QStringLiteral(" / 2m 30s")));
    QVERIFY(player().clipFile().isLocalFile());
    QTRY_COMPARE(m_rig->sent("POST", "/api/v1/community/tutorials/getting-started/view"), 1);
    QVERIFY(showing("tutorialPicture"));
    QVERIFY(!showing("tutorialVideoLoading"));
    QVERIFY(chapterActive("tutorialChapter0"));

    QVERIFY(showing("tutorialControls") && showing("tutorialPlayPause"));
    m_rig->clock.advance(std::chrono::milliseconds(2999));
    QVERIFY(showing("tutorialControls"));
    m_rig->clock.advance(std::chrono::milliseconds(1));
    QTRY_VERIFY(!showing("tutorialControls"));
    QVERIFY(!showing("tutorialPlayPause"));
    tap("tutorialVideoTap");
    QTRY_VERIFY(showing("tutorialControls"));

    tap("tutorialChapter1");
    QTRY_VERIFY_WITH_TIMEOUT(player().positionMs() >= 60'000 && player().positionMs() < 75'000, 10000);
    QTRY_VERIFY(chapterActive("tutorialChapter1"));
    QVERIFY(!chapterActive("tutorialChapter0") && !chapterActive("tutorialChapter2"));
    QCOMPARE(player().activeChapter(), 1);
    themedScreenshotsInEnglishAndPersian(QStringLiteral("tutorial-player-%1"));
    QCOMPARE(m_rig->sent("POST", "/api/v1/community/tutorials/getting-started/view"), 1);
  }

  // A clip that cannot be had or opened, or one on plain http, leaves the video area loading: no
  // controls, no chapter highlight and no view posted. The http one is never fetched at all.
  void brokenClipsStayLoading_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("fetched");
    QTest::newRow("missing on the server") << "{https}/community-media/missing.mp4"
                                           << "/community-media/missing.mp4";
    QTest::newRow("not a video") << "{https}/api/v1/health"
                                 << "/api/v1/health";
    QTest::newRow("nothing listening") << "https://127.0.0.1:1/clip.mp4"
                                       << "";
    QTest::newRow("plain http") << "{http}/community-media/getting-started.mp4"
                                << "";
  }
  void brokenClipsStayLoading() {
    QFETCH(QString, url);
    QFETCH(QString, fetched);
    url.replace(QStringLiteral("{https}"), QString::fromStdString(m_rig->https()));
    url.replace(QStringLiteral("{http}"), QString::fromStdString(m_rig->http()));
    scriptTutorial("broken", url.toStdString());
    showPlayer(QStringLiteral("broken"));
    QTRY_VERIFY_WITH_TIMEOUT(player().failed(), 30000);
    QCOMPARE(player().view(), QStringLiteral("tutorial"));
    QVERIFY(!player().initialised());
    QVERIFY(showing("tutorialVideoLoading"));
    QVERIFY(!showing("tutorialPicture") && !showing("tutorialPlayPause") && !showing("tutorialControls"));
    QVERIFY(showing("tutorialChapter1"));
    QVERIFY(!chapterActive("tutorialChapter0") && !chapterActive("tutorialChapter1"));
    // The player has had its chance to report a late success.
    QVERIFY(nextFrame());
    QVERIFY(!player().initialised());
    QCOMPARE(m_rig->sent("POST", "/api/v1/community/tutorials/broken/view"), 0);
    if (!fetched.isEmpty()) QCOMPARE(m_rig->sent("GET", fetched.toStdString()), 1);
    QCOMPARE(m_rig->sent("GET", "/community-media/getting-started.mp4"), 0);
  }

  // A chapter row starts at the reading edge with its time badge and gives the rest of the row to
  // the title, in English and in Persian; the heading and the views line keep to that edge too.
  void chapterRowsFollowTheReadingDirection() {
    scriptTutorial("mirrored", "https://127.0.0.1:1/clip.mp4");
    showPlayer(QStringLiteral("mirrored"));
    QTRY_VERIFY_WITH_TIMEOUT(player().failed(), 30000);
    for (const char* language : {"en", "fa"}) {
      setLook(language, false);
      const bool rtl = QLatin1String(language) == QLatin1String("fa");
      for (const char* name : {"tutorialChapter0", "tutorialChapter1"}) {
        QQuickItem* row = item(name);
        QVERIFY2(row && row->isVisible(), name);
        const QRectF box = paintedInScene(row);
        const QRectF badge = paintedInScene(findInTree(row, "chapterBadge"));
        const QRectF words = paintedInScene(findInTree(row, "chapterTitle"));
        QVERIFY2(findInTree(row, "chapterTitle")->width() > box.width() / 2, language);
        QVERIFY2(words.width() > 20 && within(box, words), language);
        QCOMPARE(rtl ? box.right() - badge.right() : badge.left() - box.left(), 10.0);
        QVERIFY2(rtl ? words.right() <= badge.left() : words.left() >= badge.right(), language);
      }
      const qreal middle = m_harness->view().width() / 2.0;
      for (const char* name : {"tutorialChaptersHeading", "tutorialViews"}) {
        const QRectF words = paintedInScene(item(name));
        QVERIFY2(rtl ? words.left() > middle : words.right() < middle, name);
      }
    }
  }
};

BRELM_QTEST_MAIN(TutorialPlayerScreensTest)

#include "tutorial_player_screens_test.moc"

}  // namespace BRELM_TEST_FILE
