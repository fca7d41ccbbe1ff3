#pragma once

#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "scripted_http_server.h"

namespace brelmx::testing {

// A REST client on the real clock whose only domain is a scripted loopback backend.
struct ScriptedRestBackend {
  Clock& real = Clock::current();
  ScriptedHttpServer http;
  FakeFailover failover{http.authority()};
  MemorySecretStore secrets;
  RestApiClient rest{failover, secrets, QStringLiteral("http://") + http.authority(), real};
};

}  // namespace brelmx::testing
