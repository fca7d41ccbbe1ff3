#pragma once

#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/providers/security_provider.h"
#include "task_runner.h"

namespace brelmx::testing {

// The security state of the devserver's demo account, signed in on "this-pc" (Windows 11)
// after a sign-in on a phone ("Pixel 8", android), so the device list holds two entries.
struct SignedInSecurity {
  using Json = nlohmann::json;

  brelmvpn::devtest::DevserverProcess server;
  FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
  MemorySecretStore keyring;
  RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
  AuthRepository repository{client, keyring};
  SecurityProvider security{client, keyring};

  SignedInSecurity() {
    signInAs("phone-1", "Pixel 8", "android");
    const Json data = signInAs("this-pc", "", "Windows 11").at("data");
    runToEnd(repository.storeTokens(QString::fromStdString(data.at("access_token").get<std::string>()),
                                    QString::fromStdString(data.at("refresh_token").get<std::string>())));
  }
  Json signInAs(const char* deviceId, const char* name, const char* platform, const char* password = "demo-password") {
    Json body{{"email", "demo@brelm.test"}, {"password", password}, {"device_id", deviceId}, {"platform", platform}};
    if (*name) body["device_name"] = name;
    return server.request("POST", "/api/v1/auth/login", body.dump(), {{"Content-Type", "application/json"}}).json();
  }
};

}  // namespace brelmx::testing
