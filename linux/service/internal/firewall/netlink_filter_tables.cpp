// The C library's network headers before the kernel's, which then leave their definitions out.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <linux/netfilter.h>
#include <linux/netfilter/nf_tables.h>
#include <linux/netfilter/nfnetlink.h>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "internal/firewall/filter_tables.h"

namespace brelmvpn::firewall {
namespace {

constexpr const char* kTable = "filter";

std::uint8_t protocolFamily(Family family) { return family == Family::ipv4 ? NFPROTO_IPV4 : NFPROTO_IPV6; }

// Pads with zero bytes to netlink's four-byte boundary: 5 bytes of data get 3 more, 16 get none.
void appendBytes(std::string& out, const void* data, std::size_t size) {
  out.append(static_cast<const char*>(data), size);
  out.append(NLMSG_ALIGN(size) - size, '\0');
}

// One nfnetlink message: header, nfgenmsg, attributes.
std::string message(std::uint16_t type, std::uint16_t flags, std::uint32_t seq, std::uint8_t family,
                    std::uint16_t resourceId, const std::string& attributes = {}) {
  nlmsghdr header{};
  // The length covers the whole message, padding of the attributes included: 16 bytes of header, 4
  // of nfgenmsg and the 12 of a padded "filter" name make 32.
  header.nlmsg_len = static_cast<std::uint32_t>(NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(nfgenmsg)) + attributes.size());
  header.nlmsg_type = type;
  header.nlmsg_flags = flags;
  header.nlmsg_seq = seq;
  nfgenmsg generic{};
  generic.nfgen_family = family;
  generic.version = NFNETLINK_V0;
  // Unlike the header fields, which stay in host order, this one goes out in network order. The
  // batch markers carry the subsystem number here; the other messages pass 0.
  generic.res_id = htons(resourceId);
  std::string out;
  appendBytes(out, &header, sizeof header);
  appendBytes(out, &generic, sizeof generic);
  out += attributes;
  return out;
}

// An nfnetlink type holds the subsystem in its high byte and the operation in its low byte, so the
// same operation number means something else under another subsystem.
std::uint16_t tablesMessage(int type) { return static_cast<std::uint16_t>((NFNL_SUBSYS_NFTABLES << 8) | type); }

std::string stringAttribute(std::uint16_t type, const std::string& value) {
  nlattr attribute{};
  // The length counts the terminating NUL but not the padding: "filter" gives 4 + 6 + 1 = 11, and
  // the zero added at the end brings the bytes to 12.
  attribute.nla_len = static_cast<std::uint16_t>(NLA_HDRLEN + value.size() + 1);
  attribute.nla_type = type;
  std::string out;
  out.append(reinterpret_cast<const char*>(&attribute), sizeof attribute);
  out.append(value.c_str(), value.size() + 1);
  out.append(NLA_ALIGN(out.size()) - out.size(), '\0');
  return out;
}

// The top-level attributes of one reply, by type.
std::map<int, std::string> attributesOf(const nlmsghdr* reply) {
  std::map<int, std::string> out;
  // The attributes start behind the nfgenmsg that follows the netlink header. A type that occurs
  // twice keeps its last value.
  const auto* data = reinterpret_cast<const char*>(NLMSG_DATA(reply)) + NLMSG_ALIGN(sizeof(nfgenmsg));
  const auto* end = reinterpret_cast<const char*>(reply) + reply->nlmsg_len;
  while (data + NLA_HDRLEN <= end) {
    const auto* attribute = reinterpret_cast<const nlattr*>(data);
    // A length below the header's own size would stop the walk from advancing, and one past the
    // end would read beyond the message, so either ends the parse with what was collected so far.
    if (attribute->nla_len < NLA_HDRLEN || data + attribute->nla_len > end) break;
    // The mask strips the flag bits for nesting and byte order, so lookups by the plain attribute
    // number match.
    out[attribute->nla_type & NLA_TYPE_MASK] = std::string(data + NLA_HDRLEN, attribute->nla_len - NLA_HDRLEN);
    data += NLA_ALIGN(attribute->nla_len);
  }
  return out;
}

std::string textOf(const std::map<int, std::string>& attributes, int type) {
  const auto it = attributes.find(type);
  if (it == attributes.end()) return {};
  // The stored value still has its terminating NUL; going through c_str() cuts it off, without
  // which "filter" would not compare equal to kTable.
  return std::string(it->second.c_str());
}

class NetlinkSocket {
 public:
  NetlinkSocket() : m_fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_NETFILTER)) {}
  ~NetlinkSocket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  NetlinkSocket(const NetlinkSocket&) = delete;
  NetlinkSocket& operator=(const NetlinkSocket&) = delete;

  std::uint32_t nextSeq() { return ++m_seq; }

  // Sends `request` and reads until the answer to `seq` ends: its acknowledgement, its error or
  // the end of its dump. The kernel's error number, 0 for success; each data reply goes to
  // `onReply`.
  core::Result<int> exchange(const std::string& request, std::uint32_t seq,
                             const std::function<void(const nlmsghdr*)>& onReply = {}) {
    if (m_fd < 0) return core::Error(std::string("open nf_tables netlink socket: ") + std::strerror(errno));
    // The port id stays zero, which addresses the kernel.
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(m_fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0) {
      return core::Error(std::string("send to nf_tables: ") + std::strerror(errno));
    }
    std::array<char, 1 << 16> buffer{};
    // A dump can arrive in several datagrams, each with several messages, so reading goes on until
    // a message ends the exchange.
    for (;;) {
      const ssize_t received = ::recv(m_fd, buffer.data(), buffer.size(), 0);
      if (received < 0) {
        if (errno == EINTR) continue;
        return core::Error(std::string("read from nf_tables: ") + std::strerror(errno));
      }
      auto left = static_cast<int>(received);
      for (auto* reply = reinterpret_cast<nlmsghdr*>(buffer.data()); NLMSG_OK(reply, left);
           reply = NLMSG_NEXT(reply, left)) {
        // The socket is reused for successive requests, so the sequence number tells this
        // request's answers from others.
        if (reply->nlmsg_seq != seq) continue;
        if (reply->nlmsg_type == NLMSG_DONE) return 0;
        if (reply->nlmsg_type == NLMSG_ERROR) {
          // The kernel reports errors as negative errno values and an acknowledgement as an error
          // of 0, so one negation serves both: -ENOENT becomes ENOENT, 0 stays 0.
          return -static_cast<const nlmsgerr*>(NLMSG_DATA(reply))->error;
        }
        // The reply points into the local buffer, which the next recv overwrites, so a callback
        // has to copy what it keeps.
        if (onReply) onReply(reply);
      }
    }
  }

 private:
  int m_fd;
  std::uint32_t m_seq = 0;
};

core::Error kernelError(const std::string& what, int error) {
  return core::Error(what + ": " + std::strerror(error));
}

// Each public call opens its own socket and closes it on return, so calls share no sequence
// numbers or pending replies.
class NetlinkFilterTables final : public FilterTables {
 public:
  core::Result<bool> exists(Family family) override {
    NetlinkSocket socket;
    const std::uint32_t seq = socket.nextSeq();
    auto answer = socket.exchange(message(tablesMessage(NFT_MSG_GETTABLE), NLM_F_REQUEST | NLM_F_ACK, seq,
                                          protocolFamily(family), 0, stringAttribute(NFTA_TABLE_NAME, kTable)),
                                  seq);
    if (!answer) return answer.error();
    // A missing table is a regular answer here, not a failure; other kernel errors are passed on.
    if (*answer == ENOENT) return false;
    if (*answer != 0) return kernelError(std::string("look up table ") + tableFamilyName(family) + " filter", *answer);
    return true;
  }

  core::Result<bool> removeIfEmpty(Family family) override {
    NetlinkSocket socket;
    auto contents = contentsOf(socket, family);
    if (!contents) return contents.error();
    // A table that does not exist lists nothing and so passes this check; the ENOENT case below
    // then settles it.
    if (!holdsNothing(*contents)) return false;
    const std::uint32_t begin = socket.nextSeq();
    const std::uint32_t remove = socket.nextSeq();
    const std::uint32_t end = socket.nextSeq();
    // nf_tables takes changes only inside a batch, between the begin and end markers. Only the
    // delete asks for an acknowledgement, so its sequence number is the one to wait for.
    const std::string batch =
        message(NFNL_MSG_BATCH_BEGIN, NLM_F_REQUEST, begin, AF_UNSPEC, NFNL_SUBSYS_NFTABLES) +
        message(tablesMessage(NFT_MSG_DELTABLE), NLM_F_REQUEST | NLM_F_ACK, remove, protocolFamily(family), 0,
                stringAttribute(NFTA_TABLE_NAME, kTable)) +
        message(NFNL_MSG_BATCH_END, NLM_F_REQUEST, end, AF_UNSPEC, NFNL_SUBSYS_NFTABLES);
    auto answer = socket.exchange(batch, remove);
    if (!answer) return answer.error();
    // The table is already gone, which is the result the caller wants.
    if (*answer == ENOENT) return true;
    if (*answer != 0) return kernelError(std::string("delete table ") + tableFamilyName(family) + " filter", *answer);
    return true;
  }

 private:
  // Every chain of the table, and the count of everything else in it. Each kind's first
  // attribute names its table.
  static core::Result<FilterTableContents> contentsOf(NetlinkSocket& socket, Family family) {
    FilterTableContents contents;
    for (const int kind : {NFT_MSG_GETCHAIN, NFT_MSG_GETRULE, NFT_MSG_GETSET, NFT_MSG_GETOBJ, NFT_MSG_GETFLOWTABLE}) {
      const std::uint32_t seq = socket.nextSeq();
      auto answer = socket.exchange(
          message(tablesMessage(kind), NLM_F_REQUEST | NLM_F_DUMP, seq, protocolFamily(family), 0), seq,
          [&](const nlmsghdr* reply) {
            const auto attributes = attributesOf(reply);
            // The dump request names only the family, so objects of its other tables come back too
            // and are dropped here.
            if (textOf(attributes, NFTA_CHAIN_TABLE) != kTable) return;
            if (kind != NFT_MSG_GETCHAIN) {
              ++contents.otherObjects;
              return;
            }
            FilterTableContents::Chain chain;
            chain.name = textOf(attributes, NFTA_CHAIN_NAME);
            // Only a base chain, one attached to a netfilter hook, carries this attribute.
            chain.builtIn = attributes.count(NFTA_CHAIN_HOOK) > 0;
            const auto policy = attributes.find(NFTA_CHAIN_POLICY);
            if (policy != attributes.end() && policy->second.size() == sizeof(std::uint32_t)) {
              // The policy arrives as four bytes in network order, copied out because the string's
              // data has no guaranteed alignment for an integer.
              std::uint32_t value = 0;
              std::memcpy(&value, policy->second.data(), sizeof value);
              chain.accepts = ntohl(value) == NF_ACCEPT;
            }
            contents.chains.push_back(chain);
          });
      if (!answer) return answer.error();
      if (*answer != 0) return kernelError(std::string("list table ") + tableFamilyName(family) + " filter", *answer);
    }
    return contents;
  }
};

}  // namespace

const char* tableFamilyName(Family family) { return family == Family::ipv4 ? "ip" : "ip6"; }

// True for a table without chains, or with just the standard three, hooked and accepting. A single
// rule or set makes it false, and so does a chain of another name or a FORWARD that drops by
// policy, since deleting that table would change which packets pass.
bool holdsNothing(const FilterTableContents& contents) {
  static const std::set<std::string> kBuiltIn{"INPUT", "FORWARD", "OUTPUT"};
  if (contents.otherObjects != 0) return false;
  for (const auto& chain : contents.chains) {
    if (!chain.builtIn || !chain.accepts || kBuiltIn.count(chain.name) == 0) return false;
  }
  return true;
}

std::unique_ptr<FilterTables> NewNetlinkFilterTables() { return std::make_unique<NetlinkFilterTables>(); }

}  // namespace brelmvpn::firewall
