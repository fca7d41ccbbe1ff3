#include "host/local_link_receiver.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brelmx {

namespace {

constexpr int kWaitMs = 3000;
// A running instance may be busy with its own start for a while before it reads the link.
constexpr int kAnswerWaitMs = 15000;
const QByteArray kTaken = QByteArrayLiteral("ok\n");

// The uid of the process at the other end of a connected local socket, or none.
std::optional<uid_t> peerUid(qintptr descriptor) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return std::nullopt;
  return credentials.uid;
}

// The folder exists, is ours and nobody else may enter it.
bool isPrivateFolder(const QString& path, QString* error) {
  struct stat info {};
  if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *error = QStringLiteral("%1 is not a folder").arg(path);
    return false;
  }
  if (info.st_uid != getuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    *error = QStringLiteral("%1 is not private to this user").arg(path);
    return false;
  }
  return true;
}

}  // namespace

LocalLinkReceiver::LocalLinkReceiver(std::optional<QUrl> launchLink, QString socketPath, QObject* parent)
    : DeepLinkReceiver(parent), m_launchLink(std::move(launchLink)), m_socketPath(std::move(socketPath)) {
  connect(&m_server, &QLocalServer::newConnection, this, &LocalLinkReceiver::accept);
}

QString LocalLinkReceiver::defaultSocketPath() {
  // Qt checks that the runtime directory is the user's own with mode 0700 and makes a
  // private one when XDG_RUNTIME_DIR is unset.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/brelmx/links");
}

LocalLinkReceiver::HandOver LocalLinkReceiver::handOver(const QUrl& link, const QString& socketPath, QString* error) {
  const QFileInfo socketFile(socketPath);
  if (!socketFile.exists()) return HandOver::noRunningInstance;
  if (socketFile.ownerId() != getuid()) {
    *error = QStringLiteral("%1 belongs to another user").arg(socketPath);
    return HandOver::failed;
  }
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  // A socket left by an instance that ended answers nothing.
  if (!socket.waitForConnected(kWaitMs)) return HandOver::noRunningInstance;
  const QByteArray line = link.toEncoded() + '\n';
  if (line.size() > kMaxLinkBytes) {
    *error = QStringLiteral("the link is longer than %1 bytes").arg(kMaxLinkBytes);
    return HandOver::failed;
  }
  socket.write(line);
  if (!socket.waitForBytesWritten(kWaitMs)) {
    *error = QStringLiteral("could not send the link: %1").arg(socket.errorString());
    return HandOver::failed;
  }
  QByteArray answer;
  while (answer.size() < kTaken.size() && socket.waitForReadyRead(kAnswerWaitMs)) answer += socket.readAll();
  if (answer != kTaken) {
    *error = QStringLiteral("the running instance did not take the link");
    return HandOver::failed;
  }
  return HandOver::handedOver;
}

bool LocalLinkReceiver::listen(QString* error) {
  const QString folder = QFileInfo(m_socketPath).absolutePath();
  if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    *error = QStringLiteral("cannot make %1").arg(folder);
    return false;
  }
  if (!isPrivateFolder(folder, error)) return false;
  QLocalSocket running;
  running.connectToServer(m_socketPath);
  if (running.waitForConnected(kWaitMs)) {
    *error = QStringLiteral("another instance listens at %1").arg(m_socketPath);
    return false;
  }
  // Nobody answers: the socket was left by an instance that ended.
  QLocalServer::removeServer(m_socketPath);
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server.listen(m_socketPath)) {
    *error = QStringLiteral("cannot listen at %1: %2").arg(m_socketPath, m_server.errorString());
    return false;
  }
  return true;
}

std::optional<QUrl> LocalLinkReceiver::takeInitialLink() {
  std::optional<QUrl> link = std::move(m_launchLink);
  m_launchLink.reset();
  return link;
}

void LocalLinkReceiver::accept() {
  while (QLocalSocket* socket = m_server.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const std::optional<uid_t> uid = peerUid(socket->socketDescriptor());
    if (!uid || *uid != getuid()) {
      emit failed(QStringLiteral("refused a link from uid %1").arg(uid ? QString::number(*uid) : QStringLiteral("?")));
      socket->abort();
      continue;
    }
    // A sender that says nothing in time is dropped.
    QTimer::singleShot(kWaitMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxLinkBytes) {
          emit failed(QStringLiteral("a handed-over link is longer than %1 bytes").arg(kMaxLinkBytes));
          socket->abort();
        }
        return;
      }
      const QByteArray line = socket->readLine(kMaxLinkBytes + 1).trimmed();
      socket->write(kTaken);
      socket->disconnectFromServer();
      const QUrl link = QUrl::fromEncoded(line, QUrl::StrictMode);
      if (!link.isValid() || link.scheme().isEmpty()) {
        emit failed(QStringLiteral("a handed-over link is not a URL"));
        return;
      }
      emit linkReceived(link);
    });
  }
}

}  // namespace brelmx
