#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/platform/state_text_stream.h"
#include "data/models/fragment_config.h"
#include "data/models/vless_config.h"

namespace brelmx {

// The VLESS operations of `com.brelm.vpn/vpn`. Failures throw PlainException with the
// operation's prefix before the cause.
class VlessChannel {
 public:
  // The "connectVless" map; a fronted tunnel gets no REALITY, no disguise and the off preset.
  static nlohmann::ordered_json connectMap(const VlessConfig& config, const FragmentConfig& fragmentConfig,
                                           const QStringList& iranExcludeCidrs);

  // No time limit of its own.
  static QCoro::Task<bool> connect(VlessConfig config, FragmentConfig fragmentConfig, QStringList iranExcludeCidrs);
  // Never fails: a failure is logged and gives false.
  static QCoro::Task<bool> disconnect();
  static QCoro::Task<QVariantMap> getStatus();
  // Never fails: the zero statistics map instead.
  static QCoro::Task<QVariantMap> getStatistics();
  // Never fails.
  static QCoro::Task<QString> getDebugLogs();
  // Never fails: a failure is only logged.
  static QCoro::Task<void> clearDebugLogs();
  static std::unique_ptr<StateTextStream> connectionStateStream();
};

}  // namespace brelmx
