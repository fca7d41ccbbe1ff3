#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "presentation/screens/servers/server_connect_request.h"

namespace brelmx {

struct BrelmXServer;

// What a tap on a server card reaches outside the list: the session, the shell and the
// connection engine. The composition root fills it once the connection provider exists.
class ServerListActions {
 public:
  virtual ~ServerListActions() = default;

  virtual std::optional<QString> authToken() const = 0;
  virtual std::optional<QString> userId() const = 0;
  virtual void goToHome() = 0;
  virtual void showError(const QString& message) = 0;
  virtual QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                         std::optional<MimicryProtocol> preferredMimicry,
                                         std::optional<QString> userId, FragmentConfig fragmentConfig) = 0;
  virtual QCoro::Task<void> connect(BrelmXServer server, ServerConnectRequest request) = 0;
};

}  // namespace brelmx
