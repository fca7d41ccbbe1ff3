#pragma once

#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>

#include "../network/scripted_probe.h"
#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/network/failover_service.h"
#include "core/services/preferences_store.h"
#include "core/utils/shared_completion.h"
#include "data/models/brelm_x_server.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/settings/connection_settings/connection_settings_actions.h"
#include "presentation/screens/settings/connection_settings/connection_settings_controller.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"
#include "presentation/screens/settings/connection_settings/sheets/connection_sheets.h"
#include "qml_view_harness.h"
#include "scripted_kill_switch.h"
#include "server_rig.h"

namespace brelmx::testing {

// Records what the settings screen asked of the engine, the session and the shell.
class RecordingSettingsActions final : public ConnectionSettingsActions {
 public:
  Phase phase() const override { return state; }
  QString currentServerName() const override { return serverName; }
  std::optional<QString> authToken() const override { return token; }
  std::optional<QString> userId() const override { return QStringLiteral("u-1"); }
  void setCachedKillSwitch(bool enabled) override { calls << QStringLiteral("cachedKillSwitch %1").arg(enabled); }
  void showError(const QString& message) override { calls << QStringLiteral("error ") + message; }
  void back() override { calls << QStringLiteral("back"); }
  QCoro::Task<void> disconnect() override {
    calls << QStringLiteral("disconnect");
    co_return;
  }
  QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString>, std::optional<MimicryProtocol> preferred,
                                 std::optional<QString> user, FragmentConfig fragment) override {
    calls << QStringLiteral("smart %1 %2 %3").arg(server.id, preferred ? name(*preferred) : QStringLiteral("none"),
                                                  user.value_or(QString()));
    lastFragment = fragment;
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
    co_return;
  }
  QCoro::Task<void> connect(BrelmXServer server, ServerConnectRequest request) override {
    calls << QStringLiteral("connect %1 %2").arg(server.id, wireText(request.protocol));
    lastFragment = request.fragmentConfig;
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
    co_return;
  }

  Phase state = Phase::idle;
  QString serverName;
  std::optional<QString> token = QStringLiteral("t");
  QString failure;
  QStringList calls;
  std::optional<FragmentConfig> lastFragment;
};

// The hints the backend would send: the country of each request, an answer, and a hold that
// keeps the answer back until released.
struct ScriptedHints {
  std::optional<nlohmann::ordered_json> answer;
  QStringList countries;
  bool hold = false;
  std::shared_ptr<SharedCompletion> release = std::make_shared<SharedCompletion>();

  ProtocolSheetController::HintsSource source() {
    return [this](std::optional<QString> country, QString platform) -> QCoro::Task<std::optional<nlohmann::ordered_json>> {
      countries << country.value_or(QStringLiteral("<none>")) + QLatin1Char(' ') + platform;
      if (hold) {
        auto gate = release;
        co_await gate->wait();
      }
      std::optional<nlohmann::ordered_json> out = answer;
      co_return out;
    };
  }
};

// The settings screen and its sheets over real providers, a real failover with its state in
// the process's preferences store, and the engine and service recorded.
struct SettingsRig {
  SettingsRig()
      : probe(Clock::current()),
        failover(probe, PreferencesStore::instance(), FailoverService::Options{}),
        store(servers.analyzer),
        toggle(killSwitch, store),
        sheets(store, failover, PreferencesStore::instance(), hints.source()),
        controller(store, servers.provider, failover, toggle, actions) {}

  // Shows the settings screen over the rig's controller and sheets; returns the harness's error text.
  QString show(QmlViewHarness& harness) {
    harness.view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)},
                                         {QStringLiteral("sheets"), QVariant::fromValue(&sheets)}});
    return harness.show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/ConnectionSettingsScreen.qml")));
  }
  void setRegion(std::optional<UserRegion> region) {
    Running<bool> run(asBool(failover.setManualRegionOverride(region)));
    QVERIFY(run.wait());
  }

  ServerRig servers;
  ScriptedProbe probe;
  FailoverService failover;
  ConnectionSettingsProvider store;
  ScriptedKillSwitch killSwitch;
  KillSwitchToggle toggle;
  RecordingSettingsActions actions;
  ScriptedHints hints;
  ConnectionSheets sheets;
  ConnectionSettingsController controller;
};

}  // namespace brelmx::testing
