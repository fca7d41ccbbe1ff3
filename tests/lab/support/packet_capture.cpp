/*
 * Collects the outgoing TCP segments that carry payload, with the kernel's time stamps. take
 * alternates between drain, which empties the socket without blocking, and a short poll, until
 * enough bytes have arrived or time is up. Segments accumulate in the object, so a later take
 * returns the earlier ones again; drain discards packets for other ports, so one object suits one
 * port.
 */
#include "packet_capture.h"

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/ip.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "packet_tap.h"

namespace brelm::lab {

PacketCapture::PacketCapture(const std::string& interfaceName) : m_fd(openPacketTap(interfaceName)) {
  const int on = 1;
  ::setsockopt(m_fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

PacketCapture::~PacketCapture() { ::close(m_fd); }

void PacketCapture::drain(std::uint16_t port) {
  unsigned char frame[65536];
  alignas(cmsghdr) unsigned char control[256];
  for (;;) {
    sockaddr_ll from{};
    iovec iov{frame, sizeof frame};
    // Rebuilt for each packet because recvmsg overwrites the name and control lengths with what it
    // delivered.
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(m_fd, &msg, MSG_DONTWAIT);
    if (n < 0) return;
    if (from.sll_pkttype != PACKET_OUTGOING || from.sll_protocol != htons(ETH_P_IP)) continue;
    const std::size_t size = static_cast<std::size_t>(n);
    constexpr std::size_t link = ETH_HLEN;
    if (size < link + sizeof(iphdr)) continue;
    iphdr ip;
    std::memcpy(&ip, frame + link, sizeof ip);
    const std::size_t ipLength = ip.ihl * 4u;
    if (ip.protocol != IPPROTO_TCP || size < link + ipLength + sizeof(tcphdr)) continue;
    tcphdr tcp;
    std::memcpy(&tcp, frame + link + ipLength, sizeof tcp);
    const std::size_t headers = ipLength + tcp.doff * 4u;
    // Payload is measured from the IP total length, not the frame size, so link padding never
    // counts: 1500 - 20 - 32 = 1448 bytes, while a bare acknowledgement of 52 - 52 = 0 is dropped.
    const std::size_t total = ntohs(ip.tot_len);
    if (ntohs(tcp.dest) != port || total <= headers) continue;
    CapturedSegment segment;
    segment.sequence = ntohl(tcp.seq);
    segment.length = total - headers;
    const std::size_t payloadAt = link + headers;
    // The third bound is what the frame really holds, 0 if the headers reach past its end.
    const std::size_t headSize = std::min({segment.length, kHeadBytes, size > payloadAt ? size - payloadAt : 0});
    segment.head.assign(frame + payloadAt, frame + payloadAt + headSize);
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
        timespec ts;
        std::memcpy(&ts, CMSG_DATA(c), sizeof ts);
        // This is wall-clock time, not comparable with the steady clock that take uses; without a
        // stamp it stays 0.
        segment.time = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
      }
    }
    // The first copy wins and keeps its time. Only the starting sequence number is compared, so a
    // resend that starts elsewhere counts as a new segment.
    const bool seen = std::any_of(m_segments.begin(), m_segments.end(),
                                  [&](const CapturedSegment& s) { return s.sequence == segment.sequence; });
    if (!seen) m_segments.push_back(segment);
  }
}

std::vector<CapturedSegment> PacketCapture::take(std::uint16_t port, std::size_t bytes, std::chrono::milliseconds cap) {
  const auto until = std::chrono::steady_clock::now() + cap;
  for (;;) {
    drain(port);
    std::size_t got = 0;
    for (const auto& s : m_segments) got += s.length;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // Checked after draining, so a cap of 0 still collects what is queued. On timeout the result
    // may hold fewer than `bytes`.
    if (got >= bytes || left.count() <= 0) return m_segments;
    pollfd p{m_fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
}

}  // namespace brelm::lab
