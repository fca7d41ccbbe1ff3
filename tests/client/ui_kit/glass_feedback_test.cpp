/*
 * Checks how requests for snack bars and confirmation dialogs become signals, and how the answers
 * find their way back to callbacks. Each test makes its own GlassFeedback and spies on its
 * signals, which must be emitted before the show call returns, since no event loop runs in
 * between. The first signal argument is an id; passing it back through actionTapped or
 * confirmFinished runs the matching callback at most once.
 */
#include <QSignalSpy>
#include <QtTest>

#include "glass_feedback.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ui::GlassFeedback;
using brelmx::ui::GlassSnackBarType;

}  // namespace BRELM_TEST_FILE
Q_DECLARE_METATYPE(BRELM_TEST_FILE::GlassSnackBarType)
namespace BRELM_TEST_FILE {

class GlassFeedbackTest : public QObject {
  Q_OBJECT

 private slots:
  void snackBarHapticsByType_data() {
    QTest::addColumn<GlassSnackBarType>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("haptic");
    QTest::newRow("success") << GlassSnackBarType::success << "success" << "light";
    QTest::newRow("error") << GlassSnackBarType::error << "error" << "heavy";
    QTest::newRow("warning") << GlassSnackBarType::warning << "warning" << "medium";
    QTest::newRow("info") << GlassSnackBarType::info << "info" << "selection";
  }
  void snackBarHapticsByType() {
    QFETCH(GlassSnackBarType, type);
    GlassFeedback feedback;
    QSignalSpy haptics(&feedback, &GlassFeedback::hapticRequested);
    QSignalSpy bars(&feedback, &GlassFeedback::snackBarRequested);
    feedback.showGlassSnackBar(QStringLiteral("m"), type);
    // The call left out the optional arguments, so this also pins the defaults: a haptic is sent
    // and the duration is 3000.
    QCOMPARE(haptics.size(), 1);
    QTEST(haptics.first().first().toString(), "haptic");
    QTEST(bars.first().at(2).toString(), "name");
    QCOMPARE(bars.first().at(4).toInt(), 3000);
    // The final false turns the haptic off, so the count stays at 1 from the first call.
    feedback.showGlassSnackBar(QStringLiteral("quiet"), type, {}, 1000, false);
    QCOMPARE(haptics.size(), 1);
  }

  void shortcutDurations() {
    GlassFeedback feedback;
    QSignalSpy bars(&feedback, &GlassFeedback::snackBarRequested);
    feedback.showErrorSnackBar(QStringLiteral("e"));
    feedback.showSuccessSnackBar(QStringLiteral("s"));
    feedback.showWarningSnackBar(QStringLiteral("w"));
    // Errors stay up longer than successes, 4000 against 3000. Argument 4 is the duration and
    // argument 2 the type name.
    QCOMPARE(bars.at(0).at(4).toInt(), 4000);
    QCOMPARE(bars.at(1).at(4).toInt(), 3000);
    QCOMPARE(bars.at(2).at(2).toString(), QStringLiteral("warning"));
  }

  void chipNeedsLabelAndAction() {
    GlassFeedback feedback;
    QSignalSpy bars(&feedback, &GlassFeedback::snackBarRequested);
    int taps = 0;
    feedback.showGlassSnackBar(QStringLiteral("no action"), GlassSnackBarType::info, QStringLiteral("Undo"));
    // A label without a callback is sent as an empty string, so no chip is offered that would do
    // nothing when tapped.
    QCOMPARE(bars.last().at(3).toString(), QString());
    feedback.showGlassSnackBar(QStringLiteral("with"), GlassSnackBarType::info, QStringLiteral("Undo"), 3000, true,
                               [&taps] { ++taps; });
    QCOMPARE(bars.last().at(3).toString(), QStringLiteral("Undo"));
    const int id = bars.last().at(0).toInt();
    feedback.actionTapped(id);
    // The second tap with the same id is ignored: the callback is used up by the first, and taps
    // stays at 1.
    feedback.actionTapped(id);
    QCOMPARE(taps, 1);
    // A newer bar replaces the old one, whose chip can no longer be tapped.
    feedback.showGlassSnackBar(QStringLiteral("a"), GlassSnackBarType::info, QStringLiteral("Undo"), 3000, true,
                               [&taps] { ++taps; });
    // The id is saved before the next bar is shown, because bars.last() will then mean the newer
    // one.
    const int old = bars.last().at(0).toInt();
    feedback.showGlassSnackBar(QStringLiteral("b"), GlassSnackBarType::info);
    feedback.actionTapped(old);
    QCOMPARE(taps, 1);
  }

  void confirmResultReachesItsCaller() {
    GlassFeedback feedback;
    QSignalSpy asks(&feedback, &GlassFeedback::confirmRequested);
    QList<bool> results;
    feedback.showGlassConfirmDialog(QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("assets/icons/danger.svg"),
                                    QStringLiteral("Yes"), QStringLiteral("No"), true,
                                    [&results](bool ok) { results << ok; });
    QCOMPARE(asks.size(), 1);
    // The true passed to the call arrives as argument 6, one place further along because the id
    // comes first.
    QVERIFY(asks.first().at(6).toBool());
    const int id = asks.first().at(0).toInt();
    feedback.confirmFinished(id, false);
    // Only the first answer counts. This later true for the same id is dropped, so results holds a
    // single false.
    feedback.confirmFinished(id, true);
    QCOMPARE(results, QList<bool>{false});
  }
};

BRELM_QTEST_MAIN(GlassFeedbackTest)

#include "glass_feedback_test.moc"

}  // namespace BRELM_TEST_FILE
