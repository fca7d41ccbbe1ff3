/*
 * Takes one client shell on one devserver through three sign-ins, first demo account, second, then
 * first again, and checks that neither account's data shows up under the other. Each row of
 * areas() pairs an opener, which makes the providers load, with a reader that boils their state
 * down to a set of strings. openEveryArea runs the rows in order and returns one set per row, so
 * its results are matched to areas() and to each other by index. Some rows load nothing and read
 * what the row before them fetched. Between sign-ins expectEveryAreaEmpty looks at the same
 * providers, which must have dropped their state when the logout task ended.
 */
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/security/secret_store.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "devserver_shell_rig.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ads/ads_feature.h"
#include "features/community/community_feature.h"
#include "features/community/community_provider.h"
#include "features/ledger/ledger_feature.h"
#include "features/ledger/wallet_provider.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/mesh_feature.h"
#include "features/profile/profile_feature.h"
#include "features/profile/profile_provider.h"
#include "features/referral/referral_feature.h"
#include "features/referral/referral_provider.h"
#include "features/scanner/scanner_feature.h"
#include "features/scanner/scanner_provider.h"
#include "features/smart_dns/dns_provider.h"
#include "features/smart_dns/smart_dns_feature.h"
#include "features/static_ip/static_ip_feature.h"
#include "features/static_ip/static_ip_provider.h"
#include "features/support/support_feature.h"
#include "features/support/support_provider.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/usage_feature.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "features/wallet/wallet_feature.h"
#include "features/wallet/wallet_session.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/security_provider.h"
#include "presentation/providers/user_settings_provider.h"
#include "qttest_batch.h"
#include "task_runner.h"
#include "temp_dir.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;
using Marks = std::set<QString>;

namespace {

// The AI chat row in areas() spells both email addresses out in its expected marks, so a change
// here has to be made there too.
const QString kFirstEmail = QStringLiteral("demo@brelm.test");
const QString kFirstPassword = QStringLiteral("demo-password");
const QString kSecondEmail = QStringLiteral("friend@brelm.test");
const QString kSecondPassword = QStringLiteral("friend-password");

// The first demo account's referral network; the second account's has none of these names.
const Marks kFirstNetwork{"sara.k", "omid_r",  "lena.w",  "mehdi77", "nadia", "arash.t", "jonas",
                          "parisa.m", "kian", "yara", "reza.b", "tomas", "ava.n", "farid"};
// Serves both as the marks the second account's referral area must hold and as the list of names
// it may hold, so for that account the match is exact. For the first account three names are
// required and the rest of its list is allowed.
const Marks kSecondNetwork{"pouya.f", "ines.c", "bahar_99"};

// Walks the tree depth first. The node passed in is not added, only its descendants, so the root
// of a downline gives no mark. A name met twice is kept once.
void collectNames(const brelmx::DownlineNode& node, Marks& names) {
  for (const brelmx::DownlineNode& child : node.children) {
    names.insert(child.username);
    collectNames(child, names);
  }
}

// Used for failure messages. A set iterates in sorted order, so the same marks give the same text
// on each run.
QString joined(const Marks& marks) {
  return QStringList(marks.begin(), marks.end()).join(QStringLiteral(", "));
}

// set_intersection needs both inputs sorted by the same rule, which std::set provides. For example
// {"a", "b"} and {"b", "c"} give {"b"}, and an empty side gives an empty result.
Marks common(const Marks& a, const Marks& b) {
  Marks both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.end()));
  return both;
}

// Reports a wired connection whatever the machine running the test has, so the analyser's view of
// the network doesn't vary from one computer to the next.
class WiredConnectivity final : public brelmx::ConnectivityMonitor {
 public:
  QList<brelmx::ConnectivityResult> current() const override { return {brelmx::ConnectivityResult::ethernet}; }
};

// The local scan the first account's last session left on this computer.
const QString kFirstLastScan = QStringLiteral("192.168.77.0/24");

// What the parts stand on, in place before the shell makes them: a preferences file of the
// test's own for the support area's saved AI conversations and the last local scan, and the ads
// part's network analyser.
struct Ground {
  // Declared first so that the directory exists before the constructor body names a file in it,
  // and is destroyed after the members below.
  brelm::testing::TempDir dir{"account-switch"};
  WiredConnectivity connectivity;
  // Built from connectivity, so it has to stay declared after it.
  brelmx::NetworkAnalyzer analyzer{connectivity, brelmx::NetworkEndpoints{}};

  Ground() {
    // The store is reached through a process-wide instance. It has to be replaced before the
    // setString call below, or the planted scan would go to whatever store was there before.
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(QString::fromStdString((dir.path() / "prefs.json").string())));
    brelmx::NetworkScan scan;
    // One id fills both fields.
    scan.id = scan.scanId = QStringLiteral("local-1");
    scan.networkCidr = kFirstLastScan;
    scan.status = brelmx::NetworkScanStatus::completed;
    scan.createdAt = QDateTime::currentDateTimeUtc();
    // Written under the key and in the JSON form the scanner part uses, so that the provider finds
    // it as an earlier session's scan. The test reads it back after the first sign-in and expects
    // the key to be gone after the sign-out.
    brelmx::PreferencesStore::instance().setString(QString::fromLatin1(brelmx::ScannerProvider::kLastScanKey),
                                                   QString::fromStdString(scan.toJson().dump()));
    brelmx::serviceLocator.registerExisting(analyzer);
  }
};

}  // namespace

// Two demo accounts on one devserver and one root view, as a shared computer has them: the
// first signs in and opens every account area, signs out, and the second signs in, then the
// first again. Each account's seed has data of its own in every area; the areas' state goes at
// the sign-out, and what each account then loads is its own, nothing of the other's.
class AccountSwitchDevserverTest : public QObject {
  Q_OBJECT

  // The features of the account areas over the program's start-up in small.
  struct Rig : Ground, brelmx::testing::DevserverShellRig {
    // Bases are built in the order they are listed, so Ground's preferences and analyser are ready
    // before DevserverShellRig is constructed, and they are destroyed after it. Swapping the two
    // bases would break that. An account area added to areas() needs its feature joined in this
    // callback if its provider comes from the shell that way.
    Rig()
        : DevserverShellRig([] {
            brelmx::ReferralFeature::joinStartup();
            brelmx::MeshFeature::joinStartup();
            brelmx::ProfileFeature::joinStartup();
            brelmx::UsageFeature::joinStartup();
            brelmx::StaticIpFeature::joinStartup();
            brelmx::SmartDnsFeature::joinStartup();
            brelmx::ledger::LedgerFeature::joinStartup();
            brelmx::ScannerFeature::joinStartup();
            brelmx::community::CommunityFeature::joinStartup();
            brelmx::AdsFeature::joinStartup();
            brelmx::WalletFeature::joinStartup();
          }) {}

    // Not joined at start-up like the others but held here. As a member it is built after the
    // bases and destroyed before them, so it does not outlive the shell that support() hands it.
    brelmx::SupportFeature supportFeature;

    // These accessors ask the shell for the part on each call and dereference the result without a
    // check. The test verifies a number of the feature pointers before it signs in, so that a part
    // that was never made fails with a message there.
    brelmx::AuthProvider& auth() const { return *shell->auth(); }
    brelmx::ReferralProvider& referral() const { return *brelmx::ReferralFeature::provider(*shell); }
    brelmx::BrelmMeshProvider& mesh() const { return *brelmx::MeshFeature::provider(*shell); }
    // featurePart finds a part by its feature's name and the cast narrows it to the provider.
    // qobject_cast gives null when the part is of another class.
    brelmx::ProfileProvider& profile() const {
      return *qobject_cast<brelmx::ProfileProvider*>(shell->featurePart(QString::fromLatin1(brelmx::ProfileFeature::kName)));
    }
    brelmx::CreditProvider& credits() const { return *brelmx::UsageFeature::creditProvider(*shell); }
    brelmx::AddonProvider& addons() const { return *brelmx::UsageFeature::addonProvider(*shell); }
    brelmx::StaticIpProvider& staticIp() const { return *brelmx::StaticIpFeature::provider(*shell); }
    brelmx::DnsProvider& dns() const {
      return *qobject_cast<brelmx::DnsProvider*>(shell->featurePart(QString::fromLatin1(brelmx::SmartDnsFeature::kName)));
    }
    // The ledger's wallet, with its transactions and stakes. It is a different provider from
    // onChainWallet() below, and the two have rows of their own in areas().
    brelmx::ledger::WalletProvider& wallet() const { return *brelmx::ledger::LedgerFeature::provider(*shell); }
    brelmx::ScannerProvider& scanner() const { return *brelmx::ScannerFeature::provider(*shell); }
    brelmx::community::CommunityProvider& community() const { return *brelmx::community::CommunityFeature::provider(*shell); }
    brelmx::SupportProvider& support() { return supportFeature.provider(*shell); }
    brelmx::AdProviderManager& ads() const { return *brelmx::AdsFeature::managerOf(*shell); }
    brelmx::SecurityProvider& security() const { return *shell->security(); }
    brelmx::UserSettingsProvider& settings() const { return *shell->userSettings(); }
    // The on-device wallet and its PIN security both hang off this one session, so a caller that
    // needs both gets them from the same object.
    brelmx::WalletSession& walletSession() const {
      return *qobject_cast<brelmx::WalletSession*>(shell->featurePart(QString::fromLatin1(brelmx::WalletFeature::kName)));
    }
    brelmx::BlockchainWalletProvider& onChainWallet() const { return walletSession().wallet(); }

    // QVERIFY returns from this function only, not from the test. A failed sign-in is therefore
    // noticed by the caller through QTest::currentTestFailed().
    void signIn(const QString& email, const QString& password) const {
      QVERIFY2(finish(auth().login(email, password)), qPrintable(email));
      QVERIFY(auth().isAuthenticated());
    }
  };

  // One account area: what its screens load when they open, and marks of what it then holds
  // (names, titles, addresses, amounts) that tell one account's data from the other's.
  struct Area {
    // Goes into the failure messages, and onChainWalletArea() finds its row by this text.
    const char* name;
    // Runs before marks, and may be empty when an earlier row has loaded what this one reads.
    std::function<void(Rig&)> open;
    // The strings are compared whole, so the wording built here has to match the seeded lists to
    // the character.
    std::function<Marks(Rig&)> marks;
    // A lower bound: the area may hold more than this, and an empty list demands nothing. Whatever
    // else it holds still takes part in the comparison between the accounts.
    Marks firstSeeded;   // marks the first demo account's seed gives the area
    Marks secondSeeded;  // and the second's
  };

  // The table is built afresh on each call but in a fixed order. The referral row has to stay
  // first because the test reads its names at index 0, and a row with an empty opener has to
  // follow the row that loads its data.
  static std::vector<Area> areas() {
    return {
        {"referral",
         [](Rig& rig) {
           // The results of the loads are not looked at. One that failed shows up as missing marks
           // when openEveryArea compares against the seed.
           finish(rig.referral().loadAll());
           finish(rig.referral().loadCommissions());
           finish(rig.referral().loadDownline());
           finish(rig.referral().loadEarningsByLevel());
           finish(rig.referral().loadLeaderboard());
           finish(rig.referral().loadPayouts());
         },
         [](Rig& rig) {
           Marks names;
           for (const brelmx::Commission& c : rig.referral().commissions) {
             // A commission without a source name is skipped rather than turned into an empty
             // mark, which could look like something both accounts share.
             if (c.sourceUsername) names.insert(*c.sourceUsername);
           }
           if (rig.referral().downline) collectNames(*rig.referral().downline, names);
           return names;
         },
         {"sara.k", "omid_r", "lena.w"},
         kSecondNetwork},
        // The friends the referral page says were invited are the ones its count has.
        {"referral counts", [](Rig&) {},
         [](Rig& rig) {
           // Reads what the referral row has loaded. The word in front of each number keeps the
           // two counts apart, since for the first account both are 5. An absent code or absent
           // stats adds no mark, and the seed check then reports it.
           Marks marks;
           if (rig.referral().referralCode) marks.insert(QStringLiteral("invited %1").arg(rig.referral().referralCode->invitations));
           if (rig.referral().stats) marks.insert(QStringLiteral("referrals %1").arg(rig.referral().stats->totalReferrals));
           return marks;
         },
         {"invited 5", "referrals 5"},
         {"invited 2", "referrals 2"}},
        {"mesh",
         [](Rig& rig) {
           // Sign-out has to reset the initialized state, so this runs in full again for the next
           // account and not just once for the shell.
           finish(rig.mesh().initialize());
           finish(rig.mesh().refresh());
           finish(rig.mesh().loadEarnings());
           finish(rig.mesh().loadScans());
         },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::MeshNetwork& network : rig.mesh().networks()) marks.insert(network.name);
           // A node without a region name gives an empty mark. If both accounts' seeds had such a
           // node, expectNothingOf would take the empty mark for shared data.
           for (const brelmx::BrelmMeshNode& node : rig.mesh().nodes()) marks.insert(node.regionDisplayName.value_or(QString()));
           return marks;
         },
         {"Family", "Studio team", "Frankfurt", "Office"},
         {"Flatmates", "Balcony"}},
        // What the mesh page says the account contributed and earned.
        {"mesh earnings", [](Rig&) {},
         [](Rig& rig) {
           Marks marks;
           // The optional is bound by reference and tested in one step, so nothing is read from it
           // while the summary is absent.
           if (const auto& earned = rig.mesh().earningsSummary()) {
             marks.insert(QStringLiteral("earned %1").arg(earned->totalEarnings));
             marks.insert(QStringLiteral("pending %1").arg(earned->pendingEarnings));
             // arg() prints a double with six significant digits, which is why 12697.6 appears
             // with one decimal. A total of a million or more would turn into exponent form and
             // need other expected text.
             marks.insert(QStringLiteral("served %1 MB").arg(earned->totalBandwidthMb));
           }
           if (const auto& summary = rig.mesh().userSummary()) {
             // Worded like the pending mark above on purpose of the comparison: when both sources
             // say 2.35 the set holds "pending 2.35" once.
             marks.insert(QStringLiteral("pending %1").arg(summary->pendingEarnings));
           }
           return marks;
         },
         {"earned 359.95", "pending 2.35", "served 865485 MB"},
         {"earned 3.1", "pending 0.85", "served 12697.6 MB"}},
        {"profile", [](Rig& rig) { finish(rig.profile().refresh()); },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::ProvisionedDevice& device : rig.profile().provisionedDevices()) {
             // As with the mesh nodes, a device without a name gives an empty mark, so at most one
             // account's seed may have one.
             marks.insert(device.deviceName.value_or(QString()));
           }
           if (rig.profile().vpnUsageStats()) {
             marks.insert(QStringLiteral("sessions %1").arg(rig.profile().vpnUsageStats()->totalConnections));
           }
           return marks;
         },
         {"Living Room Router", "sessions 148"},
         {"Travel Router", "sessions 23"}},
        {"credit history",
         [](Rig& rig) {
           finish(rig.credits().loadCreditBalance());
           finish(rig.credits().loadConsumptionHistory(1, std::nullopt));
         },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::ConsumptionLogEntry& entry : rig.credits().consumptionHistory()) {
             // Several entries can name the same server. The set keeps it once, so the marks say
             // which servers occur and not how often.
             if (entry.serverName) marks.insert(*entry.serverName);
           }
           if (rig.credits().creditBalance()) {
             // Only the second account's list pins the balance, at 295.2. The first account's
             // balance is still collected, and the two must differ to pass expectNothingOf.
             marks.insert(QStringLiteral("balance %1").arg(rig.credits().creditBalance()->credits));
           }
           return marks;
         },
         {"Frankfurt #3", "Tokyo #2"},
         {"Amsterdam #2", "Toronto #5", "balance 295.2"}},
        {"usage", [](Rig& rig) { finish(rig.addons().refresh()); },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::BandwidthAddon& addon : rig.addons().addons()) marks.insert(addon.productName);
           if (rig.addons().bandwidthStatus()) {
             marks.insert(QStringLiteral("quota %1 GB").arg(rig.addons().bandwidthStatus()->totalQuotaGb));
           }
           return marks;
         },
         {"Bandwidth Boost 10 GB", "Weekend Pack 5 GB", "quota 65 GB"},
         {"Starter Pack 3 GB", "quota 23 GB"}},
        {"static IP", [](Rig& rig) { finish(rig.staticIp().loadDashboard()); },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::StaticIpAllocation& allocation : rig.staticIp().allocations()) {
             marks.insert(allocation.region);
             // The seeded lists name only the region. The address is collected as well, so that an
             // allocation carried over from the other account is caught by its address too.
             marks.insert(allocation.publicIp);
           }
           return marks;
         },
         {"eu-central"},
         {"ca-central"}},
        {"smart DNS", [](Rig& rig) { finish(rig.dns().loadWhitelistedIps()); },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::DnsWhitelistedIp& entry : rig.dns().whitelistedIps()) marks.insert(entry.ipAddress);
           return marks;
         },
         {"203.0.113.10", "203.0.113.1"},
         {"198.51.100.42"}},
        {"wallet",
         [](Rig& rig) {
           finish(rig.wallet().loadTransactions());
           finish(rig.wallet().loadActiveStakes());
         },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::ledger::TokenTransaction& t : rig.wallet().transactions()) {
             // Equal amounts fold into one mark, and the prefix keeps a transaction of 25 apart
             // from a stake of 25. The two accounts' seeds must not share a transaction amount, or
             // it would read as leaked data.
             marks.insert(QStringLiteral("transaction %1").arg(t.amount.toDouble()));
           }
           for (const brelmx::ledger::ActiveStake& stake : rig.wallet().activeStakes()) {
             marks.insert(QStringLiteral("stake %1").arg(stake.amount.toDouble()));
           }
           return marks;
         },
         {"transaction 100", "transaction 25", "stake 150"},
         {"transaction 15", "transaction 60", "stake 30"}},
        // The on-device wallet: each account's own, made by it on its first visit.
        {"on-chain wallet",
         [](Rig& rig) {
           brelmx::BlockchainWalletProvider& wallet = rig.onChainWallet();
           // The wallet gets ready on its own time after the sign-in, so this polls while the
           // event loop runs. On a timeout the macro returns from this lambda only, with the test
           // marked as failed.
           QTRY_VERIFY(wallet.isInitialized());
           // On the first account's second visit the wallet is already there and is left alone.
           // Making another would change the address the test compares at the end.
           if (wallet.hasWallet()) return;
           brelmx::WalletSecurityProvider& security = rig.walletSession().security();
           QTRY_VERIFY(security.isReady());
           // A new account must not meet the PIN of the one before it. The PIN is then set before
           // the wallet is generated.
           QVERIFY(!security.isPinSet());
           QVERIFY(finish(security.setupPin(QStringLiteral("2468"))));
           QVERIFY(finish(wallet.generateWallet()).has_value());
         },
         [](Rig& rig) {
           Marks marks;
           // The address comes into being during the run, so the seeded lists of this row are
           // empty. The test compares the address of the first and the third sign-in instead.
           if (rig.onChainWallet().hasWallet()) marks.insert(rig.onChainWallet().address());
           return marks;
         },
         {},
         {}},
        {"scanner", [](Rig& rig) { finish(rig.scanner().loadScanHistory()); },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::NetworkScan& scan : rig.scanner().scanHistory()) marks.insert(scan.networkCidr);
           return marks;
         },
         {"192.168.1.0/24"},
         {"10.20.0.0/24"}},
        {"support tickets", [](Rig& rig) { finish(rig.support().loadTickets()); },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::SupportTicket& ticket : rig.support().tickets()) marks.insert(ticket.subject);
           return marks;
         },
         {"Cannot connect from the office network", "Refund for a double payment"},
         {"Smart DNS does not unblock my TV app"}},
        // The conversation is kept by the client, each account's apart: an account that has
        // none yet asks one question of its own.
        {"AI chat",
         [](Rig& rig) {
           // The email in the question makes the two accounts' marks differ, although both ask the
           // same thing.
           const QString question = QStringLiteral("How do I share a plan? (%1)").arg(rig.auth().user()->email);
           const QList<brelmx::AIChatMessage>& held = rig.support().aiMessages();
           // Only the user's own messages count as having asked, so a conversation that holds
           // nothing but the other side's messages still gets its question. On the return to the
           // first account the kept question is found and none is sent.
           const bool asked = std::any_of(held.begin(), held.end(), [](const brelmx::AIChatMessage& m) { return m.isUser; });
           if (!asked) finish(rig.support().sendAIMessage(question));
         },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::AIChatMessage& message : rig.support().aiMessages()) {
             // Answers are left out because both accounts could get the same wording, which would
             // pass for a leak.
             if (message.isUser) marks.insert(message.content);
           }
           return marks;
         },
         {"How do I share a plan? (demo@brelm.test)"},
         {"How do I share a plan? (friend@brelm.test)"}},
        {"rewarded ads", [](Rig& rig) { finish(rig.ads().loadStats()); },
         [](Rig& rig) {
           Marks marks;
           if (rig.ads().stats()) marks.insert(QStringLiteral("ads watched %1").arg(rig.ads().stats()->totalWatched));
           return marks;
         },
         {"ads watched 9"},
         {"ads watched 2"}},
        {"community rewards", [](Rig& rig) { finish(rig.community().loadRewards()); },
         [](Rig& rig) {
           Marks marks;
           for (const brelmx::community::TokenReward& reward : rig.community().rewards()) marks.insert(reward.reason);
           return marks;
         },
         {"Welcome to the community"},
         {"Joined through a friend's invite", "First answer upvoted"}},
        // The settings hub with its security tab; the login history is each account's own
        // sign-ins, from this same machine, so only the settings tell the accounts apart.
        {"settings hub",
         [](Rig& rig) {
           finish(rig.settings().loadSettings());
           finish(rig.security().loadSecurityStatus());
           finish(rig.security().loadLoginHistory());
           // The security status is checked for presence here and gives no mark.
           QVERIFY(rig.security().status().has_value());
         },
         [](Rig& rig) {
           Marks marks;
           if (rig.settings().settings()) {
             marks.insert(QStringLiteral("warn at %1 min").arg(rig.settings().settings()->lowBalanceWarningMinutes));
           }
           return marks;
         },
         {"warn at 10 min"},
         {"warn at 30 min"}},
    };
  }

  // Gives the row's position, which is also its index in the vectors from openEveryArea.
  // QByteArray compares the text and not the pointers. If the row were renamed the result would be
  // one past the end, so the name here has to follow the one in areas().
  static std::size_t onChainWalletArea() {
    const std::vector<Area> all = areas();
    return std::find_if(all.begin(), all.end(), [](const Area& a) { return QByteArray(a.name) == "on-chain wallet"; }) -
           all.begin();
  }

  // Opens every area and checks each holds its account's seed; gives what each area holds.
  static std::vector<Marks> openEveryArea(Rig& rig, bool first) {
    // One entry is added per row even when marks are missing, which keeps the indexes in step with
    // areas(). Shortfalls are gathered and reported together, so one run names each area that
    // falls short.
    std::vector<Marks> held;
    QStringList lacking;
    for (const Area& area : areas()) {
      area.open(rig);
      held.push_back(area.marks(rig));
      const Marks& seeded = first ? area.firstSeeded : area.secondSeeded;
      Marks missing;
      // Takes the seeded marks that are not held. If the usage area held only "quota 65 GB", this
      // would leave "Bandwidth Boost 10 GB" and "Weekend Pack 5 GB".
      std::set_difference(seeded.begin(), seeded.end(), held.back().begin(), held.back().end(),
                          std::inserter(missing, missing.end()));
      if (!missing.empty()) {
        lacking << QStringLiteral("%1 lacks %2 (holds %3)")
                       .arg(QString::fromLatin1(area.name), joined(missing), joined(held.back()));
      }
    }
    // QVERIFY2 contains a plain return, which does not compile in a function that returns a
    // vector, hence the lambda around it. After a failure the vector is still returned, and the
    // caller has to ask QTest::currentTestFailed().
    [&] { QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join(QStringLiteral("; ")))); }();
    return held;
  }

  // Nothing one account's areas held shows in the other's.
  static void expectNothingOf(const std::vector<Marks>& other, const std::vector<Marks>& held) {
    // Fetched for the names and the row count. Both arguments have to come from openEveryArea, as
    // they are indexed up to that count without a check.
    const std::vector<Area> all = areas();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Marks leaked = common(other[i], held[i]);
      QVERIFY2(leaked.empty(), qPrintable(QStringLiteral("%1 shows the other account's %2")
                                              .arg(QString::fromLatin1(all[i].name), joined(leaked))));
    }
  }

  // Signed out: every area is as a fresh start has it.
  static void expectEveryAreaEmpty(Rig& rig) {
    // Called straight after the logout task has ended and without waiting, so the parts have to be
    // cleared by then. A new area in areas() needs its own check here.
    QVERIFY(rig.referral().commissions.empty());
    QVERIFY(!rig.referral().downline && !rig.referral().stats && !rig.referral().referralCode);
    QVERIFY(rig.referral().earningsByLevel.empty() && !rig.referral().payoutSummary);
    // The loaded flags are checked besides the lists because an empty list alone could also mean
    // an account that has loaded and has nothing.
    QVERIFY(!rig.referral().downlineLoaded && !rig.referral().commissionsLoaded);
    QVERIFY(rig.mesh().nodes().empty() && rig.mesh().networks().empty() && !rig.mesh().userSummary());
    QVERIFY(!rig.mesh().isInitialized() && !rig.mesh().earningsSummary());
    QVERIFY(rig.profile().devices().empty() && rig.profile().provisionedDevices().empty());
    QVERIFY(!rig.profile().vpnUsageStats() && !rig.profile().bandwidthStatus() && !rig.profile().referralInfo());
    QVERIFY(!rig.credits().creditBalance() && rig.credits().consumptionHistory().empty());
    QVERIFY(!rig.addons().bandwidthStatus() && rig.addons().addons().empty() && !rig.addons().deviceStats());
    QVERIFY(!rig.staticIp().dashboard());
    QVERIFY(rig.dns().whitelistedIps().empty());
    QVERIFY(rig.wallet().transactions().empty() && rig.wallet().activeStakes().empty());
    QVERIFY(rig.scanner().scanHistory().empty());
    QVERIFY(!rig.scanner().lastScan() && !rig.scanner().currentScan() && rig.scanner().devices().empty());
    // The scan has to leave the stored preferences as well as memory, otherwise the next account
    // could read it from there.
    QVERIFY(!brelmx::PreferencesStore::instance().getString(QString::fromLatin1(brelmx::ScannerProvider::kLastScanKey)));
    QVERIFY(!rig.onChainWallet().hasWallet() && rig.onChainWallet().address().isEmpty());
    // Sign-out takes the wallet and PIN out of the session but must not destroy them, since the
    // first account gets both back later in the test.
    QVERIFY(rig.walletSession().security().isLocked() && !rig.walletSession().security().isPinSet());
    QVERIFY(rig.support().tickets().isEmpty() && rig.support().aiMessages().isEmpty());
    QVERIFY(rig.community().rewards().empty());
    QVERIFY(!rig.ads().stats());
    QVERIFY(!rig.security().status() && rig.security().sessions().isEmpty());
    QVERIFY(!rig.settings().settings());
  }

 private slots:
  void eachAccountSeesOnlyItsOwnData() {
    Rig rig;
    // Checked before anything uses the Rig's accessors, which would otherwise dereference a null
    // pointer if a feature had not joined.
    QVERIFY(brelmx::ReferralFeature::provider(*rig.shell));
    QVERIFY(brelmx::MeshFeature::provider(*rig.shell));
    QVERIFY(qobject_cast<brelmx::ProfileProvider*>(rig.shell->featurePart(QString::fromLatin1(brelmx::ProfileFeature::kName))));
    QVERIFY(brelmx::UsageFeature::creditProvider(*rig.shell));
    QVERIFY(brelmx::StaticIpFeature::provider(*rig.shell));
    QVERIFY(qobject_cast<brelmx::DnsProvider*>(rig.shell->featurePart(QString::fromLatin1(brelmx::SmartDnsFeature::kName))));
    QVERIFY(brelmx::ledger::LedgerFeature::provider(*rig.shell));
    QVERIFY(brelmx::ScannerFeature::provider(*rig.shell));
    QVERIFY(brelmx::community::CommunityFeature::provider(*rig.shell));
    QVERIFY(brelmx::AdsFeature::managerOf(*rig.shell));

    rig.signIn(kFirstEmail, kFirstPassword);
    // Read before any area is opened, so the value can only be the scan planted in the preferences
    // and not something the scanner row has loaded.
    QCOMPARE(rig.scanner().lastScan()->networkCidr, kFirstLastScan);
    const std::vector<Marks> first = openEveryArea(rig, true);
    // The helpers' QVERIFY macros return only from the helpers. Without this check the test would
    // go on with incomplete vectors.
    if (QTest::currentTestFailed()) return;
    // The whole first network, nothing else.
    QVERIFY(std::includes(kFirstNetwork.begin(), kFirstNetwork.end(), first[0].begin(), first[0].end()));
    // std::includes is also true for an empty set, so the size is checked too. More than five of
    // the fourteen names must be there, which goes beyond the three seeded marks.
    QVERIFY(first[0].size() > 5);
    QVERIFY(rig.referral().stats && rig.referral().stats->totalReferrals > 0);

    finish(rig.auth().logout());
    QVERIFY(!rig.auth().isAuthenticated());
    expectEveryAreaEmpty(rig);
    if (QTest::currentTestFailed()) return;

    rig.signIn(kSecondEmail, kSecondPassword);
    const std::vector<Marks> second = openEveryArea(rig, false);
    if (QTest::currentTestFailed()) return;
    expectNothingOf(first, second);
    // openEveryArea has shown that the expected names are present, and this shows that there are
    // no others, so together they make the sets equal.
    for (const QString& name : second[0]) QVERIFY2(kSecondNetwork.contains(name), qPrintable(name));
    // QCOMPARE wants the same type on both sides, hence the qint64.
    QCOMPARE(rig.referral().stats->totalReferrals, qint64(2));
    QVERIFY(rig.referral().commissions.size() <= 6);

    // Back to the first: its data again, nothing of the second's.
    finish(rig.auth().logout());
    expectEveryAreaEmpty(rig);
    if (QTest::currentTestFailed()) return;
    rig.signIn(kFirstEmail, kFirstPassword);
    const std::vector<Marks> again = openEveryArea(rig, true);
    if (QTest::currentTestFailed()) return;
    // Compared with the second account's marks and not with the first run's, as the first account
    // is meant to see the same data again.
    expectNothingOf(second, again);
    // The first account's wallet is its own again, with its PIN.
    QCOMPARE(first[onChainWalletArea()].size(), std::size_t(1));
    // Reading begin() relies on the size check just before it. The addresses agree only if the
    // wallet was kept through two sign-outs and the opener did not make a new one.
    QCOMPARE(rig.onChainWallet().address(), *first[onChainWalletArea()].begin());
    QVERIFY(rig.walletSession().security().isPinSet());
  }
};

BRELM_QTEST_MAIN(AccountSwitchDevserverTest)

#include "account_switch_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
