#pragma once

#include <QString>

namespace brelmx {

// What the main shell reaches outside itself. The root view fills it.
class MainShellActions {
 public:
  virtual ~MainShellActions() = default;

  // The text filter of the embedded server list; empty clears it.
  virtual void setServerSearchQuery(const QString& query) = 0;
  // A message to the AI assistant; its reply and failures show in the embedded chat.
  virtual void sendAIMessage(const QString& text) = 0;
  // The connection's statistics polling, the ads and the telemetry, paused while the window
  // is not in front; a service that fails does not keep the others from switching.
  virtual void setServicesBackgroundMode(bool background) = 0;
};

}  // namespace brelmx
