// Reward claims over a devserver of their own: the amounts and rules it serves, and a voucher it
// signs that the wallet submits to the rewards distributor on a real local chain (ganache, the
// contracts compiled by solc when the test runs).
#include <QtTest>

#include "devserver_sign_in_stack.h"
#include "features/ledger/screens/transaction_history_controller.h"
#include "features/ledger/wallet_provider.h"
#include "features/wallet/blockchain_wallet_service.h"
#include "features/wallet/brelm_contract_service.h"
#include "features/wallet/crypto/claim_voucher.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "ganache_chain.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "test_contracts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BlockchainWalletService;
using brelmx::BrelmContractConfig;
using brelmx::BrelmContractService;
using brelmx::RewardsClaimProvider;
using namespace brelmx::wallet;
using brelmx::testing::abandonKey;
using brelmx::testing::abandonPhrase;
using brelmx::testing::holderKey;

namespace {

// devserver's development voucher key (its --rewards-signer-key default).
const char* voucherKey = "0x59c6995e998f97a5a0044966f0945389dc9e86dae88c7a8412f4603b6b78690d";

// Lets an ordinary slot call a coroutine and use its result in the same statement. A QCoro task
// has a single owner, so it is taken by value and moved on.
template <typename T>
T run(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 60000);
}

// The user at the PIN sheet: agrees or not, and is counted.
class AnsweringGate : public brelmx::WalletGate {
 public:
  // Set by a test before it starts a claim; authorize hands it back as it stands.
  bool answer = true;
  // Tells a claim that stopped before the PIN question (0) from one that was refused at it (1).
  int asked = 0;
  // Counts before answering, so a refusal is counted too. The text and the purpose are ignored.
  QCoro::Task<bool> authorize(QString, Purpose) override {
    ++asked;
    co_return answer;
  }
  QCoro::Task<bool> hasPin() override { co_return true; }
  void released() override {}
};

// A claim reply in which the wallet and the expiry (seconds since the epoch) vary. The one-byte
// signature is enough because the rows that use it expect the claim to stop before anything is
// submitted.
std::string voucherReply(const QString& wallet, qint64 expiresAt) {
  const nlohmann::json reply = {{"data",
                                 {{"gasless", false},
                                  {"status", "voucher_only"},
                                  {"voucher",
                                   {{"wallet", wallet.toStdString()},
                                    {"amount", "1000"},
                                    {"nonce", 7},
                                    {"expires_at", expiresAt},
                                    {"reward_type", "mining"},
                                    {"signature", "0x00"}}}}}};
  return reply.dump();
}

}  // namespace

// Each slot builds its own Rig, so rewards zeroed by one claim are back for the next slot or data
// row.
class RewardsClaimTest : public QObject {
  Q_OBJECT

  struct Rig {
    // The default `chain` is for slots that do not reach a node. The chain test passes one config
    // that goes to both the wallet and the provider's contract service, so the two work on the
    // same token.
    explicit Rig(std::vector<std::string> devserverArgs = {}, BrelmContractConfig chain = {})
        : stack(brelmvpn::devtest::DevserverProcess::Options{false, std::move(devserverArgs), {}}),
          wallet(secrets, brelmx::Clock::current(), chain),
          provider(std::make_unique<BrelmContractService>(chain), wallet, stack.client, gate) {
      brelmx::testing::finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
      // The wallet's address follows from this phrase: two voucher rows spell that address out,
      // and the chain test compares it with the address of abandonKey.
      run(wallet.recoverFromMnemonic(abandonPhrase));
    }
    // Members are built in the order declared here, not in the order of the initializer list. The
    // stack, secrets, wallet and gate must stay above `provider`, whose construction uses them.
    brelmx::testing::DevserverSignInStack stack;
    brelmx::testing::MemorySecretStore secrets;
    BlockchainWalletService wallet;
    AnsweringGate gate;
    RewardsClaimProvider provider;

    // Adds up the recorded requests of both claim endpoints; 0 shows that a refusal was decided on
    // the client.
    int claimRequests() const { return static_cast<int>(stack.bodies("/rewards/claim-gasless").size() + stack.bodies("/rewards/claim-as-credits").size()); }
  };

 private slots:
  // The seeded rewards read from devserver; a claim as credits adds the bonus and zeroes them,
  // and the credits join the service balance of the token ledger.
  void loadsTheSeededRewardsAndClaimsThemAsCredits() {
    Rig rig;
    // Asks the server again on each call, so the figure after the claim is not one the provider
    // worked out. The reply is read with or without a "data" wrapper.
    const auto serviceCredits = [&rig] {
      const auto balance = run(rig.stack.client.get(QStringLiteral("/tokens/balance")));
      const auto& data = balance.contains("data") ? balance["data"] : balance;
      return data["service_only_balance"].get<double>();
    };
    const double creditsBefore = serviceCredits();
    run(rig.provider.loadClaimableRewards());
    QVERIFY(rig.provider.claimableRewards());
    QCOMPARE(rig.provider.claimableRewards()->total(), 203.5);
    QCOMPARE(rig.provider.minimumClaim(), 100.0);
    QCOMPARE(rig.provider.claimOptions().bonusPercentage, 10.0);
    QVERIFY(rig.provider.canClaim());
    const auto result = run(rig.provider.claimAsCredits());
    QVERIFY2(result.success, qPrintable(result.error.value_or(QString())));
    // 203.5 plus the 10 % bonus of 20.35 gives 223.85.
    QCOMPARE(result.totalCredits, 223.85);
    // The amount sent is the one before the bonus, 203.5 and not 223.85.
    QCOMPARE(rig.stack.bodies("/rewards/claim-as-credits").at(0)["amount"].dump(), std::string("203.5"));
    // Zero before the reload below, so a successful claim clears the provider's own figures as
    // well as the server's.
    QCOMPARE(rig.provider.claimableAmount(), 0.0);
    // The balance moves by the total at one decimal, 223.9 for 223.85. QCOMPARE allows doubles a
    // tiny relative difference, far less than this 0.05.
    QCOMPARE(serviceCredits(), creditsBefore + 223.9);
    run(rig.provider.loadClaimableRewards());
    QCOMPARE(rig.provider.claimableRewards()->total(), 0.0);
    QCOMPARE(run(rig.provider.claimAsCredits()).error, std::optional(QStringLiteral("Minimum claim is 100.0 BRELM")));
  }

  void theRulesOfTheRepliesHold_data() {
    // `claimable` is the raw reply body and `minimum` what the provider makes of it. `refusal` is
    // the error of both kinds of claim, and is empty where a claim is allowed.
    QTest::addColumn<QString>("claimable");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("canClaim");
    QTest::addColumn<QString>("refusal");
    // The server's minimum counts from 100 up: 50 becomes 100, and 120 passes it.
    QTest::newRow("minimum raised to 100") << R"({"claimable":{"breakdown":{"mining":120},"minimum_claim":50}})" << 100.0 << true << "";
    QTest::newRow("minimum kept above 100") << R"({"claimable":{"breakdown":{"mining":120},"minimum_claim":250}})" << 250.0 << false
                                            << "Minimum claim is 250.0 BRELM";
    // An amount sent as a string is read as a number, and 99.99 is not rounded up to 100. Without
    // minimum_claim the minimum is 100.
    QTest::newRow("99.99 below") << R"({"claimable":{"breakdown":{"mining":"99.99"}}})" << 100.0 << false << "Minimum claim is 100.0 BRELM";
    // 150 is above the minimum, so the refusal can come from the status alone.
    QTest::newRow("paused") << R"({"claimable":{"breakdown":{"mining":150}},"contract_status":"paused"})" << 100.0 << false
                            << "Cannot claim at this time";
    QTest::newRow("PAUSED is no pause") << R"({"claimable":{"breakdown":{"mining":150}},"contract_status":"PAUSED"})" << 100.0 << true << "";
    // Missing rewards have an error of their own, apart from the one for too small an amount.
    QTest::newRow("no claimable") << R"({"contract_status":"active"})" << 100.0 << false << "No rewards to claim";
  }
  void theRulesOfTheRepliesHold() {
    QFETCH(QString, claimable);
    QFETCH(double, minimum);
    QFETCH(bool, canClaim);
    QFETCH(QString, refusal);
    Rig rig;
    // Scripted before the load, so the provider reads this body in place of the seeded rewards.
    rig.stack.script("GET", "/rewards/claimable", 200, claimable.toStdString());
    run(rig.provider.loadClaimableRewards());
    QCOMPARE(rig.provider.minimumClaim(), minimum);
    QCOMPARE(rig.provider.canClaim(), canClaim);
    if (canClaim) return;
    // Refused without a request.
    QCOMPARE(run(rig.provider.claimRewards()).error, std::optional(refusal));
    QCOMPARE(run(rig.provider.claimAsCredits()).error, std::optional(refusal));
    QCOMPARE(rig.claimRequests(), 0);
  }

  // A voucher for another wallet or one that expired is never signed; nor one the user refused.
  void onlyAValidVoucherForThisWalletIsSigned_data() {
    QTest::addColumn<QString>("wallet");
    // Seconds from the moment the row runs; the slot adds the current time.
    QTest::addColumn<qint64>("expiresIn");
    QTest::addColumn<bool>("agrees");
    QTest::addColumn<QString>("error");
    QTest::newRow("another wallet") << "0x1111111111111111111111111111111111111111" << qint64(3600) << true
                                    << "The claim voucher is for another wallet";
    QTest::newRow("expired") << "0x9858effd232b4033e47d90003d41ec34ecaeda94" << qint64(-1) << true
                             << "Claim has expired. Please request a new one.";
    // The wallet's own address in capitals. If case mattered, this row would end with the error
    // for another wallet and the gate would not be asked.
    QTest::newRow("refused") << "0x9858EFFD232B4033E47D90003D41EC34ECAEDA94" << qint64(3600) << false
                             << "Authentication required to sign transaction";
  }
  void onlyAValidVoucherForThisWalletIsSigned() {
    QFETCH(QString, wallet);
    QFETCH(qint64, expiresIn);
    QFETCH(bool, agrees);
    QFETCH(QString, error);
    Rig rig;
    rig.gate.answer = agrees;
    // The seeded 203.5 passes the minimum, which lets the claim get as far as asking for the
    // voucher.
    run(rig.provider.loadClaimableRewards());
    rig.stack.script("POST", "/rewards/claim-gasless", 200, voucherReply(wallet, QDateTime::currentSecsSinceEpoch() + expiresIn));
    const auto result = run(rig.provider.claimRewards());
    QCOMPARE(result.error, std::optional(error));
    // Both bad vouchers are turned down before the PIN question, so the gate is asked in the
    // refused row alone.
    QCOMPARE(rig.gate.asked, agrees ? 0 : 1);
    QVERIFY(!rig.provider.isClaiming());
    // A failed claim leaves the rewards in place, so the user can try again.
    QCOMPARE(rig.provider.claimableRewards()->total(), 203.5);
  }

  // devserver signs the voucher; the wallet submits it and the distributor pays exactly the total.
  // A tampered signature is stopped by the node's dry run and costs no gas.
  void aSignedVoucherPaysOnTheChain() {
    // Three roles: the holder deploys and funds, the user is the wallet that claims and pays the
    // gas, and the signer is the key devserver signs vouchers with.
    const auto holder = *Secp256k1Key::fromPrivateKey(*fromHex(holderKey));
    const auto user = *Secp256k1Key::fromPrivateKey(*fromHex(abandonKey));
    const auto signer = *Secp256k1Key::fromPrivateKey(*fromHex(voucherKey));
    brelmx::testing::GanacheChain chain({QString::fromLatin1(holderKey), QString::fromLatin1(abandonKey)});
    QVERIFY2(chain.waitUntilReady(), "ganache did not start: run scripts/install-deps.sh");
    brelmx::JsonRpcClient rpc(chain.url());
    const QString token = brelmx::testing::deployContract(rpc, "TestBrelmToken", holder.address(), {holder.address(), *Uint256::parseUnits("10000")});
    QVERIFY(!token.isEmpty());
    // Deployed after the token because it takes the token's address. The signer given here must
    // match devserver's voucher key, or genuine vouchers would be refused.
    const QString distributor =
        brelmx::testing::deployContract(rpc, "TestRewardsDistributor", holder.address(), {*EthAddress::parse(token.toStdString()), signer.address()});
    QVERIFY(!distributor.isEmpty());
    const BrelmContractConfig config{chain.url(), token, distributor, 8453};
    BrelmContractService funding(config);
    // The distributor pays from its own tokens, so it needs a balance before the first claim; 5000
    // covers the 203.5 and the 5 smallest units claimed below.
    QVERIFY(run(funding.transferBrelm(distributor, *Uint256::parseUnits("5000"), holder)).success());

    // The rig comes this late because devserver has to be started with the distributor's address,
    // which exists only after the deployment.
    Rig rig({"--rewards-distributor", distributor.toStdString()}, config);
    const QString own = QString::fromStdString(user.address().checksummed());
    // The phrase and abandonKey must give one account, since the calls below sign with `user` on
    // behalf of this wallet.
    QCOMPARE(run(rig.wallet.getAddress()), std::optional(own));
    const auto before = run(rig.wallet.getBalance());
    QVERIFY(before && before->hasEnoughGas);
    QCOMPARE(before->brelmBalanceWei, Uint256());

    run(rig.provider.loadClaimableRewards());
    const auto result = run(rig.provider.claimRewards());
    QVERIFY2(result.success, qPrintable(result.error.value_or(QString())));
    QCOMPARE(rig.gate.asked, 1);
    // A hash only says the claim was submitted; the balance is read after it is confirmed.
    QVERIFY(run(rig.provider.waitForConfirmation(result.txHash)));
    // 203.5 times 10^18 smallest units. The 10 % bonus of a claim as credits is not part of it.
    QCOMPARE(run(rig.wallet.getBalance())->brelmBalanceWei.toDecimal(), std::string("203500000000000000000"));
    QCOMPARE(rig.provider.claimableAmount(), 0.0);

    // The same terms with one byte of the signature changed.
    const qint64 expiresAt = QDateTime::currentSecsSinceEpoch() + 600;
    // Five smallest units, an amount that cannot be mistaken for the first claim in the history
    // below.
    ClaimVoucherTerms terms{user.address(), Uint256(5), Uint256(99), "mining", Uint256(static_cast<std::uint64_t>(expiresAt)), Uint256(8453),
                            *EthAddress::parse(distributor.toStdString())};
    Bytes signature = signClaimVoucher(signer, terms);
    BrelmContractService contract(config);
    // Built before the byte is flipped; it keeps the intact signature, as its success further down
    // shows.
    const brelmx::ClaimRequest good{own, terms.amount, terms.nonce, QStringLiteral("mining"), terms.expiresAt, signature};
    // Flips one bit and keeps the length, so the signature is wrong in value and not in form.
    signature[5] ^= 0x01;
    const brelmx::ClaimRequest tampered{own, terms.amount, terms.nonce, QStringLiteral("mining"), terms.expiresAt, signature};
    // The node counts the transactions sent by the account. The same count after the refusal means
    // that none was sent.
    const auto nonceBefore = brelmx::testing::rpcCall(rpc, "eth_getTransactionCount", {user.address().lowerHex(), "latest"});
    const auto refused = run(contract.claimRewards(tampered, user));
    QVERIFY(!refused.success());
    QCOMPARE(refused.error, std::optional(QStringLiteral("Invalid claim signature")));
    QCOMPARE(brelmx::testing::rpcCall(rpc, "eth_getTransactionCount", {user.address().lowerHex(), "latest"}), nonceBefore);
    // The terms and the nonce are those of the refused claim, so the refusal did not use them up.
    QVERIFY(run(contract.claimRewards(good, user)).success());

    // The wallet's history is the chain's: a send, then both claims, newest first; and the
    // history sheet lists them under BRELM, the ledger's movements under credits.
    const auto sent = run(contract.transferBrelm(QString::fromStdString(holder.address().checksummed()),
                                                 *Uint256::parseUnits("3.5"), user));
    QVERIFY(sent.success() && run(contract.waitForConfirmation(sent.txHash)));
    const std::vector<brelmx::BrelmTransfer> transfers = run(contract.getTransactionHistory(own));
    // Three and not more: the tampered claim left no trace, and the funding transfer ran between
    // two other accounts.
    QCOMPARE(transfers.size(), 3u);
    QCOMPARE(transfers[0].txHash, sent.txHash);
    QVERIFY(!transfers[0].incoming && !transfers[0].claim);
    QCOMPARE(transfers[0].amount.toDecimal(), std::string("3500000000000000000"));
    QCOMPARE(transfers[0].counterparty, QString::fromStdString(holder.address().checksummed()));
    QVERIFY(transfers[1].incoming && transfers[1].claim);
    QCOMPARE(transfers[1].amount, Uint256(5));
    QCOMPARE(transfers[2].txHash, result.txHash);
    QVERIFY(transfers[2].incoming && transfers[2].claim);
    QCOMPARE(transfers[2].amount.toDecimal(), std::string("203500000000000000000"));
    // Two blocks may carry the same second, hence `<=`.
    QVERIFY(transfers[2].timestamp.isValid() && transfers[2].timestamp <= transfers[0].timestamp);

    brelmx::ledger::WalletProvider ledger(rig.stack.client, brelmx::Clock::current());
    run(ledger.loadTransactions());
    brelmx::ledger::TransactionHistoryController history(ledger, [&contract, own] {
      // The coroutine lambda captures nothing and gets its values as parameters. Parameters live
      // in the coroutine frame, while captures would live in the temporary lambda, which is gone
      // once the call expression ends and the read is still suspended.
      return [](BrelmContractService& node, QString address) -> QCoro::Task<std::vector<brelmx::ledger::UnifiedTransaction>> {
        const std::vector<brelmx::BrelmTransfer> read = co_await node.getTransactionHistory(address);
        std::vector<brelmx::ledger::UnifiedTransaction> entries;
        for (const auto& t : read) entries.push_back(brelmx::ledger::UnifiedTransaction::fromChain(t));
        co_return entries;
      }(contract, own);
    });
    history.load();
    QTRY_VERIFY_WITH_TIMEOUT(!history.loading(), 20000);
    QVERIFY(!history.failed());
    history.selectFilter(QStringLiteral("brelm"));
    const brelmx::ledger::TransactionHistoryModel& onChain = *history.rows();
    QCOMPARE(onChain.rowCount(), 3);
    QCOMPARE(onChain.at(0).label, QStringLiteral("Sent"));
    // The row rounds 3.5 to a whole number; the details keep two decimals.
    QCOMPARE(onChain.at(0).amount, QStringLiteral("-4"));
    QCOMPARE(onChain.at(2).label, QStringLiteral("Claimed Rewards"));
    // The index counts within the chosen filter, so 2 is the oldest chain entry, the claim of
    // 203.5.
    QCOMPARE(history.details(2).value("amount").toString(), QStringLiteral("+203.50 BRELM"));
    QCOMPARE(history.details(2).value("type").toString(), QStringLiteral("On-chain (BRELM)"));
    history.selectFilter(QStringLiteral("credits"));
    QCOMPARE(history.rows()->rowCount(), static_cast<int>(ledger.transactions().size()));

    // With the node stopped the balance is unknown, not 0, and the history cannot be read:
    // the sheet says it failed rather than showing an empty chain.
    chain.stop();
    history.load();
    QTRY_VERIFY_WITH_TIMEOUT(!history.loading(), 30000);
    QVERIFY(history.failed());
    // An empty optional, which differs from the balance of 0 tokens this same wallet had before
    // its claim.
    QCOMPARE(run(rig.wallet.getBalance()), std::optional<brelmx::WalletBalanceInfo>());
  }
};

BRELM_QTEST_GUILESS_MAIN(RewardsClaimTest)

#include "rewards_claim_test.moc"

}  // namespace BRELM_TEST_FILE
