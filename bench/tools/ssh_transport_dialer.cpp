// OpenSSH's ProxyCommand (with ProxyUseFdpass) over the service's own SSH transports, so that
// OpenSSH's client and the service take the same road to sshd: dials TRANSPORT ("ssh", "ossh" or
// "ossh_ws") as the service's engine does and hands ssh the descriptor the engine gives libssh.
// ssh waits for its proxy to exit before it speaks, so a child keeps the transport's relay and
// ends when ssh does.
//   ssh -o ProxyUseFdpass=yes -o 'ProxyCommand=ssh_transport_dialer ossh 10.0.0.2 2223 KEYWORD' …
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "internal/tunnel/ssh_transport_bridge.h"

namespace {

using brelmvpn::tunnel::SSHConfig;
using brelmvpn::tunnel::SshTransportBridge;

bool passDescriptor(int over, int fd) {
  char byte = 0;
  iovec io{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
  return ::sendmsg(over, &message, 0) == 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: ssh_transport_dialer TRANSPORT HOST PORT KEYWORD\n");
    return 1;
  }
  const int sshProcess = static_cast<int>(::syscall(SYS_pidfd_open, ::getppid(), 0));
  int handed[2];
  if (sshProcess < 0 || ::pipe(handed) != 0) {
    std::perror("ssh_transport_dialer: watching ssh");
    return 1;
  }
  if (const pid_t child = ::fork(); child != 0) {
    if (child < 0) return 1;
    ::close(handed[1]);
    char done = 0;
    return ::read(handed[0], &done, 1) == 1 ? 0 : 1;
  }
  ::close(handed[0]);

  SSHConfig config;
  config.Transport = argv[1];
  config.ServerEndpoint = argv[2];
  config.OSSHEnabled = config.Transport != "ssh";
  config.OSSHKeyword = config.OSSHEnabled ? argv[4] : "";
  auto bridge = SshTransportBridge::dial(config, std::atoll(argv[3]), config.OSSHKeyword);
  if (!bridge) {
    std::fprintf(stderr, "ssh_transport_dialer: %s\n", bridge.error().message().c_str());
    return 1;
  }
  const int fd = (*bridge)->releaseSshSocket();
  if (!passDescriptor(STDOUT_FILENO, fd)) {
    std::perror("ssh_transport_dialer: passing the descriptor to ssh");
    return 1;
  }
  ::close(fd);
  ::close(STDOUT_FILENO);
  (void)::write(handed[1], "1", 1);
  ::close(handed[1]);
  pollfd ended{sshProcess, POLLIN, 0};
  while (::poll(&ended, 1, -1) < 0 && errno == EINTR) {
  }
  (*bridge)->close();
  return 0;
}
