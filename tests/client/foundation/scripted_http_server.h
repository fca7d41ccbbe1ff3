#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <deque>

namespace brelmx::testing {

// A small HTTP/1.1 server on loopback that answers from a script per path and records
// every request, for the transport cases of the REST client.
class ScriptedHttpServer : public QObject {
  Q_OBJECT

 public:
  struct Response {
    int status = 200;
    QByteArray body = "{}";
    QList<QPair<QByteArray, QByteArray>> headers;
    bool hang = false;  // read the request and never answer
  };
  struct Request {
    QByteArray method;
    QByteArray path;  // with the query
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };

  ScriptedHttpServer();

  quint16 port() const { return m_server.serverPort(); }
  QString authority() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
  // Answers queued for a path (without the "/api/v1" prefix), used in order; the last stays.
  void script(const QByteArray& path, std::deque<Response> responses);
  const QList<Request>& requests() const { return m_requests; }
  QList<Request> requestsTo(const QByteArray& path) const;
  // Answers every request left hanging so far with `response`.
  void answerHanging(const Response& response);

 private:
  void onReadable(QTcpSocket* socket);
  Response next(const QByteArray& path);
  static void answer(QTcpSocket& socket, const Response& response);

  QTcpServer m_server;
  QHash<QByteArray, std::deque<Response>> m_script;
  QHash<QTcpSocket*, QByteArray> m_buffers;
  QList<Request> m_requests;
  QList<QPointer<QTcpSocket>> m_hanging;
};

}  // namespace brelmx::testing
