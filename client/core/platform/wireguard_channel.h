#pragma once

#include <QCoroTask>
#include <QVariantMap>
#include <chrono>

namespace brelmx {

// The WireGuard operations of `com.brelm.vpn/vpn`. Failures throw PlainException with the
// operation's prefix before the cause.
class WireGuardChannel {
 public:
  static constexpr std::chrono::seconds kConnectTimeout{45};

  // `arguments` is the WireGuard connect map. Waits at most kConnectTimeout on Clock::current();
  // then starts a disconnect without waiting for it and fails.
  static QCoro::Task<bool> connect(QVariantMap arguments);
  // Never fails: a failure is logged and gives false.
  static QCoro::Task<bool> disconnect();
};

}  // namespace brelmx
