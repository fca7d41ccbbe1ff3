/*
 * Runs the notification socket against a real devserver process to check that both ends agree on
 * the handshake, the token and the messages. Each Rig starts its own server, with flags that
 * choose what it sends after the welcome, and points the service at its port. A test fetches an
 * access token over HTTP, passes it to initialize and then reads the service's state and its
 * events signal. Listeners are connected before initialize, because the server may send as soon as
 * the socket is open.
 */
#include <QtTest>

#include "../shell/log_capture.h"
#include "core/services/websocket_notification_service.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "presentation/navigation/app_routes.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::WebSocketNotificationService;
using State = WebSocketNotificationService::WebSocketConnectionState;
using Json = nlohmann::json;

// The client's notification socket against the devserver's "/ws/notifications".
class NotificationSocketDevserverTest : public QObject {
  Q_OBJECT

  struct Rig {
    // The server is the first member, so it is running and its port is known when the failover's
    // address is put together.
    explicit Rig(std::vector<std::string> flags = {}) : server(DevserverProcess::Options{false, std::move(flags), {}}) {}
    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::ManualClock clock;
    WebSocketNotificationService service{failover, clock};

    // Logs in with a plain request instead of the client's session code, which keeps these tests
    // to the socket alone. A failed login has no such fields, so at() throws and ends the test
    // there.
    QString accessToken() const {
      const auto reply = server.request("POST", "/api/v1/auth/login",
                                        Json{{"email", "demo@brelm.test"}, {"password", "demo-password"}}.dump(),
                                        {{"Content-Type", "application/json"}});
      return QString::fromStdString(reply.json().at("data").at("access_token").get<std::string>());
    }
  };

 private slots:
  void signedInUserIsWelcomed() {
    brelmx::testing::LogCapture log;
    Rig rig;
    const QString token = rig.accessToken();
    brelmx::testing::runToEnd(rig.service.initialize(token));
    QCOMPARE(rig.service.state(), State::connected);
    // The state turns to connected when the socket opens, while the welcome is a message that
    // follows, so the log has to be polled.
    QTRY_VERIFY(log.contains(QStringLiteral("Notification socket welcomed us")));
    // The check comes after the welcome, so the lines written while connecting, when the token is
    // in the URL, are covered.
    QVERIFY(!log.all().contains(token));
    brelmx::testing::runToEnd(rig.service.logout());
  }

  // The demo's backend (--security-alert) sends one security alert after the welcome; without the
  // flag there is none.
  void theDemoBackendSendsASecurityAlert_data() {
    QTest::addColumn<bool>("alerting");
    QTest::newRow("--security-alert") << true;
    QTest::newRow("no flag") << false;
  }
  void theDemoBackendSendsASecurityAlert() {
    QFETCH(bool, alerting);
    Rig rig(alerting ? std::vector<std::string>{"--security-alert"} : std::vector<std::string>{});
    QList<brelmx::NotificationEvent> seen;
    connect(&rig.service, &WebSocketNotificationService::events, this,
            [&seen](const brelmx::NotificationEvent& event) { seen.append(event); });
    brelmx::testing::runToEnd(rig.service.initialize(rig.accessToken()));
    QCOMPARE(rig.service.state(), State::connected);
    if (alerting) {
      // The alert follows the welcome at the server's own pace, so the count is polled until it
      // reaches 1.
      QTRY_COMPARE(seen.size(), 1);
      QCOMPARE(seen.front().type(), brelmx::NotificationType::securityAlert);
      const auto* alert = seen.front().as<brelmx::SecurityAlertEvent>();
      QVERIFY(alert);
      QCOMPARE(alert->alertType, QStringLiteral("new_device_sign_in"));
      QVERIFY(alert->message.startsWith(QStringLiteral("A new device signed in")));
    } else {
      // Absence cannot be polled for, so the test waits half a second of real time in which an
      // alert could arrive.
      QTest::qWait(500);
      QCOMPARE(seen.size(), 0);
    }
    brelmx::testing::runToEnd(rig.service.logout());
  }

  // The demo's backend (--content-notices) tells of new tutorials and community answers; each
  // notice's payload is the route of the screen it opens when tapped, a screen of the route table.
  void theDemoBackendsContentNoticesNameTheirScreens() {
    Rig rig({"--content-notices"});
    QList<brelmx::NotificationEvent> seen;
    connect(&rig.service, &WebSocketNotificationService::events, this,
            [&seen](const brelmx::NotificationEvent& event) { seen.append(event); });
    brelmx::testing::runToEnd(rig.service.initialize(rig.accessToken()));
    // Both notices are awaited before either is inspected, since the loop below reads them by
    // index and expects tutorials first and community second.
    QTRY_COMPARE(seen.size(), 2);
    const std::pair<const char*, const char*> expected[] = {{"/support/tutorials", "VideoTutorialListScreen"},
                                                            {"/support/community", "CommunityScreen"}};
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(seen.at(i).type(), brelmx::NotificationType::generic);
      const auto* notice = seen.at(i).as<brelmx::GenericNotificationEvent>();
      // The pointer is checked first because as() is used here as a typed lookup that may give
      // null. QVERIFY then leaves the test before anything is dereferenced.
      QVERIFY(notice && !notice->title.isEmpty() && !notice->body.isEmpty());
      QCOMPARE(notice->payload.value_or(QString()), QString::fromLatin1(expected[i].first));
      // Resolving the payload through the route table catches a server path that no longer matches
      // a page, which comparing the strings alone would miss.
      QCOMPARE(brelmx::AppRoutes::resolve(*notice->payload).screen, QString::fromLatin1(expected[i].second));
    }
    brelmx::testing::runToEnd(rig.service.logout());
  }

  void unknownTokenIsRefused() {
    Rig rig;
    // Being refused is a normal end for initialize: it returns and leaves the service disconnected
    // instead of throwing.
    brelmx::testing::runToEnd(rig.service.initialize(QStringLiteral("not-a-token")));
    QCOMPARE(rig.service.state(), State::disconnected);
    // A refusal is handled like any other failed attempt, so one timer is pending on the manual
    // clock. As nothing advances it, no second attempt happens in this test.
    QCOMPARE(rig.clock.activeTimers(), 1);  // the reconnect
  }
};

BRELM_QTEST_GUILESS_MAIN(NotificationSocketDevserverTest)

#include "notification_socket_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
