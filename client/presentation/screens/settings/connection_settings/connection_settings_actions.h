#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "presentation/screens/servers/server_connect_request.h"

namespace brelmx {

struct BrelmXServer;

// What the connection settings screen reaches outside the store: the connection engine, the
// session, the shell and the snackbar. The composition root fills it once the connection
// provider exists and calls the controller's connectionChanged() on each of its changes.
class ConnectionSettingsActions {
 public:
  enum class Phase { idle, busy, connected };

  virtual ~ConnectionSettingsActions() = default;

  // idle covers disconnected and error; busy covers connecting, reconnecting and disconnecting.
  virtual Phase phase() const = 0;
  // Empty when no server is connected.
  virtual QString currentServerName() const = 0;
  virtual std::optional<QString> authToken() const = 0;
  virtual std::optional<QString> userId() const = 0;
  // The connection provider's own copy of the kill-switch choice.
  virtual void setCachedKillSwitch(bool enabled) = 0;
  virtual void showError(const QString& message) = 0;
  // Pops the page, or shows the shell's first tab when it is a tab root.
  virtual void back() = 0;
  virtual QCoro::Task<void> disconnect() = 0;
  virtual QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                         std::optional<MimicryProtocol> preferredMimicry,
                                         std::optional<QString> userId, FragmentConfig fragmentConfig) = 0;
  virtual QCoro::Task<void> connect(BrelmXServer server, ServerConnectRequest request) = 0;
};

}  // namespace brelmx
