#pragma once

#include <QString>
#include <optional>

#include "core/services/traffic_verification_result.h"
#include "data/models/brelm_x_server.h"
#include "presentation/providers/connection_state.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The five looks of the state emblem.
enum class ConnectionStatus { connected, connecting, disconnecting, disconnected, error };

// The texts and colour roles of the home page's header and cards, from plain values. Colour
// roles are the palette's names: "accent", "neutral", "dim", "warning" (pink) and "danger".
class HomeFormat {
 public:
  static ConnectionStatus indicatorStatus(ConnectionState state);
  static QString emblemAsset(ConnectionStatus status, bool dark);

  // The header's status line; an engine in error reads as not connected.
  static QString headerStatusText(ConnectionState state, const l10n::AppLocalizations& l);
  static QString headerDotRole(ConnectionState state);
  // Country (when longer than 3 characters) and city joined by the language's list comma, else the
  // address, else the name.
  static std::optional<QString> formattedServerLocation(const std::optional<QString>& countryName,
                                                        const std::optional<QString>& cityName,
                                                        const std::optional<QString>& serverName,
                                                        const std::optional<QString>& serverIp,
                                                        const l10n::AppLocalizations& l);
  static QString headerLocationLine(ConnectionState state, const std::optional<QString>& formattedLocation,
                                    const l10n::AppLocalizations& l);

  // The status card's pill and subtitle.
  static QString statusText(ConnectionState state, const l10n::AppLocalizations& l);
  static QString statusRole(ConnectionState state);
  static QString subtitle(ConnectionState state, const std::optional<BrelmXServer>& currentServer,
                          const std::optional<TrafficVerificationResult>& verification,
                          VerificationStatus verificationStatus, const std::optional<QString>& errorMessage,
                          const l10n::AppLocalizations& l);
  // What a failed connect says to the user: the engine's diagnostic text (kept in the debug log)
  // read for its kind, told in the interface language.
  static QString failureText(const QString& engineMessage, const l10n::AppLocalizations& l);
  // "1h 0m 5s", "2m 3s", "59s" in the digits of the language.
  static QString formatDuration(qint64 seconds, const QString& languageCode, const l10n::AppLocalizations& l);

  // The server card.
  static QString signalRole(const std::optional<int>& latencyMs);
  static QString locationText(const BrelmXServer& server, const l10n::AppLocalizations& l);
  // "eastUs2" → "East Us 2".
  static QString readableRegion(const QString& region);
};

}  // namespace brelmx
