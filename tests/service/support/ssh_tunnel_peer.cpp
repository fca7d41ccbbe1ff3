// The server end of the SSH ip-tunnel, run by sshd as the test user's forced command: attaches
// to a TUN device made for that user and moves 2-byte big-endian length frames between
// stdin/stdout and the device. Exits 2 when the client asked for another command.
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ssh_tunnel_peer TUN-NAME\n");
    return 1;
  }
  const char* asked = std::getenv("SSH_ORIGINAL_COMMAND");
  if (!asked || std::strcmp(asked, "ip-tunnel") != 0) {
    std::fprintf(stderr, "ssh_tunnel_peer: unexpected command %s\n", asked ? asked : "(none)");
    return 2;
  }
  const int tun = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
  ifreq ifr{};
  ifr.ifr_flags = IFF_TUN | IFF_NO_PI;
  std::strncpy(ifr.ifr_name, argv[1], IFNAMSIZ - 1);
  if (tun < 0 || ::ioctl(tun, TUNSETIFF, &ifr) != 0) {
    std::perror("ssh_tunnel_peer: attach to the TUN device");
    return 1;
  }
  std::vector<std::uint8_t> in;  // stdin bytes not yet a whole frame
  std::vector<std::uint8_t> packet(65537);
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tun, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) return 1;
    if (fds[0].revents) {
      std::uint8_t chunk[65536];
      const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
      if (n <= 0) return 0;
      in.insert(in.end(), chunk, chunk + n);
      std::size_t at = 0;
      while (in.size() - at >= 2) {
        const std::size_t length = (std::size_t{in[at]} << 8) | in[at + 1];
        if (in.size() - at - 2 < length) break;
        if (length > 0) (void)::write(tun, in.data() + at + 2, length);
        at += 2 + length;
      }
      in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (fds[1].revents) {
      const ssize_t n = ::read(tun, packet.data() + 2, 65535);
      if (n < 0) return 1;
      packet[0] = static_cast<std::uint8_t>(n >> 8);
      packet[1] = static_cast<std::uint8_t>(n & 0xff);
      if (!writeAll(STDOUT_FILENO, packet.data(), static_cast<std::size_t>(n) + 2)) return 0;
    }
  }
}
