/*
 * Carries requests to the VPN service over a local socket and brings back the replies. request()
 * connects if needed, files a Waiter in m_pending under a fresh id, writes one JSON line and
 * suspends. onReadyRead() cuts the incoming bytes into lines, handleLine() finds the waiter by id,
 * and complete() stores the result and queues the resumption on the event loop. Events leave as a
 * signal instead. A lost connection or the destructor ends the pending waits with an error through
 * failPending().
 */
#include "host/service_connection.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QCoroLocalSocket>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUuid>
#include <cerrno>
#include <cstring>

#include "brelmipc/service_protocol.h"
#include "host/platform_error.h"
#include "host/protocol_word.h"

namespace brelmx {

namespace {

Q_LOGGING_CATEGORY(lcService, "brelmx.host.service")

const QString kServiceError = QStringLiteral("SERVICE_ERROR");
const QString kServiceUnavailable = QStringLiteral("SERVICE_UNAVAILABLE");

[[noreturn]] void unavailable(const QString& why) { throw PlatformError(kServiceUnavailable, why); }

// The file check gives the clear message; the peer check is the one a swapped file cannot fool.
void requireRootOwnedFile(const QString& path) {
  struct stat st {};
  // lstat() looks at the path itself, so a symbolic link fails the socket test below even when it
  // leads to a socket owned by root.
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
  // On the connecting side Linux reports the credentials the listener had when it called listen(),
  // so this needs a connected socket.
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) {
    unavailable(QStringLiteral("VPN service socket %1: peer credentials: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  if (cred.uid != 0) {
    unavailable(QStringLiteral("VPN service socket %1 is served by uid %2, not root").arg(path).arg(cred.uid));
  }
}

}  // namespace

// Suspends request() until its Waiter is done. Sharing ownership keeps the waiter valid even when
// the connection is destroyed during the wait.
class ServiceConnection::ReplyAwaiter {
 public:
  explicit ReplyAwaiter(std::shared_ptr<Waiter> waiter) : m_waiter(std::move(waiter)) {}
  ReplyAwaiter(ReplyAwaiter&&) = default;
  ReplyAwaiter& operator=(ReplyAwaiter&&) = delete;
  // A coroutine frame destroyed while it waits must not be resumed later.
  ~ReplyAwaiter() {
    // A moved-from awaiter holds no waiter, hence the test. With the handle emptied, a resumption
    // already queued by complete() does nothing.
    if (m_waiter) m_waiter->handle = {};
  }

  // A waiter completed before the co_await does not suspend at all; the queued call then finds no
  // handle to resume.
  bool await_ready() const noexcept { return m_waiter->done; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { m_waiter->handle = handle; }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<Waiter> m_waiter;
};

ServiceConnection::ServiceConnection(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)) {}

// A variable that is set but empty counts as unset.
QString ServiceConnection::socketPathFromEnvironment() {
  const QString path = qEnvironmentVariable(kSocketPathVariable);
  return path.isEmpty() ? QString::fromLatin1(kDefaultSocketPath) : path;
}

ServiceConnection::~ServiceConnection() {
  // Cut off first, because closing the socket during member destruction could otherwise call
  // failPending() when m_pending is already gone.
  if (m_socket) m_socket->disconnect(this);
  failPending(QString::fromUtf8("VPN service connection was closed"));
}

QCoro::Task<void> ServiceConnection::ensureConnected() {
  if (m_socket && m_socket->state() == QLocalSocket::ConnectedState) co_return;
  requireRootOwnedFile(m_socketPath);
  // The socket stays local until both root checks have passed: a refusal throws, closes it and
  // leaves m_socket as it was.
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
  // Half a line left from an earlier connection must not be joined to the first bytes of this one.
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
  namespace key = brelmipc::message;
  QJsonObject message;
  message.insert(protocolWord(key::kId), id);
  message.insert(protocolWord(key::kType), protocolWord(key::kRequest));
  message.insert(protocolWord(key::kMethod), method);
  message.insert(protocolWord(key::kTimestamp), QDateTime::currentMSecsSinceEpoch());
  // A request without a payload omits the key instead of sending null.
  if (!payload.isNull() && !payload.isUndefined()) message.insert(protocolWord(key::kPayload), payload);
  const auto waiter = std::make_shared<Waiter>();
  // Filed before the write, so that a failPending() run during the write or flush would find this
  // request too.
  m_pending.insert(id, waiter);
  // Compact JSON has no line breaks, and those inside strings are escaped, so the newline added
  // below can only mean the end of the message.
  QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
  line.append('\n');
  m_socket->write(line);
  m_socket->flush();
  co_await ReplyAwaiter(waiter);
  // From here on only the waiter is touched: this connection may be gone.
  if (!waiter->error.isEmpty()) throw PlatformError(kServiceError, waiter->error);
  co_return waiter->payload;
}

// Touches only the waiter and the application object, so it still works for waits ended by the
// destructor. The result is stored before the call is queued, as the resumed coroutine reads it at
// once.
void ServiceConnection::complete(const std::shared_ptr<Waiter>& waiter, QJsonValue payload, QString error) {
  waiter->done = true;
  waiter->payload = std::move(payload);
  waiter->error = std::move(error);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [waiter] {
        // Taking the handle out while reading it means a frame is resumed at most once.
        if (const std::coroutine_handle<> handle = std::exchange(waiter->handle, {})) handle.resume();
      },
      Qt::QueuedConnection);
}

void ServiceConnection::onReadyRead() {
  m_buffer.append(m_socket->readAll());
  // One read may hold several messages or part of one: "A\nB\nC" handles A and B and keeps C until
  // its newline arrives.
  for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    if (line.size() > kMaxMessageBytes) break;
    if (!line.trimmed().isEmpty()) handleLine(line);
  }
  // An unfinished line is measured too, so a stream without newlines cannot grow the buffer for
  // ever. 1048576 bytes still pass, one more does not.
  if (m_buffer.size() > kMaxMessageBytes) {
    qCWarning(lcService) << "VPN service sent a message over" << kMaxMessageBytes << "bytes; closing the connection";
    // Must precede abort(): the list is then empty when the disconnected signal arrives, and
    // callers get this reason rather than the general one.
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
  namespace key = brelmipc::message;
  const QJsonObject message = doc.object();
  const QString type = message.value(protocolWord(key::kType)).toString();
  if (type == protocolWord(key::kEvent)) {
    emit eventReceived(message.value(protocolWord(key::kMethod)).toString(), message.value(protocolWord(key::kPayload)));
    return;
  }
  // Other message types are dropped without a log entry.
  if (type != protocolWord(key::kResponse)) return;
  const QString id = message.value(protocolWord(key::kId)).toString();
  // take() also removes the entry, so a second response with the same id, like one with an unknown
  // id, finds no waiter and is ignored.
  const std::shared_ptr<Waiter> waiter = m_pending.take(id);
  if (!waiter) return;
  // A missing error reads as an empty string, which request() takes as success.
  complete(waiter, message.value(protocolWord(key::kPayload)), message.value(protocolWord(key::kError)).toString());
}

void ServiceConnection::failPending(const QString& error) {
  // The list is emptied before any waiter is completed, so a repeated call finds nothing left to
  // fail.
  const QHash<QString, std::shared_ptr<Waiter>> pending = std::exchange(m_pending, {});
  for (const std::shared_ptr<Waiter>& waiter : pending) complete(waiter, QJsonValue(), error);
}

}  // namespace brelmx
