#pragma once

#include <QtTest>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "../foundation/scripted_http_server.h"
#include "core/services/network_analyzer.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/server_repository.h"
#include "loopback_fixtures.h"
#include "presentation/providers/server_provider.h"
#include "task_runner.h"

namespace brelmx::testing {

// The backend is scripted; the servers' control planes are a loopback listener, so the
// latency pass measures real connects.
struct ServerRig {
  ServerRig() : analyzer(monitor, endpoints(listener.port())), repository(client, analyzer), provider(repository) {
    auto init = client.initialize();
    QTRY_VERIFY(client.isGateOpen());
  }
  // A latency pass still running when the rig goes resumes later into the freed provider.
  ~ServerRig() {
    if (!QTest::qWaitFor([this] { return !provider.isMeasuringLatency(); }, 10000)) {
      qWarning("ServerRig: the latency pass did not end in 10 s; the provider goes while it runs");
    }
  }
  static brelmx::NetworkEndpoints endpoints(quint16 port) {
    brelmx::NetworkEndpoints e;
    e.controlPlanePort = port;
    return e;
  }
  ScriptedHttpServer http;
  FakeFailover failover{http.authority()};
  MemorySecretStore secrets;
  brelmx::RestApiClient client{failover, secrets, QStringLiteral("http://") + http.authority()};
  CountingListener listener;
  FakeConnectivityMonitor monitor;
  brelmx::NetworkAnalyzer analyzer;
  brelmx::ServerRepository repository;
  brelmx::ServerProvider provider;

  void load() {
    Running<bool> run(asBool(provider.loadServers()));
    QVERIFY(run.wait());
    Running<bool> pass(asBool(provider.latencyPassDone()));
    QVERIFY(pass.wait());
  }
};

}  // namespace brelmx::testing
