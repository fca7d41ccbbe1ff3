/*
 * Collects the bytes of each connection until a whole request is there, records it and answers
 * with the next scripted response for its path. A response marked as hanging parks the socket in
 * m_hanging until answerHanging is called. Everything runs from socket signals, so the thread's
 * event loop must be running.
 */
#include "scripted_http_server.h"

#include <QTcpSocket>

namespace brelmx::testing {

namespace {
// Scripts leave this prefix out, while recorded paths keep it.
const QByteArray kPrefix = "/api/v1";

QByteArray reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}
}  // namespace

ScriptedHttpServer::ScriptedHttpServer() {
  m_server.listen(QHostAddress::LocalHost, 0);
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    // One signal can stand for several connections, so the queue is drained.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

void ScriptedHttpServer::script(const QByteArray& path, std::deque<Response> responses) {
  m_script[path] = std::move(responses);
}

QList<ScriptedHttpServer::Request> ScriptedHttpServer::requestsTo(const QByteArray& path) const {
  QList<Request> out;
  for (const Request& r : m_requests) {
    // The recorded path includes the query, so a request with one is found only when it is asked
    // for with it.
    if (r.path == kPrefix + path) out << r;
  }
  return out;
}

void ScriptedHttpServer::answerHanging(const Response& response) {
  // Emptying the list first means each parked request is answered once. Sockets that are gone read
  // as null and are skipped.
  const QList<QPointer<QTcpSocket>> hanging = std::exchange(m_hanging, {});
  for (const QPointer<QTcpSocket>& socket : hanging) {
    if (socket) answer(*socket, response);
  }
}

void ScriptedHttpServer::answer(QTcpSocket& socket, const Response& response) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  // A 204 has no body; for the rest, the length tells the client where the body ends on a
  // connection that stays open.
  if (response.status != 204) out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  out += "\r\n";
  if (response.status != 204) out += response.body;
  socket.write(out);
}

ScriptedHttpServer::Response ScriptedHttpServer::next(const QByteArray& path) {
  auto it = m_script.find(path);
  // A path without a script gets the default Response, 200 with "{}".
  if (it == m_script.end() || it->empty()) return {};
  Response r = it->front();
  if (it->size() > 1) it->pop_front();
  return r;
}

void ScriptedHttpServer::onReadable(QTcpSocket* socket) {
  QByteArray& buffer = m_buffers[socket];
  buffer += socket->readAll();
  for (;;) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    Request request;
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.path = start.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes and a body of 15 need 119 bytes.
    // Until then the buffer waits for the next readyRead.
    if (buffer.size() < headEnd + 4 + length) return;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    // Recorded before the answer is chosen, so hanging requests are counted too.
    m_requests << request;

    QByteArray path = request.path.left(request.path.indexOf('?') < 0 ? request.path.size() : request.path.indexOf('?'));
    if (path.startsWith(kPrefix)) path = path.mid(kPrefix.size());
    const Response response = next(path);
    if (response.hang) {
      m_hanging.append(socket);
      continue;
    }
    answer(*socket, response);
  }
}

}  // namespace brelmx::testing
