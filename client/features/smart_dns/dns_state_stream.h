#pragma once

#include <QObject>

namespace brelmx {

class ChannelRegistry;

// The host's DNS-protection states while the stream lives: one bool per event of
// "com.brelm.vpn/dns_state" (read by DnsChannel::stateOf); an error event is dropped.
class DnsStateStream : public QObject {
  Q_OBJECT

 public:
  explicit DnsStateStream(ChannelRegistry& registry, QObject* parent = nullptr);

 signals:
  void state(bool enabled);
};

}  // namespace brelmx
