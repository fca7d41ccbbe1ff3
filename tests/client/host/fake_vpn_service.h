#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QTemporaryDir>
#include <memory>

namespace brelmx::testing {

// A scripted VPN service on a real Unix socket: answers each method with its scripted reply,
// keeps every request it read and every byte it got, and can broadcast events.
class FakeVpnService : public QObject {
 public:
  FakeVpnService() {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_dir.filePath(QStringLiteral("brelmvpn.sock")));
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* client = m_server.nextPendingConnection()) {
        m_clients.append(client);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { onRead(client); });
      }
    });
  }

  QString path() const { return m_server.fullServerName(); }

  // A method without a script is never answered. `error` non-empty makes an error reply.
  void script(const QString& method, QJsonValue payload, QString error = {}) {
    m_script.insert(method, {std::move(payload), std::move(error)});
  }

  // Held replies wait until releaseReplies() writes them, last request first, in one write
  // per connection, so that several answers reach the client in one read.
  void holdReplies() { m_holding = true; }
  void releaseReplies() {
    m_holding = false;
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
      QByteArray all;
      for (qsizetype i = it.value().size() - 1; i >= 0; --i) all += it.value()[i];
      it.key()->write(all);
    }
    m_held.clear();
  }

  void broadcast(const QString& name, const QJsonObject& payload) {
    const QJsonObject event{{"id", "e1"}, {"type", "event"}, {"method", name}, {"payload", payload}, {"timestamp", 1}};
    for (QLocalSocket* client : m_clients) client->write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
  }

  // Ends every connection and stops listening, as a service that exits.
  void close() {
    for (QLocalSocket* client : m_clients) client->abort();
    m_server.close();
  }

  const QList<QJsonObject>& requests() const { return m_requests; }
  qsizetype bytesRead() const { return m_bytesRead; }
  qsizetype connections() const { return m_clients.size(); }

 private:
  struct Reply {
    QJsonValue payload;
    QString error;
  };

  void onRead(QLocalSocket* client) {
    const QByteArray data = client->readAll();
    m_bytesRead += data.size();
    QByteArray& buffer = m_buffers[client];
    buffer.append(data);
    for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
      const QJsonObject request = QJsonDocument::fromJson(buffer.left(end)).object();
      buffer.remove(0, end + 1);
      m_requests.append(request);
      const QString method = request.value("method").toString();
      if (!m_script.contains(method)) continue;
      const Reply& reply = m_script[method];
      QJsonObject response{{"id", request.value("id")}, {"type", "response"}, {"method", ""}, {"timestamp", 1}};
      QJsonValue payload = reply.payload;
      // As the service does: a connect answer names the protocol of its own request.
      if (method == QLatin1String("connect") && payload.isObject() && !payload.toObject().contains("protocol")) {
        QJsonObject named = payload.toObject();
        named.insert("protocol", request.value("payload").toObject().value("protocol"));
        payload = named;
      }
      if (!payload.isNull()) response.insert("payload", payload);
      if (!reply.error.isEmpty()) response.insert("error", reply.error);
      const QByteArray line = QJsonDocument(response).toJson(QJsonDocument::Compact) + '\n';
      if (m_holding) {
        m_held[client].append(line);
      } else {
        client->write(line);
      }
    }
  }

  QTemporaryDir m_dir;
  QLocalServer m_server;
  QList<QLocalSocket*> m_clients;
  QMap<QLocalSocket*, QByteArray> m_buffers;
  QMap<QString, Reply> m_script;
  QList<QJsonObject> m_requests;
  qsizetype m_bytesRead = 0;
  bool m_holding = false;
  QMap<QLocalSocket*, QList<QByteArray>> m_held;
};

}  // namespace brelmx::testing
