#pragma once

#include <QCoroTask>
#include <QVariantMap>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/platform/state_text_stream.h"
#include "data/models/ssh_config.h"

namespace brelmx {

// The SSH operations of `com.brelm.vpn/vpn`. Failures throw PlainException with the
// operation's prefix before the cause.
class SshChannel {
 public:
  // The "connectSsh" map, of non-null values only.
  static nlohmann::ordered_json connectMap(const SshConfig& config);

  // "SSH platform error: " before a failure the host reports, "Failed to connect SSH: " before
  // any other.
  static QCoro::Task<bool> connect(SshConfig config);
  // Never fails: a failure is logged and gives false.
  static QCoro::Task<bool> disconnect();
  // The host's map as it is; never fails (the zero statistics map instead).
  static QCoro::Task<QVariantMap> getStatistics();
  static std::unique_ptr<StateTextStream> connectionStateStream();
};

}  // namespace brelmx
