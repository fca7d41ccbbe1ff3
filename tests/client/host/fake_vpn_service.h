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
    m_buffer.append(data);
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
      const QJsonObject request = QJsonDocument::fromJson(m_buffer.left(end)).object();
      m_buffer.remove(0, end + 1);
      m_requests.append(request);
      const QString method = request.value("method").toString();
      if (!m_script.contains(method)) continue;
      const Reply& reply = m_script[method];
      QJsonObject response{{"id", request.value("id")}, {"type", "response"}, {"method", ""}, {"timestamp", 1}};
      if (!reply.payload.isNull()) response.insert("payload", reply.payload);
      if (!reply.error.isEmpty()) response.insert("error", reply.error);
      client->write(QJsonDocument(response).toJson(QJsonDocument::Compact) + '\n');
    }
  }

  QTemporaryDir m_dir;
  QLocalServer m_server;
  QList<QLocalSocket*> m_clients;
  QByteArray m_buffer;
  QMap<QString, Reply> m_script;
  QList<QJsonObject> m_requests;
  qsizetype m_bytesRead = 0;
};

}  // namespace brelmx::testing
