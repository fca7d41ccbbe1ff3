#pragma once

#include <QCoroTask>
#include <optional>

#include "presentation/providers/connection_provider.h"
#include "presentation/screens/servers/server_connect_request.h"

namespace brelmx {

// The two connect roads a screen's actions interface declares (`Actions`), taken over the one
// connection engine, which reports its failures through its own state.
template <typename Actions>
class EngineConnectRoads : public Actions {
 public:
  explicit EngineConnectRoads(ConnectionProvider& connection) : m_connection(connection) {}

  QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                 std::optional<MimicryProtocol> preferredMimicry, std::optional<QString> userId,
                                 FragmentConfig fragmentConfig) override {
    const std::optional<ConnectionResult> result =
        co_await m_connection.smartConnect(std::move(server), std::move(userCountryCode), preferredMimicry,
                                           std::move(userId), std::move(fragmentConfig));
    Q_UNUSED(result);
  }
  QCoro::Task<void> connect(BrelmXServer server, ServerConnectRequest request) override {
    co_await m_connection.connect(request.forServer(std::move(server)));
  }

 protected:
  ConnectionProvider& m_connection;
};

}  // namespace brelmx
