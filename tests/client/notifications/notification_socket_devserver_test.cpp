#include <QtTest>

#include "../shell/log_capture.h"
#include "core/services/websocket_notification_service.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "manual_clock.h"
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
    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::ManualClock clock;
    WebSocketNotificationService service{failover, clock};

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
    QTRY_VERIFY(log.contains(QStringLiteral("Notification socket welcomed us")));
    QVERIFY(!log.all().contains(token));
    brelmx::testing::runToEnd(rig.service.logout());
  }

  void unknownTokenIsRefused() {
    Rig rig;
    brelmx::testing::runToEnd(rig.service.initialize(QStringLiteral("not-a-token")));
    QCOMPARE(rig.service.state(), State::disconnected);
    QCOMPARE(rig.clock.activeTimers(), 1);  // the reconnect
  }
};

BRELM_QTEST_GUILESS_MAIN(NotificationSocketDevserverTest)

#include "notification_socket_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
