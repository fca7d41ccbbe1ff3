#pragma once

#include <QCoroTask>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/platform/kill_switch_answer.h"
#include "core/platform/state_text_stream.h"
#include "data/models/fragment_config.h"
#include "data/models/wireguard_config.h"

namespace brelmx {

// The WireGuard operations of `com.brelm.vpn/vpn`. Failures throw PlainException with the
// operation's prefix before the cause.
class WireGuardChannel {
 public:
  static constexpr std::chrono::seconds kConnectTimeout{45};

  // The "connect" map; fragmentation keys only when a setting is passed (the off preset for a
  // fronted tunnel).
  static nlohmann::ordered_json connectMap(const WireGuardConfig& config, const std::optional<FragmentConfig>& fragmentConfig);

  // Waits at most kConnectTimeout on Clock::current(); then starts a disconnect without waiting
  // for it and fails.
  static QCoro::Task<bool> connect(WireGuardConfig config, std::optional<FragmentConfig> fragmentConfig);
  // Never fails: a failure is logged and gives false.
  static QCoro::Task<bool> disconnect();
  static QCoro::Task<QVariantMap> getStatus();
  static QCoro::Task<QVariantMap> getStatistics();
  // {"privateKey", "publicKey"}, made by the host.
  static QCoro::Task<QVariantMap> generateKeypair();
  // Never fails: a failure is logged and gives false. True only when the host applied it.
  static QCoro::Task<bool> setKillSwitchEnabled(bool enabled);
  // The same request with the host's whole answer: true is applied, anything else (or a
  // failure, which is logged) refused.
  static QCoro::Task<KillSwitchAnswer> answerKillSwitch(bool enabled);
  static QCoro::Task<void> setSmartConnectEnabled(bool enabled);
  static std::unique_ptr<StateTextStream> connectionStateStream();
};

}  // namespace brelmx
