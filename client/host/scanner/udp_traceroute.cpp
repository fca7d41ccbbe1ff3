#include "host/scanner/udp_traceroute.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QVariantMap>

#include "host/scanner/ipv4_tables.h"
#include "host/scanner/scan_range.h"

namespace brelmx {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::uint16_t kBasePort = 33434;
constexpr int kSilentHopsToStop = 4;

struct HopAnswer {
  bool answered = false;
  bool destination = false;
  std::uint32_t from = 0;
  int latencyMs = -1;
};

HopAnswer probe(std::uint32_t destination, int ttl, std::chrono::milliseconds timeout) {
  HopAnswer answer;
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return answer;
  const int on = 1;
  setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
  setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(kBasePort + ttl));
  to.sin_addr.s_addr = htonl(destination);
  const auto sent = SteadyClock::now();
  const char byte = 0;
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 || ::send(fd, &byte, 1, 0) != 1) {
    close(fd);
    return answer;
  }
  const auto until = sent + timeout;
  while (!answer.answered && SteadyClock::now() < until) {
    pollfd p{fd, POLLERR, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now()).count();
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
    char data[64];
    char control[512];
    sockaddr_in offenderName{};
    iovec iov{data, sizeof data};
    msghdr message{};
    message.msg_name = &offenderName;
    message.msg_namelen = sizeof offenderName;
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (recvmsg(fd, &message, MSG_ERRQUEUE) < 0) break;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
      const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
      if (error->ee_origin != SO_EE_ORIGIN_ICMP) continue;
      const auto* offender = reinterpret_cast<const sockaddr_in*>(SO_EE_OFFENDER(error));
      answer.answered = true;
      answer.from = ntohl(offender->sin_addr.s_addr);
      answer.destination = error->ee_type == ICMP_DEST_UNREACH;
      answer.latencyMs =
          static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - sent).count());
    }
  }
  close(fd);
  return answer;
}


}  // namespace

QVariantList UdpTraceroute::run(std::uint32_t destination, int maxHops, std::chrono::milliseconds hopTimeout) {
  QVariantList hops;
  int silent = 0;
  for (int ttl = 1; ttl <= maxHops && silent < kSilentHopsToStop; ++ttl) {
    const HopAnswer answer = probe(destination, ttl, hopTimeout);
    QVariantMap hop{{QStringLiteral("hop"), ttl}};
    if (!answer.answered) {
      ++silent;
      hop.insert(QStringLiteral("timeout"), true);
      hops.push_back(hop);
      continue;
    }
    silent = 0;
    hop.insert(QStringLiteral("ip"), ScanRange::addressText(answer.from));
    const QString name = ipv4_tables::reverseName(answer.from);
    if (!name.isEmpty()) hop.insert(QStringLiteral("hostname"), name);
    hop.insert(QStringLiteral("latency"), answer.latencyMs);
    hop.insert(QStringLiteral("timeout"), false);
    hop.insert(QStringLiteral("isDestination"), answer.destination);
    hops.push_back(hop);
    if (answer.destination) break;
  }
  return hops;
}

}  // namespace brelmx
