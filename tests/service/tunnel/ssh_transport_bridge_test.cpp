#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "internal/tunnel/ssh_transport_bridge.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

// A listening TCP socket on loopback that accepts one connection.
class Listener {
 public:
  Listener() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(m_fd, 4) == 0 &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&at), &size) == 0) {
      m_port = ntohs(at.sin_port);
    }
  }
  ~Listener() { ::close(m_fd); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  int port() const { return m_port; }
  int accept() const { return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); }

 private:
  int m_fd;
  int m_port = 0;
};

int peerPort(int fd, int& family) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return -1;
  family = peer.ss_family;
  return family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port) : -1;
}

// On plain TCP libssh's descriptor is the connection itself, no relay between it and the wire,
// and blocking as libssh was always given it; closing the bridge or its connect deadline ends a
// read blocked on it, as a closed relay did, and the descriptor stays libssh's to close.
TEST(SshTransportBridge, PlainTcpGivesLibsshTheConnectionItselfAndEndingTheBridgeEndsABlockedRead) {
  for (const bool byDeadline : {false, true}) {
    SCOPED_TRACE(byDeadline ? "the connect deadline" : "close");
    Listener listener;
    ASSERT_GT(listener.port(), 0);
    SSHConfig config;
    config.ServerEndpoint = "127.0.0.1";
    config.Transport = "ssh";
    auto bridge = SshTransportBridge::dial(config, listener.port(), "");
    ASSERT_TRUE(bridge) << bridge.error().message();
    const int server = listener.accept();
    ASSERT_GE(server, 0);
    const int fd = (*bridge)->releaseSshSocket();
    int family = 0;
    EXPECT_EQ(peerPort(fd, family), listener.port());
    EXPECT_EQ(family, AF_INET);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ((*bridge)->remoteAddress(), "127.0.0.1");

    ASSERT_EQ(::write(server, "abc", 3), 3);
    char got[8] = {};
    ASSERT_EQ(::read(fd, got, sizeof got), 3);
    EXPECT_EQ(std::string(got, 3), "abc");
    auto blocked = std::async(std::launch::async, [fd] {
      char byte = 0;
      return ::read(fd, &byte, 1);
    });
    EXPECT_EQ(blocked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    if (byDeadline) {
      (*bridge)->armDeadline(std::chrono::milliseconds(20));
    } else {
      (*bridge)->close();
    }
    ASSERT_EQ(blocked.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(blocked.get(), 0);
    bridge->reset();
    EXPECT_EQ(::fcntl(fd, F_GETFD), FD_CLOEXEC) << "libssh's descriptor is still open after the bridge went";
    ::close(fd);
    ::close(server);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
