#pragma once

#include "host/method_call_handler.h"

namespace brelmx {

class ChannelRegistry;

// The device DNS protection as this platform has it: none. The desktop keeps no protection of
// its own (the service sets the resolver while a tunnel is up), so protection is never on,
// switching it off succeeds at once, switching it on is refused and no state event is sent.
class LinuxDnsHost final : public MethodCallHandler {
 public:
  static constexpr const char* kEnableRefusal = "DNS Protection is only available on Android";

  // Serves "com.brelm.vpn/dns"; the state channel stays silent.
  static void install(ChannelRegistry& registry);

  QCoro::Task<QVariant> handle(QString method, QVariant arguments) override;
};

}  // namespace brelmx
