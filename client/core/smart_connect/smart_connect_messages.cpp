#include "core/smart_connect/smart_connect_messages.h"

#include <utility>

namespace brelmx {

QString localizeSmartConnectMessage(const QString& message, const MessageLookup& messages) {
  static const std::pair<const char*, const char*> exact[] = {
      {"Preparing connection...", "scPreparing"},
      {"Unable to establish connection", "scUnable"},
      {"Connecting...", "scConnecting"},
      {"Finding the best route...", "scFindingBestRoute"},
      {"Establishing secure tunnel...", "scEstablishingTunnel"},
      {"Optimizing connection...", "scOptimizing"},
      {"Trying a faster route...", "scFasterRoute"},
      {"Switching to enhanced mode...", "scEnhancedMode"},
      {"Finding optimal path...", "scOptimalPath"},
      {"Using enhanced routing...", "scEnhancedRouting"},
      {"Establishing multi-hop tunnel...", "scMultiHop"},
      {"Routing through secure gateway...", "scSecureGateway"},
      {"You're protected!", "scProtected"},
  };
  for (const auto& [text, key] : exact) {
    if (message == QLatin1String(text)) return messages.message(QString::fromLatin1(key)).value_or(message);
  }
  const QLatin1String routeTo("Finding the best route to ");
  const QLatin1String ellipsis("...");
  if (message.startsWith(routeTo) && message.endsWith(ellipsis) && message.size() >= routeTo.size() + ellipsis.size()) {
    const QString country = message.mid(routeTo.size(), message.size() - routeTo.size() - ellipsis.size());
    return messages.message(QStringLiteral("scFindingBestRouteToCountry"), {country}).value_or(message);
  }
  const QLatin1String connectedTo("Connected to ");
  if (message.startsWith(connectedTo)) {
    return messages.message(QStringLiteral("connectedToServer"), {message.mid(connectedTo.size())}).value_or(message);
  }
  return message;
}

}  // namespace brelmx
