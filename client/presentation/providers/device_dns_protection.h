#pragma once

#include <QCoroTask>

namespace brelmx {

// What the connection engine needs of the Smart DNS provider: its device DNS protection must
// be off before a tunnel starts.
class DeviceDnsProtection {
 public:
  virtual ~DeviceDnsProtection() = default;

  virtual bool isDnsVpnEnabled() const = 0;
  // Switches the protection off; false when it was off or the switch failed. Never fails.
  virtual QCoro::Task<bool> disableDnsVpn() = 0;
};

}  // namespace brelmx
