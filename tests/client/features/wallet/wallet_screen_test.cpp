// The wallet card and the PIN sheet over the real providers: the key store and security service
// on a memory secret store, balances from a real local chain (ganache with the test token) and
// claimable rewards from a devserver of their own.
#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "devserver_sign_in_stack.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "features/wallet/screens/claim_rewards_controller.h"
#include "features/wallet/screens/deposit_controller.h"
#include "features/wallet/screens/onboarding_controller.h"
#include "features/wallet/screens/pin_confirmation_controller.h"
#include "features/wallet/screens/pin_setup_controller.h"
#include "features/wallet/screens/seed_phrase_controller.h"
#include "features/wallet/screens/seed_phrase_verify_controller.h"
#include "features/wallet/screens/send_brelm_controller.h"
#include "features/wallet/screens/wallet_card_controller.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "core/security/process_memory_secret_store.h"
#include "memory_secret_store.h"
#include "test_accounts.h"
#include "test_contracts.h"
#include "token_chain.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx::wallet;
using brelmx::testing::abandonKey;
using brelmx::testing::abandonPhrase;
using brelmx::testing::holderKey;

namespace {

// WALLET_TEST_QML is joined to the file name as a string literal at compile time, so the build has
// to define it as a quoted path.
const QUrl kCardPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/WalletCardPage.qml"));
const QUrl kDepositPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/WalletDepositPage.qml"));
const QUrl kOnboardingPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/WalletOnboardingPage.qml"));
const QUrl kPinSetupPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/WalletPinSetupPage.qml"));
const QUrl kSeedPhrasePage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/SeedPhrasePage.qml"));
const QUrl kPinPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/WalletPinPage.qml"));
const QUrl kSendPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/SendBrelmPage.qml"));
const QUrl kSendScreenPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/SendBrelmScreenPage.qml"));
const QUrl kClaimPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/ClaimRewardsPage.qml"));
// Has digits only, so its checksum form equals what is typed, and the confirmation can be compared
// with this same text.
const QString kRecipient = QStringLiteral("0x1111111111111111111111111111111111111111");

template <typename T>
T run(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 60000);
}

// One chain serves all cases in the process. A transfer made by one case is still there for the
// next, although each case builds a new rig.
brelmx::testing::TokenChain& chain() { return brelmx::testing::TokenChain::shared(); }

// The standard account's BRELM on the shared chain, in hundredths, as the cases so far left it:
// a case that sends from it takes its amount off, so a later case can expect its balance exactly.
qint64 userBalanceCents = 4250;
// For example, 4250 gives "42.50", and after a transfer of 1.5 the remaining 4100 gives "41.00".
// The padding to two digits supplies the second zero.
QString userBalanceText() {
  return QStringLiteral("%1.%2").arg(userBalanceCents / 100).arg(userBalanceCents % 100, 2, 10, QLatin1Char('0'));
}

// The members are built from top to bottom and the later ones are handed the earlier ones: keys
// needs secrets, wallet needs keys and security, and the controllers need wallet. Changing the
// order would hand out objects that do not exist yet.
struct WalletRig {
  explicit WalletRig(bool withWallet = true) {
    brelmx::testing::finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    // Put in through the key store and before initialize(), so the provider finds the wallet as if
    // it had been there from an earlier run. No PIN is set on this way, and the cases that need
    // one set it themselves.
    if (withWallet) run(keys.recoverFromMnemonic(abandonPhrase));
    run(wallet.initialize());
    run(security.started());
  }
  // Belongs to the rig, while the chain is shared. A claim in one case therefore does not use up
  // the rewards another case expects.
  brelmx::testing::DevserverSignInStack stack;
  brelmx::testing::MemorySecretStore secrets;
  brelmx::BlockchainWalletService keys{secrets, brelmx::Clock::current(), chain().config()};
  brelmx::WalletSecurityProvider security{std::make_unique<brelmx::WalletSecurityService>(
      secrets, brelmx::Clock::current(), brelmx::WalletPinHash::minimal())};
  brelmx::BlockchainWalletProvider wallet{keys, security};
  // The claims reach the local chain through a contract service of their own and the devserver
  // through the signed-in client of the stack.
  brelmx::RewardsClaimProvider rewards{std::make_unique<brelmx::BrelmContractService>(chain().config()), keys,
                                       stack.client, security};
  QStringList copied;
  brelmx::SendBrelmController send{wallet,
                                   [] { return std::make_unique<brelmx::BrelmContractService>(chain().config()); },
                                   [] { return QString(); }, QStringLiteral("SendBrelmSheet")};
  // The copy callback holds the address of this rig, so a rig must stay where it was built.
  brelmx::WalletCardController card{wallet, &rewards, [this](const QString& text) { copied << text; },
                                    [] { return std::make_unique<brelmx::BrelmContractService>(chain().config()); }};
};

}  // namespace

// A case builds a rig, hands a controller to a small QML page as its "controller" property, and
// then works the page by object name as a user would. Results are read from the controller and
// from properties the page's root collects, such as "results", "answers" or "backs". PIN requests
// that the page does not show itself are answered directly on the security provider.
class WalletScreenTest : public brelmx::testing::ScreenRigCase<WalletRig> {
  Q_OBJECT

  // Screenshots in English and Persian, dark and light, named <name>-<language>-<theme>.
  void screenshots(const QString& name) {
    // Makes four pictures per name, for example wallet-card-en-dark, wallet-card-en-light,
    // wallet-card-fa-dark and wallet-card-fa-light.
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const bool dark : {true, false}) {
        brand()->setProperty("dark", dark);
        // The new language or theme is in the picture only once a frame has been drawn with it. A
        // failed check here leaves this helper, not the case that called it.
        QVERIFY(nextFrame());
        m_harness->screenshot(
            QStringLiteral("%1-%2-%3").arg(name, QLatin1String(language), QLatin1String(dark ? "dark" : "light")));
      }
    }
    // The language is put back for the English texts the cases compare afterwards. The theme stays
    // light, the last one of the loop.
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(nextFrame());
  }

  // In Persian the label sits at the right (reading) edge and its value at the left, apart.
  void checkRowInPersian(const char* label, const char* value) {
    l10n()->setProperty("language", QStringLiteral("fa"));
    QVERIFY(nextFrame());
    QQuickItem* labelItem = item(label);
    QQuickItem* valueItem = item(value);
    QVERIFY2(labelItem && valueItem, label);
    // Measures the painted text and not the item's box, since a box can be much wider than the
    // words in it.
    const QRectF words = brelmx::testing::paintedInScene(labelItem);
    const QRectF figure = brelmx::testing::paintedInScene(valueItem);
    const qreal middle = m_harness->view().width() / 2.0;
    // In a view 420 wide the middle is 210: the label must reach beyond it from the right and the
    // value must begin before it. The label's name is the failure message, so the report says
    // which row was wrong.
    QVERIFY2(words.right() > middle && figure.left() < middle, label);
    // Catches a long value running into its label, which the check against the middle would let
    // through.
    QVERIFY2(figure.right() <= words.left(), label);
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(nextFrame());
  }

  void showCard() {
    // Initial properties take effect when the page's root object is created, so they are set
    // before show().
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->card)}});
    // show() answers with a text that is empty on success, so a failed load prints its reason in
    // the comparison.
    QCOMPARE(m_harness->show(kCardPage, QSize(420, 520)), QString());
  }

 private slots:
  // When this fails, Qt Test runs none of the cases, so they need no check of their own that the
  // chain is up.
  void initTestCase() { QVERIFY2(chain().ready, "ganache or solc did not start: run scripts/install-deps.sh"); }
  // Runs after a failed case as well. A case can therefore return in the middle without leaving
  // its rig to the next one.
  void cleanup() { stopRig(); }

  // The on-chain balance, the claimable rewards and the gas, in both scripts and both themes.
  void theCardShowsTheWalletInEnglishAndPersian() {
    startRig();
    showCard();
    QTRY_VERIFY_WITH_TIMEOUT(!m_rig->card.loading(), 30000);
    // A fixed figure, unlike userBalanceText() in the send cases. It holds because Qt Test runs
    // the cases in the order they are declared and the one that sends comes later, so this case
    // has to stay ahead of it.
    QCOMPARE(m_rig->card.onChainText(), QStringLiteral("42.50"));
    QCOMPARE(m_rig->card.claimableText(), QStringLiteral("+203.50"));
    // 42.50 on the chain and 203.50 claimable.
    QCOMPARE(m_rig->card.totalText(), QStringLiteral("246.00"));
    QVERIFY(m_rig->card.gasHealthy());
    // The first six and the last four characters of the address.
    QCOMPARE(m_rig->card.shortAddress(), QStringLiteral("0x9858...da94"));
    QVERIFY(showing("walletCardBalances"));
    QVERIFY(m_rig->card.claimEnabled());
    QVERIFY(click(item("walletCardDeposit")));
    QTRY_COMPARE(m_harness->root()->property("deposits").toInt(), 1);
    QVERIFY(m_rig->card.copyAddress());
    QCOMPARE(m_rig->copied, QStringList{QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94")});
    l10n()->setProperty("language", QStringLiteral("fa"));
    // The text follows the language without a new load: Persian digits and the Persian decimal
    // sign.
    QTRY_COMPARE(m_rig->card.totalText(), QString::fromUtf8("۲۴۶٫۰۰"));
    screenshots(QStringLiteral("wallet-card"));
  }

  void withoutAWalletTheCardOffersToSetOneUp() {
    startRig(false);
    showCard();
    QTRY_VERIFY(showing("walletCardSetUp"));
    QVERIFY(!showing("walletCardBalances"));
    // With no wallet there is nothing to copy, and the call says so by returning false.
    QVERIFY(!m_rig->card.copyAddress());
    m_harness->screenshot(QStringLiteral("wallet-card-no-wallet-en"));
  }

  // The QR code read back by zbarimg is exactly the address shown under it.
  void theDepositQrDecodesToTheAddress() {
    startRig();
    QStringList copied;
    QStringList shared;
    brelmx::DepositController controller(
        m_rig->wallet, {[&](const QString& text) { copied << text; },
                        [&](const QString& text, const QString& subject) { shared << subject << text; }});
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kDepositPage, QSize(420, 860)), QString());
    QVERIFY(settledSheet("walletDepositSheet"));
    const QString address = QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
    QCOMPARE(item("walletDepositAddress")->property("text").toString(), address);
    QQuickItem* qr = item("walletDepositQr");
    // In scene coordinates, because the crop below is cut from a picture of the whole window.
    const QRectF box = qr->mapRectToScene(QRectF(0, 0, qr->width(), qr->height()));
    const QImage frame(m_harness->screenshot(QStringLiteral("wallet-deposit-en")));
    // The picture can have more pixels than the view has units. A picture 840 wide of a view 420
    // wide gives 2, and a code at 100 is then cut out from pixel 200.
    const qreal scale = frame.width() / m_harness->view().width();
    QTemporaryDir dir;
    const QString crop = dir.filePath(QStringLiteral("qr.png"));
    QVERIFY(frame.copy(QRectF(box.topLeft() * scale, box.size() * scale).toRect()).save(crop));
    QProcess zbar;
    // --raw leaves out the code type that zbarimg puts before the data, and -q its summary, so the
    // output is the decoded text and a line break, which is trimmed. A machine without zbarimg
    // fails at the wait.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), crop});
    QVERIFY(zbar.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), address);
    QVERIFY(click(item("walletDepositCopy")));
    QCOMPARE(copied, QStringList{address});
    // Share hands the address in the language's message, with its subject.
    QVERIFY(click(item("walletDepositShare")));
    // The subject comes first because the callback stores it first. The parentheses keep the comma
    // of the list from splitting the macro's arguments.
    QCOMPARE(shared, (QStringList{QStringLiteral("My BRELM Wallet Address"),
                                  QStringLiteral("My BRELM Wallet Address on Base:\n") + address}));
    l10n()->setProperty("language", QStringLiteral("fa"));
    brand()->setProperty("dark", true);
    QVERIFY(nextFrame());
    m_harness->screenshot(QStringLiteral("wallet-deposit-fa-dark"));
    // Emptied so that index 1 below is the message of the Persian share and not the English one.
    shared.clear();
    QVERIFY(click(item("walletDepositShare")));
    QCOMPARE(shared.size(), 2);
    QVERIFY(shared[1].endsWith(address));
    QVERIFY(!shared[1].startsWith(QLatin1String("My BRELM")));
    l10n()->setProperty("language", QStringLiteral("en"));
    brand()->setProperty("dark", false);
  }

  // Digits on the pad; Verify answers true only for the right PIN, and a wrong one says so.
  void thePinSheetConfirmsOnlyTheRightPin() {
    startRig();
    QVERIFY(run(m_rig->security.setupPin(QStringLiteral("2468"))));
    // The request is started here and its task kept. It stays unanswered through the wrong attempt
    // and is run to its end after the right PIN.
    auto asked = m_rig->security.authorize(QStringLiteral("Authenticate to sign transaction"),
                                           brelmx::WalletGate::Purpose::signing);
    QVERIFY(m_rig->security.confirmationPending());
    brelmx::PinConfirmationController controller(m_rig->security);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kPinPage, QSize(420, 860)), QString());
    // Each digit has a key whose object name ends in that digit.
    const auto press = [&](const QString& digits) {
      for (const QChar c : digits) QVERIFY(click(item(qPrintable(QStringLiteral("walletPinKey") + c))));
    };
    QVERIFY(!item("walletPinVerify")->isEnabled());
    press(QStringLiteral("1357"));
    QTRY_COMPARE(controller.entered(), 4);
    QVERIFY(click(item("walletPinVerify")));
    QTRY_VERIFY(showing("walletPinError"));
    QCOMPARE(controller.errorKey(), QStringLiteral("authenticationFailedTryAgain"));
    // A wrong PIN is an attempt and not an answer: the request that authorize() made is still
    // open.
    QVERIFY(m_rig->security.confirmationPending());
    m_harness->screenshot(QStringLiteral("wallet-pin-wrong-en"));
    // Five digits of which Backspace removes the 9, leaving 2468. The count of 4 also shows that
    // the wrong attempt was cleared, since its digits would otherwise still be counted.
    press(QStringLiteral("24689"));
    QVERIFY(click(item("walletPinBackspace")));
    QTRY_COMPARE(controller.entered(), 4);
    l10n()->setProperty("language", QStringLiteral("fa"));
    QVERIFY(nextFrame());
    m_harness->screenshot(QStringLiteral("wallet-pin-fa"));
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(click(item("walletPinVerify")));
    QVERIFY(run(std::move(asked)));
    // Exactly one answer, so the wrong attempt did not report anything to the page.
    QTRY_COMPARE(m_harness->root()->property("answers").toList(), QVariantList{true});
  }

  // Create: the warning wants the tick, the PIN is set on its sheet first, the new phrase then
  // shows in the grid without a second PIN, and Done closes with true.
  void onboardingCreatesAWalletAfterThePin() {
    startRig(false);
    QStringList copied;
    // The last callable makes the PIN set-up controller on the rig's own security provider. A PIN
    // set on that sheet is therefore the one the wallet provider checks before it creates a
    // wallet.
    brelmx::OnboardingController controller(m_rig->wallet,
                                            {[] { return QString(); }, [&](const QString& text) { copied << text; },
                                             [this] { return new brelmx::PinSetupController(m_rig->security); }});
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kOnboardingPage, QSize(420, 900)), QString());
    QVERIFY(settledSheet("walletOnboardingSheet"));
    screenshots(QStringLiteral("wallet-onboarding-choose"));
    tap("walletOnboardingCreate");
    QTRY_VERIFY(showing("walletOnboardingWarning"));
    QVERIFY(!item("walletOnboardingCreateWallet")->isEnabled());
    tap("walletOnboardingAcknowledge");
    QTRY_VERIFY(item("walletOnboardingCreateWallet")->isEnabled());
    screenshots(QStringLiteral("wallet-onboarding-warning"));
    tap("walletOnboardingCreateWallet");
    // The rig has no PIN yet, so the tap on Create leads to this sheet and no wallet is made so
    // far.
    QVERIFY(settledSheet("walletPinSetupSheet"));
    QVERIFY(!item("walletPinSetupContinue")->isEnabled());
    for (const char* key : {"walletPinKey1", "walletPinKey3", "walletPinKey5", "walletPinKey7"}) tap(key);
    QTRY_VERIFY(item("walletPinSetupContinue")->isEnabled());
    tap("walletPinSetupContinue");
    // Continue goes away when the sheet turns to the second entry. Waiting for that keeps the next
    // digits from landing in the first one.
    QTRY_VERIFY(!showing("walletPinSetupContinue"));
    // The second entry finishes by itself at the fourth digit, without another tap on Continue.
    for (const char* key : {"walletPinKey1", "walletPinKey3", "walletPinKey5", "walletPinKey7"}) tap(key);
    // The PIN just set releases the new phrase: no third entry of it.
    QTRY_VERIFY(showing("walletOnboardingWords"));
    QVERIFY(!m_rig->security.confirmationPending());
    QCOMPARE(controller.words().size(), 12);
    // Compares the words the grid was given with those of the controller, so a grid in another
    // order would fail.
    QTRY_COMPARE(item("walletOnboardingWords")->property("words").toStringList(), controller.words());
    tap("walletOnboardingCopy");
    QCOMPARE(copied, QStringList{controller.words().join(QLatin1Char(' '))});
    screenshots(QStringLiteral("wallet-onboarding-phrase"));
    tap("walletOnboardingWrittenDown");
    QTRY_VERIFY(showing("walletOnboardingSuccess"));
    // The address shown at the end is the one the provider now holds, not a value kept by the
    // sheet.
    QCOMPARE(text("walletOnboardingAddress"), m_rig->wallet.address());
    screenshots(QStringLiteral("wallet-onboarding-success"));
    tap("walletOnboardingDone");
    QTRY_COMPARE(m_harness->root()->property("results").toList(), QVariantList{true});
  }

  // Without a keyring the sheet offers neither way to a wallet and says why and what to install.
  void onboardingWithoutAKeyringSaysWhy() {
    startRig(false);
    // The rig's own store counts as a keyring, so this case builds a second set of providers over
    // the memory store. The rig only supplies the surroundings of the page.
    brelmx::ProcessMemorySecretStore memory;
    brelmx::BlockchainWalletService keys{memory, brelmx::Clock::current(), chain().config()};
    brelmx::WalletSecurityProvider security{std::make_unique<brelmx::WalletSecurityService>(
        memory, brelmx::Clock::current(), brelmx::WalletPinHash::minimal())};
    brelmx::BlockchainWalletProvider wallet{keys, security};
    // The sheet's controller is built after the provider has finished looking at its store.
    run(wallet.initialize());
    brelmx::OnboardingController controller(wallet, {});
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kOnboardingPage, QSize(420, 900)), QString());
    QVERIFY(settledSheet("walletOnboardingSheet"));
    QVERIFY(showing("walletOnboardingNoKeyring"));
    QVERIFY(!showing("walletOnboardingCreate"));
    QVERIFY(!showing("walletOnboardingImport"));
    screenshots(QStringLiteral("wallet-onboarding-no-keyring"));
  }

  // The PIN set-up sheet on its own: the digits on the pad, the heading while confirming.
  void thePinSetUpSheetAsksTwice() {
    startRig(false);
    brelmx::PinSetupController controller(m_rig->security);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kPinSetupPage, QSize(420, 860)), QString());
    QVERIFY(settledSheet("walletPinSetupSheet"));
    for (const char* key : {"walletPinKey2", "walletPinKey0", "walletPinKey2", "walletPinKey6"}) tap(key);
    QTRY_COMPARE(controller.entered(), 4);
    screenshots(QStringLiteral("wallet-pin-setup"));
    tap("walletPinSetupContinue");
    QTRY_VERIFY(controller.confirming());
    QCOMPARE(item("walletPinSetupHeader")->property("title").toString(), QStringLiteral("Confirm PIN"));
    for (const char* key : {"walletPinKey2", "walletPinKey0", "walletPinKey2", "walletPinKey6"}) tap(key);
    QTRY_COMPARE(m_harness->root()->property("answers").toList(), QVariantList{true});
    // Shows that the PIN was stored, and not just that the two entries matched.
    QVERIFY(run(m_rig->security.verifyPin(QStringLiteral("2026"))) == brelmx::AuthResult::success);
  }

  // The phrase after the PIN, hidden until tapped; the verification page over it asks three
  // words and, once they match, closes both pages.
  void thePhrasePageRevealsAndVerifies() {
    startRig();
    QVERIFY(run(m_rig->security.setupPin(QStringLiteral("2468"))));
    QStringList copied;
    brelmx::SeedPhraseController controller(m_rig->wallet, [&](const QString& text) { copied << text; });
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kSeedPhrasePage, QSize(420, 900)), QString());
    QTRY_VERIFY(showing("seedPhraseLoading"));
    // The page asks for the phrase as it opens, so the request is pending without a tap.
    QTRY_VERIFY(m_rig->security.confirmationPending());
    // Answers the request on the provider itself, because this page does not bring the PIN sheet
    // with it.
    QVERIFY(run(m_rig->security.verifyPin(QStringLiteral("2468"))) == brelmx::AuthResult::success);
    QTRY_VERIFY(showing("seedPhraseHidden"));
    // The PIN has been accepted, but the words are still covered, and Copy stays off until they
    // are shown.
    QVERIFY(!item("seedPhraseCopy")->isEnabled());
    QVERIFY(!showing("seedPhraseWords"));
    tap("seedPhraseHidden");
    QTRY_VERIFY(showing("seedPhraseWords"));
    QVERIFY(item("seedPhraseCopy")->isEnabled());
    tap("seedPhraseCopy");
    QCOMPARE(copied, QStringList{abandonPhrase});
    screenshots(QStringLiteral("wallet-seed-phrase"));
    tap("seedPhraseVerify");
    QTRY_VERIFY(showing("seedPhraseVerifyScreen"));
    // The page makes this controller itself, so the test can reach it only through the property.
    // The cast gives null for another type, which the next check catches.
    auto* verify = qobject_cast<brelmx::SeedPhraseVerifyController*>(
        item("seedPhraseVerifyScreen")->property("controller").value<QObject*>());
    QVERIFY(verify);
    const QStringList words = abandonPhrase.split(QLatin1Char(' '));
    // A wrong word gets its verdict as soon as it is typed, before the other two are filled in.
    type("seedVerifyWord0", QStringLiteral("wrong"));
    QTRY_VERIFY(showing("seedVerifyResult0"));
    for (int slot = 0; slot < 3; ++slot) {
      // Kept in a variable because constData() points into it and is used twice below.
      const QByteArray name = "seedVerifyWord" + QByteArray::number(slot);
      // Typing adds to what is in the field, so "wrong" would otherwise stay in front of the right
      // word in slot 0.
      item(name.constData())->setProperty("text", QString());
      // positions() says which words are asked for, counted from 0: position 11 wants "about", the
      // others "abandon". Capitals are typed to show that case does not matter.
      type(name.constData(), words.at(verify->positions().at(slot)).toUpper());
    }
    QTRY_VERIFY(verify->allCorrect());
    screenshots(QStringLiteral("wallet-seed-verify"));
    tap("seedVerifyComplete");
    // One step back counted on the outer page, although both pages were open.
    QTRY_COMPARE(m_harness->root()->property("backs").toInt(), 1);
  }

  // Import: typed words enable Import at 12, a wrong checksum shows its error in the box.
  void onboardingImportsATypedPhrase() {
    startRig(false);
    // Set beforehand, so the import does not need the PIN set-up sheet, for which this
    // controller's last callable returns nothing.
    QVERIFY(run(m_rig->security.setupPin(QStringLiteral("2468"))));
    brelmx::OnboardingController controller(m_rig->wallet,
                                            {[] { return QString(); }, [](const QString&) {}, [] { return nullptr; }});
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kOnboardingPage, QSize(420, 900)), QString());
    QVERIFY(settledSheet("walletOnboardingSheet"));
    tap("walletOnboardingImport");
    QTRY_VERIFY(showing("walletOnboardingImportPage"));
    // Eleven words, one short of the shortest length.
    type("walletOnboardingPhraseField",
         QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon"));
    QTRY_COMPARE(controller.phrase().split(QLatin1Char(' ')).size(), 11);
    QVERIFY(!item("walletOnboardingImportWallet")->isEnabled());
    // The leading blank begins the twelfth word, since this is added to the text already in the
    // field.
    type("walletOnboardingPhraseField", QStringLiteral(" abandon"));
    QTRY_VERIFY(item("walletOnboardingImportWallet")->isEnabled());
    // The button goes by the number of words. That twelve times "abandon" fails the checksum is
    // found only when the import is tried.
    tap("walletOnboardingImportWallet");
    QTRY_VERIFY(showing("walletOnboardingImportError"));
    QVERIFY(!m_rig->wallet.hasWallet());
    screenshots(QStringLiteral("wallet-onboarding-import-error"));
    // Closing this page leads back to the choice and leaves the sheet open.
    tap("walletOnboardingImportHeaderClose");
    QTRY_VERIFY(showing("walletOnboardingChoose"));
    // The cloud page says at once that it cannot restore here, asks for nothing, and shows no
    // error of the page before it.
    tap("walletOnboardingCloud");
    QTRY_VERIFY(showing("walletOnboardingCloudNotice"));
    // The password field is not there at all, which is more than being hidden.
    QVERIFY(!find("walletOnboardingPassword"));
    QVERIFY(!showing("walletOnboardingImportError"));
    QVERIFY(!showing("walletOnboardingCreateError"));
    screenshots(QStringLiteral("wallet-onboarding-cloud"));
    tap("walletOnboardingInsteadImport");
    QTRY_VERIFY(showing("walletOnboardingImportPage"));
    QVERIFY(!showing("walletOnboardingImportError"));
  }

  // The sheet with an estimate, its confirmation with the whole address, and the transfer
  // followed to its receipt after the PIN.
  void theSendSheetConfirmsAndFollowsTheTransfer() {
    startRig();
    QVERIFY(run(m_rig->security.setupPin(QStringLiteral("2468"))));
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->send)}});
    QCOMPARE(m_harness->show(kSendPage, QSize(420, 900)), QString());
    QVERIFY(settledSheet("sendBrelmSheet"));
    // Waits for the balance from the chain, which must match what the earlier cases left.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->send.brelmBalanceText(), userBalanceText(), 20000);
    type("sendBrelmAddress", kRecipient);
    type("sendBrelmAmount", QStringLiteral("1.5"));
    // The fee appears once both fields are filled and the estimate has come back.
    QTRY_VERIFY_WITH_TIMEOUT(showing("sendBrelmFee"), 20000);
    // The sheet leaves out the gas limit and the Base note, both of which the full page in the
    // next case shows.
    QVERIFY(!showing("sendBrelmGasLimit"));
    QVERIFY(!showing("sendBrelmBaseNote"));
    screenshots(QStringLiteral("wallet-send-sheet"));
    tap("sendBrelmSend");
    QTRY_VERIFY(showing("transactionConfirmationDialog"));
    QVERIFY(settledSheet("transactionConfirmationDialog"));
    QCOMPARE(item("transactionDetailFull1")->property("text").toString(), kRecipient);
    QCOMPARE(item("transactionConfirm")->property("label").toString(), QStringLiteral("Send 1.5 BRELM"));
    screenshots(QStringLiteral("wallet-send-confirm"));
    tap("transactionConfirm");
    // The PIN is asked for after the confirmation, so closing the dialog would come before any
    // request.
    QTRY_VERIFY(m_rig->security.confirmationPending());
    QVERIFY(run(m_rig->security.verifyPin(QStringLiteral("2468"))) == brelmx::AuthResult::success);
    QTRY_VERIFY_WITH_TIMEOUT(showing("sendBrelmStatus"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(text("transactionStatusTitle"), QStringLiteral("Confirmed"), 30000);
    // 1.5 BRELM is 150 hundredths, so 4250 becomes 4100 and the next case expects "41.00". It is
    // taken off after the receipt, when the transfer is known to have happened. The fee is paid in
    // the chain's own coin and does not change this figure.
    userBalanceCents -= 150;
    QCOMPARE(item("transactionStatusHash")->property("text").toString(), m_rig->send.txHash());
    screenshots(QStringLiteral("wallet-send-confirmed"));
    tap("transactionStatusDone");
    QTRY_COMPARE(m_harness->root()->property("results").toList(), QVariantList{true});
  }

  // The page shows the gas limit and the Base note; its back button leaves without sending.
  void theSendPageShowsTheGasLimitAndGoesBack() {
    startRig();
    // The rig's controller is built for the sheet, so the page gets one of its own with the other
    // name.
    brelmx::SendBrelmController form(
        m_rig->wallet, [] { return std::make_unique<brelmx::BrelmContractService>(chain().config()); },
        [] { return QString(); }, QStringLiteral("SendBrelmScreen"));
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&form)}});
    QCOMPARE(m_harness->show(kSendScreenPage, QSize(420, 1100)), QString());
    QVERIFY(showing("sendBrelmBaseNote"));
    QTRY_COMPARE_WITH_TIMEOUT(form.brelmBalanceText(), userBalanceText(), 20000);
    type("sendBrelmAddress", kRecipient);
    type("sendBrelmAmount", QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(showing("sendBrelmGasLimit"), 20000);
    const QString gas = text("sendBrelmGasLimit");
    // 21000 is the base cost of a plain Ethereum transaction. A token transfer also runs contract
    // code, so a figure at or below it could not be a real estimate.
    QVERIFY(gas.toInt() > 21000);
    QString persian;
    // U+06F0 is the Persian zero and the other digits follow it, so '5' becomes U+06F5. The check
    // above has shown that the text is a number without separators.
    for (const QChar c : gas) persian += QChar(0x06F0 + c.digitValue());
    l10n()->setProperty("language", QStringLiteral("fa"));
    QTRY_COMPARE(text("sendBrelmGasLimit"), persian);
    l10n()->setProperty("language", QStringLiteral("en"));
    checkRowInPersian("sendBrelmFeeLabel", "sendBrelmFeeValue");
    checkRowInPersian("sendBrelmGasLabel", "sendBrelmGasLimit");
    // The address reads left to right with the paste button after it, in either language.
    l10n()->setProperty("language", QStringLiteral("fa"));
    QVERIFY(nextFrame());
    // Takes the left edge of each button. Both must begin in the right half, so the row must not
    // be mirrored with the rest of the page.
    QVERIFY(item("sendBrelmPaste")->mapToScene(QPointF(0, 0)).x() > m_harness->view().width() / 2.0);
    QVERIFY(item("sendBrelmMax")->mapToScene(QPointF(0, 0)).x() > m_harness->view().width() / 2.0);
    l10n()->setProperty("language", QStringLiteral("en"));
    screenshots(QStringLiteral("wallet-send-screen"));
    tap("floatingHeaderBack");
    QTRY_COMPARE(m_harness->root()->property("leaves").toInt(), 1);
    // Going back must leave the filled-in form unsent.
    QVERIFY(!form.sending());
  }

  // "Backup First" on the backup prompt of a claim to the wallet: the claim sheet closes before
  // the backup page opens, so the page is not left under it.
  void backupFirstClosesTheClaimSheetFirst() {
    startRig();
    QVERIFY(run(m_rig->security.setupPin(QStringLiteral("2468"))));
    // The prompt level depends on the balance, so the balance is loaded first. The check after it
    // makes sure that this wallet is due a prompt at all.
    run(m_rig->wallet.loadBalance());
    QVERIFY(m_rig->wallet.backupPromptLevel() != brelmx::BackupPromptLevel::none);
    QStringList order;
    // Notes the state of the sheet at the moment the backup page would open. "results" is filled
    // when the sheet closes, so an empty list means that it was still open. Looking at the end
    // alone could not tell the two orders apart.
    brelmx::ClaimRewardsController controller(m_rig->rewards, m_rig->wallet, m_rig->security, [&] {
      const QVariantList results = m_harness->root()->property("results").toList();
      order << QStringLiteral("backup page, sheet %1").arg(results.isEmpty() ? QStringLiteral("open") : QStringLiteral("closed"));
    });
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kClaimPage, QSize(420, 900)), QString());
    QVERIFY(settledSheet("claimRewardsSheet"));
    QTRY_VERIFY_WITH_TIMEOUT(showing("claimAmount") && !controller.loading(), 20000);
    tap("claimOptionWallet");
    // Choosing the wallet is not enough: the tap on Claim has to wait until the controller allows
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(controller.toWallet() && controller.canClaim(), 20000);
    tap("claimButton");
    // The prompt opens over the whole window; its Backup First closes it with "backup".
    QQuickItem* prompt = nullptr;
    // The assignment is inside the macro so that each retry searches again. It starts from the
    // window's content because the prompt lies outside the page's own root.
    QTRY_VERIFY((prompt = findInTree(m_harness->view().contentItem(), "claimBackupPrompt")) != nullptr);
    QVERIFY(findInTree(prompt, "claimBackupFirst"));
    // Calls the QML function that ends the prompt. Its argument is passed as a QVariant because
    // that is the type QML functions take for untyped parameters.
    QVERIFY(QMetaObject::invokeMethod(prompt, "close", Q_ARG(QVariant, QStringLiteral("backup"))));
    QTRY_COMPARE(order, QStringList{QStringLiteral("backup page, sheet closed")});
    QTRY_VERIFY(!item("claimRewardsSheet"));
    // No PIN was asked for, so going to the backup did not start the claim.
    QVERIFY(!m_rig->security.confirmationPending());
  }

  // The seeded rewards with their breakdown and the bonus line; a claim as credits after the PIN
  // ends in the success view.
  void theClaimSheetClaimsAsCredits() {
    startRig();
    QVERIFY(run(m_rig->security.setupPin(QStringLiteral("2468"))));
    brelmx::ClaimRewardsController controller(m_rig->rewards, m_rig->wallet, m_rig->security, [] {});
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(kClaimPage, QSize(420, 900)), QString());
    QVERIFY(settledSheet("claimRewardsSheet"));
    QTRY_VERIFY_WITH_TIMEOUT(showing("claimAmount") && !controller.loading(), 20000);
    QCOMPARE(text("claimAmount"), QStringLiteral("203.50 BRELM"));
    // Whole credits count: 203.50 gives 203, the bonus adds 20, and the button offers the sum of
    // 223.
    QCOMPARE(text("claimOptionCreditsExtra"), QStringLiteral("203 + 20 = 223 credits"));
    QCOMPARE(item("claimButton")->property("label").toString(), QStringLiteral("Claim 223 credits"));
    checkRowInPersian("claimBreakdownLabel", "claimBreakdownAmount");
    screenshots(QStringLiteral("wallet-claim-sheet"));
    // Goes to the wallet option and back, so that the claim below follows the last choice and not
    // the first.
    tap("claimOptionWallet");
    QTRY_VERIFY(controller.toWallet());
    tap("claimOptionCredits");
    QTRY_VERIFY(!controller.toWallet());
    tap("claimButton");
    // Credits do not move tokens to the wallet, yet this claim waits for the PIN as well.
    QTRY_VERIFY(m_rig->security.confirmationPending());
    QVERIFY(run(m_rig->security.verifyPin(QStringLiteral("2468"))) == brelmx::AuthResult::success);
    QTRY_VERIFY_WITH_TIMEOUT(showing("claimSuccess"), 20000);
    QCOMPARE(text("claimCreditsAdded"), QStringLiteral("223 credits"));
    screenshots(QStringLiteral("wallet-claim-success"));
    tap("claimDone");
    QTRY_COMPARE(m_harness->root()->property("results").toList(), QVariantList{true});
  }
};

BRELM_QTEST_MAIN(WalletScreenTest)

#include "wallet_screen_test.moc"

}  // namespace BRELM_TEST_FILE
