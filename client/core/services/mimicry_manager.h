#pragma once

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "core/network/http_client.h"
#include "core/services/protocol_status.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "data/models/mimicry_protocol.h"

namespace brelmx {

class TokenStore;

// Picks the traffic-disguise profile of a connection: the region table's profile when the
// server offers one, else the best of the profiles a probe of the server finds working.
// Keeps no results, so every choice that needs probes probes again.
class MimicryManager {
 public:
  // Bound of one probe's wait for its answer and of each read of it.
  static constexpr std::chrono::seconds kProbeLimit{10};
  // An answer within this is working, a later one slow.
  static constexpr std::chrono::milliseconds kWorkingLimit{3000};

  // Each profile the server offers with its status, in the server's order.
  using ProbeResults = QList<QPair<MimicryProtocol, ProtocolStatus>>;

  // Reads the current access token from `tokens` for every probe.
  explicit MimicryManager(const TokenStore& tokens, Clock& clock = Clock::current());

  // Never fails: https when the region table has nothing the server offers and no probe works.
  QCoro::Task<MimicryProtocol> getBestProtocol(BrelmXServer server, std::optional<QString> countryCode);
  // One probe at a time, in the server's order; a profile the server lists twice is probed once.
  QCoro::Task<ProbeResults> testAllProtocols(BrelmXServer server);
  // Never fails; unknown without an access token, and then nothing is sent.
  QCoro::Task<ProtocolStatus> testProtocol(BrelmXServer server, MimicryProtocol protocol);

  // The region row's primary profile when `offered` holds it, else its first alternate that
  // `offered` holds; nothing without a country code or when the server offers none of them.
  static std::optional<MimicryProtocol> regionChoice(const QList<MimicryProtocol>& offered,
                                                     const std::optional<QString>& countryCode);
  // Among working profiles (server order): the first recommended for the country code exactly
  // as given, else the first recommended everywhere, else teams, else the first; https for none.
  static MimicryProtocol choiceAmongWorking(const QList<MimicryProtocol>& working,
                                            const std::optional<QString>& countryCode);
  static QString probePath(MimicryProtocol protocol);
  // The server's endpoint (never the regional one), its port and the profile's path.
  static QUrl probeUrl(const BrelmXServer& server, MimicryProtocol protocol);

 private:
  const TokenStore& m_tokens;
  Clock& m_clock;
  HttpClient m_http;
  Logger m_log{QStringLiteral("MimicryManager")};
};

}  // namespace brelmx
