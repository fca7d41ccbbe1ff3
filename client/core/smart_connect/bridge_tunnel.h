#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "data/models/bridge_server.h"

namespace brelmx {

// Asks a bridge to set up the hop to an exit server for a Smart Connect bridge attempt:
// HTTPS POST "/bridge/connect" on the bridge's port, bearer token, only 200 answers. A
// certificate that fails ordinary validation is taken only for the bridge's own pin.
class BridgeTunnel {
 public:
  static constexpr std::chrono::seconds kTimeout{15};
  static constexpr int kDefaultPort = 8443;

  explicit BridgeTunnel(Clock& clock = Clock::current());

  // The bridge's answer object, or none when the answer is not an object. Throws on every
  // failure (no answer, time-out, refused certificate, another status).
  QCoro::Task<std::optional<nlohmann::ordered_json>> establish(QString accessToken, BridgeServer bridge,
                                                               BrelmXServer exitServer, QString protocolWord,
                                                               std::optional<QString> wireGuardPublicKey = std::nullopt);

  // The server record a protocol client dials in place of the exit server; it keeps the
  // bridge's pin.
  static BrelmXServer serverFor(const BridgeServer& bridge);
  // "teams", "google" and "shaparak" (any case) name their profile; any other word is teams.
  static MimicryProtocol mimicryFor(const QString& word);
  static int portOf(const BridgeServer& bridge) { return bridge.port.value_or(kDefaultPort); }

 private:
  Clock& m_clock;
  Logger m_log{QStringLiteral("BridgeTunnel")};
};

}  // namespace brelmx
