#pragma once

#include <QCoroTask>
#include <QVariantMap>

namespace brelmx {

// The VLESS operations of `com.brelm.vpn/vpn`. Failures throw PlainException with the
// operation's prefix before the cause.
class VlessChannel {
 public:
  // `arguments` is the VLESS connect map; no time limit of its own.
  static QCoro::Task<bool> connect(QVariantMap arguments);
  // Never fails: a failure is logged and gives false.
  static QCoro::Task<bool> disconnect();
};

}  // namespace brelmx
