/*
 * Runs FreedesktopNotifications against a fake server on a private bus and checks both directions:
 * what show() sends, and which signals make activated fire. Each test connects the server first,
 * then the client, and calls initialize() before show(). Because signals arrive asynchronously,
 * tests that expect silence send a further marker action and wait for that.
 */
#include "host/freedesktop_notifications.h"

#include <QSignalSpy>
#include <QtTest>

#include "fake_notification_server.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::FreedesktopNotifications;
using brelmx::testing::FakeNotificationServer;
using brelmx::testing::PrivateSessionBus;
using brelmx::testing::runToEnd;

// Holds a link, a bare ampersand and an image, so that every character that needs escaping occurs.
const QString kOutsideBody = QStringLiteral("<a href=\"https://x.test/\">Verify</a> & <img src=\"https://x.test/p.png\"/>");

class FreedesktopNotificationsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each slot and each data row. The names "server" and "client" are reused
  // throughout, so the previous bus and its connections must be gone before they are taken again.
  void init() {
    m_bus.reset();
    m_bus = std::make_unique<PrivateSessionBus>();
    QVERIFY(m_bus->isRunning());
  }
  // Also runs after a failed test, so no daemon is left behind for the next one.
  void cleanup() { m_bus.reset(); }

  void sendsTextsAndTheDefaultAction() {
    FakeNotificationServer server(m_bus->connect(QStringLiteral("server")));
    QVERIFY(server.isRegistered());
    FreedesktopNotifications notifications(m_bus->connect(QStringLiteral("client")));
    runToEnd(notifications.initialize(QStringLiteral("Open notification")));
    runToEnd(notifications.show(7, QStringLiteral("Security Alert"), QStringLiteral("New sign-in"), QStringLiteral("/security")));

    QCOMPARE(server.shown.size(), 1);
    const auto& sent = server.shown.first();
    QCOMPARE(sent.appName, QStringLiteral("BrelmX"));
    // 0 asks for a new notification. The 7 passed to show() is the caller's id and is not sent to
    // the server as one to replace.
    QCOMPARE(sent.replacesId, 0u);
    QCOMPARE(sent.summary, QStringLiteral("Security Alert"));
    QCOMPARE(sent.body, QStringLiteral("New sign-in"));
    // Actions travel as a flat list of key and label pairs; the label is the text given to
    // initialize().
    QCOMPARE(sent.actions, (QStringList{QStringLiteral("default"), QStringLiteral("Open notification")}));
    // -1 leaves the display time to the server.
    QCOMPARE(sent.expireTimeout, -1);
  }

  // The backend's texts reach a server that reads body markup as characters, and one that does not as
  // they are; the summary is never markup.
  void outsideTextIsNeverMarkup_data() {
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    const QStringList plain{QStringLiteral("actions"), QStringLiteral("body")};
    // With "body-markup" announced, the client must escape: < becomes &lt;, a quote &quot; and &
    // becomes &amp;, so the server displays the original characters.
    QTest::newRow("body markup") << (plain + QStringList{QStringLiteral("body-markup"), QStringLiteral("body-hyperlinks")})
                                 << QStringLiteral("&lt;a href=&quot;https://x.test/&quot;&gt;Verify&lt;/a&gt; &amp; "
                                                   "&lt;img src=&quot;https://x.test/p.png&quot;/&gt;");
    // Without that capability escaping would put entities such as &lt; on the screen, so the text
    // has to pass unchanged.
    QTest::newRow("plain body") << plain << kOutsideBody;
  }
  void outsideTextIsNeverMarkup() {
    QFETCH(QStringList, capabilities);
    QFETCH(QString, body);
    FakeNotificationServer server(m_bus->connect(QStringLiteral("server")), capabilities);
    QVERIFY(server.isRegistered());
    FreedesktopNotifications notifications(m_bus->connect(QStringLiteral("client")));
    runToEnd(notifications.initialize(QStringLiteral("Open notification")));
    runToEnd(notifications.show(3, QStringLiteral("<b>Alert</b>"), kOutsideBody, std::nullopt));
    QCOMPARE(server.shown.size(), 1);
    // Identical in both rows: the summary is not escaped even when the server reads body markup.
    QCOMPARE(server.shown.first().summary, QStringLiteral("<b>Alert</b>"));
    QCOMPARE(server.shown.first().body, body);
  }

  void sameIdReplacesWhileShown() {
    FakeNotificationServer server(m_bus->connect(QStringLiteral("server")));
    FreedesktopNotifications notifications(m_bus->connect(QStringLiteral("client")));
    runToEnd(notifications.initialize(QStringLiteral("Open")));
    runToEnd(notifications.show(1, QStringLiteral("a"), QString(), std::nullopt));
    runToEnd(notifications.show(1, QStringLiteral("b"), QString(), std::nullopt));
    runToEnd(notifications.show(2, QStringLiteral("c"), QString(), std::nullopt));
    QCOMPARE(server.shown.size(), 3);
    // The first show got server id 1, so the second, with the same caller id, must name 1 as the
    // one to replace. Caller id 2 is new and sends 0.
    QCOMPARE(server.shown[1].replacesId, server.shown[0].id);
    QCOMPARE(server.shown[2].replacesId, 0u);

    // Once closed, the id starts a new notification.
    QSignalSpy activated(&notifications, &FreedesktopNotifications::activated);
    // The close produces nothing to wait for, so an action on the still open third notification
    // follows it. Signals from one connection keep their order: once activated fires, the close
    // has been handled.
    server.closeNotification(server.shown[0].id);
    server.invokeAction(server.shown[2].id, QStringLiteral("default"));
    QVERIFY(activated.wait(5000));
    runToEnd(notifications.show(1, QStringLiteral("d"), QString(), std::nullopt));
    // The mapping of caller id 1 is forgotten after the close, so the client must send 0 and not
    // the stale server id.
    QCOMPARE(server.shown[3].replacesId, 0u);
  }

  // Only the default action of our own notifications opens anything.
  void activationCarriesThePayload_data() {
    QTest::addColumn<bool>("ownId");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closedFirst");
    QTest::addColumn<bool>("activates");
    QTest::newRow("default action") << true << "default" << false << true;
    QTest::newRow("another action") << true << "reply" << false << false;
    QTest::newRow("another program's") << false << "default" << false << false;
    QTest::newRow("already closed") << true << "default" << true << false;
  }
  void activationCarriesThePayload() {
    QFETCH(bool, ownId);
    QFETCH(QString, action);
    QFETCH(bool, closedFirst);
    QFETCH(bool, activates);
    FakeNotificationServer server(m_bus->connect(QStringLiteral("server")));
    FreedesktopNotifications notifications(m_bus->connect(QStringLiteral("client")));
    runToEnd(notifications.initialize(QStringLiteral("Open")));
    runToEnd(notifications.show(3, QStringLiteral("t"), QString(), QStringLiteral("/settings")));
    // Shown only as an end marker; its payload differs from the one under test.
    runToEnd(notifications.show(4, QStringLiteral("marker"), QString(), QStringLiteral("/marker")));
    QSignalSpy activated(&notifications, &FreedesktopNotifications::activated);
    // The server handed out ids 1 and 2, so 1 + 40 = 41 belongs to no notification of this client.
    const uint id = ownId ? server.shown.first().id : server.shown.first().id + 40;
    if (closedFirst) server.closeNotification(id);
    server.invokeAction(id, action);
    // Signals arrive in order: once the marker's is in, the one under test has been handled.
    server.invokeAction(server.shown.last().id, QStringLiteral("default"));
    QVERIFY(QTest::qWaitFor([&] { return !activated.isEmpty() && activated.last().first() == "/marker"; }, 5000));
    // The marker always counts for one; a second activation is present only when the tested action
    // was to be accepted.
    QCOMPARE(activated.size(), activates ? 2 : 1);
    if (activates) QCOMPARE(activated.first().first().toString(), QStringLiteral("/settings"));
  }

  // The bus is running but nobody owns the notification service name. Only the prefix of the error
  // is compared, as the rest comes from further down.
  void failsWithoutAServer() {
    FreedesktopNotifications notifications(m_bus->connect(QStringLiteral("client")));
    const auto outcome = brelmx::testing::attempt(notifications.initialize(QStringLiteral("Open")));
    QVERIFY(!outcome.value);
    QVERIFY2(outcome.error.startsWith(QStringLiteral("notification server: ")), qPrintable(outcome.error));
  }

 private:
  // Held by pointer because each test needs a fresh bus and the type can be neither copied nor
  // assigned.
  std::unique_ptr<PrivateSessionBus> m_bus;
};

BRELM_QTEST_GUILESS_MAIN(FreedesktopNotificationsTest)

#include "freedesktop_notifications_test.moc"

}  // namespace BRELM_TEST_FILE
