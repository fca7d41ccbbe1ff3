/*
 * Runs the home page's onboarding sequence without a window, on a manual clock and a preferences
 * store made anew for each test. A page built by page() waits a pause after start(), then opens
 * the shared coach marks as soon as no route and no passkey offer is in the way, asking again at
 * each poll until it gives up. Finishing the marks writes the shown flag, which shown() reads back
 * and which keeps later pages quiet. Time moves only through advance(), so every wait is stepped
 * explicitly. The last test checks the card's geometry alone and needs no page.
 */
#include "presentation/screens/home/home_onboarding.h"

#include <QtTest>

#include "../shell/preferences_fixture.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "presentation/providers/security_provider.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"
#include "presentation/widgets/onboarding/onboarding_coachmarks.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::HomeOnboarding;
using brelmx::OnboardingCoachmarks;

namespace {

// The passkey offer's flag, raised by a real offer that is open until lowered.
class PasskeyOffer {
 public:
  // The members are built in the order of their declaration: the client needs the fail-over and
  // the keyring, the provider needs the client, and the sheet's controller needs the provider.
  // Showing the offer comes last because its callback hands out the finished controller.
  PasskeyOffer()
      : m_client(m_failover, m_keyring, QStringLiteral("http://127.0.0.1:9")),
        m_security(m_client, m_keyring),
        m_sheet(new brelmx::PasskeyUpgradeSheetController(m_security, QStringLiteral("demo@brelm.test"))),
        m_shown(brelmx::PasskeyUpgradeSheet::show([this] { return m_sheet.data(); })) {}
  ~PasskeyOffer() { lower(); }
  // Closes the sheet with an empty result, waits for the show task to end and only then deletes
  // the controller, which that task was given.
  void lower() {
    if (m_sheet) m_sheet->sheetClosed(QVariant());
    QVERIFY(m_shown.wait());
    delete m_sheet.data();
  }

 private:
  brelmx::testing::FakeFailover m_failover{QStringLiteral("127.0.0.1:9")};
  brelmx::testing::MemorySecretStore m_keyring;
  brelmx::RestApiClient m_client;
  brelmx::SecurityProvider m_security;
  // Turns null when the controller is deleted, so the test in lower() holds after a deletion and
  // deleting again does nothing.
  QPointer<brelmx::PasskeyUpgradeSheetController> m_sheet;
  brelmx::testing::Running<bool> m_shown;
};

}  // namespace

// When the home page's coach marks start, what they show in which order, how they close and
// what is stored; and where the card goes around its control.
class HomeOnboardingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<brelmx::testing::PreferencesFixture> m_prefs;
  std::unique_ptr<brelmx::testing::ManualClock> m_clock;
  std::unique_ptr<OnboardingCoachmarks> m_coachmarks;
  // What a page hears when it asks whether it is in front. The callback reads it through this, so
  // a change also reaches a page that is already waiting.
  bool m_inFront = true;
  int m_asked = 0;

  // Each call stands for a new visit to the home page: the object is new, but coach marks, store
  // and clock are shared, so a flag stored by one page is seen by the next.
  std::unique_ptr<HomeOnboarding> page() {
    return std::make_unique<HomeOnboarding>(*m_coachmarks, m_prefs->store(), [this] {
      ++m_asked;
      return m_inFront;
    }, *m_clock);
  }
  // Moving the clock alone is not enough: the events queued by then are handled too, before the
  // test looks at the result.
  void advance(std::chrono::milliseconds by) {
    m_clock->advance(by);
    QCoreApplication::processEvents();
  }
  QString shown() const { return m_prefs->text(QString::fromLatin1(HomeOnboarding::kShownKey)); }
  // The coach marks open once the page has started and waited its pause.
  void startAndOpen(HomeOnboarding& onboarding) {
    onboarding.start();
    QVERIFY(!m_coachmarks->isOpen());
    advance(HomeOnboarding::kStartPause);
    QVERIFY(m_coachmarks->isOpen());
  }

 private slots:
  void init() {
    m_prefs = std::make_unique<brelmx::testing::PreferencesFixture>();
    m_clock = std::make_unique<brelmx::testing::ManualClock>();
    m_coachmarks = std::make_unique<OnboardingCoachmarks>();
    m_inFront = true;
    m_asked = 0;
  }
  // Runs after the test's own locals are gone, so no page is left that still refers to the coach
  // marks, the store or the clock.
  void cleanup() {
    m_coachmarks.reset();
    m_clock.reset();
    m_prefs.reset();
  }

  void threeStepsInOrderThenStored() {
    auto onboarding = page();
    startAndOpen(*onboarding);
    const QStringList targets{"homeConnectSwitch", "homeModeControl", "homeServerCard"};
    const QStringList titles{"One tap to connect", "Smart or Manual", "Choose your location"};
    // The third next(), called on index 2 with "STEP 3 OF 3" and "Got it", is the one that closes
    // the marks. Until then the flag must stay absent, so a half-seen sequence does not count.
    for (int step = 0; step < 3; ++step) {
      QCOMPARE(m_coachmarks->index(), step);
      QCOMPARE(m_coachmarks->targetKey(), targets[step]);
      QCOMPARE(m_coachmarks->title(), titles[step]);
      QCOMPARE(m_coachmarks->stepLabel(), QStringLiteral("STEP %1 OF 3").arg(step + 1));
      QCOMPARE(m_coachmarks->isLast(), step == 2);
      QCOMPARE(m_coachmarks->primaryLabel(), step == 2 ? QStringLiteral("Got it") : QStringLiteral("Next"));
      QCOMPARE(shown(), QStringLiteral("<absent>"));
      m_coachmarks->next();
    }
    QVERIFY(!m_coachmarks->isOpen());
    QTRY_COMPARE(shown(), QStringLiteral("true"));
    QVERIFY(m_coachmarks->body().isEmpty());

    // Seen: a later home page shows nothing.
    auto later = page();
    later->start();
    advance(std::chrono::seconds(5));
    QVERIFY(!m_coachmarks->isOpen());
  }

  // "Skip" on the first step ends the sequence, and it counts as seen.
  void skipClosesAndIsStored() {
    auto onboarding = page();
    startAndOpen(*onboarding);
    m_coachmarks->finish();
    QVERIFY(!m_coachmarks->isOpen());
    QTRY_COMPARE(shown(), QStringLiteral("true"));
  }

  void oneStepShowsGotIt() {
    // One step is first and last at once, so index 0 already carries the closing label. The marks
    // are called directly here, without a page, and the task stays open until next() closes them.
    std::vector<brelmx::OnboardingStep> steps{{QStringLiteral("only"), {}, {}}};
    brelmx::testing::Running<bool> run(brelmx::testing::asBool(m_coachmarks->showOnboardingCoachmarks(steps)));
    QVERIFY(m_coachmarks->isLast());
    QCOMPARE(m_coachmarks->primaryLabel(), QStringLiteral("Got it"));
    QVERIFY(!run.done());
    m_coachmarks->next();
    QVERIFY(run.wait());
  }

  // While another route is above the page the wait goes on; the marks come once it is gone.
  void waitsForTheRouteAbove() {
    m_inFront = false;
    auto onboarding = page();
    onboarding->start();
    advance(HomeOnboarding::kStartPause);
    // The clock goes on one poll at a time, so that events are handled between two polls and the
    // page can ask again each time.
    for (int i = 0; i < 10; ++i) advance(OnboardingCoachmarks::kPoll);
    QVERIFY(!m_coachmarks->isOpen());
    m_inFront = true;
    advance(OnboardingCoachmarks::kPoll);
    QVERIFY(m_coachmarks->isOpen());
  }

  void waitsForThePasskeyOffer() {
    // The page is in front throughout this test, so the offer alone holds the marks back.
    auto offer = std::make_unique<PasskeyOffer>();
    QVERIFY(brelmx::PasskeyUpgradeSheet::instance().nudgeActive());
    auto onboarding = page();
    onboarding->start();
    advance(HomeOnboarding::kStartPause);
    // Stays under the minute after which the page gives up, so the marks can still open at the
    // next poll.
    advance(std::chrono::seconds(30));
    QVERIFY(!m_coachmarks->isOpen());
    offer.reset();
    QVERIFY(!brelmx::PasskeyUpgradeSheet::instance().nudgeActive());
    advance(OnboardingCoachmarks::kPoll);
    QVERIFY(m_coachmarks->isOpen());
  }

  // An offer that stays 60 s: asked 201 times, nothing shown or stored; the next page tries again.
  void givesUpAfterAMinute() {
    auto offer = std::make_unique<PasskeyOffer>();
    auto onboarding = page();
    onboarding->start();
    advance(HomeOnboarding::kStartPause);
    // 201 is one question after the pause and one after each of 200 polls. The loop makes 210
    // polls, so a page that did not stop would show in the count. The route question is asked each
    // time even though the offer is what blocks.
    for (int i = 0; i < 210; ++i) advance(OnboardingCoachmarks::kPoll);
    QCOMPARE(m_asked, 201);
    QVERIFY(!m_coachmarks->isOpen());
    QCOMPARE(shown(), QStringLiteral("<absent>"));
    offer.reset();
    // A page that has given up does not begin again, even with the offer gone. Since nothing was
    // stored, a new page still can.
    onboarding->start();
    advance(std::chrono::seconds(1));
    QVERIFY(!m_coachmarks->isOpen());

    auto next = page();
    startAndOpen(*next);
  }

  // A page that goes while waiting shows nothing; one that goes while they show closes them and
  // stores nothing.
  void aPageThatGoesStoresNothing() {
    m_inFront = false;
    auto waiting = page();
    waiting->start();
    advance(HomeOnboarding::kStartPause);
    waiting.reset();
    // The way is cleared only after the page has gone, so a wait that outlived its page would open
    // the marks here.
    m_inFront = true;
    advance(std::chrono::seconds(1));
    QVERIFY(!m_coachmarks->isOpen());

    auto showing = page();
    startAndOpen(*showing);
    showing.reset();
    QVERIFY(!m_coachmarks->isOpen());
    // A store that was merely queued would land now, before the comparison.
    QCoreApplication::processEvents();
    QCOMPARE(shown(), QStringLiteral("<absent>"));
  }

  // Only one edge is set: top for a card below the hole, bottom, measured up from the window's
  // lower edge, for a card above it. The other edge is 0. In the first row the hole ends at 148
  // and the card starts 18 further down, at 166.
  void cardPlacement_data() {
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<int>("placement");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<qreal>("bottom");
    // Window height 800; the hole is the target grown by 8.
    QTest::newRow("upper half: below") << QRectF(20, 100, 100, 40) << int(OnboardingCoachmarks::Placement::below)
                                       << qreal(100 + 40 + 8 + 18) << qreal(0);
    // The hole runs from 372 to 428, so its centre is exactly 400, half of 800. The tie goes to
    // above, with bottom 800 - 372 + 18 = 446.
    QTest::newRow("hole centred on the middle: above")
        << QRectF(20, 380, 100, 40) << int(OnboardingCoachmarks::Placement::above) << qreal(0)
        << qreal(800 - (380 - 8) + 18);
    QTest::newRow("lower half: above") << QRectF(20, 600, 100, 40) << int(OnboardingCoachmarks::Placement::above)
                                       << qreal(0) << qreal(800 - 592 + 18);
  }
  void cardPlacement() {
    QFETCH(QRectF, target);
    const auto place = OnboardingCoachmarks::placeCard(target, 800);
    QTEST(int(place.placement), "placement");
    QTEST(place.top, "top");
    QTEST(place.bottom, "bottom");
    QCOMPARE(place.hole, std::optional<QRectF>(target.adjusted(-8, -8, 8, 8)));
    // Without a target on screen: centred, no hole.
    const auto none = OnboardingCoachmarks::placeCard(std::nullopt, 800);
    QVERIFY(!none.hole);
    QCOMPARE(int(none.placement), int(OnboardingCoachmarks::Placement::centre));
  }
};

BRELM_QTEST_GUILESS_MAIN(HomeOnboardingTest)

#include "home_onboarding_test.moc"

}  // namespace BRELM_TEST_FILE
