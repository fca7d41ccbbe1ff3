#pragma once

#include "../servers/server_rig.h"
#include "fake_home_connection.h"
#include "manual_clock.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/home/home_controller.h"
#include "qml_view_harness.h"

namespace brelmx::testing {

// The home page over a scripted server list with two servers, a fake engine and a manual clock.
struct HomeRig {
  HomeRig() : settings(servers.analyzer), controller(connection, servers.provider, settings, actions, clock) {}

  // Scripts the backend's lists and shows the page; returns the harness's error text.
  QString show(QmlViewHarness& harness) {
    servers.http.script("/servers", {answer(200, R"({"servers": [
      {"id": 1, "name": "de-1", "country_code": "DE", "location": "Frankfurt", "ip_address": "127.0.0.1"},
      {"id": 2, "name": "nl-1", "country_code": "NL", "region": "westeurope", "ip_address": "127.0.0.1"}]})")});
    servers.http.script("/vpn/servers/recommended", {answer(200, "{}")});
    harness.view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    return harness.show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/HomeScreen.qml")));
  }

  ServerRig servers;
  ConnectionSettingsProvider settings;
  ManualClock clock;
  FakeHomeConnection connection;
  RecordingHomeActions actions;
  HomeController controller;
};

}  // namespace brelmx::testing
