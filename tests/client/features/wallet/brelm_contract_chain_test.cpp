// The chain contract client against a real local chain: ganache with a test token compiled by
// solc (npm) when the test runs.
#include <QtTest>

#include "features/wallet/brelm_contract_service.h"
#include "features/wallet/crypto/abi_codec.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/keccak256.h"
#include "features/wallet/crypto/legacy_transaction.h"
#include "features/wallet/json_rpc_client.h"
#include "ganache_chain.h"
#include "scripted_http_server.h"
#include "task_runner.h"
#include "test_contracts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BrelmContractService;
using brelmx::TransactionResult;
using namespace brelmx::wallet;

namespace {

// The chain is started with this key and the service signs with it, so one account holds the whole
// token supply and pays for the transfers.
const char* holderKey = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
const QString recipient = QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");

// Blocks until the coroutine has ended and hands back its result, so the cases read as
// straight-line code. The task is taken by value, so one kept in a variable has to be passed with
// std::move.
template <typename T>
T run(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 60000);
}

nlohmann::json call(brelmx::JsonRpcClient& client, const char* method, nlohmann::json params) {
  return brelmx::testing::rpcCall(client, method, std::move(params));
}

// The constructor arguments credit the whole supply to the holder. The caller checks the returned
// address for being empty, which stands for a failed compile or deployment.
QString deployToken(brelmx::JsonRpcClient& client, const EthAddress& holder, const Uint256& supply) {
  return brelmx::testing::deployContract(client, "TestBrelmToken", holder, {holder, supply});
}

}  // namespace

// Only the first case needs ganache. The two about signing talk to a scripted HTTP server, which
// lets them withhold an answer and read the exact request bodies; the remaining ones need no node.
class BrelmContractChainTest : public QObject {
  Q_OBJECT

 private slots:
  void transfersReadAndEstimateOnTheChain() {
    brelmx::testing::GanacheChain chain({QString::fromLatin1(holderKey)});
    QVERIFY2(chain.waitUntilReady(), "ganache did not start: run scripts/install-deps.sh");
    brelmx::JsonRpcClient rpc(chain.url());
    const auto key = *Secp256k1Key::fromPrivateKey(*fromHex(holderKey));
    const QString token = deployToken(rpc, key.address(), *Uint256::parseUnits("1000"));
    QVERIFY2(!token.isEmpty(), "the test token did not compile or deploy");

    BrelmContractService service({chain.url(), token, QString(), 8453});
    const QString holder = QString::fromStdString(key.address().checksummed());
    // parseUnits scales by 18 decimals, so "1000" becomes 1 followed by 21 zeros.
    QCOMPARE(run(service.getBrelmBalance(holder))->toDecimal(), std::string("1000000000000000000000"));
    // An account without tokens gives a present value of zero. The stopped node further down gives
    // no value at all, and callers must keep the two apart.
    QCOMPARE(run(service.getBrelmBalance(recipient)), std::optional<Uint256>(Uint256()));

    const auto result = run(service.transferBrelm(recipient, *Uint256::parseUnits("1.5"), key));
    QVERIFY2(result.success(), qPrintable(result.error.value_or(QString())));
    // "0x" plus 64 hex digits for a 32-byte hash.
    QCOMPARE(result.txHash.size(), 66);
    // The receipt is fetched through the separate rpc client, so the outcome does not rest on the
    // service's own word.
    const auto receipt = call(rpc, "eth_getTransactionReceipt", {result.txHash.toStdString()});
    QCOMPARE(receipt["status"].get<std::string>(), std::string("0x1"));
    QCOMPARE(run(service.getBrelmBalance(recipient))->toDecimal(), std::string("1500000000000000000"));
    // 1000 - 1.5 = 998.5 tokens. Gas is paid in ETH and leaves the token balance alone.
    QCOMPARE(run(service.getBrelmBalance(holder))->toDecimal(), std::string("998500000000000000000"));

    // The estimate runs from the sender, so the node checks the sender's real token balance.
    const auto estimate = run(service.estimateTransferGas(holder, recipient, *Uint256::parseUnits("2")));
    // 21000 is the base price of any transaction, so a call that runs contract code has to cost
    // more.
    QVERIFY(estimate.gasLimit > Uint256(21000) && estimate.gasLimit < Uint256(100000));
    // The recipient holds 1.5 tokens, so sending 2 would revert and the node gives no estimate.
    // The service then answers with its fallback limit of 65000 instead of an error.
    const auto overdrawn = run(service.estimateTransferGas(recipient, holder, *Uint256::parseUnits("2")));
    QCOMPARE(overdrawn.gasLimit, Uint256(65000));

    // Accepted by the node is only "submitted": this one reverts on chain.
    const auto tooMuch = run(service.transferBrelm(recipient, *Uint256::parseUnits("5000"), key));
    QVERIFY(tooMuch.success());
    QCOMPARE(call(rpc, "eth_getTransactionReceipt", {tooMuch.txHash.toStdString()})["status"].get<std::string>(), std::string("0x0"));

    // An address of 2 bytes instead of 20 comes back as a failed result with the general text, not
    // as an exception.
    const auto badRecipient = run(service.transferBrelm(QStringLiteral("0x1234"), Uint256(1), key));
    QCOMPARE(badRecipient.status, TransactionResult::Status::failed);
    QCOMPARE(*badRecipient.error, QStringLiteral("Transaction failed. Please try again."));
    // The fallback again: 65000 gas at 100000000 wei each is 6500000000000 wei.
    QCOMPARE(run(service.estimateTransferGas(holder, QStringLiteral("0x1234"), Uint256(1))).totalCostWei, Uint256(6500000000000ULL));

    // Two sends started together take consecutive nonces, so both land.
    auto first = service.transferBrelm(recipient, *Uint256::parseUnits("0.25"), key);
    auto second = service.transferBrelm(recipient, *Uint256::parseUnits("0.5"), key);
    const auto firstResult = run(std::move(first));
    const auto secondResult = run(std::move(second));
    QVERIFY2(firstResult.success() && secondResult.success(), qPrintable(secondResult.error.value_or(firstResult.error.value_or(QString()))));
    // Waiting for the second is enough: an account's transactions are mined in nonce order, so the
    // first is in by then and the balance can be read.
    const auto receiptOfSecond = run(service.waitForConfirmation(secondResult.txHash));
    QVERIFY(receiptOfSecond && BrelmContractService::receiptSucceeded(*receiptOfSecond));
    const auto nonceOf = [&](const QString& hash) { return call(rpc, "eth_getTransactionByHash", {hash.toStdString()})["nonce"].get<std::string>(); };
    QCOMPARE(Uint256::fromQuantity(nonceOf(secondResult.txHash)), Uint256::fromQuantity(nonceOf(firstResult.txHash))->checkedAdd(1));
    // 1.5 + 0.25 + 0.5 = 2.25 tokens; the reverted transfer of 5000 added nothing.
    QCOMPARE(run(service.getBrelmBalance(recipient))->toDecimal(), std::string("2250000000000000000"));

    // With the node stopped the balances are unknown, never 0, and a send was never made.
    chain.stop();
    QCOMPARE(run(service.getEthBalance(holder)), std::optional<Uint256>());
    QCOMPARE(run(service.getBrelmBalance(holder)), std::optional<Uint256>());
    QCOMPARE(run(service.transferBrelm(recipient, Uint256(1), key)).status, TransactionResult::Status::failed);
  }

  // QtTest calls this before the test of the same name and runs that test once for each row. Two
  // rows hold two known phrases each and fix which one wins, so changing the order of the checks
  // in parseError shows up here.
  void parseErrorMatchesCaseSensitivelyFirstWins_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("funds") << "err: insufficient funds for gas" << "Insufficient ETH for gas fees";
    QTest::newRow("capital") << "Insufficient funds" << "Transaction failed. Please try again.";
    QTest::newRow("nonce before paused") << "nonce too low; paused" << "Transaction nonce error. Please try again.";
    QTest::newRow("denied") << "user denied" << "Transaction was rejected";
    QTest::newRow("paused") << "Pausable: paused" << "Contract is temporarily paused";
    QTest::newRow("limit") << "daily limit reached" << "Daily claim limit exceeded";
    QTest::newRow("expired first") << "expired; invalid signature" << "Claim has expired. Please request a new one.";
    QTest::newRow("signature") << "revert: invalid signature" << "Invalid claim signature";
  }
  void parseErrorMatchesCaseSensitivelyFirstWins() {
    QFETCH(QString, failure);
    QFETCH(QString, text);
    QCOMPARE(BrelmContractService::parseError(failure), text);
  }

  // The node takes the nonce and gas price, then never answers the send: the transfer may still
  // be mined, so it is reported as unknown, not as failed.
  void aSendWithoutAnswerIsUnknown() {
    brelmx::testing::ScriptedHttpServer node;
    // The answers are given in order: a gas price of 0x3b9aca00, which is 1000000000 wei, then the
    // nonce 7, then silence for the send. A service that asked for the nonce first would sign with
    // the wrong number and fail the nonce check below.
    node.script("/rpc", {{200, R"({"jsonrpc":"2.0","id":1,"result":"0x3b9aca00"})", {}, false},
                         {200, R"({"jsonrpc":"2.0","id":2,"result":"0x7"})", {}, false},
                         {200, "{}", {}, true}});
    // As the send gets no answer, the limit of 1000 ms is what ends the wait.
    BrelmContractService service({QUrl(QStringLiteral("http://%1/api/v1/rpc").arg(node.authority())),
                                  QStringLiteral("0x1111111111111111111111111111111111111111"), QString(), 8453,
                                  std::chrono::milliseconds(1000)});
    const auto key = *Secp256k1Key::fromPrivateKey(*fromHex(holderKey));
    const auto result = run(service.transferBrelm(recipient, Uint256(1), key));
    QCOMPARE(result.status, TransactionResult::Status::unknown);
    QCOMPARE(*result.error, BrelmContractService::unknownOutcomeText);
    const auto sent = node.requestsTo("/rpc");
    QCOMPARE(sent.size(), 3);
    // The last request is the send, and its first parameter is the signed transaction in hex.
    // Decoding it shows what the node could still mine.
    const auto raw = nlohmann::json::parse(sent.last().body.toStdString())["params"][0].get<std::string>();
    const auto decoded = decodeSignedLegacyTransaction(*fromHex(raw));
    QVERIFY(decoded);
    // Its hash is the one the node would have answered, so its receipt can still be followed.
    QCOMPARE(result.txHash.toStdString(), toHex(brelmx::wallet::keccak256(*fromHex(raw))));
    QCOMPARE(decoded->transaction.nonce, Uint256(7));
    QCOMPARE(decoded->transaction.chainId, Uint256(8453));
    QCOMPARE(decoded->sender, key.address());
  }

  // A transfer on a confirmed fee is signed with its gas limit and price, whatever price the
  // node would name at that moment: it is not asked.
  void aConfirmedFeeIsTheOneSigned() {
    brelmx::testing::ScriptedHttpServer node;
    // Only two answers are scripted, for the nonce and the send, because no gas price should be
    // asked for.
    node.script("/rpc", {{200, R"({"jsonrpc":"2.0","id":1,"result":"0x7"})", {}, false}, {200, "{}", {}, true}});
    BrelmContractService service({QUrl(QStringLiteral("http://%1/api/v1/rpc").arg(node.authority())),
                                  QStringLiteral("0x1111111111111111111111111111111111111111"), QString(), 8453,
                                  std::chrono::milliseconds(1000)});
    const auto key = *Secp256k1Key::fromPrivateKey(*fromHex(holderKey));
    // 52000 gas at 2500000000 wei is 130000000000000 wei in total. The limit differs from the
    // fallback's 65000, so a match below cannot come from the fallback.
    const brelmx::GasEstimate shown{Uint256(52000), Uint256(52000ULL * 2500000000ULL), Uint256(2500000000ULL)};
    run(service.transferBrelm(recipient, Uint256(1), key, shown));
    const auto sent = node.requestsTo("/rpc");
    QCOMPARE(sent.size(), 2);
    for (const auto& request : sent) QVERIFY(!request.body.contains("eth_gasPrice"));
    const auto raw = nlohmann::json::parse(sent.last().body.toStdString())["params"][0].get<std::string>();
    const auto decoded = decodeSignedLegacyTransaction(*fromHex(raw));
    QVERIFY(decoded);
    QCOMPARE(decoded->transaction.gasPrice, shown.gasPrice);
    QCOMPARE(decoded->transaction.gasLimit, shown.gasLimit);
  }

  void feeOfTheFallbackEstimate() {
    // QCOMPARE on doubles allows for a tiny relative difference, so the product need not equal
    // 0.0195 to the last bit.
    QCOMPARE(brelmx::GasEstimate::fallback().estimatedFeeUsd(), 0.0195);
  }
};

BRELM_QTEST_GUILESS_MAIN(BrelmContractChainTest)

#include "brelm_contract_chain_test.moc"

}  // namespace BRELM_TEST_FILE
