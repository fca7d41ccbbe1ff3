#pragma once

#include <QCoroTask>
#include <QVariant>
#include <memory>

namespace brelmx {

class ChannelRegistry;
class DnsStateStream;

// The client's end of the host's DNS protection: the method channel "com.brelm.vpn/dns" and
// the event channel "com.brelm.vpn/dns_state". Stateless; every stream is a new one.
class DnsChannel {
 public:
  DnsChannel() = delete;

  // The host's answer; false when the call fails in any way or the answer is not a bool.
  static QCoro::Task<bool> isDnsEnabled(ChannelRegistry& registry);
  // The host's answer, true when protection is now off; a failed call (or an answer that is
  // not a bool) throws "Failed to disable DNS: " and why.
  static QCoro::Task<bool> disableDns(ChannelRegistry& registry);

  // One event as a state: a bool as it is; a map's "enabled" bool, false when absent or null;
  // anything else false. A map whose "enabled" has another type is an error event (none).
  static std::optional<bool> stateOf(const QVariant& event);

  // A new stream of the state events over the channel.
  static std::unique_ptr<DnsStateStream> dnsStateStream(ChannelRegistry& registry);
};

}  // namespace brelmx
