#include <QtTest>

#include "../../engine/engine_rig.h"
#include "features/ads/absent_ad_network.h"
#include "features/ads/ad_analytics_service.h"
#include "features/ads/ad_api.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ads/ad_smart_service.h"
#include "features/ads/connection_ad_pause.h"
#include "scripted_ad_network.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AdNetwork;
using brelmx::AdNetworkAdapter;
using brelmx::ConnectionState;
using brelmx::testing::EngineRig;
using brelmx::testing::FakeVpnHost;
using brelmx::testing::Running;
using brelmx::testing::ScriptedAdNetwork;
using brelmx::testing::ScriptedHttpServer;

namespace {

ScriptedHttpServer::Response json(const QByteArray& body) {
  ScriptedHttpServer::Response r;
  r.body = body;
  return r;
}

// The ads manager over the real connection engine (its host faked, the host confirming every
// connect), the tunnel up on the rig's server, and the backend's ad calls scripted.
struct TunnelRig {
  EngineRig engine;
  brelmx::AdApi api{engine.rest};
  std::unique_ptr<brelmx::AdSmartService> smart;
  std::unique_ptr<brelmx::AdAnalyticsService> analytics;
  std::unique_ptr<brelmx::ConnectionAdPause> pause;
  std::unique_ptr<brelmx::AdProviderManager> manager;
  ScriptedAdNetwork* unity = nullptr;

  explicit TunnelRig(bool scriptedUnity) {
    engine.http.script("/ad/providers/available",
                       {json(R"({"providers":[{"provider":"unity_ads","available":true,"remaining_today":3,"ecpm_rank":1}],)"
                             R"("can_watch_any":true,"current_provider":"unity_ads"})")});
    engine.http.script("/ad/stats", {json(R"({"can_watch_ad":true,"remaining_today":3})")});
    engine.http.script("/ad/availability", {json(R"({"can_watch":true})")});
    engine.http.script("/ad/session",
                       {json(R"({"id":7,"status":"pending","token":"t-7","user_id":1,"provider":"unity_ads",)"
                             R"("ad_type":"rewarded","created_at":"2026-01-01T00:00:00Z","expires_at":"2099-01-01T00:00:00Z"})")});
    engine.http.script("/ad/verify", {json(R"({"success":true,"reward_type":"vpn_seconds","reward_amount":180})")});
    engine.start();
    engine.host->onCall = [](const QString& method) {
      if (method == QLatin1String("connect")) {
        FakeVpnHost::sendState(brelmx::vpn_channels::kWireGuardState, QStringLiteral("connected"));
      }
    };
    bool done = false;
    engine.connect(EngineRig::wireGuardRequest(), done);
    QTRY_VERIFY(done);
    smart = std::make_unique<brelmx::AdSmartService>(
        api, engine.connectivity, brelmx::PreferencesStore::instance(),
        brelmx::PendingVerificationFile(engine.dir.filePath(QStringLiteral("queue.json"))), engine.clock);
    analytics = std::make_unique<brelmx::AdAnalyticsService>(brelmx::PreferencesStore::instance(), engine.clock);
    brelmx::AdProviderManager::Parts parts;
    parts.api = &api;
    parts.smartService = smart.get();
    parts.analytics = analytics.get();
    parts.clock = &engine.clock;
    parts.localeName = QStringLiteral("en_US");
    if (scriptedUnity) {
      auto scripted = std::make_unique<ScriptedAdNetwork>(AdNetwork::unity);
      unity = scripted.get();
      parts.adapters.push_back(std::move(scripted));
    } else {
      parts.adapters.push_back(std::make_unique<brelmx::AbsentAdNetwork>(AdNetwork::unity, QStringLiteral("no SDK")));
    }
    parts.adapters.push_back(std::make_unique<brelmx::AbsentAdNetwork>(AdNetwork::levelplay, QStringLiteral("disabled")));
    manager = std::make_unique<brelmx::AdProviderManager>(std::move(parts));
    brelmx::testing::finish(manager->initialize());
    pause = std::make_unique<brelmx::ConnectionAdPause>(*engine.provider);
    manager->setProviders(pause.get(), nullptr);
  }
  ~TunnelRig() {
    manager->dispose();
    manager.reset();
  }
  // The clock moves on only after the real replies of a step had their time: on a loaded machine
  // the backend's answers otherwise arrive after the flow's thirty simulated seconds are spent.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
      QTest::qWait(10);
      if (!done()) engine.advance(std::chrono::milliseconds(100));
    }
    return done();
  }
};

}  // namespace

class AdsTunnelPauseEngineTest : public QObject {
  Q_OBJECT

 private slots:
  // This desktop's networks: a watch ends without an ad and the engine is never asked to
  // take the tunnel down.
  void theDesktopNetworksNeverTouchTheTunnel() {
    TunnelRig rig(false);
    const int connects = rig.engine.host->count("connect");
    const Running<bool> watch(rig.manager->watchAdForVPNTime());
    QVERIFY(rig.runUntil([&] { return watch.done(); }));
    QVERIFY(!watch.value());
    QCOMPARE(rig.manager->errorText(), QStringLiteral("Could not load ad. Please try again."));
    QCOMPARE(rig.engine.host->count("disconnect"), 0);
    QCOMPARE(rig.engine.host->count("connect"), connects);
    QCOMPARE(rig.engine.provider->state(), ConnectionState::connected);
    QCOMPARE(rig.engine.http.requestsTo("/ad/session").size(), 0);
  }

  // A network that serves: the tunnel goes down only once the ad is loaded and its session
  // open, and after the verified reward it comes back on the same server.
  void aWatchedAdBringsTheTunnelBackOnTheSameServer() {
    TunnelRig rig(true);
    const int connects = rig.engine.host->count("connect");
    const Running<bool> watch(rig.manager->watchAdForVPNTime());
    QVERIFY(rig.runUntil([&] { return rig.unity->showing || watch.done(); }));
    QVERIFY(rig.unity->showing);
    QCOMPARE(rig.engine.http.requestsTo("/ad/session").size(), 1);
    QCOMPARE(rig.engine.host->count("disconnect"), 1);
    QVERIFY(rig.unity->loads >= 1);
    QCOMPARE(rig.engine.provider->state(), ConnectionState::disconnected);
    rig.unity->end(AdNetworkAdapter::ShowOutcome::rewarded);
    QVERIFY(rig.runUntil([&] { return watch.done(); }));
    QVERIFY(watch.value());
    QCOMPARE(rig.engine.http.requestsTo("/ad/verify").size(), 1);
    QTRY_COMPARE(rig.engine.provider->state(), ConnectionState::connected);
    QCOMPARE(rig.engine.host->count("connect"), connects + 1);
    QCOMPARE(rig.engine.provider->currentServer()->id, QStringLiteral("42"));
  }

  // A second watch while the first has the tunnel paused is refused, and the first still brings
  // the tunnel back when its ad ends.
  void aSecondWatchDuringThePauseLeavesTheTunnelToTheFirst() {
    TunnelRig rig(true);
    const int connects = rig.engine.host->count("connect");
    const Running<bool> first(rig.manager->watchAdForVPNTime());
    QVERIFY(rig.runUntil([&] { return rig.engine.provider->state() == ConnectionState::disconnected || first.done(); }));
    QCOMPARE(rig.engine.provider->state(), ConnectionState::disconnected);
    const Running<bool> second(rig.manager->watchAdForVPNTime());
    QVERIFY(rig.runUntil([&] { return second.done(); }));
    QVERIFY(!second.value());
    QVERIFY(rig.runUntil([&] { return rig.unity->showing || first.done(); }));
    QVERIFY(rig.unity->showing);
    rig.unity->end(AdNetworkAdapter::ShowOutcome::rewarded);
    QVERIFY(rig.runUntil([&] { return first.done(); }));
    QVERIFY(first.value());
    QTRY_COMPARE(rig.engine.provider->state(), ConnectionState::connected);
    QCOMPARE(rig.engine.host->count("connect"), connects + 1);
    QCOMPARE(rig.engine.http.requestsTo("/ad/session").size(), 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(AdsTunnelPauseEngineTest)

#include "ads_tunnel_pause_engine_test.moc"

}  // namespace BRELM_TEST_FILE
