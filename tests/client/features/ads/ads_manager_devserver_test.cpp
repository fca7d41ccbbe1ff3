#include <QtTest>

#include <functional>
#include <limits>

#include "ads_devserver_rig.h"
#include "core/utils/json_reader.h"
#include "features/ads/absent_ad_network.h"
#include "features/ads/ad_provider_manager.h"
#include "scripted_ad_network.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AdNetwork;
using brelmx::AdNetworkAdapter;
using brelmx::AdProviderManager;
using brelmx::testing::AdsDevserverRig;
using brelmx::testing::RecordingVpnPause;
using brelmx::testing::Running;
using brelmx::testing::ScriptedAdNetwork;
using Json = nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// The manager over the devserver; the Linux build's networks unless a scripted one is asked for.
struct ManagerRig {
  AdsDevserverRig ads;
  ScriptedAdNetwork* unity = nullptr;
  RecordingVpnPause vpn;
  std::unique_ptr<AdProviderManager> manager;
  int notifications = 0;

  explicit ManagerRig(bool scriptedUnity) {
    AdProviderManager::Parts parts;
    parts.api = &ads.api;
    parts.smartService = ads.smart.get();
    parts.analytics = &ads.analytics;
    parts.clock = &ads.clock;
    parts.localeName = QStringLiteral("en_US");
    if (scriptedUnity) {
      auto scripted = std::make_unique<ScriptedAdNetwork>(AdNetwork::unity);
      unity = scripted.get();
      parts.adapters.push_back(std::move(scripted));
    } else {
      parts.adapters.push_back(std::make_unique<brelmx::AbsentAdNetwork>(AdNetwork::unity, QStringLiteral("no SDK")));
    }
    parts.adapters.push_back(std::make_unique<brelmx::AbsentAdNetwork>(AdNetwork::levelplay, QStringLiteral("disabled")));
    manager = std::make_unique<AdProviderManager>(std::move(parts));
    QObject::connect(manager.get(), &AdProviderManager::changed, [this] { ++notifications; });
    brelmx::testing::finish(manager->initialize());
    manager->setProviders(&vpn, nullptr);
    brelmx::testing::finish(manager->loadStats());
  }
  // Runs the clock on in tenths of a second (through the flow's pauses) until `done` holds.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      QTest::qWait(10);
      if (!done()) ads.clock.advance(milliseconds(100));
    }
    return done();
  }
  QString iso(qint64 msFromNow) const { return brelmx::isoDateText(ads.clock.now().addMSecs(msFromNow).toUTC()); }
  // Every network spent, the user's statistics naming the next free moment.
  void scriptExhausted(qint64 nextMs, int count = 1) const {
    ads.script("GET", "/ad/providers/available", 200,
               Json{{"providers", Json::array({Json{{"provider", "unity_ads"}, {"available", false}}})}}.dump(), count);
    ads.script("GET", "/ad/stats", 200, Json{{"next_available_at", iso(nextMs).toStdString()}}.dump(), count);
  }
};

}  // namespace

class AdsManagerDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // No ad SDK on this desktop: nothing is ready or watchable, a watch ends with the texts of
  // the flow and the tunnel is never touched.
  void theLinuxNetworksLeaveTheTunnelAlone() {
    ManagerRig rig(false);
    QVERIFY(!rig.manager->isUsable(AdNetwork::unity));
    QVERIFY(!rig.manager->hasAdReady());
    QVERIFY(!rig.manager->canWatchAd());
    QVERIFY(rig.manager->configuredProviders().isEmpty());
    const bool watched = brelmx::testing::finish(rig.manager->watchAdForVPNTime());
    QVERIFY(!watched);
    QCOMPARE(rig.manager->errorText(), QStringLiteral("Could not load ad. Please try again."));
    QCOMPARE(rig.vpn.pauses, 0);
    QCOMPARE(rig.vpn.resumes, 0);
    QCOMPARE(rig.ads.requestsTo("POST", "/ad/session"), 0);
  }

  // Watched to the end: verified by the backend, the tunnel paused only for the show and back.
  void aCompletedAdIsVerifiedAndTheTunnelComesBack() {
    ManagerRig rig(true);
    const int before = rig.ads.requestsTo("POST", "/ad/verify");
    const Running<bool> watch(rig.manager->watchAdForVPNTime());
    QVERIFY(rig.runUntil([&] { return rig.unity->showing || watch.done(); }));
    QVERIFY(rig.unity->showing);
    QCOMPARE(rig.ads.requestsTo("POST", "/ad/session"), 1);
    QCOMPARE(rig.vpn.pauses, 1);
    rig.unity->end(AdNetworkAdapter::ShowOutcome::rewarded);
    QVERIFY(rig.runUntil([&] { return watch.done(); }));
    QVERIFY(watch.value());
    QCOMPARE(rig.ads.requestsTo("POST", "/ad/verify"), before + 1);
    QCOMPARE(rig.manager->stateName(), QStringLiteral("rewarded"));
    QCOMPARE(rig.vpn.resumes, 1);
    QVERIFY(rig.vpn.connected);
  }

  void aClosedAdEarnsNothingAndRestoresTheTunnel() {
    ManagerRig rig(true);
    const Running<bool> watch(rig.manager->watchAdForVPNTime());
    QVERIFY(rig.runUntil([&] { return rig.unity->showing || watch.done(); }));
    rig.unity->end(AdNetworkAdapter::ShowOutcome::closed);
    QVERIFY(rig.runUntil([&] { return watch.done(); }));
    QVERIFY(!watch.value());
    QCOMPARE(rig.manager->errorText(), QStringLiteral("Ad closed before completion"));
    QCOMPARE(rig.vpn.resumes, 1);
    QCOMPARE(rig.ads.requestsTo("POST", "/ad/verify"), 0);
  }

  // A second request 3 s into a show is refused at once, with no notification.
  void aSecondRequestWhileShowingIsRefused() {
    ManagerRig rig(true);
    const Running<bool> first(rig.manager->watchAdForVPNTime());
    QVERIFY(rig.runUntil([&] { return rig.unity->showing; }));
    // From the show's start: waiting for devserver's answers before it moves the manual clock on
    // 100 ms per 10 ms of real time, so on a loaded machine the requests alone can pass 3 s.
    rig.ads.clock.advance(milliseconds(3000));
    const int notified = rig.notifications;
    const bool second = brelmx::testing::finish(rig.manager->watchAdForVPNTime());
    QVERIFY(!second);
    QCOMPARE(rig.manager->errorText(), QStringLiteral("Ad in progress. Please wait."));
    QCOMPARE(rig.notifications, notified);
    QCOMPARE(rig.unity->shows, 1);
    rig.unity->end(AdNetworkAdapter::ShowOutcome::closed);
    QVERIFY(first.wait());
  }

  void cooldownFormattedTable() {
    const std::pair<qint64, const char*> rows[] = {{900, ""}, {59'000, "59s"}, {61'000, "1m 1s"}, {3'600'000, "60m 0s"}};
    ManagerRig rig(false);
    for (const auto& [ms, text] : rows) {
      rig.scriptExhausted(ms);
      brelmx::testing::finish(rig.manager->loadStats());
      QCOMPARE(rig.manager->cooldownFormatted(), QString::fromLatin1(text));
      QCOMPARE(rig.manager->hasCooldown(), ms >= 1000);
    }
  }

  // 5.7 s shows 4, 3, 2, 1, 0 on the following ticks; the sixth asks the backend again.
  void aCooldownTicksInWholeSeconds() {
    ManagerRig rig(false);
    rig.scriptExhausted(5700);
    brelmx::testing::finish(rig.manager->loadStats());
    QList<qint64> shown;
    for (int tick = 0; tick < 5; ++tick) {
      rig.ads.clock.advance(seconds(1));
      shown << std::chrono::duration_cast<seconds>(rig.manager->cooldownRemaining()).count();
    }
    QCOMPARE(shown, (QList<qint64>{4, 3, 2, 1, 0}));
    const int checks = rig.ads.requestsTo("GET", "/ad/availability");
    rig.ads.clock.advance(seconds(1));
    QVERIFY(rig.ads.waitForRequests("GET", "/ad/availability", checks + 1));
  }

  // The backend's list decides the reward shown and the remaining count over usable networks;
  // an available network with none left still counts as watchable.
  void gettersFollowTheProvidersAnswer() {
    ManagerRig rig(true);
    rig.ads.script("GET", "/ad/providers/available", 200,
                   Json{{"providers", Json::array({Json{{"provider", "unity_ads"}, {"available", true},
                                                        {"remaining_today", 0}, {"reward", {{"credits", 2.5}}}},
                                                   Json{{"provider", "yandex"}, {"available", false}, {"remaining_today", 4}},
                                                   Json{{"provider", "applovin"}, {"available", true}, {"remaining_today", 9}}})},
                        {"current_provider", "unity_ads"}}
                       .dump());
    brelmx::testing::finish(rig.manager->loadStats());
    QVERIFY(rig.manager->canWatchAd());
    // Yandex has no adapter in this build, so its four do not count; the unknown name is ignored.
    QCOMPARE(rig.manager->remainingAdsToday(), 0);
    QCOMPARE(rig.manager->nextAdRewardCredits(), 2.5);
  }

  // Counts at the 64-bit end add up to as many as can be, never wrapping to a negative "none left".
  void remainingCountsNeverWrap() {
    ManagerRig rig(true);
    const auto provider = [](const char* name, Json remaining) {
      return Json{{"provider", name}, {"available", true}, {"remaining_today", std::move(remaining)}};
    };
    rig.ads.script("GET", "/ad/providers/available", 200,
                   Json{{"providers", Json::array({provider("unity_ads", INT64_MAX), provider("applovin", INT64_MAX)})}}.dump());
    brelmx::testing::finish(rig.manager->loadStats());
    QCOMPARE(rig.manager->remainingAdsToday(), std::numeric_limits<int>::max());
  }
};

BRELM_QTEST_GUILESS_MAIN(AdsManagerDevserverTest)

#include "ads_manager_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
