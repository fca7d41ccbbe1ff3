/*
 * Tests WebSocketNotificationService alone against a loopback peer: connecting, token masking,
 * retry delays, heartbeat, message parsing and sign-out. Two kinds of time are in play. Timeouts,
 * retries and pings run on a manual clock that the tests advance, while socket traffic needs real
 * turns of the event loop. A test therefore waits until the traffic has settled, advances the
 * clock and waits again; advancing too early would skip past a timer not yet set. Incoming frames
 * become NotificationEvent values, which the Rig collects.
 */
#include "core/services/websocket_notification_service.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "../foundation/fake_failover.h"
#include "../shell/log_capture.h"
#include "manual_clock.h"
#include "notification_socket_peer.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmx::NotificationEvent;
using brelmx::NotificationType;
using brelmx::WebSocketNotificationService;
using brelmx::testing::NotificationSocketPeer;
using State = WebSocketNotificationService::WebSocketConnectionState;
using Json = nlohmann::ordered_json;

namespace {

// Made of characters that have a meaning in a URL. An unescaped "&" would cut the token short, a
// "+" could turn into a space, and "%25" would change if it were encoded or decoded once too
// often.
const QString kToken = QStringLiteral("tok&en=with+signs/and%25?");

// The service under test against one peer, on a manual clock.
struct Rig {
  explicit Rig(QString origin) : failover(std::move(origin)) {}

  // Returns when the first attempt has ended, whether it succeeded or not, so the state can be
  // read right after it.
  void start(const QString& token = kToken) { brelmx::testing::runToEnd(service.initialize(token)); }
  // Connected and disconnected both count as settled, because some tests wait for a failed attempt
  // to end.
  bool settled() const { return service.state() != State::connecting; }
  bool waitSettled() { return QTest::qWaitFor([this] { return settled(); }, 5000); }

  brelmx::testing::FakeFailover failover;
  brelmx::testing::ManualClock clock;
  QString ownDeviceId = QStringLiteral("device-self");
  bool deviceLookupFails = false;
  // Looks up this device's id when asked, so a test can change ownDeviceId or deviceLookupFails
  // after construction. The exception is thrown inside a coroutine, so it reaches the service when
  // it awaits the task.
  WebSocketNotificationService service{failover, clock, [this]() -> QCoro::Task<std::optional<QString>> {
                                         if (deviceLookupFails) throw std::runtime_error("no machine id");
                                         std::optional<QString> id = ownDeviceId;
                                         co_return id;
                                       }};
  QList<NotificationEvent> events;
  // The connection is made while the Rig is being built, after service and events exist, so no
  // event of a later start() is missed.
  QMetaObject::Connection collect =
      QObject::connect(&service, &WebSocketNotificationService::events,
                       [this](const NotificationEvent& event) { events << event; });
};

}  // namespace

class WebSocketNotificationServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void sendsEncodedTokenAndMasksItInLogs() {
    brelmx::testing::LogCapture log;
    QStringList qtLines;
    // A Qt message handler is a plain function pointer, so the lambda below cannot capture
    // anything. The static pointer is how it reaches this test's list.
    static QStringList* sink = nullptr;
    sink = &qtLines;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { *sink << line; });
    {
      // The inner scope destroys rig and peer while the handler is still installed, so lines
      // printed during teardown are checked too.
      NotificationSocketPeer peer;
      Rig rig(peer.origin());
      rig.start();
      QCOMPARE(rig.service.state(), State::connected);
      // The first ping arrives after the handshake, so by then the peer has recorded the request
      // that is read below.
      QVERIFY(QTest::qWaitFor([&] { return !peer.received.isEmpty(); }, 5000));

      const QUrl url = peer.requests.value(0).url();
      QCOMPARE(url.path(), QStringLiteral("/ws/notifications"));
      // The query must decode back to the exact token, which proves that it was encoded once and
      // not cut at the "&".
      QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), kToken);
      QCOMPARE(peer.requests.value(0).rawHeader("User-Agent"), QByteArray("BrelmVPN-Desktop/1.0"));

      const Json ping = Json::parse(peer.received.value(0).toStdString());
      QCOMPARE(ping["type"].get<std::string>(), std::string("ping"));
      // The timestamp comes from the manual clock, which has not been advanced, so it can be
      // compared as fixed text in UTC with milliseconds.
      QCOMPARE(QString::fromStdString(ping["timestamp"].get<std::string>()), QStringLiteral("2023-11-14T22:13:20.000Z"));
      QVERIFY(log.contains(QStringLiteral("ws://%1/ws/notifications?token=***").arg(peer.origin())));
      brelmx::testing::runToEnd(rig.service.logout());
    }
    // The handler is put back before qtLines goes out of scope, since later log lines would
    // otherwise be written through a pointer to a dead list.
    qInstallMessageHandler(previous);
    const QString everything = log.all() + qtLines.join(QLatin1Char('\n'));
    QVERIFY2(!everything.contains(kToken), qPrintable(everything));
    // The token could also leak in its encoded form, or in part after being split at a separator,
    // so both are searched for as well as the raw text.
    QVERIFY(!everything.contains(QString::fromLatin1(QUrl::toPercentEncoding(kToken))));
    QVERIFY(!everything.contains(QStringLiteral("with+signs")));
  }

  void httpsOriginGivesSecureSocket() {
    brelmx::testing::LogCapture log;
    brelmx::testing::FakeFailover failover(QStringLiteral("127.0.0.1:9"));
    failover.scheme = QStringLiteral("https://");
    brelmx::testing::ManualClock clock;
    WebSocketNotificationService service(failover, clock);
    brelmx::testing::runToEnd(service.initialize(QStringLiteral("t")));
    // The scheme follows the origin, https giving wss. The line is logged when the attempt begins,
    // so the connection does not have to succeed for this test.
    QVERIFY(log.contains(QStringLiteral("Connecting to wss://127.0.0.1:9/ws/notifications?token=***")));
    brelmx::testing::runToEnd(service.logout());
  }

  // Consecutive failures wait 2, 4, 8 ... 120 s, the eleventh 300 s, then 2 s again; a
  // success starts the sequence over.
  void backsOffAndPausesAfterTenFailures() {
    NotificationSocketPeer peer;
    peer.mode = NotificationSocketPeer::Mode::refuse;
    Rig rig(peer.origin());
    rig.start();
    QVERIFY(rig.waitSettled());
    QCOMPARE(peer.tcpConnections, 1);

    // Entry i is the wait before attempt i + 2, the first attempt being the one made by start().
    // The wait doubles from 2 s to 64 s, and the next doubling, 128 s, is cut to 120 s.
    const QList<int> delays{2, 4, 8, 16, 32, 64, 120, 120, 120, 120, 300, 2};
    for (int i = 0; i < delays.size(); ++i) {
      const int before = peer.tcpConnections;
      // Stopping 1 ms short and then adding that last millisecond pins the delay from both sides,
      // so neither an early nor a late retry passes.
      rig.clock.advance(std::chrono::seconds(delays[i]) - 1ms);
      QTest::qWait(20);
      QVERIFY2(peer.tcpConnections == before, qPrintable(QStringLiteral("attempt %1 came early").arg(i + 2)));
      // The peer starts accepting just before the last attempt, which turns the twelfth wait into
      // a success.
      if (i == delays.size() - 1) peer.mode = NotificationSocketPeer::Mode::accept;
      rig.clock.advance(1ms);
      // Counting the connection is not enough. The attempt must also have ended, because the next
      // retry timer is not running before that and the following advance would miss it.
      QVERIFY2(QTest::qWaitFor([&] { return peer.tcpConnections == before + 1 && rig.settled(); }, 5000),
               qPrintable(QStringLiteral("attempt %1 after %2 s").arg(i + 2).arg(delays[i])));
    }
    QCOMPARE(rig.service.state(), State::connected);

    // The server ends the connection: the next attempt waits 2 s, not where the failures left off.
    peer.pong = NotificationSocketPeer::Pong::bareText;
    // The peer closes an established connection, which the service must treat as a loss and retry
    // by itself.
    peer.closeLast();
    QVERIFY(QTest::qWaitFor([&] { return rig.service.state() != State::connected; }, 5000));
    const int before = peer.tcpConnections;
    // Had the earlier failures still counted, the wait would be longer than 2 s, so the connection
    // after exactly 2000 ms shows the count was reset.
    rig.clock.advance(1999ms);
    QTest::qWait(20);
    QCOMPARE(peer.tcpConnections, before);
    rig.clock.advance(1ms);
    QVERIFY(QTest::qWaitFor([&] { return rig.service.state() == State::connected; }, 5000));
    QCOMPARE(peer.sockets.size(), 2);
  }

  void connectGivesUpAfterThirtySeconds() {
    NotificationSocketPeer peer;
    peer.mode = NotificationSocketPeer::Mode::silent;
    Rig rig(peer.origin());
    // The peer never answers the handshake, so initialize cannot finish yet. Running keeps the
    // task going while the test moves the clock; runToEnd would block here.
    brelmx::testing::Running<bool> running(brelmx::testing::asBool(rig.service.initialize(kToken)));
    QVERIFY(QTest::qWaitFor([&] { return peer.tcpConnections == 1; }, 5000));
    rig.clock.advance(29'999ms);
    QTest::qWait(20);
    // At 29.999 s the attempt must still be open, and the next millisecond ends it.
    QCOMPARE(rig.service.state(), State::connecting);
    rig.clock.advance(1ms);
    QVERIFY(running.wait(5000));
    QCOMPARE(rig.service.state(), State::disconnected);
    // A timeout counts as a first failure, so the retry comes after 2 s like any other.
    rig.clock.advance(2s);
    QVERIFY(QTest::qWaitFor([&] { return peer.tcpConnections == 2; }, 5000));
  }

  // A sign-out while the socket still opens ends that attempt: nothing connects or reconnects.
  void logoutWhileConnectingEndsTheAttempt() {
    NotificationSocketPeer peer;
    peer.mode = NotificationSocketPeer::Mode::silent;
    Rig rig(peer.origin());
    brelmx::testing::Running<bool> running(brelmx::testing::asBool(rig.service.initialize(kToken)));
    QVERIFY(QTest::qWaitFor([&] { return peer.tcpConnections == 1; }, 5000));
    brelmx::testing::runToEnd(rig.service.logout());
    // Moves past the attempt's 30 s limit, so initialize is bound to return even though the
    // handshake was never answered.
    rig.clock.advance(30s);
    QVERIFY(running.wait(5000));
    QCOMPARE(rig.service.state(), State::disconnected);
    QCOMPARE(rig.clock.activeTimers(), 0);
    // 600 s is longer than the longest retry delay, 300 s, so a forgotten retry would show up as a
    // second connection.
    rig.clock.advance(600s);
    QTest::qWait(20);
    QCOMPARE(peer.tcpConnections, 1);
  }

  void heartbeat_data() {
    QTest::addColumn<NotificationSocketPeer::Pong>("pong");
    QTest::addColumn<int>("connections");
    QTest::newRow("bare pong keeps it") << NotificationSocketPeer::Pong::bareText << 1;
    QTest::newRow("pong message keeps it") << NotificationSocketPeer::Pong::jsonMessage << 1;
    QTest::newRow("silence rebuilds it") << NotificationSocketPeer::Pong::none << 2;
  }
  void heartbeat() {
    QFETCH(NotificationSocketPeer::Pong, pong);
    QFETCH(int, connections);
    NotificationSocketPeer peer;
    peer.pong = pong;
    // Each pong is followed by a notification, which gives the test an event to wait for. A pong
    // by itself produces none.
    peer.markPongs = true;
    Rig rig(peer.origin());
    rig.start();

    // A ping at once and every 10 s; without an answer for more than 20 s, a new connection.
    for (int tick = 0; tick <= 3; ++tick) {
      if (tick > 0) rig.clock.advance(10s);
      const int pings = tick + 1;
      // The connection has already been rebuilt, so there is nothing more to count on the old one.
      if (peer.sockets.size() > 1) break;
      // The peer gathers pings from all its sockets in one list, so the first ping on a rebuilt
      // connection also counts towards the expected number.
      QVERIFY(QTest::qWaitFor([&] { return peer.received.size() >= pings; }, 5000));
      // The pong must have been read before the clock moves on, or the service would see 10 s of
      // silence that did not happen.
      if (pong != NotificationSocketPeer::Pong::none) {
        QVERIFY(QTest::qWaitFor([&] { return rig.events.size() == pings; }, 5000));
      }
    }
    QVERIFY(QTest::qWaitFor([&] { return peer.sockets.size() == connections; }, 5000));
    // A short extra wait catches one reconnect too many, which the wait above would not notice.
    QTest::qWait(20);
    QCOMPARE(peer.sockets.size(), connections);
    QCOMPARE(rig.service.state(), State::connected);
  }

  void messages_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deviceLookupFails");
    QTest::addColumn<QString>("expected");  // the event's document, empty for none

    // Spares each row the conversion to QString and makes a working device lookup the default.
    const auto row = [](const char* name, const char* message, const char* expected, bool lookupFails = false) {
      QTest::newRow(name) << QString::fromUtf8(message) << lookupFails << QString::fromUtf8(expected);
    };
    row("notification", R"({"type":"notification","timestamp":"2026-01-02T03:04:05.000Z",
        "data":{"title":"Hi","body":"There","payload":"/security"}})",
        R"({"type":"generic","timestamp":"2026-01-02T03:04:05.000Z","data":{"title":"Hi","body":"There","payload":"/security"}})");
    // The reason is present in both places and the payload's wins. Snake case keys come out in
    // camel case.
    row("force logout from payload", R"({"type":"force_logout","reason":"top",
        "payload":{"reason":"new login","kicked_by":"admin","new_device_info":"Pixel 8"}})",
        R"({"type":"force_logout","data":{"reason":"new login","kickedBy":"admin","newDeviceInfo":"Pixel 8"}})");
    row("DEVICE_KICKED is a forced sign-out", R"({"type":"DEVICE_KICKED","reason":"r"})",
        R"({"type":"force_logout","data":{"reason":"r","kickedBy":null,"newDeviceInfo":null}})");
    // This field has no fallback to the top level, so "top" is ignored and the result is null,
    // unlike the reason in the row above.
    row("new device info from the payload only", R"({"type":"force_logout","new_device_info":"top","payload":{}})",
        R"({"type":"force_logout","data":{"reason":null,"kickedBy":null,"newDeviceInfo":null}})");
    row("device kicked falls back to the top", R"({"type":"device_kicked","message":"Bye",
        "payload":{"reason":"limit"}})",
        R"({"type":"device_kicked","data":{"reason":"limit","kickedBy":null,"message":"Bye"}})");
    // A target equal to the Rig's ownDeviceId is obeyed, while another id makes the message vanish
    // without an event. The target is read from the payload or from the top level.
    row("kick for this device", R"({"type":"device_kicked","payload":{"target_device_id":"device-self"}})",
        R"({"type":"device_kicked","data":{"reason":null,"kickedBy":null,"message":null}})");
    row("kick for another device", R"({"type":"device_kicked","payload":{"target_device_id":"device-other"}})", "");
    row("sign-out for another device", R"({"type":"force_logout","target_device_id":"device-other"})", "");
    // When the device id cannot be looked up there is nothing to compare the target with, and the
    // message is obeyed rather than dropped.
    row("unchecked target is obeyed", R"({"type":"force_logout","target_device_id":"device-other"})",
        R"({"type":"force_logout","data":{"reason":null,"kickedBy":null,"newDeviceInfo":null}})", true);
    row("security alert with fallback", R"({"type":"security_alert","severity":"high",
        "payload":{"alert_type":"new_login","action_required":true}})",
        R"({"type":"security_alert","data":{"alertType":"new_login","severity":"high","message":"Security alert","actionRequired":true}})");
    row("security alert defaults", R"({"type":"security_alert"})",
        R"({"type":"security_alert","data":{"alertType":"unknown","severity":"medium","message":"Security alert","actionRequired":false}})");
    row("vpn_connected without data", R"({"type":"vpn_connected"})",
        R"({"type":"connection_event","data":{"eventType":"unknown","serverName":null,"protocol":null}})");
    // An unknown type is not dropped but shown as a generic notification, with an empty body when
    // none was sent.
    row("unknown type is generic", R"({"type":"promo","data":{"title":"Sale"}})",
        R"({"type":"generic","data":{"title":"Sale","body":"","payload":null}})");
    row("no type is generic", R"({"data":{"body":"b"}})",
        R"({"type":"generic","data":{"title":"Notification","body":"b","payload":null}})");
    row("welcome", R"({"type":"connected","user":1})", "");
    row("pong message", R"({"type":"pong"})", "");
    row("bare pong", "pong", "");
    row("not JSON", "{", "");
    row("JSON list", "[1]", "");
    row("bare text", "hello", "");
    // One field of the wrong type discards the whole message, whereas a missing field gets null or
    // a default. The connection must survive either way.
    row("reason of the wrong type", R"({"type":"force_logout","payload":{"reason":5}})", "");
    row("notification of the wrong type", R"({"type":"notification","data":{"title":7}})", "");
  }
  void messages() {
    QFETCH(QString, message);
    QFETCH(bool, deviceLookupFails);
    QFETCH(QString, expected);
    NotificationSocketPeer peer;
    Rig rig(peer.origin());
    rig.deviceLookupFails = deviceLookupFails;
    rig.start();
    QVERIFY(QTest::qWaitFor([&] { return peer.last() != nullptr; }, 5000));

    peer.send(message);
    // Binary frames must be ignored even when their content is a valid message. If this one were
    // read, it would add an event and break the counts below.
    peer.last()->sendBinaryMessage(QByteArrayLiteral("{\"type\":\"notification\"}"));
    // Frames arrive in order, so when the "end" event is collected, whatever the tested message
    // caused is already in the list.
    peer.send(QStringLiteral(R"({"type":"notification","data":{"title":"end"}})"));
    QVERIFY(QTest::qWaitFor([&] { return !rig.events.isEmpty() && rig.events.last().as<brelmx::GenericNotificationEvent>() &&
                                         rig.events.last().as<brelmx::GenericNotificationEvent>()->title == "end"; },
                            5000));
    // Drops the marker, which leaves the events of the row's own message.
    rig.events.removeLast();
    QCOMPARE(rig.service.state(), State::connected);
    if (expected.isEmpty()) {
      QCOMPARE(rig.events.size(), 0);
      return;
    }
    QCOMPARE(rig.events.size(), 1);
    // The ordered JSON type keeps keys as they were written, so comparing the dumped texts also
    // checks the order of the fields.
    Json want = Json::parse(expected.toStdString());
    Json got = rig.events.first().toJson();
    // A message without a timestamp gets the clock's current time. That is checked on the event
    // itself, and the field is then removed so that both documents have the same keys.
    if (!want.contains("timestamp")) {
      QCOMPARE(rig.events.first().timestamp(), rig.clock.now());
      got.erase("timestamp");
    }
    QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(want.dump()));
  }

  void framesWithTheHandshakeAreRead() {
    NotificationSocketPeer peer;
    peer.greeting = QStringLiteral(R"({"type":"notification","data":{"title":"early"}})");
    Rig rig(peer.origin());
    // The greeting can arrive together with the handshake's answer, before the service has
    // reported itself connected. It must not be lost in that gap.
    rig.start();
    QVERIFY(QTest::qWaitFor([&] { return rig.events.size() == 1; }, 5000));
    QCOMPARE(rig.events.first().as<brelmx::GenericNotificationEvent>()->title, QStringLiteral("early"));
  }

  void anEndWithTheHandshakeIsHeard() {
    NotificationSocketPeer peer;
    peer.closeOnOpen = true;
    Rig rig(peer.origin());
    rig.start();
    // The close may come just as early. If it went unnoticed the service would stay connected to a
    // dead socket and the retry after 2 s would never come.
    QVERIFY(QTest::qWaitFor([&] { return rig.service.state() == State::disconnected; }, 5000));
    rig.clock.advance(2s);
    QVERIFY(QTest::qWaitFor([&] { return peer.tcpConnections == 2; }, 5000));
  }

  void repeatedInitializeKeepsOneConnection() {
    NotificationSocketPeer peer;
    Rig rig(peer.origin());
    rig.start();
    // A different token makes no difference while a connection is up: the existing socket is kept
    // and no second one is opened.
    rig.start(QStringLiteral("second"));
    QTest::qWait(20);
    QCOMPARE(peer.tcpConnections, 1);
    QCOMPARE(rig.service.state(), State::connected);
  }

  void logoutEndsEverything() {
    NotificationSocketPeer peer;
    Rig rig(peer.origin());
    rig.start();
    QVERIFY(QTest::qWaitFor([&] { return peer.last() != nullptr; }, 5000));
    QSignalSpy closed(peer.last(), &QWebSocket::disconnected);
    brelmx::testing::runToEnd(rig.service.logout());
    QCOMPARE(rig.service.state(), State::disconnected);
    QVERIFY(closed.wait(5000));
    // Neither a heartbeat nor a retry may be left on the clock after a sign-out, and advancing it
    // by 600 s confirms that nothing reconnects.
    QCOMPARE(rig.clock.activeTimers(), 0);
    rig.clock.advance(600s);
    QTest::qWait(20);
    QCOMPARE(peer.tcpConnections, 1);
    // Without a token nothing connects.
    brelmx::testing::runToEnd(rig.service.connect());
    QCOMPARE(rig.service.state(), State::disconnected);
  }

  void backoffDelays() {
    // The index is the number of failures so far, and the delay is 2000 ms doubled that many
    // times: 0 gives 2000, 5 gives 64000, and 6 would give 128000 but is held at 120000.
    const QList<qint64> expected{2000, 4000, 8000, 16000, 32000, 64000, 120000, 120000};
    for (int attempts = 0; attempts < expected.size(); ++attempts) {
      QCOMPARE(WebSocketNotificationService::backoffDelay(attempts).count(), expected[attempts]);
    }
    // Doubling 2000 ms forty times would not fit a 32-bit integer, so a large count must still end
    // at the 120 s limit instead of wrapping to a small or negative delay.
    QCOMPARE(WebSocketNotificationService::backoffDelay(40).count(), 120000);
  }
};

BRELM_QTEST_GUILESS_MAIN(WebSocketNotificationServiceTest)

#include "websocket_notification_service_test.moc"

}  // namespace BRELM_TEST_FILE
