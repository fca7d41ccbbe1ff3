#include "internal/tunnel/udp_socket_buffers.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

int receiveBuffer(int fd) {
  int bytes = 0;
  socklen_t len = sizeof bytes;
  ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, &len);
  return bytes;
}

// A child that holds a UDP socket and a TCP socket, as wireguard-go holds its sockets: once told,
// it reports the receive buffers they have by then.
class SocketHolder {
 public:
  SocketHolder() {
    if (::pipe(m_ask) != 0 || ::pipe(m_answer) != 0) return;
    m_pid = ::fork();
    if (m_pid != 0) return;
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int tcp = ::socket(AF_INET, SOCK_STREAM, 0);
    const int sizes[3] = {1, receiveBuffer(udp), receiveBuffer(tcp)};
    (void)!::write(m_answer[1], sizes, sizeof sizes);  // ready, with the sizes before
    char go = 0;
    (void)!::read(m_ask[0], &go, 1);
    const int after[3] = {1, receiveBuffer(udp), receiveBuffer(tcp)};
    (void)!::write(m_answer[1], after, sizeof after);
    ::_exit(0);
  }
  ~SocketHolder() {
    if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
  }
  pid_t pid() const { return m_pid; }
  // {udp, tcp} receive buffers: at start, then after report().
  std::pair<int, int> sizes() const {
    int got[3] = {0, 0, 0};
    if (::read(m_answer[0], got, sizeof got) != static_cast<ssize_t>(sizeof got)) return {-1, -1};
    return {got[1], got[2]};
  }
  std::pair<int, int> report() const {
    (void)!::write(m_ask[1], "x", 1);
    return sizes();
  }

 private:
  int m_ask[2] = {-1, -1};
  int m_answer[2] = {-1, -1};
  pid_t m_pid = -1;
};

TEST(UdpSocketBuffers, AChildsUdpSocketsAreEnlargedAndItsOtherSocketsLeftAlone) {
  SocketHolder child;
  ASSERT_GT(child.pid(), 0);
  const auto [udpBefore, tcpBefore] = child.sizes();
  ASSERT_GT(udpBefore, 0);

  auto enlarged = EnlargeUdpSocketBuffers(child.pid(), 2 * 1024 * 1024);
  ASSERT_TRUE(enlarged) << enlarged.error().message();
  EXPECT_EQ(*enlarged, 1);

  const auto [udpAfter, tcpAfter] = child.report();
  // The kernel doubles the ask for its own bookkeeping; without CAP_NET_ADMIN rmem_max caps it.
  EXPECT_GT(udpAfter, udpBefore);
  if (::geteuid() == 0) {
    EXPECT_EQ(udpAfter, 2 * 2 * 1024 * 1024);
  }
  EXPECT_EQ(tcpAfter, tcpBefore);
}

TEST(UdpSocketBuffers, AProcessThatIsGoneIsAnError) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  auto enlarged = EnlargeUdpSocketBuffers(gone);
  ASSERT_FALSE(enlarged);
  EXPECT_NE(enlarged.error().message().find("failed to enlarge the UDP buffers of process " + std::to_string(gone)),
            std::string::npos);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
