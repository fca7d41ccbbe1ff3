/*
 * Runs the static IP provider against a devserver holding the demo account's seeded addresses, and
 * checks both what it reports and what it sends. A test loads the dashboard, takes a mark in the
 * devserver's request log, makes changes, and then counts the dashboard loads after the mark.
 * Scripted answers stand in front of the devserver's own and are used up one request at a time, so
 * the same call can fail first and succeed later. Successful changes are then read back through
 * the provider's allocations.
 */
#include <QtTest>

#include "features/static_ip/static_ip_provider.h"
#include "signed_in_devserver.h"
#include "static_ip_queries.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::PortForwardProtocol;
using brelmx::StaticIpLoadingState;
using brelmx::StaticIpProvider;
using brelmx::StaticIpRepository;
using brelmx::testing::finish;
using Json = nlohmann::json;

namespace {

// Unlike a rig that loads in its constructor, this one leaves loading to the test, so the initial
// state can be observed. Until then activeAllocationId() gives 0.
struct Rig {
  brelmx::testing::SignedInDevserver dev;
  StaticIpRepository repository{dev.stack.client};
  StaticIpProvider provider{repository};

  qint64 activeAllocationId() const { return brelmx::testing::activeAllocationId(provider); }
  long dashboardLoadsSince(std::uint64_t mark) const { return brelmx::testing::dashboardLoadsSince(dev, mark); }
};

}  // namespace

class StaticIpProviderDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  void loadsTheSeededDashboardAndKeepsItWhenAReloadFails() {
    Rig rig;
    QCOMPARE(rig.provider.loadingState(), StaticIpLoadingState::initial);
    finish(rig.provider.loadDashboard());
    QCOMPARE(rig.provider.loadingState(), StaticIpLoadingState::loaded);
    QCOMPARE(rig.provider.allocations().size(), 2u);
    QCOMPARE(rig.provider.availableRegions().size(), 6u);
    QVERIFY(rig.provider.dashboard()->subscription);
    QCOMPARE(rig.provider.dashboard()->subscription->regionsUsed, 1);
    const auto allocation = rig.provider.getAllocationById(rig.activeAllocationId());
    QVERIFY(allocation);
    QCOMPARE(allocation->portForwardRules.size(), 2u);
    QCOMPARE(allocation->portForwardRules[0].externalPort, 8080);
    QVERIFY(allocation->portForwardLimits);
    QCOMPARE(allocation->portForwardLimits->addonTotal, 2);
    QVERIFY(rig.provider.getRegionInfo(QStringLiteral("eu-central")));
    // Region codes are matched exactly: a different case is as unknown as a region that does not
    // exist.
    QVERIFY(!rig.provider.getRegionInfo(QStringLiteral("EU-CENTRAL")));
    QVERIFY(!rig.provider.getRegionInfo(QStringLiteral("mars")));

    // A failed reload sets the error state but must not empty the screen, so the two allocations
    // of the first load are still there.
    rig.dev.failNext("GET", "/staticip/dashboard", 500, R"({"detail":"database down"})");
    finish(rig.provider.refresh());
    QCOMPARE(rig.provider.loadingState(), StaticIpLoadingState::error);
    QVERIFY(rig.provider.error());
    QCOMPARE(rig.provider.allocations().size(), 2u);
  }

  void createSendsTheDescriptionOnlyWhenGivenAndReloadsOnSuccess() {
    Rig rig;
    finish(rig.provider.loadDashboard());
    const qint64 id = rig.activeAllocationId();
    const std::string path = "/staticip/allocations/" + std::to_string(id) + "/port-forwarding";

    // The mark is taken after the first load, so the count below holds just the reload that the
    // successful create causes.
    const auto mark = rig.dev.mark();
    const auto first = finish(rig.provider.createPortForward(id, std::nullopt, 3389, 3390, PortForwardProtocol::udp));
    QVERIFY(first.success);
    QVERIFY(first.rule);
    QCOMPARE(first.rule->internalPort, 3390);
    QCOMPARE(rig.dashboardLoadsSince(mark), 1);
    // A missing description and an empty one differ on the wire: nullopt leaves the key out, while
    // an empty string is sent as "description":"".
    const auto second = finish(rig.provider.createPortForward(id, QString(), 5900, 5900, PortForwardProtocol::both));
    QVERIFY(second.success);
    const auto bodies = rig.dev.rawBodies(path);
    QCOMPARE(bodies.size(), 2u);
    // The raw text is compared, so the key order is checked as well as the values.
    QCOMPARE(QString::fromStdString(bodies[0]), QStringLiteral(R"({"external_port":3389,"internal_port":3390,"protocol":"UDP"})"));
    QCOMPARE(QString::fromStdString(bodies[1]),
             QStringLiteral(R"({"external_port":5900,"internal_port":5900,"protocol":"BOTH","description":""})"));
    // Two seeded rules plus the two created here make four, one below the limit.
    QCOMPARE(rig.provider.getAllocationById(id)->portForwardRules.size(), 4u);
    QVERIFY(!rig.provider.isProcessing());

    // A refusal (the plan's limit of five) carries the backend's message and reloads nothing.
    const auto refusedMark = rig.dev.mark();
    // This is the fifth rule and still fits; the sixth, on port 6001, is refused. The single
    // reload counted after refusedMark therefore belongs to this call. The refusal is told in the
    // result's message and leaves the provider's error() unset.
    const auto refused = finish(rig.provider.createPortForward(id, std::nullopt, 6000, 6000, PortForwardProtocol::tcp));
    QVERIFY(refused.success);
    const auto over = finish(rig.provider.createPortForward(id, std::nullopt, 6001, 6001, PortForwardProtocol::tcp));
    QVERIFY(!over.success);
    QCOMPARE(over.message.value_or(QString()), QStringLiteral("Port forward limit reached for this IP"));
    QCOMPARE(rig.dashboardLoadsSince(refusedMark), 1);
    QVERIFY(!rig.provider.error());
  }

  void failedChangesFillErrorAndReloadNothing() {
    Rig rig;
    finish(rig.provider.loadDashboard());
    const qint64 id = rig.activeAllocationId();
    const qint64 ruleId = rig.provider.getAllocationById(id)->portForwardRules[0].id;
    const std::string rulePath = "/staticip/allocations/" + std::to_string(id) + "/port-forwarding/" + std::to_string(ruleId);

    const auto mark = rig.dev.mark();
    // An answer of 200 with success false makes the toggle return false without setting error().
    // The 503 that follows does set it, so a caller can't take an unset error for success.
    rig.dev.failNext("POST", rulePath + "/toggle", 200, R"({"success":false})");
    QVERIFY(!finish(rig.provider.togglePortForward(id, false, ruleId)));
    QVERIFY(!rig.provider.error());
    rig.dev.failNext("POST", rulePath + "/toggle", 503, R"({"detail":"busy"})");
    QVERIFY(!finish(rig.provider.togglePortForward(id, false, ruleId)));
    QVERIFY(rig.provider.error());
    rig.dev.failNext("DELETE", rulePath, 500, R"({"detail":"broken"})");
    QVERIFY(!finish(rig.provider.deletePortForward(id, ruleId)));
    // No allocation has the id 999, so the create fails at the devserver. Here the result's
    // message and the provider's error() carry the same text.
    const auto failedCreate = finish(rig.provider.createPortForward(999, std::nullopt, 80, 80, PortForwardProtocol::tcp));
    QVERIFY(!failedCreate.success);
    QCOMPARE(failedCreate.message, rig.provider.error());
    // Covers the two toggles, the delete and the create since the mark: none of them reloaded, and
    // the dashboard still counts as loaded.
    QCOMPARE(rig.dashboardLoadsSince(mark), 0);
    QCOMPARE(rig.provider.loadingState(), StaticIpLoadingState::loaded);

    // Both scripted toggle answers are used up by now, so the same call reaches the devserver and
    // succeeds. The delete after it leaves one of the two seeded rules.
    QVERIFY(finish(rig.provider.togglePortForward(id, false, ruleId)));
    QVERIFY(!rig.provider.getAllocationById(id)->portForwardRules[0].enabled);
    QVERIFY(finish(rig.provider.deletePortForward(id, ruleId)));
    QCOMPARE(rig.provider.getAllocationById(id)->portForwardRules.size(), 1u);
  }

  void allocateAndReleaseFollowTheRegions() {
    Rig rig;
    finish(rig.provider.loadDashboard());
    const auto held = finish(rig.provider.allocateStaticIp(QStringLiteral("us-west")));
    QVERIFY(!held.success);  // released there once: not offered again
    QVERIFY(held.message);
    const auto made = finish(rig.provider.allocateStaticIp(QStringLiteral("asia-east")));
    QVERIFY(made.success);
    QVERIFY(made.allocation);
    QCOMPARE(made.allocation->region, QStringLiteral("asia-east"));
    QCOMPARE(rig.provider.allocations().size(), 3u);
    // The account goes from two addresses to three and back to two. Releasing the same id again is
    // refused and fills error().
    QVERIFY(finish(rig.provider.releaseStaticIp(made.allocation->id)));
    QCOMPARE(rig.provider.allocations().size(), 2u);
    QVERIFY(!finish(rig.provider.releaseStaticIp(made.allocation->id)));
    QVERIFY(rig.provider.error());
  }
};

BRELM_QTEST_GUILESS_MAIN(StaticIpProviderDevserverTest)

#include "static_ip_provider_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
