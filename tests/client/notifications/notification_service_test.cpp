/*
 * Drives NotificationService end to end: events enter through the host's method channel or the
 * notification socket and leave as callbacks, desktop notifications and opened routes. Each test
 * builds a Rig that wires the service to a fake notification server on a private bus, a loopback
 * socket peer and a manual clock, then compares what the server showed, what the callbacks
 * recorded and which routes are on the navigator. Delivery over the bus and the socket is
 * asynchronous, so tests spin the event loop until a condition holds. Where nothing is expected, a
 * later marker or second tap usually shows that the earlier event has been handled.
 */
#include "core/services/notification_service.h"

#include <QtTest>

#include "../foundation/fake_failover.h"
#include "../shell/log_capture.h"
#include "core/services/platform_notification_channel.h"
#include "core/services/websocket_notification_service.h"
#include "fake_notification_server.h"
#include "host/channel_registry.h"
#include "host/freedesktop_notifications.h"
#include "host/method_channel.h"
#include "host/platform_error.h"
#include "manual_clock.h"
#include "notification_socket_peer.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/navigator_key.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::NotificationService;
using brelmx::testing::FakeNotificationServer;
using brelmx::testing::NotificationSocketPeer;
using brelmx::testing::runToEnd;

namespace {

// Token source handed to initializeWithAuth. It has a value on each call, so the service counts as
// signed in for as long as a test needs.
std::optional<QString> fixedToken() { return QStringLiteral("token"); }

// The service over a fake notification server on a private bus, the host's channel in a
// registry of the test's own and the notification socket against a loopback peer.
struct Rig {
  // Members are built in the order they are declared, not in the order of this list. The bus must
  // come before the server that connects to it, the peer before the failover that takes its
  // address, and registry, clock, key and failover before the service that is given them.
  Rig()
      : server(bus.connect(QStringLiteral("server"))),
        failover(peer.origin()),
        service(std::make_unique<brelmx::FreedesktopNotifications>(bus.connect(QStringLiteral("client"))),
                std::make_unique<brelmx::PlatformNotificationChannel>(registry, clock),
                std::make_unique<brelmx::WebSocketNotificationService>(failover, clock), key, clock) {
    // The home page is on the stack before anything can be tapped, which is why each expected
    // route list starts with "/home".
    navigator.pushNamedAndClear(QStringLiteral("/home"));
    key.attach(&navigator);
    // Each callback adds one line of text to calls, so a single list comparison checks which
    // callbacks ran, in what order and with which arguments.
    service.onForceLogout = [this] { calls << QStringLiteral("forceLogout"); };
    service.onDeviceKicked = [this](const std::optional<QString>& reason, const std::optional<QString>& message) {
      // An absent reason or message is recorded as "-", which keeps it apart from an empty text.
      // Passing both values to one arg() call substitutes them in a single pass, so a "%2" inside
      // the reason would not be replaced.
      calls << QStringLiteral("deviceKicked %1 %2").arg(reason.value_or("-"), message.value_or("-"));
    };
    service.onSecurityAlert = [this](const QString& type, const QString& message, const QString& severity) {
      calls << QStringLiteral("securityAlert %1 %2 %3").arg(type, message, severity);
    };
    service.onTokenRefresh = [this](const QString& token) { calls << QStringLiteral("token %1").arg(token); };
    // Initialization finishes inside the constructor, so a test can call the channel right after
    // building the Rig.
    runToEnd(service.initialize());
  }

  brelmx::testing::Outcome<QVariant> call(const QString& method, const QVariant& arguments) {
    // The outcome separates success from failure: value is empty when the call failed, and holds
    // the handler's result, possibly a null QVariant, when it succeeded.
    return brelmx::testing::attempt(
        brelmx::MethodChannel(QString::fromLatin1(brelmx::PlatformNotificationChannel::kChannel), registry)
            .invokeMethod(method, arguments));
  }
  // Waits for a marker notification, which the server sees after everything asked before it.
  bool settle() {
    // The marker takes the same path as the notifications under test, so once it is the last one
    // shown, earlier ones have had their turn.
    call(QStringLiteral("onNotification"), QVariantMap{{QStringLiteral("title"), QStringLiteral("marker")}});
    const bool seen = QTest::qWaitFor(
        [this] { return !server.shown.isEmpty() && server.shown.last().summary == QLatin1String("marker"); }, 5000);
    // The marker is taken off again so that callers compare just the notifications they caused.
    if (seen) server.shown.removeLast();
    return seen;
  }
  // "default" is the action key the desktop sends when the notification itself is clicked. At
  // least one notification must have been shown before this is called, because last() needs a
  // non-empty list.
  void tapLast() { server.invokeAction(server.shown.last().id, QStringLiteral("default")); }

  brelmx::testing::PrivateSessionBus bus;
  FakeNotificationServer server;
  NotificationSocketPeer peer;
  brelmx::testing::FakeFailover failover;
  brelmx::testing::ManualClock clock;
  brelmx::ChannelRegistry registry;
  brelmx::AppNavigator navigator;
  brelmx::NavigatorKey key;
  NotificationService service;
  QStringList calls;
};

}  // namespace

class NotificationServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void securityAlertFromEitherSource_data() {
    QTest::addColumn<bool>("fromSocket");
    QTest::newRow("host channel") << false;
    QTest::newRow("notification socket") << true;
  }
  void securityAlertFromEitherSource() {
    QFETCH(bool, fromSocket);
    Rig rig;
    if (fromSocket) {
      // The socket opens after sign-in, so the host channel row skips this step and shows that the
      // channel works without a signed-in user.
      runToEnd(rig.service.initializeWithAuth(fixedToken));
      // The peer lists a socket once the handshake has reached it. Sending before that would go
      // through a null last().
      QVERIFY(QTest::qWaitFor([&] { return rig.peer.last() != nullptr; }, 5000));
      rig.peer.send(QStringLiteral(
          R"({"type":"security_alert","payload":{"alert_type":"new_login","message":"New sign-in","severity":"high"}})"));
    } else {
      // The host spells its keys in camel case ("alertType") while the socket uses snake case
      // inside a payload ("alert_type"). Both must end in the same callback and the same
      // notification.
      QVERIFY(rig.call(QStringLiteral("onSecurityAlert"),
                       QVariantMap{{"alertType", "new_login"}, {"message", "New sign-in"}, {"severity", "high"}})
                  .value);
    }
    QVERIFY(QTest::qWaitFor([&] { return rig.server.shown.size() == 1; }, 5000));
    QCOMPARE(rig.calls, QStringList{QStringLiteral("securityAlert new_login New sign-in high")});
    QCOMPARE(rig.server.shown.first().summary, QStringLiteral("Security Alert"));
    QCOMPARE(rig.server.shown.first().body, QStringLiteral("New sign-in"));
    // The notification protocol lists actions flat, as key and label in turn, so these two strings
    // describe one action.
    QCOMPARE(rig.server.shown.first().actions,
             (QStringList{QStringLiteral("default"), QStringLiteral("Open notification")}));

    rig.tapLast();
    QVERIFY(QTest::qWaitFor([&] { return rig.navigator.currentRoute() == QLatin1String("/security"); }, 5000));
    // The page is pushed on top of home instead of replacing it, so going back still works after a
    // tap.
    QCOMPARE(rig.navigator.routes(), (QStringList{QStringLiteral("/home"), QStringLiteral("/security")}));
  }

  void channelCalls_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariant>("arguments");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("shown");  // summary|body of each
    QTest::addColumn<bool>("fails");

    const QVariantMap titled{{"title", "Hello"}};
    QTest::newRow("notification without type") << "onNotification" << QVariant(titled) << QStringList{}
                                               << QStringList{"Hello|"} << false;
    // Connection events arriving through this method succeed without showing a notification, even
    // when they carry a title.
    QTest::newRow("notification of a connection")
        << "onNotification" << QVariant(QVariantMap{{"type", "vpn_connected"}, {"title", "Hello"}}) << QStringList{}
        << QStringList{} << false;
    // Title and body are taken from the nested data map here, whereas the first row has its title
    // at the top level.
    QTest::newRow("notification document")
        << "onNotification"
        << QVariant(QVariantMap{{"type", "promo"}, {"data", QVariantMap{{"title", "Sale"}, {"body", "Now"}}}})
        << QStringList{} << QStringList{"Sale|Now"} << false;
    // An argument that is not a map is ignored and still answered as a success. A map holding a
    // value of the wrong type, as in the next row, fails the call.
    QTest::newRow("notification not a map") << "onNotification" << QVariant(QStringLiteral("x")) << QStringList{}
                                            << QStringList{} << false;
    QTest::newRow("notification title a number")
        << "onNotification" << QVariant(QVariantMap{{"title", 5}}) << QStringList{} << QStringList{} << true;
    QTest::newRow("force logout") << "onForceLogout" << QVariant(QVariantMap{{"reason", "r"}})
                                  << QStringList{"forceLogout"} << QStringList{} << false;
    // The reason is not needed to act, so a bare number as argument still signs the user out.
    QTest::newRow("force logout without a map")
        << "onForceLogout" << QVariant(7) << QStringList{"forceLogout"} << QStringList{} << false;
    QTest::newRow("device kicked") << "onDeviceKicked" << QVariant(QVariantMap{{"reason", "r"}, {"message", "m"}})
                                   << QStringList{"deviceKicked r m"} << QStringList{} << false;
    QTest::newRow("device kicked, reason a number")
        << "onDeviceKicked" << QVariant(QVariantMap{{"reason", 3}}) << QStringList{} << QStringList{} << true;
    // With no arguments at all the type becomes "unknown", the severity "medium" and the message
    // "Security alert", and the user is still told.
    QTest::newRow("security alert defaults")
        << "onSecurityAlert" << QVariant() << QStringList{"securityAlert unknown Security alert medium"}
        << QStringList{"Security Alert|Security alert"} << false;
    // The text "yes" is not accepted as a boolean. The call fails before either the callback or
    // the notification happens.
    QTest::newRow("security alert, flag a text")
        << "onSecurityAlert" << QVariant(QVariantMap{{"actionRequired", "yes"}}) << QStringList{} << QStringList{}
        << true;
    QTest::newRow("token as text") << "onTokenRefresh" << QVariant(QStringLiteral("push-1"))
                                   << QStringList{"token push-1"} << QStringList{} << false;
    QTest::newRow("token in a map") << "onTokenRefresh" << QVariant(QVariantMap{{"token", "push-2"}})
                                    << QStringList{"token push-2"} << QStringList{} << false;
    // An empty token is dropped, so the callback's receiver is not handed a blank value.
    QTest::newRow("empty token") << "onTokenRefresh" << QVariant(QString()) << QStringList{} << QStringList{}
                                 << false;
    QTest::newRow("map without token") << "onTokenRefresh" << QVariant(QVariantMap{{"other", "x"}}) << QStringList{}
                                       << QStringList{} << false;
    // A method the service does not know succeeds with a null result, so the caller gets no error
    // for it.
    QTest::newRow("unknown method") << "onSomething" << QVariant(titled) << QStringList{} << QStringList{} << false;
  }
  void channelCalls() {
    QFETCH(QString, method);
    QFETCH(QVariant, arguments);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, shown);
    QFETCH(bool, fails);
    Rig rig;
    const auto outcome = rig.call(method, arguments);
    // The service reports a rejected argument as a failed call, so an empty value has to match the
    // row's fails flag exactly.
    QCOMPARE(!outcome.value, fails);
    if (outcome.value) QVERIFY(!outcome.value->isValid());
    // Settling first gives the rows that expect nothing their meaning: an unwanted notification
    // would have reached the server by now. It also shows that the channel still works after a
    // failed call.
    QVERIFY(rig.settle());
    QStringList texts;
    for (const auto& n : rig.server.shown) texts << n.summary + QLatin1Char('|') + n.body;
    QCOMPARE(texts, shown);
    QCOMPARE(rig.calls, calls);
  }

  // A tap opens the payload only when it names one of the route table's pages.
  void tapOpensOnlyTableRoutes_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<QString>("logged");
    QTest::newRow("table route") << "/settings" << QStringList{"/home", "/settings"} << "";
    // No screen links to the usage screen or the credit history: a notification is their way in.
    QTest::newRow("usage screen") << "/addons" << QStringList{"/home", "/addons"} << "";
    QTest::newRow("credit history") << "/credits/history" << QStringList{"/home", "/credits/history"} << "";
    // The route is logged by its path alone. The query and the fragment could hold private values,
    // so "s3cret" and "frag" must not reach the log.
    QTest::newRow("unknown route") << "/admin/export?code=s3cret#frag" << QStringList{"/home"} << "/admin/export";
    // The tap cannot supply the argument this page needs, so it is refused and logged just like an
    // unknown route.
    QTest::newRow("route needing an argument")
        << "/static-ip/allocation" << QStringList{"/home"} << "/static-ip/allocation";
    QTest::newRow("no leading slash") << "settings" << QStringList{"/home"} << "";
    QTest::newRow("empty") << "" << QStringList{"/home"} << "";
  }
  void tapOpensOnlyTableRoutes() {
    QFETCH(QString, payload);
    QFETCH(QStringList, routes);
    QFETCH(QString, logged);
    brelmx::testing::LogCapture log;
    Rig rig;
    // The empty row sends a null payload rather than an empty string, as a notification without a
    // target would.
    QVERIFY(rig.call(QStringLiteral("onNotification"),
                     QVariantMap{{"title", "t"}, {"payload", payload.isEmpty() ? QVariant() : QVariant(payload)}})
                .value);
    QVERIFY(QTest::qWaitFor([&] { return rig.server.shown.size() == 1; }, 5000));
    rig.tapLast();
    // A second tap on a table route shows the first has been handled.
    QVERIFY(rig.call(QStringLiteral("onNotification"), QVariantMap{{"title", "m"}, {"payload", "/privacy-policy"}}).value);
    QVERIFY(QTest::qWaitFor([&] { return rig.server.shown.size() == 2; }, 5000));
    rig.tapLast();
    QVERIFY(QTest::qWaitFor([&] { return rig.navigator.currentRoute() == QLatin1String("/privacy-policy"); }, 5000));
    QStringList expected = routes;
    expected << QStringLiteral("/privacy-policy");
    // The second tap adds exactly one route. For "/settings" the stack is home, settings, privacy
    // policy; for a refused payload it is home, privacy policy.
    QCOMPARE(rig.navigator.routes(), expected);
    // A row with an empty logged column makes no claim about whether a refusal is logged.
    if (!logged.isEmpty()) QVERIFY2(log.contains(logged), qPrintable(log.all()));
    QVERIFY(!log.contains(QStringLiteral("s3cret")));
    QVERIFY(!log.contains(QStringLiteral("frag")));
  }

  void noTapWithoutNavigator() {
    Rig rig;
    // Detaching stands for a tap that arrives while there is no navigator to open a page on. The
    // tap must be dropped without a crash.
    rig.key.attach(nullptr);
    QVERIFY(rig.call(QStringLiteral("onNotification"), QVariantMap{{"title", "t"}, {"payload", "/settings"}}).value);
    QVERIFY(QTest::qWaitFor([&] { return rig.server.shown.size() == 1; }, 5000));
    rig.tapLast();
    // Nothing observable follows a dropped tap, so the test gives the event loop a fixed time in
    // which a wrong navigation could happen.
    QTest::qWait(100);
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
  }

  void notificationsOfOneMillisecondStayApart() {
    Rig rig;
    // The manual clock does not move between the two calls, so both ids are derived from the same
    // millisecond and must differ by some other means.
    runToEnd(rig.service.showNotification(QStringLiteral("a"), QString()));
    runToEnd(rig.service.showNotification(QStringLiteral("b"), QString()));
    QCOMPARE(rig.server.shown.size(), 2);
    // A replaces id of 0 asks the server for a new notification. Any other value would overwrite
    // one already on screen.
    QCOMPARE(rig.server.shown[1].replacesId, 0u);
    QVERIFY(rig.server.shown[0].id != rig.server.shown[1].id);
  }

  void nextNotificationId_data() {
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("id");
    // With no earlier id the candidate is the time modulo 2147483647, here 1340435223. This keeps
    // a 13-digit millisecond count within a signed 32-bit int.
    QTest::newRow("time rules") << qint64(1'700'000'000'000) << 0 << int(1'700'000'000'000 % 2147483647);
    // The candidate 5000 is not above the last id 5000, so the result is the last id plus one,
    // 5001. A clock that went back to 4000 ends the same way.
    QTest::newRow("same millisecond") << qint64(5000) << 5000 << 5001;
    QTest::newRow("clock went back") << qint64(4000) << 5000 << 5001;
    QTest::newRow("largest candidate") << qint64(2147483646) << 0 << 2147483646;
    // The candidate equals the last id, and adding one would give 2147483647, which is outside the
    // range the modulo yields. The count starts over at 1, not 0.
    QTest::newRow("wraps to 1") << qint64(2147483646) << 2147483646 << 1;
    QTest::newRow("modulo") << qint64(2147483647) * 3 + 9 << 0 << 9;
  }
  void nextNotificationId() {
    QFETCH(qint64, nowMs);
    QFETCH(int, last);
    QFETCH(int, id);
    QCOMPARE(NotificationService::nextNotificationId(nowMs, last), id);
  }

  // Signing in again replaces the listener, so one socket event shows one notification;
  // signing out closes the socket.
  void socketFeedFollowsSignIn() {
    Rig rig;
    runToEnd(rig.service.initializeWithAuth(fixedToken));
    runToEnd(rig.service.initializeWithAuth(fixedToken));
    QVERIFY(QTest::qWaitFor([&] { return rig.peer.last() != nullptr; }, 5000));
    rig.peer.send(QStringLiteral(R"({"type":"notification","data":{"title":"once"}})"));
    // Frames on one socket arrive in order, so when "end" is shown, every notification caused by
    // "once" has been shown before it.
    rig.peer.send(QStringLiteral(R"({"type":"notification","data":{"title":"end"}})"));
    QVERIFY(QTest::qWaitFor([&] { return !rig.server.shown.isEmpty() && rig.server.shown.last().summary == "end"; },
                            5000));
    // One for "once" and one for "end". A listener left over from the first sign-in would have
    // shown "once" twice.
    QCOMPARE(rig.server.shown.size(), 2);
    QCOMPARE(rig.peer.tcpConnections, 1);

    // The spy must exist before the sign-out, or a close that happens while runToEnd is spinning
    // the event loop would be missed.
    QSignalSpy closed(rig.peer.last(), &QWebSocket::disconnected);
    runToEnd(rig.service.onUserLogout());
    QVERIFY(closed.wait(5000));
    QCOMPARE(rig.service.webSocketService().state(),
             brelmx::WebSocketNotificationService::WebSocketConnectionState::disconnected);
    // The host's channel goes on while signed out.
    QVERIFY(rig.settle());
  }
};

BRELM_QTEST_GUILESS_MAIN(NotificationServiceTest)

#include "notification_service_test.moc"

}  // namespace BRELM_TEST_FILE
