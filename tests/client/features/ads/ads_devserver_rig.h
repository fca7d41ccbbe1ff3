/*
 * Supplies the shared setup for ad tests that talk to a local devserver: a signed-in client, the
 * ad services on a manual clock, and helpers to script answers and count requests. Later members
 * take references to earlier ones, so their declaration order matters. The constructor signs in
 * last, once all of them exist.
 */
#pragma once

#include <QtTest>
#include <nlohmann/json.hpp>

#include "core/services/preferences_store.h"
#include "devserver_sign_in_stack.h"
#include "features/ads/absent_ad_network.h"
#include "features/ads/ad_analytics_service.h"
#include "features/ads/ad_api.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ads/ad_smart_service.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "temp_dir.h"

namespace brelmx::testing {

// Connectivity the test switches; it starts on ethernet.
class ScriptedConnectivity final : public ConnectivityMonitor {
  Q_OBJECT

 public:
  QList<ConnectivityResult> current() const override { return m_kinds; }
  void set(QList<ConnectivityResult> kinds) {
    // Setting the same list again sends no signal. The new list is stored before the signal, so a
    // slot that calls current() already sees it.
    if (kinds == m_kinds) return;
    m_kinds = std::move(kinds);
    emit changed(m_kinds);
  }

 private:
  QList<ConnectivityResult> m_kinds{ConnectivityResult::ethernet};
};

// The ad calls over a devserver of their own, signed in as the demo account, with the
// verification service on a manual clock, a scripted connectivity and files in a temp dir.
struct AdsDevserverRig {
  DevserverSignInStack stack;
  brelm::testing::TempDir dir{"ads-rig"};
  ManualClock clock{QDateTime::currentDateTimeUtc()};
  ScriptedConnectivity connectivity;
  PreferencesStore prefs{path("prefs.json")};
  AdApi api{stack.client};
  std::unique_ptr<AdSmartService> smart = makeSmart();
  AdAnalyticsService analytics{prefs, clock};

  AdsDevserverRig() { finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))); }

  QString path(const char* name) const { return QString::fromStdString((dir.path() / name).string()); }
  QString queuePath() const { return path("queue.json"); }
  // Every call builds a new service over the same queue file and preferences, so a test can
  // replace the first one as a restart would.
  std::unique_ptr<AdSmartService> makeSmart() {
    return std::make_unique<AdSmartService>(api, connectivity, prefs, PendingVerificationFile(queuePath()), clock);
  }

  void script(const std::string& method, const std::string& path, unsigned status, const std::string& body,
              int count = 1) const {
    stack.script(method, path, status, body, count);
  }
  // Adds the /api/v1 prefix itself, so callers pass the short path, such as /ad/session.
  int requestsTo(const std::string& method, const std::string& path) const {
    int n = 0;
    for (const auto& entry : stack.server.requests()) {
      if (entry.at("method") == method && entry.at("path") == "/api/v1" + path) ++n;
    }
    return n;
  }
  bool waitForRequests(const std::string& method, const std::string& path, int count, int ms = 10000) const {
    // Waits for at least this many requests in total, so callers add to a count taken earlier.
    return QTest::qWaitFor([&] { return requestsTo(method, path) >= count; }, ms);
  }
  // The manager's parts over this rig, with the networks this desktop has (none can serve).
  AdProviderManager::Parts desktopParts() {
    // The parts borrow plain pointers, so the rig must outlive the manager, and replacing the
    // smart service afterwards would leave its pointer dangling. The adapters are handed over.
    AdProviderManager::Parts parts;
    parts.api = &api;
    parts.smartService = smart.get();
    parts.analytics = &analytics;
    parts.clock = &clock;
    parts.localeName = QStringLiteral("en_US");
    parts.adapters.push_back(std::make_unique<AbsentAdNetwork>(AdNetwork::unity, QStringLiteral("no SDK")));
    parts.adapters.push_back(std::make_unique<AbsentAdNetwork>(AdNetwork::levelplay, QStringLiteral("no SDK")));
    return parts;
  }
  AdSession newSession() { return finish(api.startAdSession(QStringLiteral("unity_ads"))); }
  // Writes the same file that makeSmart() gives to the service.
  void storeQueue(const std::vector<PendingVerification>& queue) const { PendingVerificationFile(queuePath()).save(queue); }
};

}  // namespace brelmx::testing
