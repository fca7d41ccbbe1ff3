#include <QSignalSpy>
#include <QtTest>

#include "devserver_shell_rig.h"
#include "features/ledger/ledger_feature.h"
#include "features/ledger/wallet_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/usage_feature.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/user_settings_provider.h"
#include "presentation/screens/home/shell_home_actions.h"
#include "qttest_batch.h"
#include "task_runner.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;

// The home page's start over the program's own root view and a devserver: the account's state
// it loads, and the wallet that follows the credit state from then on.
class HomeStartDevserverTest : public QObject {
  Q_OBJECT

  // The usage and ledger features (in the program's order) over the start-up in small, signed in.
  struct Rig : brelmx::testing::DevserverShellRig {
    Rig()
        : DevserverShellRig([] {
            brelmx::UsageFeature::joinStartup();
            brelmx::ledger::LedgerFeature::joinStartup();
          }) {
      QVERIFY(finish(shell->auth()->login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    }

    brelmx::ledger::WalletProvider& wallet() const { return *brelmx::ledger::LedgerFeature::provider(*shell); }
    brelmx::CreditProvider& credits() const { return *brelmx::UsageFeature::creditProvider(*shell); }
    brelmx::UserSettingsProvider& settings() const { return *shell->userSettings(); }
    int requestsTo(const std::string& path) const {
      int count = 0;
      for (const nlohmann::json& entry : stack.server.requests()) count += entry.at("path") == "/api/v1" + path;
      return count;
    }
    // The home page's start as the shell makes its actions.
    void startHome() const {
      const std::unique_ptr<brelmx::ShellHomeActions> actions = shell->createHomeActions();
      actions->loadAccountState();
      QTRY_VERIFY(wallet().balance() && settings().settings() && credits().creditBalance());
    }
  };

 private slots:
  // Nothing of the account is read before the home page is up; its start reads the wallet
  // balance, the backend settings and the credit balance, each from the backend.
  void theHomeStartLoadsTheAccountState() {
    Rig rig;
    QVERIFY(!rig.wallet().balance() && !rig.settings().settings() && !rig.credits().creditBalance());
    rig.startHome();
    QCOMPARE(rig.requestsTo("/tokens/balance-detailed"), 1);
    QCOMPARE(rig.requestsTo("/user/settings"), 1);
    QCOMPARE(rig.requestsTo("/tokens/balance"), 1);
  }

  // Credits claimed from the rewards reach the one service balance: the credit state learns
  // it and the wallet takes it over as its service-only balance with the VPN time it buys; a
  // reload that learns nothing new publishes nothing.
  void theWalletFollowsTheCreditBalance() {
    Rig rig;
    rig.startHome();
    QSignalSpy published(&rig.credits(), &brelmx::CreditProvider::creditBalanceChanged);
    const double before = rig.credits().creditBalance()->credits;
    QCOMPARE(rig.wallet().serviceOnlyBalance(), before);

    finish(rig.stack.client.post(QStringLiteral("/rewards/claim-as-credits"), nlohmann::json{{"amount", 203.5}}));
    finish(rig.credits().loadCreditBalance());
    const double after = rig.credits().creditBalance()->credits;
    QVERIFY2(after > before, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(after)));
    QCOMPARE(published.size(), 1);
    QCOMPARE(published.at(0).at(0).toDouble(), after);
    QCOMPARE(rig.wallet().serviceOnlyBalance(), after);
    QVERIFY(rig.wallet().vpnSecondsBalance());
    QCOMPARE(rig.wallet().vpnSecondsBalance()->balanceSeconds, qint64(std::llround(after * 60)));

    finish(rig.credits().loadCreditBalance());
    QCOMPARE(published.size(), 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(HomeStartDevserverTest)

#include "home_start_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
