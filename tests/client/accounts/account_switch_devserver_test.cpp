#include <QtTest>

#include <set>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/security/secret_store.h"
#include "devserver_shell_rig.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/mesh_feature.h"
#include "features/profile/profile_feature.h"
#include "features/profile/profile_provider.h"
#include "features/referral/referral_feature.h"
#include "features/referral/referral_provider.h"
#include "features/static_ip/static_ip_feature.h"
#include "features/static_ip/static_ip_provider.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/usage_feature.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/security_provider.h"
#include "presentation/providers/user_settings_provider.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;

namespace {

// The first demo account's referral network; the second account's has none of these names.
const std::set<QString> kFirstNetwork{"sara.k", "omid_r",  "lena.w",  "mehdi77", "nadia", "arash.t", "jonas",
                                      "parisa.m", "kian", "yara", "reza.b", "tomas", "ava.n", "farid"};
const std::set<QString> kSecondNetwork{"pouya.f", "ines.c", "bahar_99"};

void collectNames(const brelmx::DownlineNode& node, std::set<QString>& names) {
  for (const brelmx::DownlineNode& child : node.children) {
    names.insert(child.username);
    collectNames(child, names);
  }
}

}  // namespace

// Two demo accounts on one devserver and one root view, as a shared computer has them: the
// first signs in and opens every account area, signs out, and the second signs in. The areas'
// state goes at the sign-out, and what the second then loads is its own, nothing of the first.
class AccountSwitchDevserverTest : public QObject {
  Q_OBJECT

  // The features of the account areas over the program's start-up in small.
  struct Rig : brelmx::testing::DevserverShellRig {
    Rig()
        : DevserverShellRig([] {
            brelmx::ReferralFeature::joinStartup();
            brelmx::MeshFeature::joinStartup();
            brelmx::ProfileFeature::joinStartup();
            brelmx::UsageFeature::joinStartup();
            brelmx::StaticIpFeature::joinStartup();
          }) {}

    brelmx::AuthProvider& auth() const { return *shell->auth(); }
    brelmx::ReferralProvider& referral() const { return *brelmx::ReferralFeature::provider(shell.get()); }
    brelmx::BrelmMeshProvider& mesh() const { return *brelmx::MeshFeature::provider(shell.get()); }
    brelmx::ProfileProvider& profile() const {
      return *qobject_cast<brelmx::ProfileProvider*>(shell->featurePart(QString::fromLatin1(brelmx::ProfileFeature::kName)));
    }
    brelmx::CreditProvider& credits() const { return *brelmx::UsageFeature::creditProvider(shell.get()); }
    brelmx::AddonProvider& addons() const { return *brelmx::UsageFeature::addonProvider(shell.get()); }
    brelmx::StaticIpProvider& staticIp() const { return *brelmx::StaticIpFeature::provider(shell.get()); }
    brelmx::SecurityProvider& security() const { return *shell->security(); }
    brelmx::UserSettingsProvider& settings() const { return *shell->userSettings(); }

    void signIn(const QString& email, const QString& password) const {
      QVERIFY2(finish(auth().login(email, password)), qPrintable(email));
      QVERIFY(auth().isAuthenticated());
    }
    // What the account screens load when they open: the referral pages, the history sheet and
    // the network tree, the mesh dashboard, the profile tabs, the usage and add-on screens, the
    // static IP dashboard, the security tab and the settings hub.
    void openEveryArea() const {
      finish(referral().loadAll());
      finish(referral().loadCommissions());
      finish(referral().loadDownline());
      finish(referral().loadEarningsByLevel());
      finish(referral().loadLeaderboard());
      finish(referral().loadPayouts());
      finish(mesh().initialize());
      finish(mesh().refresh());
      finish(mesh().loadEarnings());
      finish(mesh().loadScans());
      finish(profile().refresh());
      finish(credits().loadCreditBalance());
      finish(credits().loadConsumptionHistory(1, std::nullopt));
      finish(addons().refresh());
      finish(staticIp().loadDashboard());
      finish(security().loadSecurityStatus());
      finish(security().loadLoginHistory());
      finish(settings().loadSettings());
    }
    std::set<QString> referralNames() const {
      std::set<QString> names;
      for (const brelmx::Commission& c : referral().commissions) {
        if (c.sourceUsername) names.insert(*c.sourceUsername);
      }
      if (referral().downline) collectNames(*referral().downline, names);
      return names;
    }
  };

 private slots:
  void nothingOfTheFirstAccountReachesTheSecond() {
    Rig rig;
    QVERIFY(brelmx::ReferralFeature::provider(rig.shell.get()));
    QVERIFY(brelmx::MeshFeature::provider(rig.shell.get()));
    QVERIFY(qobject_cast<brelmx::ProfileProvider*>(rig.shell->featurePart(QString::fromLatin1(brelmx::ProfileFeature::kName))));
    QVERIFY(brelmx::UsageFeature::creditProvider(rig.shell.get()));
    QVERIFY(brelmx::StaticIpFeature::provider(rig.shell.get()));

    rig.signIn(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"));
    rig.openEveryArea();
    // The first account's areas are full: a test of what leaks needs something to leak.
    const std::set<QString> firstNames = rig.referralNames();
    QVERIFY(std::includes(kFirstNetwork.begin(), kFirstNetwork.end(), firstNames.begin(), firstNames.end()));
    QVERIFY(firstNames.size() > 5);
    QVERIFY(rig.referral().stats && rig.referral().stats->totalReferrals > 0);
    QVERIFY(!rig.mesh().nodes().empty());
    QVERIFY(rig.mesh().userSummary() && rig.mesh().userSummary()->totalNodes > 0);
    QVERIFY(!rig.profile().provisionedDevices().empty());
    QVERIFY(!rig.credits().consumptionHistory().empty());
    QVERIFY(!rig.addons().addons().empty());
    QVERIFY(!rig.staticIp().allocations().empty());
    QVERIFY(rig.security().status().has_value());
    QVERIFY(rig.settings().settings().has_value());

    finish(rig.auth().logout());
    QVERIFY(!rig.auth().isAuthenticated());
    // Signed out: every area is as a fresh start has it.
    QVERIFY(rig.referral().commissions.empty());
    QVERIFY(!rig.referral().downline && !rig.referral().stats && !rig.referral().referralCode);
    QVERIFY(rig.referral().earningsByLevel.empty() && !rig.referral().payoutSummary);
    QVERIFY(!rig.referral().downlineLoaded && !rig.referral().commissionsLoaded);
    QVERIFY(rig.mesh().nodes().empty() && rig.mesh().networks().empty() && !rig.mesh().userSummary());
    QVERIFY(!rig.mesh().isInitialized() && !rig.mesh().earningsSummary());
    QVERIFY(rig.profile().devices().empty() && rig.profile().provisionedDevices().empty());
    QVERIFY(!rig.profile().vpnUsageStats() && !rig.profile().bandwidthStatus() && !rig.profile().referralInfo());
    QVERIFY(!rig.credits().creditBalance() && rig.credits().consumptionHistory().empty());
    QVERIFY(!rig.addons().bandwidthStatus() && rig.addons().addons().empty() && !rig.addons().deviceStats());
    QVERIFY(!rig.staticIp().dashboard());
    QVERIFY(!rig.security().status() && rig.security().sessions().isEmpty());
    QVERIFY(!rig.settings().settings());

    rig.signIn(QStringLiteral("friend@brelm.test"), QStringLiteral("friend-password"));
    rig.openEveryArea();
    const std::set<QString> secondNames = rig.referralNames();
    QVERIFY(!secondNames.empty());
    for (const QString& name : secondNames) QVERIFY2(kSecondNetwork.contains(name), qPrintable(name));
    QCOMPARE(rig.referral().stats->totalReferrals, qint64(2));
    QVERIFY(rig.referral().commissions.size() <= 6);
    QVERIFY(rig.mesh().nodes().empty());
    QCOMPARE(rig.mesh().userSummary() ? rig.mesh().userSummary()->totalNodes : qint64(0), qint64(0));
    QVERIFY(rig.profile().provisionedDevices().empty());
    QVERIFY(rig.credits().consumptionHistory().empty());
    QVERIFY(rig.addons().addons().empty());
    QVERIFY(rig.staticIp().allocations().empty());
  }
};

BRELM_QTEST_MAIN(AccountSwitchDevserverTest)

#include "account_switch_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
