// The server end of the SSH ip-tunnel, run by sshd as the test user's forced command: attaches
// to a TUN device made for that user and moves 2-byte big-endian length frames between
// stdin/stdout and the device. Exits 2 when the client asked for another command.
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "internal/tunnel/length_frame.h"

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
  brelmvpn::tunnel::LengthFrameDecoder in;
  std::vector<std::uint8_t> packet(2 + brelmvpn::tunnel::kMaxFramePayload);
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tun, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) return 1;
    if (fds[0].revents) {
      std::uint8_t chunk[65536];
      const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
      if (n <= 0) return 0;
      in.feed(chunk, static_cast<std::size_t>(n));
      while (auto frame = in.next()) (void)::write(tun, frame->data(), frame->size());
    }
    if (fds[1].revents) {
      const ssize_t n = ::read(tun, packet.data() + 2, brelmvpn::tunnel::kMaxFramePayload);
      if (n < 0) return 1;
      const auto prefix = brelmvpn::tunnel::framePrefix(static_cast<std::size_t>(n));
      std::copy(prefix.begin(), prefix.end(), packet.begin());
      if (!writeAll(STDOUT_FILENO, packet.data(), static_cast<std::size_t>(n) + 2)) return 0;
    }
  }
}
