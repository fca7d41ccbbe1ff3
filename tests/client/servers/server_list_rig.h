#pragma once

#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/servers/server_list_controller.h"
#include "qml_view_harness.h"
#include "recording_server_list_actions.h"
#include "server_rig.h"

namespace brelmx::testing {

// The server list over a scripted backend with three servers, one of each kind, and the
// user's taps recorded.
struct ServerListRig {
  ServerListRig() : settings(servers.analyzer), controller(servers.provider, settings, actions) {}

  // Scripts the backend's list and shows the screen, which loads it; returns the harness's error text.
  QString show(QmlViewHarness& harness) {
    servers.http.script("/servers", {answer(200, R"({"servers": [
      {"id": 1, "name": "de-1", "country_code": "DE", "location": "Frankfurt", "ip_address": "127.0.0.1", "deployment_type": "brelm_dc"},
      {"id": 2, "name": "nl-1", "country_code": "NL", "region": "westeurope", "ip_address": "127.0.0.1", "deployment_type": "partner"},
      {"id": 3, "name": "us-1", "country_code": "US", "ip_address": "127.0.0.2"}]})")});
    harness.view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    return harness.show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/ServerListScreen.qml")));
  }

  ServerRig servers;
  ConnectionSettingsProvider settings;
  RecordingActions actions;
  ServerListController controller;
};

}  // namespace brelmx::testing
