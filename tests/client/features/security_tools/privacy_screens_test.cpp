/*
 * Plays through two privacy screens, the dark-web monitor and the digital footprint, from their
 * idle page to their results. Each test opens a screen, hangs a controller on its root, taps
 * through it and moves the shared manual clock past the simulated work. Outcomes are found by
 * search or read back from the controller instead of being written down as fixed scores. Along the
 * way the tests check that results are labelled as samples and that the simulation banner stays in
 * view when the page is scrolled to its end in a short window.
 */
#include <QtTest>

#include "features/security_tools/dark_web/dark_web_monitor_controller.h"
#include "features/security_tools/footprint/digital_footprint_controller.h"
#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "tool_screen_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

using namespace std::chrono_literals;

const QUrl kDarkWeb(QStringLiteral("qrc:/qt/qml/BrelmX/SecurityTools/DarkWebMonitorScreen.qml"));
const QUrl kFootprint(QStringLiteral("qrc:/qt/qml/BrelmX/SecurityTools/DigitalFootprintScreen.qml"));

// The first address of the form "user<n>@example.com" whose made-up outcome has `count` breaches.
QString addressWith(qsizetype count) {
  // The search has no upper limit, so the count must be one that outcomeFor() can give. Searching
  // keeps the test free of a fixed address that would stop fitting if the made-up outcomes
  // changed.
  for (int n = 0;; ++n) {
    const QString address = QStringLiteral("user%1@example.com").arg(n);
    if (brelmx::security_tools::DarkWebMonitorModel::outcomeFor(address).size() == count) return address;
  }
}

}  // namespace

// The dark-web monitor and the digital footprint over controllers on a manual clock.
class PrivacyScreensTest : public brelmx::testing::ToolScreenCase {
  Q_OBJECT

  brelmx::testing::ManualClock m_clock;

  // The controller is built before the call, but the root it belongs to exists only after
  // showTool(). From then on the root owns it and deletes it along with the screen. The concrete
  // type is returned so that a test can read the controller's own texts.
  template <typename Controller>
  Controller* open(const QUrl& screen, Controller* controller) {
    showTool(screen);
    controller->setParent(m_harness->root());
    m_harness->root()->setProperty("controller", QVariant::fromValue<QObject*>(controller));
    return controller;
  }

 private slots:
  void initTestCase() {
    registerFonts();
    // Both tests share this clock and it is never set back, so they rely on time passed, not on
    // the time of day.
    brelmx::Clock::setCurrent(&m_clock);
  }
  void cleanupTestCase() { brelmx::Clock::setCurrent(nullptr); }
  void cleanup() { closeTool(); }

  // A typed address checked from the field, its breach cards and their details, the monitored page
  // with a removal, and the notification sheet.
  void darkWebChecksAndMonitors() {
    open(kDarkWeb, new brelmx::security_tools::DarkWebMonitorController(m_clock));
    QTRY_COMPARE(text("heroTitle"), QStringLiteral("Monitor Your Data"));
    QVERIFY(showing("whatWeCheck"));
    pictureInEveryLook(QStringLiteral("dark-web-ready"));

    // Three breaches give the cards breach0 to breach2, which the steps below look for and tap.
    const QString address = addressWith(3);
    type("emailFieldInput", address);
    tap("checkButton");
    QTRY_COMPARE(text("heroTitle"), QStringLiteral("Scanning dark web databases..."));
    QVERIFY(!showing("whatWeCheck"));
    // Until this line no time passes, so the scanning state above can be checked without a race.
    m_clock.advance(3s);
    // The outcome is made from the address: a sample, never a finding about the user's data.
    QTRY_COMPARE(text("heroTitle"), QStringLiteral("Sample result: 3 Breaches Found"));
    QCOMPARE(text("heroSubtitle"), QStringLiteral("In a real check, this would mean your data may be at risk"));
    // The field is emptied once the check is done; the result stays in the hero texts and cards.
    QTRY_COMPARE(item("emailFieldInput")->property("text").toString(), QString());
    QVERIFY(showing("breach2"));
    // An empty string means the banner was in view; otherwise the comparison prints what was seen.
    // The helper restores the window size and scrolls back to the top.
    QCOMPARE(bannerOutOfView("darkWebContent"), QString());
    pictureInEveryLook(QStringLiteral("dark-web-breaches"));

    tap("breach1");
    QTRY_COMPARE(text("breachDetailsTitle"), QStringLiteral("Adobe"));
    m_harness->screenshot(QStringLiteral("security-dark-web-details-en-dark"));
    // Called by name because the object is defined in QML, where an untyped parameter is passed as
    // a QVariant.
    QMetaObject::invokeMethod(find("breachDetails"), "close", Q_ARG(QVariant, QVariant()));
    // Closing may take some frames, so the test waits until the object is gone.
    QTRY_VERIFY(!find("breachDetails"));

    item("darkWebContent")->setProperty("contentY", 0);  // the tabs were under the floating header
    tap("tab1");
    QTRY_VERIFY(showing("monitored0"));
    QVERIFY2(!showing("breach0"), "the breaches belong to the search page");
    QCOMPARE(text("monitoredTitle"), QStringLiteral("Monitored Emails (1)"));
    QCOMPARE(text("monitoredState0"), QStringLiteral("Sample list – not monitored"));
    QCOMPARE(text("monitoredNote"), QStringLiteral("This demonstration watches no address and sends no alerts."));
    tap("remove0");
    QTRY_VERIFY(showing("noMonitored"));
    // Removing a monitored address leaves the result of the search page as it was.
    QCOMPARE(text("heroTitle"), QStringLiteral("Sample result: 3 Breaches Found"));

    tap("pillHeaderTrailing");
    QTRY_VERIFY(showing("notificationSettings"));
  }

  // Idle with what is analysed, the analysis with its progress bar, the results with an opened
  // category, and the removal guide.
  void footprintAnalyses() {
    // The controller is kept because the score comes from a random source: the checks below
    // compare the screen with its texts, not with fixed numbers.
    auto* controller = open(kFootprint, new brelmx::security_tools::DigitalFootprintController(
                                            m_clock, std::make_unique<brelmx::security_tools::RandomSource>(5)));
    QTRY_COMPARE(text("footprintTitle"), QStringLiteral("Analyze Your Footprint"));
    QVERIFY(showing("whatWeAnalyze"));
    pictureInEveryLook(QStringLiteral("footprint-ready"));

    tap("analysisButton");
    QTRY_VERIFY(showing("footprintProgress"));
    QVERIFY(!showing("whatWeAnalyze"));
    QVERIFY(!showing("footprintResults"));
    // Long enough for the whole analysis; the progress checks above must come before it.
    m_clock.advance(4400ms);
    QTRY_VERIFY(showing("footprintResults"));
    QCOMPARE(text("exposureScore"), controller->scoreText());
    QCOMPARE(text("footprintTitle"), controller->heroTitle());
    QVERIFY2(controller->heroTitle().startsWith(QStringLiteral("Sample result: ")), qPrintable(controller->heroTitle()));
    QVERIFY(showing("exposureRing"));
    QCOMPARE(bannerOutOfView("footprintContent"), QString());
    pictureInEveryLook(QStringLiteral("footprint-results"));

    QQuickItem* brokers = item("category1");
    // Measured before the tap. The opened category must be more than 60 taller, so a small shift
    // in layout does not count as opening.
    const qreal closed = brokers->height();
    tap("category1");
    QTRY_VERIFY(brokers->height() > closed + 60);
    giveFeedbackHost();
    tap("optOutGuideLink");
    QTRY_VERIFY(find("glassGuide"));
  }
};

BRELM_QTEST_MAIN(PrivacyScreensTest)

#include "privacy_screens_test.moc"

}  // namespace BRELM_TEST_FILE
