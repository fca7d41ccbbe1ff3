/*
 * Drives the logic behind the security tab without any QML: pure static functions for score,
 * state, tips, icons and the deletion text, then whole flows against a devserver. Each flow test
 * builds its own rig, so passkeys, scripted failures and recorded calls never carry over between
 * tests. A flow calls the tab as the screen would, the tab works through the security or profile
 * provider, and the outcome is read back from signal spies, the tab's own rows and the recorded
 * logout calls. Answers that need the network arrive through the event loop, hence the QTRY
 * macros.
 */
#include <QtTest>

#include "app_localizations.h"
#include "fake_passkey_authenticator.h"
#include "features/ledger/wallet_provider.h"
#include "features/profile/screens/profile_security_tab.h"
#include "features/profile/screens/profile_wallet_balances.h"
#include "presentation/providers/security_provider.h"
#include "profile_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ProfileSecurityTab;
using brelmx::SecurityStatus;
using State = ProfileSecurityTab::State;

}  // namespace BRELM_TEST_FILE
// The macro specialises a Qt template and so must stand at global scope, which is why the
// namespace closes and reopens around it. The test table needs it to carry an optional status in a
// column.
Q_DECLARE_METATYPE(std::optional<BRELM_TEST_FILE::SecurityStatus>)
namespace BRELM_TEST_FILE {

namespace {

// The tab over the real security and profile state against a devserver, signed in as the
// demo account; the platform authenticator answers every ceremony.
struct SecurityTabRig {
  // Sign-in comes first because the status is loaded for the signed-in account. Waiting for the
  // load here means a test starts with a filled status.
  SecurityTabRig() {
    dev.signIn();
    brelmx::testing::finish(security.loadSecurityStatus());
  }
  // Declared first, so it is built before and destroyed after the provider and the tab, which both
  // work on its client and profile provider.
  brelmx::testing::ProfileDevserver dev;
  // A borrowed pointer: the security provider below owns the object through its unique_ptr. Tests
  // use it to switch availability and must not delete it; it is valid only as long as `security`.
  brelmx::testing::FakePasskeyAuthenticator* authenticator = new brelmx::testing::FakePasskeyAuthenticator;
  brelmx::SecurityProvider security{dev.stack.client, dev.stack.keyring,
                                    std::unique_ptr<brelmx::PlatformPasskeyAuthenticator>(authenticator)};
  QStringList calls;
  // The first action supplies the signed-in user, the second records a logout instead of
  // performing one, and the third, the source of wallet balances, stays empty. The logout lambda
  // captures `this`, so a rig must stay at the address where it was built.
  ProfileSecurityTab tab{&security, dev.provider,
                         ProfileSecurityTab::Actions{[] {
                                                       brelmx::User u;
                                                       u.email = QStringLiteral("demo@brelm.test");
                                                       return std::optional<brelmx::User>(u);
                                                     },
                                                     [this] { calls << QStringLiteral("logout"); },
                                                     {}}};
};

// Sets the passkey count and the listed passkeys independently, so that a row can make the two
// disagree: `statusOf(true, true, 0, 1)` lists one passkey but counts none.
std::optional<SecurityStatus> statusOf(bool email, bool totp, qint64 count, int listed = 0) {
  SecurityStatus s;
  s.emailVerified = email;
  s.totpEnabled = totp;
  s.passkeysCount = count;
  for (int i = 0; i < listed; ++i) s.passkeys.append(brelmx::Passkey{QString::number(i), QStringLiteral("k"), {}, {}});
  return s;
}

}  // namespace

class ProfileSecurityTabTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows pin the weights: a verified e-mail gives 30, two-factor 40 and at least one passkey
  // 30. So e-mail with two-factor is 30 + 40 = 70, and all three reach 100, with two passkeys
  // earning no more than one. Each missing factor yields a tip, and the lists are compared in
  // order.
  void scoreStateAndTips_data() {
    QTest::addColumn<std::optional<SecurityStatus>>("status");
    QTest::addColumn<int>("score");
    QTest::addColumn<State>("state");
    QTest::addColumn<QStringList>("tips");
    // A status that is not there scores zero but gives no tips, unlike a loaded status with
    // factors missing.
    QTest::newRow("no status") << std::optional<SecurityStatus>() << 0 << State::atRisk << QStringList();
    QTest::newRow("e-mail only") << statusOf(true, false, 0) << 30 << State::atRisk
                                 << QStringList{"Enable 2FA", "Add a passkey"};
    QTest::newRow("e-mail and two-factor") << statusOf(true, true, 0) << 70 << State::warning
                                           << QStringList{"Add a passkey"};
    QTest::newRow("two-factor and passkey") << statusOf(false, true, 1) << 70 << State::warning
                                            << QStringList{"Verify your email"};
    QTest::newRow("all three") << statusOf(true, true, 2) << 100 << State::secure << QStringList();
    // The count decides, not the list.
    QTest::newRow("listed but not counted") << statusOf(true, true, 0, 1) << 70 << State::warning
                                            << QStringList{"Add a passkey"};
  }
  void scoreStateAndTips() {
    QFETCH(std::optional<SecurityStatus>, status);
    QFETCH(int, score);
    QFETCH(State, state);
    QFETCH(QStringList, tips);
    QCOMPARE(ProfileSecurityTab::score(status), score);
    QCOMPARE(ProfileSecurityTab::stateOf(score), state);
    QCOMPARE(ProfileSecurityTab::tips(status, *brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"))), tips);
  }

  // Both lower bounds are inclusive: secure from 75, warning from 50. The table above only has
  // scores of 0, 30, 70 and 100, so it would not notice a bound shifted by one.
  void stateBands() {
    QCOMPARE(ProfileSecurityTab::stateOf(75), State::secure);
    QCOMPARE(ProfileSecurityTab::stateOf(74), State::warning);
    QCOMPARE(ProfileSecurityTab::stateOf(50), State::warning);
    QCOMPARE(ProfileSecurityTab::stateOf(49), State::atRisk);
  }

  // The platform must match as a whole: "Android" has its own icon, while "Android 14" falls back
  // to the key, as do an unlisted platform and a missing one.
  void passkeyIcons() {
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {QStringLiteral("iOS"), "iphone"},       {QStringLiteral("Android"), "smartphone"},
        {QStringLiteral("Android 14"), "key"},   {QStringLiteral("linux"), "key"},
        {QStringLiteral("MacOS"), "laptop"},     {QStringLiteral("windows"), "monitor"},
        {QStringLiteral("web"), "globe"},        {std::nullopt, "key"}};
    for (const auto& [platform, icon] : cases) {
      QCOMPARE(ProfileSecurityTab::passkeyIcon(platform),
               QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(icon)));
    }
  }

  void deleteAccountMessageNamesTheBalancesLost() {
    const auto texts = brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"));
    const auto& english = *texts;
    const QString confirm = english.deleteAccountConfirm();
    using Balances = std::optional<std::pair<QString, double>>;
    // The pair holds the service balance as text and the withdrawable balance as a number. No
    // pair, a zero, or text that is not a number leaves the plain confirmation without a warning.
    QCOMPARE(ProfileSecurityTab::deleteAccountMessage(Balances(), english, "en"), confirm);
    QCOMPARE(ProfileSecurityTab::deleteAccountMessage(Balances({"0", 0}), english, "en"), confirm);
    QCOMPARE(ProfileSecurityTab::deleteAccountMessage(Balances({"many", 0}), english, "en"), confirm);
    QCOMPARE(ProfileSecurityTab::deleteAccountMessage(Balances({"12.5", 0}), english, "en"),
             confirm + "\n\nWARNING: You have balances that will be permanently lost:\n"
                       "Service Balance: 12.50 tokens\n\nThese balances are NOT recoverable after deletion.");
    // The withdrawable amount is rounded to two decimals, 3.456 becoming 3.46, and only the
    // balance that is held gets a line.
    QCOMPARE(ProfileSecurityTab::deleteAccountMessage(Balances({"", 3.456}), english, "en"),
             confirm + "\n\nWARNING: You have balances that will be permanently lost:\n"
                       "Withdrawable Balance: 3.46 tokens\n\nThese balances are NOT recoverable after deletion.");
  }

  // The confirmation names what the ledger holds: nothing before the wallet read its balance,
  // then the devserver's service-only and withdrawable balances.
  void deleteAccountWarnsOfTheLedgerBalances() {
    SecurityTabRig rig;
    brelmx::ledger::WalletProvider wallet(rig.dev.stack.client, rig.dev.clock);
    // A tab of its own, since the rig's has no balance action. The lambda holds the wallet by
    // reference, so the wallet is declared before the tab and outlives it.
    ProfileSecurityTab tab{
        &rig.security, rig.dev.provider,
        ProfileSecurityTab::Actions{{}, {}, [&wallet] { return brelmx::profileWalletBalances(&wallet); }}};
    QSignalSpy asked(&tab, &ProfileSecurityTab::deleteAccountConfirmRequested);
    const auto english = brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"));
    tab.deleteAccountTapped();
    // Read without waiting: the tap emits its signal before it returns. The balances are asked for
    // at each tap, so the same tab gives a different text once the wallet has loaded.
    QCOMPARE(asked.last().value(0).toString(), english->deleteAccountConfirm());
    QVERIFY(!brelmx::profileWalletBalances(nullptr));

    brelmx::testing::finish(wallet.loadBalance());
    QVERIFY(wallet.balance());
    // The next check looks for a withdrawable line, which appears only for an amount above zero.
    QVERIFY(wallet.balance()->withdrawableDouble() > 0);
    tab.deleteAccountTapped();
    const QString message = asked.last().value(0).toString();
    // The line breaks on both sides make this match a complete line, with the amount formatted
    // here independently of the tab.
    QVERIFY2(message.contains(QStringLiteral("\nWithdrawable Balance: %1 tokens\n")
                                  .arg(QString::number(wallet.balance()->withdrawableDouble(), 'f', 2))),
             qPrintable(message));
    QCOMPARE(message, ProfileSecurityTab::deleteAccountMessage(
                          std::make_pair(wallet.balance()->serviceOnlyBalance, wallet.balance()->withdrawableDouble()),
                          *english, "en"));
    QVERIFY(message.endsWith(QStringLiteral("These balances are NOT recoverable after deletion.")));
  }

  // The account card opens each sheet over the one security state; two-factor's row follows
  // the status.
  void accountRowsOpenTheSheets() {
    SecurityTabRig rig;
    QSignalSpy opened(&rig.tab, &ProfileSecurityTab::sheetRequested);
    for (const QVariant& entry : rig.tab.accountRows()) {
      const QString sheet = entry.toMap().value("action").toString();
      rig.tab.accountRowTapped(sheet);
      QCOMPARE(opened.last().value(0).toString(), sheet);
      // The caller owns the controller it gets, so each one is freed at the end of its turn,
      // before the rig it works on.
      std::unique_ptr<QObject> controller(rig.tab.sheetController(sheet));
      QVERIFY2(controller, qPrintable(sheet));
    }
    // The demo account has two-factor off, so the second row offers the setup sheet.
    QCOMPARE(rig.tab.accountRows()[1].toMap().value("action").toString(), QStringLiteral("TwoFactorSetupSheet"));
    // A name that is no sheet of this tab gives null rather than a controller.
    QVERIFY(!rig.tab.sheetController(QStringLiteral("ProfileScreen")));
  }

  // Add, rename and delete a passkey through the tab, each with its message.
  void passkeyFlows() {
    SecurityTabRig rig;
    QSignalSpy said(&rig.tab, &ProfileSecurityTab::snackbar);
    QSignalSpy busy(&rig.tab, &ProfileSecurityTab::busyChanged);
    QSignalSpy nameAsked(&rig.tab, &ProfileSecurityTab::passkeyNameRequested);
    // Without an authenticator the user learns so before naming anything.
    rig.authenticator->available = false;
    rig.tab.addTapped();
    QTRY_COMPARE(said.size(), 1);
    QVERIFY(said.last().value(0).toString().startsWith(QStringLiteral("Passkeys are not available on this device.")));
    // The second argument of the snackbar signal marks an error.
    QVERIFY(said.last().value(1).toBool());
    QCOMPARE(nameAsked.size(), 0);
    rig.authenticator->available = true;
    rig.tab.addTapped();
    QTRY_COMPARE(nameAsked.size(), 1);
    QCOMPARE(said.size(), 1);

    // A name of blanks only is refused with a message. Accepting a name merely checks it; nothing
    // is registered until `addPasskey` below.
    QVERIFY(!rig.tab.acceptPasskeyName(QStringLiteral("   ")));
    QCOMPARE(said.last().value(0).toString(), QStringLiteral("Please enter a name for your passkey"));
    QVERIFY(rig.tab.acceptPasskeyName(QStringLiteral(" Laptop ")));

    rig.tab.addPasskey(QStringLiteral("  Laptop  "));
    // The busy flag changes twice, on at the start and off at the end, so a count of two means the
    // registration is over and its message is out.
    QTRY_COMPARE(busy.size(), 2);
    QCOMPARE(said.last().value(0).toString(),
             QStringLiteral("Passkey registered successfully! You can now sign in with biometrics."));
    brelmx::testing::finish(rig.security.loadSecurityStatus());
    QCOMPARE(rig.tab.passkeys().size(), 1);
    const QVariantMap row = rig.tab.passkeys()[0].toMap();
    // The blanks around the name were trimmed when the passkey was added.
    QCOMPARE(row.value("name").toString(), QStringLiteral("Laptop"));
    QCOMPARE(row.value("used").toString(), QStringLiteral("Never used"));
    // 30 for the verified e-mail plus 30 for the passkey; two-factor is still off.
    QCOMPARE(rig.tab.status().value("scoreText").toString(), QStringLiteral("Score: 60%"));
    const QString id = row.value("id").toString();

    QSignalSpy renameAsked(&rig.tab, &ProfileSecurityTab::renameRequested);
    rig.tab.renameTapped(id);
    QCOMPARE(renameAsked.last().value(1).toString(), QStringLiteral("Laptop"));
    const int before = int(said.size());
    // Clears the log so that the check below sees only what the rename sends. An empty name is
    // dropped silently, with neither message nor request; the short wait gives a stray one time to
    // show up.
    rig.dev.clearRequests();
    rig.tab.rename(id, QString());
    QTest::qWait(100);
    QCOMPARE(said.size(), before);
    QVERIFY(rig.dev.calls().empty());
    rig.tab.rename(id, QStringLiteral(" Work "));
    QTRY_COMPARE(said.size(), before + 1);
    QCOMPARE(said.last().value(0).toString(), QStringLiteral("Passkey renamed"));
    // Unlike adding, renaming keeps the blanks as typed, and the delete question below quotes them
    // too.
    QCOMPARE(rig.tab.passkeys()[0].toMap().value("name").toString(), QStringLiteral(" Work "));

    QSignalSpy deleteAsked(&rig.tab, &ProfileSecurityTab::deleteConfirmRequested);
    rig.tab.deleteTapped(id);
    QCOMPARE(deleteAsked.last().value(1).toString(),
             QStringLiteral("Are you sure you want to delete \" Work \"? This cannot be undone."));
    rig.tab.confirmDelete(id);
    QTRY_COMPARE(said.size(), before + 2);
    QCOMPARE(said.last().value(0).toString(), QStringLiteral("Passkey deleted"));
    // The row is gone as soon as the message is out, without the test reloading the status.
    QVERIFY(rig.tab.passkeys().isEmpty());
    // Deleting what is gone fails with the backend's word.
    rig.tab.confirmDelete(id);
    QTRY_COMPARE(said.size(), before + 3);
    QVERIFY(said.last().value(1).toBool());
  }

  // Signing out elsewhere keeps this session; its failure is said. A failed deletion keeps
  // the user with the provider's text; a deletion signs out.
  void irreversibleActions() {
    SecurityTabRig rig;
    QSignalSpy said(&rig.tab, &ProfileSecurityTab::snackbar);
    // The scripted answer serves one request; the second attempt gets the devserver's regular
    // reply.
    rig.dev.script("POST", "/auth/logout", 503, nlohmann::json{{"detail", "down"}});
    rig.tab.confirmSignOutAll();
    QTRY_COMPARE(said.size(), 1);
    QVERIFY(said.last().value(1).toBool());
    rig.tab.confirmSignOutAll();
    QTest::qWait(300);
    // Success is silent, so the count stays at the one failure. The empty call list shows that
    // this session was not logged out by either attempt.
    QCOMPARE(said.size(), 1);
    QVERIFY(rig.calls.isEmpty());

    QSignalSpy failed(&rig.tab, &ProfileSecurityTab::deleteAccountFailed);
    QSignalSpy busy(&rig.tab, &ProfileSecurityTab::busyChanged);
    rig.dev.script("DELETE", "/users/me/account", 403, nlohmann::json{{"detail", "no"}});
    rig.tab.confirmDeleteAccount();
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.last().value(0).toString(), QStringLiteral("Deletion Failed"));
    QCOMPARE(failed.last().value(1).toString(), QStringLiteral("You do not have permission to delete this account."));
    // The busy flag is also released after a failure, which leaves the tab ready for the second
    // attempt.
    QCOMPARE(busy.size(), 2);
    QVERIFY(rig.calls.isEmpty());
    rig.tab.confirmDeleteAccount();
    // Only a deletion that succeeded runs the logout action, and exactly once.
    QTRY_COMPARE(rig.calls, QStringList{QStringLiteral("logout")});
    QCOMPARE(failed.size(), 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(ProfileSecurityTabTest)

#include "profile_security_tab_test.moc"

}  // namespace BRELM_TEST_FILE
