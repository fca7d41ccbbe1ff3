#include <QtTest>

#include "presentation/screens/home/home_onboarding.h"
#include "shell_view_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {
const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));
}  // namespace

// The home page's coach marks in the real root view: the cut-out lies around each control in
// turn, the card beside it, a tap on the scrim moves on, and the end is stored; a page pushed
// over the home page holds them back until it is closed.
class CoachmarksScreenTest : public brelmx::testing::ShellViewCase {
  Q_OBJECT

  brelmx::OnboardingCoachmarks& coachmarks() { return *m_rig->shell.coachmarks(); }
  QString stored() {
    const auto seen = brelmx::PreferencesStore::instance().getBool(QString::fromLatin1(brelmx::HomeOnboarding::kShownKey));
    return seen ? (*seen ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("<absent>");
  }
  // The step's control on screen, in the overlay's coordinates.
  QRectF targetRect(const char* name) {
    QQuickItem* target = item(name);
    return QRectF(item("coachmarksOverlay")->mapFromItem(target, QPointF(0, 0)), target->size());
  }
  // The hole measured around the step's control, grown by 8.
  bool holeAround(const char* name) {
    return QTest::qWaitFor([&] {
      return coachmarks().hasHole() && coachmarks().hole() == targetRect(name).adjusted(-8, -8, 8, 8);
    });
  }
  QRectF cardRect() {
    QQuickItem* card = item("coachmarksCard");
    return QRectF(card->mapToScene(QPointF(0, 0)), card->size());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    QCOMPARE(showWithShell(kRoot), QString());
    QTRY_VERIFY(showing("loginScreen"));
  }
  void cleanup() { stopRig(); }

  void walksThroughTheThreeControls() {
    m_rig->shell.navigator()->pushNamedAndClear(QStringLiteral("/home"));
    QTRY_VERIFY_WITH_TIMEOUT(showing("coachmarksCard"), 5000);
    QVERIFY(holeAround("homeConnectSwitch"));
    QCOMPARE(text("coachmarksStepLabel"), QStringLiteral("STEP 1 OF 3"));
    QCOMPARE(text("coachmarksTitle"), QStringLiteral("One tap to connect"));
    QCOMPARE(item("coachmarksNext")->property("label").toString(), QStringLiteral("Next"));
    // The switch is in the upper half: the card lies 18 below the hole.
    QTRY_COMPARE(cardRect().top(), coachmarks().hole().bottom() + 18);
    QTRY_VERIFY(item("coachmarksOverlay")->opacity() > 0.99);
    m_harness->screenshot(QStringLiteral("coachmark-connect-switch"));

    tap("coachmarksNext");
    QVERIFY(holeAround("homeModeControl"));
    QCOMPARE(text("coachmarksTitle"), QStringLiteral("Smart or Manual"));

    // A tap on the scrim, away from the card, moves on too.
    QVERIFY(nextFrame());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(10, m_harness->root()->height() - 10));
    QVERIFY(holeAround("homeServerCard"));
    QCOMPARE(text("coachmarksStepLabel"), QStringLiteral("STEP 3 OF 3"));
    QCOMPARE(item("coachmarksNext")->property("label").toString(), QStringLiteral("Got it"));
    QVERIFY(!shownInTree("coachmarksSkip"));
    QCOMPARE(stored(), QStringLiteral("<absent>"));

    tap("coachmarksNext");
    QTRY_VERIFY(!item("coachmarksOverlay")->isVisible());
    QTRY_COMPARE(stored(), QStringLiteral("true"));
  }

  // Another page over the home page holds the coach marks back; "Skip" ends them at once.
  void waitForThePageAboveThenSkip() {
    m_rig->shell.navigator()->pushNamedAndClear(QStringLiteral("/home"));
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/profile"));
    QTRY_COMPARE(item("rootStack")->property("currentItem").value<QQuickItem*>()->objectName(),
                 QStringLiteral("profileScreen"));
    QTest::qWait(1500);
    QVERIFY(!coachmarks().isOpen());
    QVERIFY(m_rig->shell.navigator()->pop());
    QTRY_VERIFY_WITH_TIMEOUT(showing("coachmarksCard"), 5000);
    QVERIFY(holeAround("homeConnectSwitch"));
    tap("coachmarksSkip");
    QTRY_VERIFY(!coachmarks().isOpen());
    QTRY_COMPARE(stored(), QStringLiteral("true"));
  }
};

BRELM_QTEST_MAIN(CoachmarksScreenTest)

#include "coachmarks_screen_test.moc"

}  // namespace BRELM_TEST_FILE
