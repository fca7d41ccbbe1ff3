#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "core/network/control_plane_client.h"
#include "core/network/http_client.h"
#include "core/utils/logger.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

// The HTTP clients' life against a real socket that accepts and never answers.
class HttpClientTest : public QObject {
  Q_OBJECT

 private slots:
  // Destroying the client ends its requests; each still finishes cleanly, as closed.
  void aClientDestroyedWithRequestsInFlight() {
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    connect(&silent, &QTcpServer::newConnection, this, [&] {
      while (QTcpSocket* socket = silent.nextPendingConnection()) held.append(socket);
    });
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.serverPort()));
    for (int round = 0; round < 20; ++round) {
      auto client = std::make_unique<brelmx::HttpClient>();
      client->setSpkiPins({QStringLiteral("pin-a"), QStringLiteral("pin-b")});
      int finished = 0;
      int closed = 0;
      for (int i = 0; i < 3; ++i) {
        [](brelmx::HttpClient& http, QUrl target, int& done, int& ended) -> QCoro::Task<void> {
          const brelmx::HttpClient::Result result = co_await http.get(target);
          if (result.closed) ++ended;
          ++done;
        }(*client, url, finished, closed);
      }
      QTRY_COMPARE(held.size(), 3 * (round + 1));
      client.reset();
      QTRY_COMPARE(finished, 3);
      QCOMPARE(closed, 3);
    }
  }

  // The control-plane client and the logger it was given go while a notice and a connect are
  // in flight: both end as failures, in their own words, and nothing reads the dead client.
  void aControlPlaneClientDestroyedWithRequestsInFlight() {
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    connect(&silent, &QTcpServer::newConnection, this, [&] {
      while (QTcpSocket* socket = silent.nextPendingConnection()) held.append(socket);
    });
    QStringList lines;
    brelmx::Logger::setSink([&](brelmx::Logger::Level, const QString& module, const QString& line) {
      lines.append(module + QStringLiteral(": ") + line);
    });
    auto logger = std::make_unique<brelmx::Logger>(QStringLiteral("Probe"));
    auto client = std::make_unique<brelmx::ControlPlaneClient>(*logger, brelmx::HttpTimeouts{});
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/connect").arg(silent.serverPort()));
    bool noticeEnded = false;
    QString connectError;
    [](brelmx::ControlPlaneClient& cp, QUrl target, bool& ended) -> QCoro::Task<void> {
      const QByteArray body("{}");
      co_await cp.notifyDisconnect(target, QStringLiteral("t"), body, QString(), QStringLiteral("told"));
      ended = true;
    }(*client, url, noticeEnded);
    [](brelmx::ControlPlaneClient& cp, QUrl target, QString& error) -> QCoro::Task<void> {
      try {
        // The second URL must never be tried once the client is closed.
        const QList<QUrl> urls{target, target};
        const QByteArray body("{}");
        co_await cp.postToFirst(urls, QStringLiteral("t"), body, QString(), QStringLiteral("Attempt ("),
                                brelmx::ControlPlaneWording::standard);
      } catch (const brelmx::ControlPlaneFailure& failure) {
        error = failure.failure().kindName();
      }
    }(*client, url, connectError);
    QTRY_COMPARE(held.size(), 2);
    client.reset();
    logger.reset();
    QTRY_VERIFY(noticeEnded);
    QTRY_COMPARE(connectError, QStringLiteral("cancel"));
    QCOMPARE(held.size(), 2);
    brelmx::Logger::setSink({});
    QVERIFY(lines.filter(QStringLiteral("Probe: Failed to notify server: ")).size() == 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(HttpClientTest)

#include "http_client_test.moc"

}  // namespace BRELM_TEST_FILE
