// Connects to a control socket, sends a ping and prints how many bytes came back before the
// first line feed or the end of the stream. Run under another uid to probe the peer check.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, argv[1], sizeof addr.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    std::perror("connect");
    return 3;
  }
  const char ping[] = R"({"id":"probe","type":"request","method":"ping"})";
  (void)::send(fd, ping, sizeof ping - 1, MSG_NOSIGNAL);
  std::size_t total = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
    if (std::memchr(buf, '\n', static_cast<std::size_t>(n))) break;
  }
  std::printf("%zu\n", total);
  return 0;
}
