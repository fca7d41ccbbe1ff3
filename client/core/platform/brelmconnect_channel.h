#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/platform/state_text_stream.h"
#include "data/models/brelmconnect_config.h"
#include "data/models/fragment_config.h"

namespace brelmx {

// The BrelmConnect operations of `com.brelm.vpn/vpn`. Failures throw PlainException with the
// operation's prefix before the cause.
class BrelmConnectChannel {
 public:
  // The "connectOpenConnect" map; fragmentation keys only when a setting is passed.
  static nlohmann::ordered_json connectMap(const BrelmConnectConfig& config, const std::optional<FragmentConfig>& fragmentConfig,
                                           const QStringList& iranExcludeCidrs);

  static QCoro::Task<bool> connect(BrelmConnectConfig config, std::optional<FragmentConfig> fragmentConfig,
                                   QStringList iranExcludeCidrs);
  // Never fails: a failure is logged and gives false.
  static QCoro::Task<bool> disconnect();
  static QCoro::Task<QVariantMap> getStatus();
  // Never fails: the zero statistics map instead.
  static QCoro::Task<QVariantMap> getStatistics();
  // Never fails.
  static QCoro::Task<QString> getDebugLogs();
  static std::unique_ptr<StateTextStream> connectionStateStream();
};

}  // namespace brelmx
