#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "../foundation/scripted_http_server.h"
#include "core/network/doh_service.h"
#include "core/network/http_client.h"
#include "core/platform/connectivity_monitor.h"
#include "core/services/debug_log_service.h"
#include "core/services/brelmconnect_service.h"
#include "core/services/preferences_store.h"
#include "core/services/ssh_service.h"
#include "core/services/telemetry_queue.h"
#include "core/services/token_service.h"
#include "core/services/token_store.h"
#include "core/services/vless_service.h"
#include "core/services/wireguard_service.h"
#include "data/api/rest/rest_api_client.h"
#include "data/api/rest/servers_api.h"
#include "data/repositories/bridge_repository.h"
#include "data/repositories/smart_connect_repository.h"
#include "fake_vpn_host.h"
#include "host/vpn_channel_names.h"
#include "manual_clock.h"
#include "core/smart_connect/smart_connect_runner.h"
#include "presentation/providers/connection_provider.h"

namespace brelmx::testing {

class FakeConnectivity final : public ConnectivityMonitor {
 public:
  QList<ConnectivityResult> current() const override { return kinds; }
  void set(QList<ConnectivityResult> next) {
    kinds = std::move(next);
    emit changed(kinds);
  }
  QList<ConnectivityResult> kinds{ConnectivityResult::wifi};
};

// Smart Connect as the engine sees it: hands out statuses, then a scripted result, optionally
// after a hold; records what it was asked.
class FakeSmartConnect final : public SmartConnectRunner {
 public:
  QCoro::Task<ConnectionResult> smartConnect(Request request) override {
    requests.append(request);
    request.onStatusUpdate(SmartConnectStatus::initial());
    if (hold) {
      const std::shared_ptr<SharedCompletion> gate = m_gate;
      co_await gate->wait();
    }
    cancelledAtEnd = request.isCancelled();
    ConnectionResult answer = result;
    co_return answer;
  }
  QCoro::Task<TrafficVerificationResult> verifyTraffic(QString, QString serverAddress, ResultHandler onResult) override {
    verifiedAddresses.append(serverAddress);
    TrafficVerificationResult answer = verification;
    onResult(answer);
    co_return answer;
  }
  QCoro::Task<void> flushTelemetryQueue() override {
    ++flushes;
    co_return;
  }
  void release() { m_gate->complete(); }

  ConnectionResult result = ConnectionResult::succeeded(MimicryProtocol::zoom, VPNProtocol::vless, std::chrono::seconds(3), false);
  bool hold = false;
  bool cancelledAtEnd = false;
  QList<Request> requests;
  QStringList verifiedAddresses;
  // What each traffic check finds: by default the tunnel carries traffic.
  TrafficVerificationResult verification = [] {
    TrafficVerificationResult ok;
    ok.success = ok.dns = ok.http = true;
    return ok;
  }();
  int flushes = 0;

 private:
  std::shared_ptr<SharedCompletion> m_gate = std::make_shared<SharedCompletion>();
};

// A signed-in user whose access token is good for decades.
class LongTokenStore final : public TokenStore {
 public:
  std::optional<QString> cachedAccessToken() const override { return access; }
  std::optional<QString> cachedRefreshToken() const override { return QStringLiteral("refresh-token"); }
  TokenRefreshOutcome lastRefreshOutcome() const override { return TokenRefreshOutcome::success; }
  QCoro::Task<bool> refreshToken() override { co_return false; }
  QCoro::Task<std::optional<bool>> awaitRefreshIfInProgress() override { co_return std::nullopt; }
  QCoro::Task<void> refreshUser() override { co_return; }

  std::optional<QString> access = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") +
                                  QString::fromLatin1(QByteArray(R"({"user_id":7,"exp":4000000000})")
                                                          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
                                  QStringLiteral(".c2ln");
};

// The connection engine over a fake host, the manual clock, a scripted backend (or the one at
// `backend`) and a fake network. The protocol clients are real; their control-plane requests
// run on the real clock. Build the provider with start() once the host's script is set.
struct EngineRig {
  Clock& real = Clock::current();
  ManualClock clock;
  QTemporaryDir dir;
  ScriptedHttpServer http;
  QString backend;
  FakeFailover failover{backend};
  MemorySecretStore secrets;
  RestApiClient rest{failover, secrets, QStringLiteral("http://") + backend, real};
  ServersApi servers{rest};
  WireGuardService wireGuard{servers, WireGuardService::buildControlPlaneClient()};
  // No DNS-over-HTTPS provider: nothing leaves the machine.
  DohService doh{real, nullptr, {}};
  VlessService vless{rest, doh, VlessService::buildControlPlaneClient()};
  BrelmConnectService brelmConnect{BrelmConnectService::buildControlPlaneClient()};
  SshService ssh{SshService::buildControlPlaneClient()};
  LongTokenStore tokenStore;
  TokenService tokens{tokenStore, clock};
  BridgeRepository bridges{rest};
  // Queued reports go to the preferences store of the rig.
  TelemetryQueue telemetryQueue{nullptr, clock};
  SmartConnectRepository smartConnectRepository{rest, telemetryQueue, clock};
  DebugLogService debugLog{rest, nullptr, clock};
  FakeConnectivity connectivity;
  FakeSmartConnect smart;
  std::shared_ptr<FakeVpnHost> host = std::make_shared<FakeVpnHost>(clock);
  // Empty: no disguise choice, as before the mimicry manager is set in.
  ConnectionProvider::MimicryChoice bestMimicry;
  std::unique_ptr<ConnectionProvider> provider;
  int notifications = 0;

  explicit EngineRig(QString backendAuthority = {})
      : backend(backendAuthority.isEmpty() ? http.authority() : std::move(backendAuthority)) {
    Clock::setCurrent(&clock);
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    ChannelRegistry::instance().setMethodHandler(QString::fromLatin1(vpn_channels::kMethods), host);
    auto init = rest.initialize();
    QTRY_VERIFY(rest.isGateOpen());
    ScriptedHttpServer::Response ok;
    ok.body = R"({"success":true,"connection_id":"c-1","config_id":"k-1"})";
    for (const char* path : {"/connections/register", "/connections/disconnect", "/vpn/wireguard/sync"}) {
      http.script(path, {ok});
    }
    ScriptedHttpServer::Response off;
    off.body = R"({"enabled":false,"auto_select":true})";
    http.script("/bridges/settings", {off});
  }
  ~EngineRig() {
    // Background requests (register, disconnect notices) finish before their clients go.
    QTest::qWait(150);
    provider.reset();
    ChannelRegistry::instance().clearHandlers();
    PreferencesStore::setInstance(nullptr);
    Clock::setCurrent(nullptr);
  }

  ConnectionProvider& start() {
    provider = std::make_unique<ConnectionProvider>(ConnectionProvider::Collaborators{
        wireGuard, vless, brelmConnect, ssh, tokens, bridges, rest, &connectivity, bestMimicry, clock, &debugLog, &smart, nullptr,
        &smartConnectRepository});
    QObject::connect(provider.get(), &ConnectionProvider::changed, [this] { ++notifications; });
    settle();
    return *provider;
  }

  // Lets the event loop run the queued work, the backend's answers included.
  void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // Moves the clock in small steps, letting the work each step wakes run.
  void advance(std::chrono::milliseconds by) {
    const std::chrono::milliseconds step{100};
    for (std::chrono::milliseconds moved{0}; moved < by; moved += step) {
      clock.advance(std::min(step, by - moved));
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    settle();
  }

  static BrelmXServer server() {
    BrelmXServer s;
    s.id = QStringLiteral("42");
    s.name = QStringLiteral("Frankfurt 1");
    // Loopback with nothing listening: disconnect notices are refused at once.
    s.ipAddress = QStringLiteral("127.0.0.3");
    s.countryCode = QStringLiteral("DE");
    s.country = QStringLiteral("Germany");
    return s;
  }
  static ConnectionProvider::ConnectRequest wireGuardRequest() {
    ConnectionProvider::ConnectRequest request;
    request.server = server();
    request.mimicry = MimicryProtocol::google;
    request.protocol = VPNProtocol::wireguard;
    request.useBridge = false;
    return request;
  }

  // Lets a started operation run on; `done` turns true when it has returned.
  void track(QCoro::Task<void> task, bool& done) {
    done = false;
    [](QCoro::Task<void> t, bool& d) -> QCoro::Task<void> {
      co_await std::move(t);
      d = true;
    }(std::move(task), done);
    settle();
  }
  void connect(ConnectionProvider::ConnectRequest request, bool& done) { track(provider->connect(std::move(request)), done); }
  void disconnect(bool& done) { track(provider->disconnect(), done); }
  // A connect the host confirms at once.
  void connectConfirmed() {
    host->onCall = [](const QString& method) {
      if (method == QLatin1String("connect")) FakeVpnHost::sendState(vpn_channels::kWireGuardState, QStringLiteral("connected"));
    };
    bool done = false;
    connect(wireGuardRequest(), done);
    QTRY_VERIFY(done);
    host->onCall = nullptr;
  }
};

}  // namespace brelmx::testing
