/*
 * Checks how NotificationSignIn ties the notification socket to the session: signing in opens it,
 * signing out closes it, and a kick sent through it ends the session. Provider and session are
 * real and talk to a devserver process, while most tests point the socket at a loopback peer so
 * they can send kicks themselves; the refresh test uses the devserver's own socket. The provider
 * is initialized first, then signIn.start() is called, and after that sign-ins and sign-outs drive
 * everything. Results are read from the socket state, the navigator's routes, the notices and the
 * devserver's request log.
 */
#include "presentation/navigation/notification_sign_in.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include "core/services/notification_service.h"
#include "core/services/platform_notification_channel.h"
#include "core/services/websocket_notification_service.h"
#include "devserver_session_stack.h"
#include "host/channel_registry.h"
#include "host/freedesktop_notifications.h"
#include "notification_socket_peer.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::runToEnd;
using Json = nlohmann::json;
using SocketState = brelmx::WebSocketNotificationService::WebSocketConnectionState;

// The gate's notification side over a real sign-in against the devserver; the notification
// socket's peer is a loopback server of the test's own.
class NotificationSignInDevserverTest : public QObject {
  Q_OBJECT

  struct Rig : brelmx::testing::DevserverSessionStack {
    // The inherited session stack is complete before the members below are built, so they can take
    // its provider, clock, key and navigator by reference.
    Rig() {
      navigator.pushNamedAndClear(QStringLiteral("/home"));
      key.attach(&navigator);
      QObject::connect(&signIn, &brelmx::NotificationSignIn::signedOutFromDevice,
                       [this](const QString& text) { notices << text; });
      // The provider settles its starting state before the gate begins to follow it, so a test
      // starts from a known signed-out state.
      runToEnd(provider.initialize());
      signIn.start();
    }
    // The trailing underscore keeps this apart from the signIn member. It returns whether the
    // devserver accepted the login.
    bool signIn_() {
      return runToEnd(provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    }
    // Counts on the devserver's side, so a request that was sent twice shows up even when the
    // client's state looks the same.
    int count(const std::string& method, const std::string& path) const {
      int n = 0;
      for (const Json& entry : server.requests()) n += entry.at("method") == method && entry.at("path") == path;
      return n;
    }
    SocketState socketState() { return notifications.webSocketService().state(); }

    brelmx::testing::NotificationSocketPeer peer;
    brelmx::testing::FakeFailover socketOrigin{peer.origin()};
    brelmx::ChannelRegistry registry;
    // No D-Bus connection is registered under this name, so the object is a disconnected one and
    // these tests do not depend on a desktop session.
    brelmx::NotificationService notifications{
        std::make_unique<brelmx::FreedesktopNotifications>(QDBusConnection(QStringLiteral("no bus"))),
        std::make_unique<brelmx::PlatformNotificationChannel>(registry, clock),
        std::make_unique<brelmx::WebSocketNotificationService>(socketOrigin, clock), key, clock};
    brelmx::NotificationSignIn signIn{notifications, provider, key, clock, [] { return QStringLiteral("signed out"); }};
    QStringList notices;
  };

 private slots:
  void feedFollowsSignIn() {
    Rig rig;
    // A wrong early connection would need some time to arrive, so the check for zero follows a
    // short real wait.
    QTest::qWait(50);
    QCOMPARE(rig.peer.tcpConnections, 0);

    QVERIFY(rig.signIn_());
    QVERIFY(QTest::qWaitFor([&] { return rig.peer.last() != nullptr; }, 5000));
    const QString token = QUrlQuery(rig.peer.requests.first().url()).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    // The token in the socket's URL, once decoded, must be the very one the provider holds for
    // this session.
    QCOMPARE(std::optional<QString>(token), rig.provider.authToken());
    // Refreshing the user makes the provider report a change while the session stays the same. The
    // count of 1 below shows that this does not reopen the socket.
    runToEnd(rig.provider.refreshUser());
    QTest::qWait(50);
    QCOMPARE(rig.peer.tcpConnections, 1);

    QSignalSpy closed(rig.peer.last(), &QWebSocket::disconnected);
    runToEnd(rig.provider.logout());
    QVERIFY(closed.wait(5000));
    QCOMPARE(rig.socketState(), SocketState::disconnected);

    // The next sign-in starts the feed again.
    QVERIFY(rig.signIn_());
    // The peer keeps closed sockets in its list, so two entries mean one for each sign-in.
    QVERIFY(QTest::qWaitFor([&] { return rig.peer.sockets.size() == 2; }, 5000));
  }

  // Two notices in a row sign out once, open the sign-in screen and say so once.
  void forcedSignOut_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("force_logout") << R"({"type":"force_logout","payload":{"reason":"new login"}})";
    QTest::newRow("DEVICE_KICKED") << R"({"type":"DEVICE_KICKED"})";
    QTest::newRow("device_kicked") << R"({"type":"device_kicked","payload":{"message":"bye"}})";
  }
  void forcedSignOut() {
    QFETCH(QString, message);
    Rig rig;
    QVERIFY(rig.signIn_());
    QVERIFY(QTest::qWaitFor([&] { return rig.peer.last() != nullptr; }, 5000));
    // A second page on the stack lets the later comparison with just "/login" prove that the whole
    // stack was cleared.
    rig.navigator.pushNamed(QStringLiteral("/settings"));
    rig.peer.send(message);
    // The second notice is sent at once, so it can arrive while the first sign-out is still
    // running.
    rig.peer.send(message);

    QVERIFY(QTest::qWaitFor([&] { return !rig.provider.isAuthenticated(); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return rig.navigator.routes() == QStringList{QStringLiteral("/login")}; }, 5000));
    QCOMPARE(rig.socketState(), SocketState::disconnected);
    // The notice waits on the manual clock. It cannot appear until the test advances that clock by
    // kNoticeDelay, by which time the sign-in screen is open.
    QVERIFY(rig.notices.isEmpty());
    rig.clock.advance(brelmx::NotificationSignIn::kNoticeDelay);
    QCOMPARE(rig.notices, QStringList{QStringLiteral("signed out")});
    // Leaves time for a second logout request to reach the devserver, so that a count of 1 means
    // something.
    QTest::qWait(50);
    QCOMPARE(rig.count("POST", "/api/v1/auth/logout"), 1);
  }

  // The devserver's own socket across a refresh: once the first access token has expired and been
  // replaced, the next connection carries the new one and is welcomed, not refused.
  void reconnectAfterARefreshCarriesTheNewToken() {
    // This stack passes the inherited failover to the socket service, so the socket goes to the
    // devserver, which checks the token. Access tokens live for 2 seconds here.
    struct Stack : brelmx::testing::DevserverSessionStack {
      Stack() : DevserverSessionStack({"--access-token-ttl", "2"}) {}
      brelmx::ChannelRegistry registry;
      brelmx::NotificationService notifications{
          std::make_unique<brelmx::FreedesktopNotifications>(QDBusConnection(QStringLiteral("no bus"))),
          std::make_unique<brelmx::PlatformNotificationChannel>(registry, clock),
          std::make_unique<brelmx::WebSocketNotificationService>(failover, clock), key, clock};
      brelmx::NotificationSignIn signIn{notifications, provider, key, clock, [] { return QString(); }};
    } rig;
    runToEnd(rig.provider.initialize());
    rig.signIn.start();
    QVERIFY(runToEnd(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    auto& socket = rig.notifications.webSocketService();
    // Login returns before the socket has finished opening, so the state is polled instead of read
    // once.
    QTRY_COMPARE(socket.state(), SocketState::connected);
    const auto firstToken = rig.provider.authToken();

    // The devserver judges expiry by real time, which the manual clock cannot move. 3.1 seconds is
    // past the 2 second lifetime.
    QTest::qWait(3100);
    QVERIFY(runToEnd(rig.repository.refreshToken()));
    QVERIFY(rig.provider.authToken() != firstToken);
    // Token refresh leaves the open socket alone, so the test closes and reopens it by hand. A
    // connection still carrying the first token would be refused and not end as connected.
    runToEnd(socket.disconnect());
    runToEnd(socket.connect());
    QCOMPARE(socket.state(), SocketState::connected);
    runToEnd(rig.provider.logout());
  }

  void kickForAnotherDeviceKeepsTheSession() {
    Rig rig;
    QVERIFY(rig.signIn_());
    QVERIFY(QTest::qWaitFor([&] { return rig.peer.last() != nullptr; }, 5000));
    rig.peer.send(QStringLiteral(R"({"type":"force_logout","payload":{"target_device_id":"some-other-device"}})"));
    // A further harmless message follows the foreign kick, and the wait after it gives a wrong
    // sign-out time to show.
    rig.peer.send(QStringLiteral(R"({"type":"pong"})"));
    QTest::qWait(100);
    QVERIFY(rig.provider.isAuthenticated());
    QCOMPARE(rig.count("POST", "/api/v1/auth/logout"), 0);
  }
};

BRELM_QTEST_GUILESS_MAIN(NotificationSignInDevserverTest)

#include "notification_sign_in_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
