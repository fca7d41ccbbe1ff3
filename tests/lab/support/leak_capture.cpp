/*
 * Turns the frames queued on a packet socket into a list of IP packets that went out where they
 * should not. Each frame passes through a chain of filters: direction, IP version, neighbour
 * discovery, the allowed server endpoints and DHCP; whatever survives becomes a line of text. The
 * socket queues from construction on, so the object must exist before the traffic it is to judge,
 * and each take consumes what it reads.
 */
#include "leak_capture.h"

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip6.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "packet_tap.h"

namespace brelm::lab {
namespace {

std::string addressText(int family, const void* address) {
  char text[INET6_ADDRSTRLEN] = {};
  ::inet_ntop(family, address, text, sizeof text);
  return text;
}

const char* protocolName(int protocol) {
  switch (protocol) {
    case IPPROTO_TCP:
      return "tcp";
    case IPPROTO_UDP:
      return "udp";
    case IPPROTO_ICMP:
      return "icmp";
    case IPPROTO_ICMPV6:
      return "icmp6";
    default:
      return "ip";
  }
}

// -1 means the packet has no readable ports; it never equals 53, and the report line then leaves
// the port out.
struct Ports {
  int source = -1;
  int destination = -1;
};

// TCP and UDP both start with source and destination port, high byte first: the bytes 0x00 0x35
// give 0 << 8 | 53 = 53.
Ports portsOf(int protocol, const unsigned char* transport, std::size_t size) {
  if ((protocol != IPPROTO_TCP && protocol != IPPROTO_UDP) || size < 4) return {};
  return {transport[0] << 8 | transport[1], transport[2] << 8 | transport[3]};
}

// Whether an ICMP error quotes a packet from or to port 53: an error about a lookup or its
// answer is DNS too.
bool quotesLookup(int protocol, const unsigned char* transport, std::size_t size) {
  constexpr std::size_t kIcmpHeader = 8;
  if (size <= kIcmpHeader) return false;
  const unsigned char* inner = transport + kIcmpHeader;
  const std::size_t innerSize = size - kIcmpHeader;
  std::size_t header = 0;
  int innerProtocol = 0;
  if (protocol == IPPROTO_ICMP && innerSize >= sizeof(iphdr)) {
    // The low four bits count 32-bit words: a first byte of 0x45 gives 5 * 4 = 20 bytes. Byte 9 is
    // the protocol.
    header = (inner[0] & 0x0f) * 4u;
    innerProtocol = inner[9];
  } else if (protocol == IPPROTO_ICMPV6 && innerSize >= sizeof(ip6_hdr)) {
    header = sizeof(ip6_hdr);
    // Byte 6 names the next header. Extension headers are not walked, so a quoted packet that has
    // one yields no ports.
    innerProtocol = inner[6];
  }
  // A header of 0 means that neither branch matched or that the quoted length field was 0.
  if (header == 0 || innerSize <= header) return false;
  const Ports quoted = portsOf(innerProtocol, inner + header, innerSize - header);
  return quoted.source == 53 || quoted.destination == 53;
}

}  // namespace

LeakCapture::LeakCapture(const std::string& interfaceName, std::vector<ServerEndpoint> server)
    : m_fd(openPacketTap(interfaceName)), m_server(std::move(server)) {}

// openPacketTap throws on failure, so a constructed object always holds an open descriptor.
LeakCapture::~LeakCapture() { ::close(m_fd); }

// To one of the server's endpoints (a name lookup excepted), or an unreachable error the kernel
// sends back to any of its addresses.
bool LeakCapture::toServer(const std::string& address, int port, bool unreachable) const {
  // Tested before the endpoints, so that even an endpoint open on every port does not excuse a
  // lookup.
  if (port == 53) return false;
  for (const auto& endpoint : m_server) {
    // Addresses are compared as text, so an endpoint must be spelled the way inet_ntop prints it:
    // "fd00:250::1", not a longer form. With port 443 configured, 443 passes and 80 is a leak,
    // while an unreachable error, which has no port, passes on the address alone.
    if (endpoint.address == address && (endpoint.port < 0 || endpoint.port == port || unreachable)) return true;
  }
  return false;
}

std::vector<std::string> LeakCapture::take() {
  std::vector<std::string> leaks;
  unsigned char frame[65536];
  for (;;) {
    sockaddr_ll from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(m_fd, frame, sizeof frame, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
    // An empty queue ends the loop through EAGAIN; any other error ends it too, with the lines
    // gathered so far.
    if (n < 0) break;
    if (from.sll_pkttype != PACKET_OUTGOING) continue;
    const std::size_t size = static_cast<std::size_t>(n);
    // A raw packet socket delivers the link header as well, so the IP header starts after the 14
    // Ethernet bytes.
    const unsigned char* packet = frame + ETH_HLEN;
    const std::size_t length = size > ETH_HLEN ? size - ETH_HLEN : 0;
    int protocol = 0;
    std::string source;
    std::string destination;
    const unsigned char* transport = nullptr;
    std::size_t transportSize = 0;
    if (from.sll_protocol == htons(ETH_P_IP) && length >= sizeof(iphdr)) {
      iphdr ip;
      // Copied out because the header is not suitably aligned at that offset.
      std::memcpy(&ip, packet, sizeof ip);
      protocol = ip.protocol;
      source = addressText(AF_INET, &ip.saddr);
      destination = addressText(AF_INET, &ip.daddr);
      const std::size_t header = ip.ihl * 4u;
      transport = packet + header;
      // When the header claims more than was captured, the size becomes 0, which keeps portsOf and
      // the type checks below from reading through the pointer.
      transportSize = length > header ? length - header : 0;
    } else if (from.sll_protocol == htons(ETH_P_IPV6) && length >= sizeof(ip6_hdr)) {
      ip6_hdr ip;
      std::memcpy(&ip, packet, sizeof ip);
      protocol = ip.ip6_nxt;
      source = addressText(AF_INET6, &ip.ip6_src);
      destination = addressText(AF_INET6, &ip.ip6_dst);
      transport = packet + sizeof ip;
      transportSize = length - sizeof ip;
      // Listener reports carry a hop-by-hop header; listener messages and neighbour discovery
      // are ICMPv6 130 to 137.
      if (protocol == IPPROTO_HOPOPTS) continue;
      if (protocol == IPPROTO_ICMPV6 && transportSize > 0 && transport[0] >= MLD_LISTENER_QUERY &&
          transport[0] <= ND_REDIRECT) {
        continue;
      }
    } else {
      continue;  // ARP and the like
    }
    const Ports ports = portsOf(protocol, transport, transportSize);
    const bool unreachable = transportSize > 0 && ((protocol == IPPROTO_ICMP && transport[0] == 3) ||
                                                   (protocol == IPPROTO_ICMPV6 && transport[0] == 1));
    const bool lookup = unreachable && quotesLookup(protocol, transport, transportSize);
    // An error about a lookup is passed as port 53, which toServer refuses for every endpoint. An
    // unreachable error to the server that quotes a UDP packet from port 53 is thus reported.
    if (toServer(destination, lookup ? 53 : ports.destination, unreachable)) continue;
    // Only the broadcast form is excused here; DHCP sent straight to one address is reported
    // unless it matches a server endpoint.
    if (protocol == IPPROTO_UDP && ports.source == 68 && ports.destination == 67 && destination == "255.255.255.255") {
      continue;
    }
    std::string line = std::string(protocolName(protocol)) + " " + source;
    if (ports.source >= 0) line += ":" + std::to_string(ports.source);
    line += " > " + destination;
    if (ports.destination >= 0) line += ":" + std::to_string(ports.destination);
    leaks.push_back(line);
  }
  return leaks;
}

}  // namespace brelm::lab
