#include "loopback_fixtures.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brelmx::testing {

CountingListener::CountingListener(quint16 port) {
  m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), port);
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      ++m_accepted;
      socket->deleteLater();
    }
  });
}

BlackholeListener::BlackholeListener(quint16 port) {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  ::inet_pton(AF_INET, "127.0.0.2", &address.sin_addr);
  if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return;
  if (::listen(m_listenFd, 0) != 0) return;
  // One queued connection fills a backlog of zero; the kernel drops later handshakes.
  m_filler.connectToHost(QStringLiteral("127.0.0.2"), port);
  m_ready = m_filler.waitForConnected(2000);
}

BlackholeListener::~BlackholeListener() {
  m_filler.abort();
  if (m_listenFd >= 0) ::close(m_listenFd);
}

}  // namespace brelmx::testing
