#pragma once

#include <QStringList>
#include <optional>

#include "data/models/brelm_x_server.h"
#include "presentation/screens/servers/server_list_actions.h"

namespace brelmx::testing {

// Records what a tap asked for.
class RecordingActions final : public ServerListActions {
 public:
  std::optional<QString> authToken() const override { return token; }
  std::optional<QString> userId() const override { return QStringLiteral("u-1"); }
  void goToHome() override { calls << QStringLiteral("home"); }
  void showError(const QString& message) override { calls << QStringLiteral("error ") + message; }
  QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString>, std::optional<brelmx::MimicryProtocol> preferred,
                                 std::optional<QString> user, brelmx::FragmentConfig fragment) override {
    calls << QStringLiteral("smart %1 %2 %3").arg(server.id, preferred ? QStringLiteral("pref") : QStringLiteral("none"),
                                                  user.value_or(QString()));
    lastFragment = fragment;
    co_return;
  }
  QCoro::Task<void> connect(BrelmXServer server, brelmx::ServerConnectRequest request) override {
    calls << QStringLiteral("connect %1").arg(server.id);
    last = request;
    lastFragment = request.fragmentConfig;
    co_return;
  }

  std::optional<QString> token = QStringLiteral("t");
  QStringList calls;
  std::optional<brelmx::ServerConnectRequest> last;
  std::optional<brelmx::FragmentConfig> lastFragment;
};

}  // namespace brelmx::testing
