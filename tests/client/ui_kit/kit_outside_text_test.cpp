#include "https_tracker.h"
#include "markup_readers.h"
#include "ui_kit_qml_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::uiKitFixture;

// The kit's texts draw outside text as its characters: an <img> in it pointing at an https server
// this process trusts is never fetched, and no visible text lays the markup out. Styled text goes
// only where a caller asks for it, and then through SafeStyledText for outside words.
class KitOutsideTextTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { createHarness(); }
  void cleanup() { destroyHarness(); }

  void outsideMarkupStaysCharacters() {
    m_harness->useAppNetworkRule();
    brelmx::testing::HttpsTracker tracker;
    QVERIFY(tracker.listening());
    const QString markup = QStringLiteral("<img src=\"%1/kit.png\"><b>Name</b><a href=\"%1/a\">link</a>").arg(tracker.origin());
    m_harness->view().setInitialProperties({{QStringLiteral("outside"), markup}});
    QCOMPARE(m_harness->show(uiKitFixture("KitOutsideTextFixture.qml"), QSize(420, 900)), QString());
    call("openControlPopups");
    call("showFeedback");
    QTest::qWait(600);
    QVERIFY(nextFrame());
    QCOMPARE(text("outsideAppText"), markup);
    QVERIFY2(tracker.connections() == 0, tracker.requests().join(", ").constData());
    // From the window's content item, so the popups in its overlay are walked too.
    const QStringList found = brelmx::testing::markupReaders(m_harness->view().contentItem(), QStringLiteral("<img"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
    // The safe subset escapes the words and marks them: the markup's characters are drawn.
    QVERIFY(text("safeStyled").contains(QStringLiteral("<b>")));
    QVERIFY(text("safeStyled").contains(QStringLiteral("&lt;img src=&quot;")));
    m_harness->screenshot(QStringLiteral("kit-outside-text-en"));
  }

  // A caller's own markup still styles when it asks for it: the tags take no room.
  void ownMarkupStylesWhenAskedFor() {
    QCOMPARE(m_harness->show(uiKitFixture("KitOutsideTextFixture.qml"), QSize(420, 900)), QString());
    QQuickItem* styled = item("ownStyled");
    QQuickItem* literal = item("ownTagsAsCharacters");
    QVERIFY(styled && literal);
    QVERIFY2(styled->implicitWidth() < literal->implicitWidth() * 0.7,
             qPrintable(QStringLiteral("%1 against %2").arg(styled->implicitWidth()).arg(literal->implicitWidth())));
  }
};

BRELM_QTEST_MAIN(KitOutsideTextTest)

#include "kit_outside_text_test.moc"

}  // namespace BRELM_TEST_FILE
