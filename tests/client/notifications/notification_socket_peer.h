#pragma once

#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>

namespace brelmx::testing {

// The backend's end of the notification socket on a loopback port. Every TCP connection is
// counted; by mode it is closed at once, left without an answer, or handed to a WebSocket
// server that records requests and messages and answers pings.
class NotificationSocketPeer : public QObject {
  Q_OBJECT

 public:
  enum class Mode { accept, refuse, silent };
  enum class Pong { none, bareText, jsonMessage };

  NotificationSocketPeer() : m_ws(QStringLiteral("peer"), QWebSocketServer::NonSecureMode) {
    m_tcp.listen(QHostAddress::LocalHost);
    connect(&m_tcp, &QTcpServer::newConnection, this, &NotificationSocketPeer::take);
    connect(&m_ws, &QWebSocketServer::newConnection, this, &NotificationSocketPeer::opened);
  }

  quint16 port() const { return m_tcp.serverPort(); }
  QString origin() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

  Mode mode = Mode::accept;
  Pong pong = Pong::bareText;
  // After each pong: a marker notification, so a test knows the pong has been read before it.
  bool markPongs = false;
  // Sent as soon as a connection opens, before the client has read the handshake's answer.
  QString greeting;
  bool closeOnOpen = false;

  int tcpConnections = 0;
  QList<QNetworkRequest> requests;
  QStringList received;
  QList<QWebSocket*> sockets;

  QWebSocket* last() const { return sockets.isEmpty() ? nullptr : sockets.last(); }
  void send(const QString& text) { last()->sendTextMessage(text); }
  void closeLast() { last()->close(); }

 private:
  void take() {
    while (QTcpSocket* socket = m_tcp.nextPendingConnection()) {
      ++tcpConnections;
      switch (mode) {
        case Mode::refuse:
          socket->abort();
          socket->deleteLater();
          break;
        case Mode::silent:
          socket->setParent(this);
          break;
        case Mode::accept:
          m_ws.handleConnection(socket);
          break;
      }
    }
  }
  void opened() {
    while (QWebSocket* socket = m_ws.nextPendingConnection()) {
      socket->setParent(this);
      sockets << socket;
      requests << socket->request();
      if (!greeting.isEmpty()) socket->sendTextMessage(greeting);
      if (closeOnOpen) socket->close();
      connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        received << text;
        if (!text.contains(QLatin1String("\"ping\"")) || pong == Pong::none) return;
        socket->sendTextMessage(pong == Pong::bareText ? QStringLiteral("pong") : QStringLiteral(R"({"type":"pong"})"));
        if (markPongs) socket->sendTextMessage(QStringLiteral(R"({"type":"notification","data":{"title":"pong read"}})"));
      });
    }
  }

  QTcpServer m_tcp;
  QWebSocketServer m_ws;
};

}  // namespace brelmx::testing
