/*
 * Builds small networks from bridges and namespaces by running the `ip` program, and opens sockets
 * inside them. The steps are chained and stop at the first failure, with no rollback of what was
 * already made. A bridge has to exist before hosts are hung on it, and a namespace before inNs or
 * socketIn names it.
 */
#include "scan_lab.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDebug>
#include <QProcess>
#include <thread>

namespace brelmx::testing::scan_lab {

bool ip(const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("ip"), args);
  p.waitForFinished(10000);
  if (p.exitCode() != 0) qWarning() << "ip" << args << p.readAll();
  // The exit code means something only after a normal exit, so both are checked.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool inNs(const QString& ns, const QStringList& command) { return ip(QStringList{"netns", "exec", ns} + command); }

void quietIp(const QStringList& args) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(QStringLiteral("ip"), args);
  p.waitForFinished(10000);
}

bool addBridge(const QString& bridge, const QString& cidr) {
  return ip({"link", "add", bridge, "type", "bridge"}) && ip({"addr", "add", cidr, "dev", bridge}) &&
         ip({"link", "set", bridge, "up"});
}

// The namespace comes first because the veth's far end is created directly inside it as eth0.
// Index 3 gives "bsh3", so an index can be used once per calling namespace. The address is passed
// bare, since /24 is added here.
bool addBridgedHost(const QString& bridge, const QString& ns, const QString& address, int index) {
  const QString veth = QStringLiteral("bsh%1").arg(index);
  return ip({"netns", "add", ns}) && ip({"link", "add", veth, "type", "veth", "peer", "name", "eth0", "netns", ns}) &&
         ip({"link", "set", veth, "master", bridge, "up"}) && inNs(ns, {"ip", "link", "set", "lo", "up"}) &&
         inNs(ns, {"ip", "addr", "add", address + "/24", "dev", "eth0"}) && inNs(ns, {"ip", "link", "set", "eth0", "up"});
}

// A socket made inside another namespace stays there; the thread's switch ends with it.
int socketIn(const QString& ns, int type, std::uint16_t port) {
  // Stays -1 on each early return. The thread writes it by reference and is joined before it is
  // read, and the descriptor outlives the thread because descriptors belong to the process.
  int result = -1;
  std::thread([&] {
    const int nsFd = open(QStringLiteral("/run/netns/%1").arg(ns).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (nsFd < 0 || setns(nsFd, CLONE_NEWNET) != 0) return;
    close(nsFd);
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || (type == SOCK_STREAM && listen(fd, 64) != 0)) {
      close(fd);
      return;
    }
    result = fd;
  }).join();
  return result;
}

}  // namespace brelmx::testing::scan_lab
