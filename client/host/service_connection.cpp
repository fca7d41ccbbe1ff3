#include "host/service_connection.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <QCoroLocalSocket>
#include <QCoroSignal>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUuid>
#include <cerrno>
#include <cstring>

#include "host/platform_error.h"

namespace brelmx {

namespace {

Q_LOGGING_CATEGORY(lcService, "brelmx.host.service")

const QString kServiceError = QStringLiteral("SERVICE_ERROR");
const QString kServiceUnavailable = QStringLiteral("SERVICE_UNAVAILABLE");

[[noreturn]] void unavailable(const QString& why) { throw PlatformError(kServiceUnavailable, why); }

// The file check gives the clear message; the peer check is the one a swapped file cannot fool.
void requireRootOwnedFile(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
    unavailable(QStringLiteral("VPN service socket %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  if (!S_ISSOCK(st.st_mode)) unavailable(QStringLiteral("VPN service socket %1 is not a socket").arg(path));
  if (st.st_uid != 0) {
    unavailable(QStringLiteral("VPN service socket %1 is owned by uid %2, not root").arg(path).arg(st.st_uid));
  }
}

void requireRootPeer(const QLocalSocket& socket, const QString& path) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) {
    unavailable(QStringLiteral("VPN service socket %1: peer credentials: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  if (cred.uid != 0) {
    unavailable(QStringLiteral("VPN service socket %1 is served by uid %2, not root").arg(path).arg(cred.uid));
  }
}

}  // namespace

ServiceConnection::ServiceConnection(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)) {}

ServiceConnection::~ServiceConnection() {
  if (m_socket) m_socket->disconnect(this);
}

QCoro::Task<void> ServiceConnection::ensureConnected() {
  if (m_socket && m_socket->state() == QLocalSocket::ConnectedState) co_return;
  requireRootOwnedFile(m_socketPath);
  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(m_socketPath, QIODevice::ReadWrite);
  // A local connect ends at once unless the listen queue is full; the callers' own time
  // limits bound that wait, so it sets none of its own.
  const bool connected = co_await qCoro(socket.get()).waitForConnected(-1);
  if (!connected) {
    unavailable(QString::fromUtf8("VPN service socket %1: %2").arg(m_socketPath, socket->errorString()));
  }
  requireRootPeer(*socket, m_socketPath);
  // A second request may have connected while this one waited.
  if (m_socket && m_socket->state() == QLocalSocket::ConnectedState) co_return;
  m_buffer.clear();
  m_socket = std::move(socket);
  QLocalSocket* raw = m_socket.get();
  connect(raw, &QLocalSocket::readyRead, this, &ServiceConnection::onReadyRead);
  connect(raw, &QLocalSocket::disconnected, this,
          [this] { failPending(QString::fromUtf8("VPN service closed the connection")); });
}

QCoro::Task<QJsonValue> ServiceConnection::request(QString method, QJsonValue payload) {
  co_await ensureConnected();
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Built key by key: brace lists inside coroutines trip GCC 12.
  QJsonObject message;
  message.insert(QString::fromUtf8("id"), id);
  message.insert(QString::fromUtf8("type"), QString::fromUtf8("request"));
  message.insert(QString::fromUtf8("method"), method);
  message.insert(QString::fromUtf8("timestamp"), QDateTime::currentMSecsSinceEpoch());
  if (!payload.isNull() && !payload.isUndefined()) message.insert(QString::fromUtf8("payload"), payload);
  m_pending.insert(id, Reply{});
  QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
  line.append('\n');
  m_socket->write(line);
  m_socket->flush();
  while (!m_pending.value(id).done) {
    const std::optional<QString> arrived = co_await qCoro(this, &ServiceConnection::replyArrived);
    // Empty only when this connection was destroyed meanwhile; its members are gone too.
    if (!arrived) unavailable(QString::fromUtf8("VPN service connection was closed"));
  }
  const Reply reply = m_pending.take(id);
  if (!reply.error.isEmpty()) throw PlatformError(kServiceError, reply.error);
  co_return reply.payload;
}

void ServiceConnection::onReadyRead() {
  m_buffer.append(m_socket->readAll());
  for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    if (line.size() > kMaxMessageBytes) break;
    if (!line.trimmed().isEmpty()) handleLine(line);
  }
  if (m_buffer.size() > kMaxMessageBytes) {
    qCWarning(lcService) << "VPN service sent a message over" << kMaxMessageBytes << "bytes; closing the connection";
    failPending(QStringLiteral("VPN service sent a message over 1 MiB"));
    m_socket->abort();
  }
}

void ServiceConnection::handleLine(const QByteArray& line) {
  QJsonParseError parseError{};
  const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
  if (!doc.isObject()) {
    qCWarning(lcService) << "Ignoring a service message that is not a JSON object:" << parseError.errorString();
    return;
  }
  const QJsonObject message = doc.object();
  const QString type = message.value(QStringLiteral("type")).toString();
  if (type == QLatin1String("event")) {
    emit eventReceived(message.value(QStringLiteral("method")).toString(), message.value(QStringLiteral("payload")));
    return;
  }
  if (type != QLatin1String("response")) return;
  const QString id = message.value(QStringLiteral("id")).toString();
  auto it = m_pending.find(id);
  if (it == m_pending.end() || it->done) return;
  it->done = true;
  it->payload = message.value(QStringLiteral("payload"));
  it->error = message.value(QStringLiteral("error")).toString();
  emit replyArrived(id);
}

void ServiceConnection::failPending(const QString& error) {
  QStringList ids;
  for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
    if (it->done) continue;
    it->done = true;
    it->error = error;
    ids.append(it.key());
  }
  for (const QString& id : ids) emit replyArrived(id);
}

}  // namespace brelmx
