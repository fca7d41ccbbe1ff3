#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "core/network/http_client.h"

// The HTTP client's life against a real socket that accepts and never answers.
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
};

QTEST_GUILESS_MAIN(HttpClientTest)
#include "http_client_test.moc"
