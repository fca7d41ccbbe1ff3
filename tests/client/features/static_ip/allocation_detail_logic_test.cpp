/*
 * Checks the detail controller of one allocated address: first its static helpers on hand-built
 * allocations, then a live screen over a signed-in devserver. The rig loads the dashboard before a
 * screen is made, because the controller finds its allocation by id in the provider's list. What
 * the controller does to the outside comes back through callbacks, which the rig records as a back
 * counter, messages and copied texts. The second test is one sequence, so its later checks depend
 * on the rule deletion and the release before them.
 */
#include <QtTest>

#include "features/static_ip/screens/allocation_detail_controller.h"
#include "features/static_ip/static_ip_provider.h"
#include "signed_in_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AllocationDetailController;
using brelmx::StaticIpAllocation;
using brelmx::testing::finish;

namespace {

// Member order matters: the repository takes dev's client and the provider takes the repository. A
// screen's callbacks capture the rig, so the rig must outlive the screen.
struct Rig {
  brelmx::testing::SignedInDevserver dev;
  brelmx::StaticIpRepository repository{dev.stack.client};
  brelmx::StaticIpProvider provider{repository};
  QStringList said;
  QStringList clipboard;
  int backs = 0;

  Rig() { finish(provider.loadDashboard()); }
  std::unique_ptr<AllocationDetailController> screen(qint64 id) {
    return std::make_unique<AllocationDetailController>(
        provider, id,
        AllocationDetailController::Actions{[this] { ++backs; },
                                            [this](const QString& m, const QString& kind) { said << kind + ": " + m; },
                                            [this](const QString& text) { clipboard << text; }, [] {}});
  }
};

StaticIpAllocation withCounts(qint64 included, qint64 used, qint64 addons) {
  StaticIpAllocation a;
  a.portForwardsIncluded = included;
  a.portForwardsUsed = used;
  a.portForwardsFromAddons = addons;
  return a;
}

}  // namespace

class AllocationDetailLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void limitsPreferTheLimitsRecord() {
    QCOMPARE(AllocationDetailController::usedAndTotal(withCounts(3, 1, 2)), (std::pair<qint64, qint64>{1, 5}));
    // Without a limits record the total is included plus add-on ports, 3 + 2 = 5. With one, its 2
    // of 2 replaces both the counted 4 used and that sum.
    StaticIpAllocation limited = withCounts(3, 4, 2);
    limited.portForwardLimits = brelmx::PortForwardLimits{2, 2, 0};
    QCOMPARE(AllocationDetailController::usedAndTotal(limited), (std::pair<qint64, qint64>{2, 2}));
    QCOMPARE(AllocationDetailController::flagOrEmpty(QStringLiteral("USA")), QString());
    QCOMPARE(AllocationDetailController::flagOrEmpty(QStringLiteral("JP")), QStringLiteral("🇯🇵"));
  }

  void cardsCopyAndRules() {
    Rig rig;
    const qint64 id = rig.provider.allocations().front().id;
    auto screen = rig.screen(id);
    QVERIFY(screen->found());
    QCOMPARE(screen->addressCard().value("title").toString(), QStringLiteral("Frankfurt"));
    QCOMPARE(screen->addressCard().value("latency").toString(), QStringLiteral("28ms"));
    QCOMPARE(screen->limits().value("used").toString(), QStringLiteral("2 of 5 used"));
    QCOMPARE(screen->limits().value("available").toString(), QStringLiteral("3 available"));
    QCOMPARE(screen->limits().value("addon").toString(), QStringLiteral("Includes 2 addon ports"));
    const QVariantList rules = screen->rules();
    QCOMPARE(int(rules.size()), 2);
    QCOMPARE(rules[1].toMap().value("protocol").toString(), QStringLiteral("TCP & UDP"));
    QCOMPARE(rules[1].toMap().value("badge").toMap().value("text").toString(), QStringLiteral("Disabled"));
    // Rules fetched before the switch are a copy and keep their Latin digits; a new rules() call
    // formats 8080 for the new language.
    screen->setLanguage(QStringLiteral("fa"));
    QCOMPARE(rules[0].toMap().value("external").toString(), QStringLiteral("8080"));
    QCOMPARE(screen->rules()[0].toMap().value("external").toString(), QStringLiteral("۸۰۸۰"));
    // The clipboard gets plain digits whatever the language.
    screen->copyRule(rules[0].toMap().value("id").toLongLong());
    QVERIFY(rig.clipboard.last().endsWith(QStringLiteral(":8080")));
    QVERIFY(!rig.clipboard.last().contains(QStringLiteral("۸")));

    finish(screen->deleteRuleNow(rules[0].toMap().value("id").toLongLong()));
    QCOMPARE(int(screen->rules().size()), 1);
    // The scripted 500 is used up by one DELETE. The first release therefore fails and stays on
    // the screen, and the second reaches the devserver's own answer and goes back.
    rig.dev.failNext("DELETE", "/staticip/allocations/" + std::to_string(id), 500, R"({"detail":"locked"})");
    finish(screen->releaseNow());
    QCOMPARE(rig.backs, 0);
    QVERIFY(rig.said.last().startsWith(QStringLiteral("error: ")));
    finish(screen->releaseNow());
    QCOMPARE(rig.backs, 1);
    // A released id has left the provider's list, so the card turns empty instead of showing old
    // data.
    QVERIFY(!screen->found());
    QVERIFY(screen->addressCard().isEmpty());
  }
};

BRELM_QTEST_GUILESS_MAIN(AllocationDetailLogicTest)

#include "allocation_detail_logic_test.moc"

}  // namespace BRELM_TEST_FILE
