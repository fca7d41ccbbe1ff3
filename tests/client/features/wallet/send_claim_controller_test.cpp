// The send form and the claim sheet from their controllers: the address and amount rules as
// tables, a transfer on a real local chain (ganache with the test token) followed to its
// receipt, estimates answered out of order by a scripted node, and the claim sheet's figures
// and rules over a devserver of its own.
#include <QtTest>

#include "devserver_sign_in_stack.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "features/wallet/screens/claim_rewards_controller.h"
#include "features/wallet/screens/send_brelm_controller.h"
#include "features/wallet/security/wallet_pin_hash.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "features/wallet/wallet_input_rules.h"
#include "memory_secret_store.h"
#include "scripted_http_server.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "test_contracts.h"
#include "token_chain.h"

using brelmx::BrelmContractService;
using brelmx::SendBrelmController;
using brelmx::WalletAddressRule;
using namespace brelmx::wallet;
using brelmx::testing::abandonKey;
using brelmx::testing::abandonPhrase;
using brelmx::testing::holderKey;

namespace {

// Digits only, so there is no letter case for the checksum rule to judge. It gathers tokens from
// several slots, so a test compares its balance before and after.
const QString kRecipient = QStringLiteral("0x1111111111111111111111111111111111111111");
const QString kPin = QStringLiteral("2468");

// Makes the result of a coroutine available to a plain statement in a slot.
template <typename T>
T run(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 60000);
}

// One chain serves all the slots of this program, so what one slot spends is missing in the next.
// Tests compare differences or put the old state back.
brelmx::testing::TokenChain& chain() { return brelmx::testing::TokenChain::shared(); }

// Asks the node directly, past the classes under test, so it can confirm what the form claims. It
// also reaches the node's test methods, such as the one that sets an account's ETH.
nlohmann::json chainCall(const char* method, nlohmann::json params) {
  brelmx::JsonRpcClient client(chain().node.url());
  return brelmx::testing::rpcCall(client, method, std::move(params));
}

// A read that fails counts as 0, so the callers compare against a figure that is not 0.
Uint256 tokenBalance(const QString& owner) {
  BrelmContractService reader(chain().config());
  return run(reader.getBrelmBalance(owner)).value_or(Uint256());
}

// The user's wallet (the standard phrase) with a PIN on a memory secret store.
struct Wallet {
  explicit Wallet(brelmx::BrelmContractConfig config) : keys(secrets, brelmx::Clock::current(), config) {
    run(keys.recoverFromMnemonic(abandonPhrase));
    // The provider is initialized after the keys are restored, so that it finds a wallet in the
    // store.
    run(wallet.initialize());
    // The security provider's start is awaited before the PIN is set up.
    run(security.started());
    run(security.setupPin(kPin));
  }
  // Declared first because the keys and the security service are both built on this one store, and
  // `wallet` is built on those two.
  brelmx::testing::MemorySecretStore secrets;
  brelmx::BlockchainWalletService keys;
  brelmx::WalletSecurityProvider security{std::make_unique<brelmx::WalletSecurityService>(
      secrets, brelmx::Clock::current(), brelmx::WalletPinHash::minimal())};
  brelmx::BlockchainWalletProvider wallet{keys, security};
  // The user at the PIN sheet.
  bool enterPinWhenAsked() {
    // The PIN question opens some time after the claim or transfer was started. Waiting with a
    // limit turns a question that does not come into a failed check.
    if (!QTest::qWaitFor([&] { return security.confirmationPending(); }, 20000)) return false;
    return run(security.verifyPin(kPin)) == brelmx::AuthResult::success;
  }
};

}  // namespace

class SendClaimControllerTest : public QObject {
  Q_OBJECT

  std::unique_ptr<SendBrelmController> sendForm(Wallet& wallet, QString clipboard = {}) {
    // The form calls both functions after sendForm has returned, so the config and the clipboard
    // text are captured by value.
    const auto config = chain().config();
    return std::make_unique<SendBrelmController>(
        wallet.wallet, [config] { return std::make_unique<BrelmContractService>(config); },
        [clipboard] { return clipboard; }, QStringLiteral("SendBrelmSheet"));
  }

 private slots:
  void addressRule_data() {
    QTest::addColumn<QString>("text");
    // The verdict travels as an int, which a data table takes without declaring the enum as a meta
    // type.
    QTest::addColumn<int>("verdict");
    const int valid = int(WalletAddressRule::Verdict::valid);
    const int invalid = int(WalletAddressRule::Verdict::invalid);
    QTest::newRow("checksummed") << "0x9858EfFD232B4033E47d90003D41EC34EcaEda94" << valid;
    QTest::newRow("spaces around") << "  0x9858EfFD232B4033E47d90003D41EC34EcaEda94 \n" << valid;
    // Letters all in one case carry no checksum, so this row and the next pass without one.
    QTest::newRow("all lower") << "0x9858effd232b4033e47d90003d41ec34ecaeda94" << valid;
    QTest::newRow("all upper digits") << "0x9858EFFD232B4033E47D90003D41EC34ECAEDA94" << valid;
    // Mixed case does claim a checksum. One letter off gets a verdict of its own, apart from text
    // that is no address.
    QTest::newRow("one letter's case flipped")
        << "0x9858EfFD232B4033E47d90003D41EC34EcaEdA94" << int(WalletAddressRule::Verdict::badChecksum);
    // The x of the prefix must be small, although the digits may be capitals.
    QTest::newRow("upper X") << "0X9858effd232b4033e47d90003d41ec34ecaeda94" << invalid;
    QTest::newRow("41 characters") << "0x9858effd232b4033e47d90003d41ec34ecaeda9" << invalid;
    QTest::newRow("43 characters") << "0x9858effd232b4033e47d90003d41ec34ecaeda941" << invalid;
    QTest::newRow("not hexadecimal") << "0x9858effd232b4033e47d90003d41ec34ecaedag4" << invalid;
    // Blanks are trimmed first, so this counts as nothing entered and the form can ask for an
    // address.
    QTest::newRow("blank") << "   " << int(WalletAddressRule::Verdict::empty);
  }
  void addressRule() {
    QFETCH(QString, text);
    QFETCH(int, verdict);
    QCOMPARE(int(WalletAddressRule::check(text)), verdict);
  }

  void amountsAreExact_data() {
    QTest::addColumn<QString>("text");
    // The amount in the smallest units, 18 decimals to a token, as a string because a 64-bit
    // integer holds fewer than 20 tokens.
    QTest::addColumn<QString>("units");  // empty: refused
    QTest::newRow("1.1") << "1.1"
                         << "1100000000000000000";
    QTest::newRow("blanks and plus") << " +2.50 "
                                     << "2500000000000000000";
    QTest::newRow("exponent") << "1e2"
                              << "100000000000000000000";
    // 15e-1 is 1.5; the exponent moves the point before the units are counted.
    QTest::newRow("negative exponent") << "15e-1"
                                       << "1500000000000000000";
    QTest::newRow("one smallest unit") << "0.000000000000000001"
                                       << "1";
    // Nineteen decimals, but the last is 0, so nothing is lost. The next row has a 1 in that place
    // and is refused, not rounded.
    QTest::newRow("trailing zeros past 18") << "1.0000000000000000000"
                                            << "1000000000000000000";
    QTest::newRow("19 decimals") << "0.0000000000000000001"
                                 << "";
    // A comma is refused, not taken for a decimal point or a thousands mark.
    QTest::newRow("comma") << "1,5"
                           << "";
    QTest::newRow("negative") << "-2"
                              << "";
    QTest::newRow("word") << "ten"
                          << "";
    QTest::newRow("two points") << "1.2.3"
                                << "";
    // The largest 256-bit number is about 1.16e77, so 1e80 does not fit even before the 18
    // decimals are added.
    QTest::newRow("too large") << "1e80"
                               << "";
  }
  void amountsAreExact() {
    QFETCH(QString, text);
    QFETCH(QString, units);
    const auto parsed = brelmx::parseTokenAmount(text);
    // A refused text compares as empty, which keeps it apart from an accepted amount of zero, "0".
    QCOMPARE(parsed ? QString::fromStdString(parsed->toDecimal()) : QString(), units);
  }

  // Empty, invalid, over the balance: each field says why; an amount equal to the balance and
  // Max (the exact balance) pass.
  void theFieldsAreCheckedOnSend() {
    QVERIFY2(chain().ready, "ganache or solc did not start: run scripts/install-deps.sh");
    Wallet user(chain().config());
    auto form = sendForm(user);
    // send() checks the form and opens the confirmation; signing waits for confirm(true) and the
    // PIN. Both fields get their error in one call.
    QVERIFY(!form->send());
    QCOMPARE(form->addressErrorKey(), QStringLiteral("pleaseEnterAnAddress"));
    QCOMPARE(form->amountErrorKey(), QStringLiteral("pleaseEnterAmount"));
    // Before the balances came, every amount is over them.
    form->setAddress(QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEdA94"));
    form->setAmount(QStringLiteral("1"));
    QVERIFY(!form->send());
    QCOMPARE(form->addressErrorKey(), QStringLiteral("invalidEthereumAddress"));
    QCOMPARE(form->amountErrorKey(), QStringLiteral("insufficientBalance"));
    run(form->loadBalances());
    // Holds while the account is untouched. Qt Test runs slots in the order they are declared, so
    // this one has to stay ahead of the slots that make transfers.
    QCOMPARE(form->brelmBalanceText(), QStringLiteral("42.50"));
    form->setAddress(QStringLiteral(" ") + kRecipient + QStringLiteral(" "));
    // One smallest unit above the balance of 42.5. A comparison in doubles would take the two for
    // equal.
    form->setAmount(QStringLiteral("42.500000000000000001"));
    QVERIFY(!form->send());
    QCOMPARE(form->addressErrorKey(), QString());
    QCOMPARE(form->amountErrorKey(), QStringLiteral("insufficientBalance"));
    form->setMaxAmount();
    // Max writes the exact amount without padding, "42.5", where the balance label shows "42.50".
    QCOMPARE(form->amount(), QStringLiteral("42.5"));
    QVERIFY(form->send());
    QCOMPARE(form->amountErrorKey(), QString());
    // The confirmation shows the recipient whole.
    const QVariantList rows = form->confirmationDetails();
    QCOMPARE(rows.at(1).toMap().value(QStringLiteral("value")).toString(), kRecipient);
    QVERIFY(rows.at(1).toMap().value(QStringLiteral("full")).toBool());
    QCOMPARE(rows.at(2).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("42.5"));
    // Backing out sends nothing, which also leaves the 42.5 for later slots.
    form->confirm(false);
    QVERIFY(!form->sending());
  }

  // 0.00009 ETH stops before the confirmation; exactly 0.0001 opens it.
  void theGasThresholdIsExact_data() {
    QTest::addColumn<QString>("wei");
    QTest::addColumn<bool>("opens");
    // 9 times 10^13 wei, in the hexadecimal form the node expects; the next row is 10^14.
    QTest::newRow("0.00009 ETH") << "0x51dac207a000" << false;
    QTest::newRow("0.0001 ETH") << "0x5af3107a4000" << true;
  }
  void theGasThresholdIsExact() {
    QFETCH(QString, wei);
    QFETCH(bool, opens);
    QVERIFY(chain().ready);
    Wallet user(chain().config());
    const std::string own = user.wallet.address().toStdString();
    // Kept so that the shared account can be given its ETH back.
    const auto before = chainCall("eth_getBalance", {own, "latest"});
    chainCall("evm_setAccountBalance", {own, wei.toStdString()});
    auto form = sendForm(user);
    run(form->loadBalances());
    // Restored as soon as the form has read the low balance and before any comparison. A failed
    // QCOMPARE leaves the slot at once and would otherwise leave the account poor for the slots
    // after it.
    chainCall("evm_setAccountBalance", {own, before});
    form->setAddress(kRecipient);
    form->setAmount(QStringLiteral("1"));
    // The form judges by the balance it loaded, not by the one just restored.
    QCOMPARE(form->send(), opens);
    QCOMPARE(form->errorKey(), opens ? QString() : QStringLiteral("insufficientEthForGas"));
  }

  // "1.1" moves exactly 1.1e18 units; the form shows the hash as submitted, then confirmed.
  void aTransferIsSubmittedThenConfirmed() {
    QVERIFY(chain().ready);
    Wallet user(chain().config());
    // The copied address has blanks and a line break around it, and pasting has to cope with them.
    auto form = sendForm(user, QStringLiteral("  ") + kRecipient + QStringLiteral("\n"));
    run(form->loadBalances());
    // Other slots send to this address as well, so the amount received is taken as a difference.
    const Uint256 received = tokenBalance(kRecipient);
    QVERIFY(form->pasteAddress());
    form->setAmount(QStringLiteral("1.1"));
    // Filling in both fields starts the estimate; no call asks for it.
    QTRY_VERIFY_WITH_TIMEOUT(form->hasEstimate(), 20000);
    QVERIFY(form->feeText().startsWith(QStringLiteral("~$")));
    // Noted before the confirmation, to be compared at the end with the limit in the transaction
    // itself.
    const QString shownGasLimit = form->gasLimitText();
    QVERIFY(form->send());
    QCOMPARE(form->confirmationDetails().size(), 4);
    QCOMPARE(form->confirmationDetails().at(3).toMap().value(QStringLiteral("labelKey")).toString(),
             QStringLiteral("networkFeeRoughEstimate"));
    QStringList statuses;
    // `changed` also fires for other reasons, so a repeated status is skipped. The list shows that
    // pending came before confirmed, which the final state alone would not.
    connect(form.get(), &SendBrelmController::changed, this, [&] {
      if (form->submitted() && (statuses.isEmpty() || statuses.last() != form->receiptStatus()))
        statuses << form->receiptStatus();
    });
    QSignalSpy confirmed(form.get(), &SendBrelmController::confirmed);
    form->confirm(true);
    // Already true while the PIN is outstanding.
    QVERIFY(form->sending());
    // Nothing is signed before the PIN.
    QVERIFY(user.enterPinWhenAsked());
    QTRY_VERIFY_WITH_TIMEOUT(form->receiptStatus() == QLatin1String("confirmed"), 30000);
    QCOMPARE(statuses, (QStringList{QStringLiteral("pending"), QStringLiteral("confirmed")}));
    // "0x" and 64 hexadecimal digits.
    QCOMPARE(form->txHash().size(), 66);
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed.at(0).at(0).toString(), QStringLiteral("1.1"));
    const auto moved = tokenBalance(kRecipient).checkedSub(received);
    QCOMPARE(QString::fromStdString(moved->toDecimal()), QStringLiteral("1100000000000000000"));
    // The receipt comes from the node itself, where 0x1 means the transfer succeeded.
    const auto receipt = chainCall("eth_getTransactionReceipt", {form->txHash().toStdString()});
    QCOMPARE(receipt.value("status", std::string()), std::string("0x1"));
    // Signed with the gas limit the confirmation showed.
    const auto sent = chainCall("eth_getTransactionByHash", {form->txHash().toStdString()});
    // The node gives the gas limit in hexadecimal and the form shows it in decimal. If the field
    // were missing, 0x0 would make the comparison fail.
    QCOMPARE(QString::number(std::stoull(sent.value("gas", std::string("0x0")), nullptr, 16)), shownGasLimit);
  }

  // The balance went down after the form read it: the node takes the transfer, the token
  // contract reverts it, and the form says it failed on chain.
  void aRevertedTransferFailsOnChain() {
    QVERIFY(chain().ready);
    Wallet user(chain().config());
    auto form = sendForm(user);
    run(form->loadBalances());
    const auto balance = *form->brelmBalance();
    const auto key = *Secp256k1Key::fromPrivateKey(*fromHex(abandonKey));
    BrelmContractService elsewhere(chain().config());
    // A second service with the same key spends one unit behind the form's back, so the balance
    // the form holds is now one unit too high.
    QVERIFY(run(elsewhere.transferBrelm(kRecipient, Uint256(1), key)).success());
    form->setAddress(kRecipient);
    // All of the old balance: it passes the form's check, but the token contract no longer finds
    // that much.
    form->setAmount(QString::fromStdString(balance.formatUnits(18)));
    QVERIFY(form->send());
    form->confirm(true);
    QVERIFY(user.enterPinWhenAsked());
    QTRY_VERIFY_WITH_TIMEOUT(form->receiptStatus() == QLatin1String("failedOnChain"), 30000);
    // Only the single unit spent elsewhere is gone; the reverted transfer moved nothing.
    QCOMPARE(tokenBalance(QString::fromStdString(key.address().checksummed())), *balance.checkedSub(Uint256(1)));
  }

  // Two estimates overlap and their answers come in reverse order: the older one is dropped.
  void aStaleEstimateIsDropped() {
    brelmx::testing::ScriptedHttpServer node;
    // An estimate makes two calls, the gas limit and then the price. The limits are told apart by
    // value: 0x5208 is 21000 and 0xc350 is 50000.
    const QByteArray older = R"({"jsonrpc":"2.0","id":1,"result":"0x5208"})";
    const QByteArray newer = R"({"jsonrpc":"2.0","id":1,"result":"0xc350"})";
    const QByteArray price = R"({"jsonrpc":"2.0","id":2,"result":"0x3b9aca00"})";
    // The first answer on this path is held back until answerHanging releases it; the price is
    // ready for the call that follows.
    node.script("/first", {{200, "{}", {}, true}, {200, price, {}, false}});
    node.script("/second", {{200, newer, {}, false}, {200, price, {}, false}});
    brelmx::testing::MemorySecretStore secrets;
    brelmx::BlockchainWalletService keys(secrets, brelmx::Clock::current(),
                                         {QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), QString(), 8453});
    run(keys.recoverFromMnemonic(abandonPhrase));
    brelmx::WalletSecurityProvider security(std::make_unique<brelmx::WalletSecurityService>(
        secrets, brelmx::Clock::current(), brelmx::WalletPinHash::minimal()));
    brelmx::BlockchainWalletProvider wallet(keys, security);
    run(wallet.initialize());
    int made = 0;
    SendBrelmController form(
        wallet,
        [&] {
          // Each estimate asks for a new service, so the count gives the older one the path
          // "first" and the newer one "second". That lets the node hold back one and answer the
          // other.
          const QString path = ++made == 1 ? QStringLiteral("first") : QStringLiteral("second");
          return std::make_unique<BrelmContractService>(
              brelmx::BrelmContractConfig{QUrl(QStringLiteral("http://%1/api/v1/%2").arg(node.authority(), path)),
                                          kRecipient, QString(), 8453, std::chrono::milliseconds(10000)});
        },
        [] { return QString(); }, QStringLiteral("SendBrelmSheet"));
    form.setAddress(kRecipient);
    form.setAmount(QStringLiteral("1"));
    // The second edit waits until the first request has reached the node; otherwise the two
    // estimates might not overlap.
    QTRY_COMPARE(int(node.requestsTo("/first").size()), 1);
    form.setAmount(QStringLiteral("2"));
    QTRY_VERIFY(form.hasEstimate());
    QCOMPARE(form.gasLimitText(), QStringLiteral("50000"));
    node.answerHanging({200, older, {}, false});
    // The late answer lets the older estimate go on to its price call, so it really finishes and
    // is not merely stuck.
    QTRY_COMPARE(int(node.requestsTo("/first").size()), 2);
    // No change is expected, so there is no condition to wait for; the pause gives a wrong update
    // time to appear.
    QTest::qWait(200);
    QCOMPARE(form.gasLimitText(), QStringLiteral("50000"));
    // The end of the older estimate must not leave the form looking busy.
    QVERIFY(!form.estimating());
    // The next edit drops the shown one at once.
    form.setAddress(QString());
    QVERIFY(!form.hasEstimate());
  }
};

// The claim sheet over the real providers and a devserver of its own.
class ClaimSheetTest : public QObject {
  Q_OBJECT

  struct Rig {
    // This is not the shared chain, so the sheet has no ETH balance to count on.
    // theWalletOptionNeedsGas depends on that.
    Rig() : wallet({QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), QString(), 8453}) {
      brelmx::testing::finish(
          stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    }
    brelmx::testing::DevserverSignInStack stack{brelmvpn::devtest::DevserverProcess::Options{false, {}, {}}};
    Wallet wallet;
    // Claims in this class are made as credits, so a contract service with the default config is
    // enough.
    brelmx::RewardsClaimProvider rewards{std::make_unique<BrelmContractService>(brelmx::BrelmContractConfig{}),
                                         wallet.keys, stack.client, wallet.security};
    int opened = 0;
    // Declared last because it is built from the members above. Its callback holds `this`, so a
    // Rig must stay where it was made.
    brelmx::ClaimRewardsController sheet{rewards, wallet.wallet, wallet.security, [this] { ++opened; }};
    std::size_t claimRequests() const {
      return stack.bodies("/rewards/claim-gasless").size() + stack.bodies("/rewards/claim-as-credits").size();
    }
    // Both replies are scripted before the load, because the figures of the sheet combine the
    // amount from one with the bonus from the other.
    void serve(const QString& claimable, const QString& options) {
      stack.script("GET", "/rewards/claimable", 200, claimable.toStdString());
      stack.script("GET", "/rewards/claim-options", 200, options.toStdString());
      run(rewards.loadClaimableRewards());
    }
  };

 private slots:
  void theFiguresAndTheRule_data() {
    QTest::addColumn<QString>("claimable");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("canClaim");
    // The bonus is 15.075 and the sum 165.825; each number is cut to a whole one, not rounded.
    QTest::newRow("150.75 with 10 %") << R"({"claimable":{"breakdown":{"mining":150.75}}})"
                                      << R"({"bonus_percentage":10})"
                                      << "150 + 15 = 165"
                                      << "165" << true;
    // 109.5, 10.95 and 120.45 are cut separately. The line therefore reads 109 + 10 = 120,
    // although the numbers shown add up to 119.
    QTest::newRow("parts cut one by one") << R"({"claimable":{"breakdown":{"mining":109.5}}})"
                                          << R"({"bonus_percentage":10})"
                                          << "109 + 10 = 120"
                                          << "120" << true;
    // Without a percentage there is no sum to show, and the button carries the cut amount alone.
    QTest::newRow("no bonus") << R"({"claimable":{"breakdown":{"mining":150.75}}})"
                              << R"({})"
                              << ""
                              << "150" << true;
    // 99.99 stays below 100 even though the total with the bonus, 109.989, is above it: the rule
    // looks at the amount before the bonus.
    QTest::newRow("minimum 50 counts as 100") << R"({"claimable":{"breakdown":{"mining":"99.99"},"minimum_claim":50}})"
                                              << R"({"bonus_percentage":10})"
                                              << "99 + 9 = 109"
                                              << "109" << false;
    // A pause turns the claim off but leaves the figures as they are.
    QTest::newRow("paused") << R"({"claimable":{"breakdown":{"mining":150}},"contract_status":"paused"})"
                            << R"({"bonus_percentage":10})"
                            << "150 + 15 = 165"
                            << "165" << false;
    QTest::newRow("PAUSED is no pause") << R"({"claimable":{"breakdown":{"mining":150}},"contract_status":"PAUSED"})"
                                        << R"({"bonus_percentage":10})"
                                        << "150 + 15 = 165"
                                        << "165" << true;
  }
  void theFiguresAndTheRule() {
    QFETCH(QString, claimable);
    QFETCH(QString, options);
    QFETCH(QString, line);
    QFETCH(QString, button);
    QFETCH(bool, canClaim);
    Rig rig;
    rig.serve(claimable, options);
    QCOMPARE(rig.sheet.hasBonus(), !line.isEmpty());
    if (!line.isEmpty()) QCOMPARE(rig.sheet.creditsLine(), line);
    QCOMPARE(rig.sheet.buttonKind(), QStringLiteral("credits"));
    QCOMPARE(rig.sheet.buttonNumber(), button);
    QCOMPARE(rig.sheet.canClaim(), canClaim);
    if (canClaim) return;
    // Refused with no request and no PIN asked.
    QVERIFY(!rig.sheet.claim());
    // A question or a request could still arrive after claim() has returned, so the test gives it
    // time before checking that none did.
    QTest::qWait(100);
    QVERIFY(!rig.wallet.security.confirmationPending());
    QVERIFY(!rig.sheet.claiming());
    QCOMPARE(rig.claimRequests(), std::size_t(0));
  }

  // Rows above 0 only; Persian digits in Persian.
  void theBreakdownAndTheDigits() {
    Rig rig;
    rig.serve(R"({"claimable":{"breakdown":{"mining":120.5,"referral":0,"bonus":"12.25"}}})",
              R"({"bonus_percentage":10})");
    const QVariantList rows = rig.sheet.breakdown();
    // The referral of 0 gets no row, while the bonus sent as a string counts: 120.5 + 12.25 =
    // 132.75.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).toMap().value(QStringLiteral("labelKey")).toString(), QStringLiteral("meshNetwork"));
    QCOMPARE(rows.at(1).toMap().value(QStringLiteral("labelKey")).toString(), QStringLiteral("miningRewardsLabel"));
    QCOMPARE(rig.sheet.amountText(), QStringLiteral("132.75"));
    rig.sheet.setLanguage(QStringLiteral("fa"));
    QCOMPARE(rig.sheet.amountText(), QString::fromUtf8("۱۳۲٫۷۵"));
    // 132.75, 13.275 and 146.025, cut one by one as in the table above.
    QCOMPARE(rig.sheet.creditsLine(), QString::fromUtf8("۱۳۲ + ۱۳ = ۱۴۶"));
    QCOMPARE(rig.sheet.bonusText(), QString::fromUtf8("+۱۰٪ "));
  }

  // Without gas the wallet option says so and the button is off; credits turn it on again.
  void theWalletOptionNeedsGas() {
    Rig rig;
    rig.serve(R"({"claimable":{"breakdown":{"mining":150}}})", R"({"bonus_percentage":10})");
    rig.sheet.select(true);
    // 150 is above the minimum and nothing is paused, so it is the missing gas that turns the
    // button off.
    QCOMPARE(rig.sheet.buttonKind(), QStringLiteral("needGas"));
    QVERIFY(!rig.sheet.canClaim());
    rig.sheet.select(false);
    QVERIFY(rig.sheet.canClaim());
  }

  // A claim waits for the PIN: nothing reaches the backend before it; cancelled, nothing does.
  void aClaimWaitsForThePin() {
    Rig rig;
    run(rig.rewards.loadClaimableRewards());
    QVERIFY(rig.sheet.canClaim());
    // claim() gives false although the claim has begun, the same value as for a refused one. The
    // PIN question that follows tells the two apart.
    QVERIFY(!rig.sheet.claim());
    QTRY_VERIFY(rig.wallet.security.confirmationPending());
    QCOMPARE(rig.claimRequests(), std::size_t(0));
    rig.wallet.security.cancelConfirmation();
    QTRY_VERIFY(!rig.sheet.claiming());
    QCOMPARE(rig.claimRequests(), std::size_t(0));
    QVERIFY(!rig.sheet.succeeded());
    // After a cancelled PIN the same sheet can start over without being loaded again.
    QVERIFY(!rig.sheet.claim());
    QVERIFY(rig.wallet.enterPinWhenAsked());
    QTRY_VERIFY(rig.sheet.succeeded());
    // One request for two attempts: the cancelled one added none.
    QCOMPARE(rig.claimRequests(), std::size_t(1));
    // 203.5 and its 10 % make 223.85, cut to 223.
    QCOMPARE(rig.sheet.creditsAddedText(), QStringLiteral("223"));
  }
};

// Two test classes share this program, so it has a main of its own. The application object comes
// first because the network calls and timers need its event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SendClaimControllerTest send;
  ClaimSheetTest claim;
  // qExec returns 0 when all passed. `|` evaluates both sides, so the second class runs even after
  // failures in the first, where `||` would skip it.
  return QTest::qExec(&send, argc, argv) | QTest::qExec(&claim, argc, argv);
}

#include "send_claim_controller_test.moc"
