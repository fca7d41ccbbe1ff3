#pragma once

#include <QtTest>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "../foundation/scripted_http_server.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/bridge_repository.h"
#include "loopback_fixtures.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/screens/settings/bridge_settings/bridge_settings_controller.h"
#include "task_runner.h"

namespace brelmx::testing {

// Two bridges: "b1" in Germany measured at 42 ms, "b2" in the Netherlands, offline and not
// measured.
inline const QByteArray kTwoBridges = R"({"bridges": [
  {"id": "b1", "name": "edge-de", "country_code": "DE", "ip_address": "127.0.0.1", "latency_ms": 42},
  {"id": "b2", "name": "edge-nl", "country_code": "NL", "ip_address": "127.0.0.1", "online": false}]})";

inline QByteArray bridgeSettings(bool enabled, bool autoSelect, const char* selected = nullptr) {
  return QByteArray(R"({"enabled": )") + (enabled ? "true" : "false") + R"(, "auto_select": )" +
         (autoSelect ? "true" : "false") + R"(, "selected_bridge_id": )" +
         (selected ? QByteArray("\"") + selected + "\"" : QByteArray("null")) + "}";
}

// The bridge settings screen over a scripted backend: the real REST client, repository,
// provider and controller; `backs` counts the back button.
struct BridgeRig {
  BridgeRig() {
    auto init = client.initialize();
    QTRY_VERIFY(client.isGateOpen());
  }
  // Scripts the three reads; an empty recommended body answers 404 (no recommendation).
  void script(const QByteArray& settings, const QByteArray& bridges, const QByteArray& recommended = {}) {
    http.script("/bridges/settings", {answer(200, settings)});
    http.script("/bridges", {answer(200, bridges)});
    http.script("/bridges/recommended", {recommended.isEmpty() ? answer(404, "{}") : answer(200, recommended)});
  }
  void load() {
    Running<bool> run(asBool(provider.initialize()));
    QVERIFY(run.wait());
  }
  QList<ScriptedHttpServer::Request> writes() const {
    QList<ScriptedHttpServer::Request> puts;
    for (const auto& r : http.requests()) {
      if (r.method == "PUT") puts.append(r);
    }
    return puts;
  }

  ScriptedHttpServer http;
  FakeFailover failover{http.authority()};
  MemorySecretStore secrets;
  brelmx::RestApiClient client{failover, secrets, QStringLiteral("http://") + http.authority()};
  brelmx::BridgeRepository repository{client};
  brelmx::BridgeProvider provider{repository};
  int backs = 0;
  brelmx::BridgeSettingsController controller{provider, [this] { ++backs; }};
};

}  // namespace brelmx::testing
