/*
 * Shows the real home page in a view and drives it with mouse input, while a fake connection plays
 * the engine and a scripted backend delivers the server list. Each test starts a new rig, shows
 * the page, mostly waits until a server is selected and then moves the fake engine from state to
 * state. Results are read from named items on the page, from the calls the fake connection records
 * and from the routes the page asks for. The page reacts through the event loop, so most checks
 * retry until they hold. Several tests also save screenshots along the way.
 */
#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "home_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::testing::centre;

class HomeScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::HomeRig> {
  Q_OBJECT

  QString showScreen() { return m_rig->show(*m_harness); }
  // A real click at the item's centre, so whatever lies on top at that point gets it. An item has
  // to be in its final place before it is tapped.
  void tap(const char* name) { QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(item(name))); }
  // Puts the fake engine into a state with what the engine holds in it.
  void enter(ConnectionState state) {
    brelmx::testing::FakeHomeConnection& c = m_rig->connection;
    // Everything is cleared first, so that nothing from the state before, such as an old error or
    // address, shows in the new one.
    c.current.reset();
    c.since.reset();
    c.verified.reset();
    c.error.reset();
    c.verification = brelmx::VerificationStatus::pending;
    if (state == ConnectionState::connected || state == ConnectionState::disconnecting) {
      // Needs a loaded list, as first() must not be called on an empty one. Tests therefore wait
      // for a selected server before they enter this state.
      c.current = m_rig->servers.provider.servers().first();
      // 3725 s is 3600 + 120 + 5, which the page shows as "1h 2m 5s". It counts from the manual
      // clock, so the text does not drift while the test runs.
      c.since = m_rig->clock.now().addSecs(-3725);
      brelmx::TrafficVerificationResult result;
      result.vpnIp = QStringLiteral("203.0.113.24");
      c.verified = result;
      c.verification = brelmx::VerificationStatus::verified;
    }
    if (state == ConnectionState::error) c.error = QStringLiteral("handshake timed out");
    // Comes last, so that whoever reacts to the new state finds the fields already filled.
    c.setState(state);
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The page loads the list itself, picks a server for the card and a tap on the switch connects.
  void showsTheStateAndTheSwitchConnects() {
    // Set before the page is shown, so the manual half of the mode control carries this protocol's
    // name from the start.
    m_rig->settings.setVpnProtocol(brelmx::VPNProtocol::wireguard);
    QCOMPARE(showScreen(), QString());
    // The test itself never asks for the list: the one request comes from showing the page.
    QTRY_COMPARE(m_rig->servers.http.requestsTo("/servers").size(), 1);
    QTRY_VERIFY(m_rig->servers.provider.selectedServer().has_value());
    QCOMPARE(text("homeHeaderStatus"), QStringLiteral("Not Connected"));
    QCOMPARE(text("homeHeaderLocation"), QStringLiteral("Tap the switch to connect"));
    QCOMPARE(text("homeModeManualLabel"), QStringLiteral("WireGuard"));
    // The card must have left both its empty state and its placeholder, which shows that the
    // selection has reached it.
    QTRY_VERIFY(!text("homeServerCountry").isEmpty() && text("homeServerCountry") != QStringLiteral("Select a Server"));
    QVERIFY(!showing("homeNoInternet"));
    QVERIFY(showing("homePulseRing"));
    tap("homeConnectSwitch");
    QTRY_COMPARE(m_rig->connection.calls, QStringList{"connect " + m_rig->servers.provider.selectedServer()->id});

    // Connected and then disconnecting: a tap while disconnecting does nothing.
    enter(ConnectionState::connected);
    QTRY_COMPARE(text("homeHeaderStatus"), QStringLiteral("Connected"));
    QCOMPARE(text("homeHeaderLocation"), QStringLiteral("Germany, Frankfurt"));
    QCOMPARE(text("homeSubtitle"), QStringLiteral("203.0.113.24"));
    QTRY_COMPARE(text("homeDurationText"), QStringLiteral("1h 2m 5s"));
    QTRY_VERIFY(!showing("homePulseRing"));
    enter(ConnectionState::disconnecting);
    tap("homeConnectSwitch");
    // Nothing is expected to happen, so there is nothing to retry on. The short wait gives an
    // unwanted call time to arrive before the calls are counted: the one connect from above must
    // stay the only one.
    QTest::qWait(50);
    QCOMPARE(m_rig->connection.calls.size(), 1);
    // While connecting the switch cancels: the same tap that was ignored a moment ago now has to
    // record a disconnect.
    enter(ConnectionState::connecting);
    tap("homeConnectSwitch");
    QTRY_COMPARE(m_rig->connection.calls.last(), QStringLiteral("disconnect"));

    tap("homeModeSmart");
    QCOMPARE(m_rig->settings.vpnProtocol(), brelmx::VPNProtocol::auto_);
    tap("homeQuickDns");
    tap("homeStatisticsButton");
    QCOMPARE(m_rig->actions.routes, (QStringList{"/dns-settings", "/statistics"}));
  }

  // The Smart Connect sheet opens while a Smart Connect run connects and closes by itself once connected.
  void smartConnectSheetFollowsTheRun() {
    QCOMPARE(showScreen(), QString());
    QTRY_VERIFY(m_rig->servers.provider.selectedServer().has_value());
    brelmx::SmartConnectStatus status = brelmx::SmartConnectStatus::initial();
    status.progress = 0.4;
    // The status is in place before the state changes, because the sheet opens on the change and
    // shows the status's message at once.
    m_rig->connection.status = status;
    enter(ConnectionState::connecting);
    QTRY_VERIFY(settledSheet("smartConnectSheet"));
    QCOMPARE(text("smartConnectMessage"), status.message);
    QVERIFY(!showing("smartConnectRetry"));
    m_harness->screenshot(QStringLiteral("home-smart-connect-en"));
    enter(ConnectionState::connected);
    QTRY_VERIFY(!item("smartConnectSheet"));
    // A failed run keeps it open until the user acts.
    enter(ConnectionState::connecting);
    QTRY_VERIFY(settledSheet("smartConnectSheet"));
    // Again set before the state, so the sheet turns from progress to its error text and the retry
    // button in one go.
    m_rig->connection.status = brelmx::SmartConnectStatus::failed(QStringLiteral("No protocol got through"), 4);
    enter(ConnectionState::error);
    QTRY_VERIFY(showing("smartConnectRetry"));
    QCOMPARE(text("smartConnectError"), QStringLiteral("No protocol got through"));
    // The row places its two buttons in the next frame: until then they lie on top of each other.
    QVERIFY(nextFrame());
    tap("smartConnectDismiss");
    QTRY_VERIFY(!item("smartConnectSheet"));
    // Dismissing does more than hide the sheet: it also tells the engine to disconnect.
    QCOMPARE(m_rig->connection.calls.last(), QStringLiteral("disconnect"));
  }

  // Hovering the status card's texts shows their tooltip on the kit's glass, not the toolkit's
  // plain white box.
  void statusCardTextsShowTheGlassTooltipOnHover() {
    QCOMPARE(showScreen(), QString());
    QTRY_VERIFY(m_rig->servers.provider.selectedServer().has_value());
    enter(ConnectionState::connected);
    QTRY_COMPARE(text("homeDurationText"), QStringLiteral("1h 2m 5s"));
    for (const char* name : {"homeStatusText", "homeSubtitle", "homeDurationText"}) {
      QTest::mouseMove(&m_harness->view(), centre(item(name)));
      QTRY_VERIFY2(item(name)->property("tooltipShown").toBool(), name);
      // Each tooltip is found by its text's name with "Tooltip" added, for example
      // "homeSubtitleTooltip". Renaming one without the other fails here.
      QObject* tip = m_harness->root()->findChild<QObject*>(QLatin1String(name) + QLatin1String("Tooltip"));
      QVERIFY2(tip, name);
      auto* glass = tip->property("background").value<QQuickItem*>()->findChild<QQuickItem*>(QStringLiteral("popupGlassFill"));
      QVERIFY2(glass, name);
      // Compared with the brand's current colour and not with a fixed value, so a change of the
      // theme does not break the test.
      QCOMPARE(glass->property("color").value<QColor>(), brand()->property("glassFill").value<QColor>());
      m_harness->screenshot(QStringLiteral("home-status-hover-%1").arg(QLatin1String(name)));
      // The pointer leaves for the corner and the tooltip must close, so the next text starts
      // without a tooltip left over.
      QTest::mouseMove(&m_harness->view(), QPoint(5, 5));
      QTRY_VERIFY(!item(name)->property("tooltipShown").toBool());
    }
  }

  // The state pill and the latency badge keep the brand's letter spacing in Latin text only:
  // in Persian and Arabic their letters stay joined.
  void pillAndBadgeTrackOnlyLatinText_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("pill");
    QTest::addColumn<double>("badge");
    // The pill's spacing is 12 * 0.16 = 1.92 px, the badge's a plain 0.2 px.
    QTest::newRow("en") << "en" << 12 * 0.16 << 0.2;
    QTest::newRow("fa") << "fa" << 0.0 << 0.0;
    QTest::newRow("ar") << "ar" << 0.0 << 0.0;
  }
  void pillAndBadgeTrackOnlyLatinText() {
    QFETCH(QString, language);
    QFETCH(double, pill);
    QFETCH(double, badge);
    QCOMPARE(showScreen(), QString());
    QTRY_VERIFY(m_rig->servers.provider.selectedServer().has_value());
    // The badge shows a latency, so the measurement has to be over before the badge is looked for.
    QTRY_VERIFY(!m_rig->servers.provider.isMeasuringLatency());
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, language));
    l10n()->setProperty("language", language);
    enter(ConnectionState::connected);
    QTRY_VERIFY(showing("homeServerLatency"));
    auto spacing = [this](const char* name) { return item(name)->property("font").value<QFont>().letterSpacing(); };
    // Fonts keep letter spacing in 1/64 px.
    QVERIFY2(qAbs(spacing("homeStatusText") - pill) < 1.0 / 32, qPrintable(QString::number(spacing("homeStatusText"))));
    QVERIFY2(qAbs(spacing("homeServerLatencyText") - badge) < 1.0 / 32,
             qPrintable(QString::number(spacing("homeServerLatencyText"))));
    QTest::qWait(300);
    m_harness->screenshot(QStringLiteral("home-pill-%1").arg(language));
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QStringLiteral("en")));
  }

  // Every state in English, Persian and Arabic, and the offline banner.
  void screenshotsOfEveryState() {
    QCOMPARE(showScreen(), QString());
    QTRY_VERIFY(m_rig->servers.provider.selectedServer().has_value());
    QTRY_VERIFY(!m_rig->servers.provider.isMeasuringLatency());
    const QList<QPair<ConnectionState, const char*>> states = {
        {ConnectionState::disconnected, "disconnected"}, {ConnectionState::connecting, "connecting"},
        {ConnectionState::connected, "connected"},       {ConnectionState::disconnecting, "disconnecting"},
        {ConnectionState::reconnecting, "reconnecting"}, {ConnectionState::error, "error"}};
    for (const char* language : {"en", "fa", "ar"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const auto& [state, name] : states) {
        enter(state);
        // Gives transitions time to run, so that the picture shows the state itself and not the
        // way to it.
        QTest::qWait(400);
        m_harness->screenshot(QStringLiteral("home-%1-%2").arg(QLatin1String(name), QLatin1String(language)));
        // The themed set is taken for three of the six states only; the others get the one plain
        // picture.
        if (state == ConnectionState::connected || state == ConnectionState::disconnected || state == ConnectionState::error)
          themedScreenshots(QStringLiteral("home-%1-%2").arg(QLatin1String(name), QLatin1String(language)));
      }
      enter(ConnectionState::connected);
      // enter() has just marked the traffic as verified. The result is turned to failed and the
      // same state is set again, so the page looks at the connection once more and shows the
      // banner.
      m_rig->connection.verification = brelmx::VerificationStatus::failed;
      m_rig->connection.setState(ConnectionState::connected);
      QTRY_VERIFY(showing("homeNoInternet"));
      QTest::qWait(300);
      m_harness->screenshot(QStringLiteral("home-no-internet-%1").arg(QLatin1String(language)));
    }
    // The banner's button disconnects.
    tap("homeNoInternetDisconnect");
    QTRY_COMPARE(m_rig->connection.calls.last(), QStringLiteral("disconnect"));
  }

  // Disconnected with the kill switch on: the banner says the internet stays blocked and its
  // button opens the settings that turn the switch off.
  void theKillSwitchBannerLeadsToItsSetting() {
    QCOMPARE(showScreen(), QString());
    m_rig->settings.setKillSwitchEnabled(true);
    // Sets the state directly and not by enter(), which would take the first server of a list this
    // test does not wait for. The banner needs just the state and the setting.
    m_rig->connection.setState(ConnectionState::connected);
    // The switch alone does not raise the banner: while connected it stays hidden, although the
    // setting is on.
    QVERIFY(!showing("homeKillSwitchBlocking"));
    m_rig->connection.setState(ConnectionState::disconnected);
    QTRY_VERIFY(showing("homeKillSwitchBlocking"));
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QTest::qWait(300);
      themedScreenshots(QStringLiteral("home-kill-switch-blocking-%1").arg(QLatin1String(language)));
    }
    l10n()->setProperty("language", QStringLiteral("en"));
    tap("homeKillSwitchSettings");
    QTRY_COMPARE(m_rig->actions.routes.last(), QStringLiteral("/connection-settings"));
    // With the connection still disconnected, the setting alone takes the banner away.
    m_rig->settings.setKillSwitchEnabled(false);
    QTRY_VERIFY(!showing("homeKillSwitchBlocking"));
  }
};

BRELM_QTEST_MAIN(HomeScreenTest)

#include "home_screen_test.moc"

}  // namespace BRELM_TEST_FILE
