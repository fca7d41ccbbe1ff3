#include "data/services/loopback_redirect_receiver.h"

#include <QTcpSocket>
#include <stdexcept>

namespace brelmx {

namespace {

constexpr qsizetype kMaxRequestBytes = 16 * 1024;
const QByteArray kDonePage =
    "<!doctype html><meta charset=\"utf-8\"><title>BrelmVPN</title>"
    "<p>Sign-in finished. You can close this window and return to BrelmVPN.</p>";

}  // namespace

LoopbackRedirectReceiver::LoopbackRedirectReceiver(QString path, QString expectedState, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_expectedState(std::move(expectedState)) {
  if (!m_server.listen(QHostAddress::LocalHost, 0)) {
    throw std::runtime_error("cannot listen on 127.0.0.1 for the sign-in redirect: " +
                             m_server.errorString().toStdString());
  }
  connect(&m_server, &QTcpServer::newConnection, this, &LoopbackRedirectReceiver::accept);
}

QUrl LoopbackRedirectReceiver::redirectUri() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(m_path));
}

QCoro::Task<std::optional<QUrlQuery>> LoopbackRedirectReceiver::wait(Clock& clock, std::chrono::milliseconds window) {
  std::unique_ptr<ClockTimer> timer = clock.createTimer(this);
  timer->setSingleShot(true);
  connect(timer.get(), &ClockTimer::timeout, &m_done, &SharedCompletion::complete);
  timer->start(window);
  co_await m_done.wait();
  std::optional<QUrlQuery> result = m_result;
  co_return result;
}

void LoopbackRedirectReceiver::accept() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    socket->setParent(this);
    m_pending.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      m_pending.remove(socket);
      socket->deleteLater();
    });
  }
}

void LoopbackRedirectReceiver::read(QTcpSocket* socket) {
  auto pending = m_pending.find(socket);
  if (pending == m_pending.end()) return;
  pending->append(socket->readAll());
  if (pending->size() > kMaxRequestBytes) {
    answer(socket, 431, "Request too large");
    return;
  }
  const qsizetype headerEnd = pending->indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  const QList<QByteArray> requestLine = pending->left(pending->indexOf("\r\n")).split(' ');
  m_pending.erase(pending);
  if (requestLine.size() != 3 || requestLine[0] != "GET") {
    answer(socket, 400, "Bad request");
    return;
  }
  const QUrl target(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(requestLine[1]));
  if (target.path() != m_path) {
    answer(socket, 404, "Not found");
    return;
  }
  const QUrlQuery query(target);
  // Anything on this machine can call us; only the answer to our own request counts.
  if (m_done.isDone() || query.queryItemValue(QStringLiteral("state")) != m_expectedState) {
    answer(socket, 400, "Unexpected sign-in answer");
    return;
  }
  m_result = query;
  answer(socket, 200, kDonePage);
  m_done.complete();
}

void LoopbackRedirectReceiver::answer(QTcpSocket* socket, int status, const QByteArray& text) {
  const QByteArray type = status == 200 ? "text/html; charset=utf-8" : "text/plain; charset=utf-8";
  socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(text.size()) +
                "\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n" + text);
  socket->disconnectFromHost();
}

}  // namespace brelmx
