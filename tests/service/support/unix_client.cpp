#include "unix_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brelmvpn::testing {

UnixClient::UnixClient(const std::string& path) {
  m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

UnixClient::~UnixClient() {
  if (m_fd >= 0) ::close(m_fd);
}

bool UnixClient::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> UnixClient::readLine(int capMs) {
  for (;;) {
    const auto nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      std::string line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return line;
    }
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, capMs) <= 0) return std::nullopt;
    char buf[65536];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
    if (n <= 0) return std::nullopt;
    m_buffer.append(buf, static_cast<std::size_t>(n));
  }
}

bool UnixClient::closedByPeer(int capMs) {
  if (!m_buffer.empty()) return false;
  pollfd p{m_fd, POLLIN, 0};
  if (::poll(&p, 1, capMs) <= 0) return false;
  char c;
  const ssize_t n = ::recv(m_fd, &c, 1, 0);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

}  // namespace brelmvpn::testing
