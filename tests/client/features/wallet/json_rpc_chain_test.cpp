// The JSON-RPC client and our signed transactions on a real local chain (ganache), and its
// failures: a stopped node and one that accepts the connection but never answers.
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/legacy_transaction.h"
#include "features/wallet/json_rpc_client.h"
#include "ganache_chain.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::JsonRpcClient;
using namespace brelmx::wallet;

namespace {

// Sends signed transactions through the JSON-RPC client to a local node and reads their effect
// back from the chain. The first test funds this key's account, transfers twice, has a transaction
// for another chain refused, then stops the node and calls once more. The second talks to a socket
// that stays silent, to reach the client's time-out. Calls expected to succeed go through the
// helper below; those expected to fail use attempt, which hands back the error text for checking.
const char* senderKey = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";

nlohmann::json call(JsonRpcClient& client, const char* method, nlohmann::json params) {
  return brelmx::testing::runToEnd(client.call(QString::fromLatin1(method), std::move(params)), 30000);
}

// Expects a 0x-prefixed hex string; the result is unwrapped unchecked.
Uint256 quantity(const nlohmann::json& value) { return *Uint256::fromQuantity(value.get<std::string>()); }

}  // namespace

class JsonRpcChainTest : public QObject {
  Q_OBJECT

 private slots:
  void signedTransfersLandOnTheChain() {
    // A local object, so its destructor stops the node even when a failed check returns early from
    // the test.
    brelmx::testing::GanacheChain chain({QString::fromLatin1(senderKey)});
    QVERIFY2(chain.waitUntilReady(), "ganache did not start: run scripts/install-deps.sh");
    JsonRpcClient client(chain.url());
    // 0x2105 is 8453, the chain id that the transactions below are signed for.
    QCOMPARE(call(client, "eth_chainId", nlohmann::json::array()).get<std::string>(), std::string("0x2105"));

    const auto key = *Secp256k1Key::fromPrivateKey(*fromHex(senderKey));
    const auto recipient = *EthAddress::parse("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
    // Taken first because the test compares the difference, whatever the account held before.
    const Uint256 before = quantity(call(client, "eth_getBalance", {recipient.lowerHex(), "latest"}));
    const Uint256 gasPrice = quantity(call(client, "eth_gasPrice", nlohmann::json::array()));
    // Two transactions signed with consecutive nonces from the pending count.
    const Uint256 nonce = quantity(call(client, "eth_getTransactionCount", {key.address().lowerHex(), "pending"}));
    const Uint256 amount = *Uint256::parseUnits("1.5");
    std::vector<std::string> hashes;
    for (std::uint64_t i = 0; i < 2; ++i) {
      const LegacyTransaction tx{*nonce.checkedAdd(i), gasPrice, 21000, recipient, amount, {}, 8453};
      hashes.push_back(call(client, "eth_sendRawTransaction", {toHex(tx.sign(key))}).get<std::string>());
    }
    for (const auto& hash : hashes) {
      // Read once, without polling: a transaction not yet mined has a null receipt and would fail
      // the next check.
      const auto receipt = call(client, "eth_getTransactionReceipt", {hash});
      QVERIFY(receipt.is_object());
      QCOMPARE(receipt["status"].get<std::string>(), std::string("0x1"));
      // The node reports addresses in lower case, so the checksummed form would not match.
      QCOMPARE(receipt["from"].get<std::string>(), key.address().lowerHex());
    }
    const Uint256 after = quantity(call(client, "eth_getBalance", {recipient.lowerHex(), "latest"}));
    // Two transfers of 1.5 make 3 * 10^18 of the smallest unit. The sender pays the gas, so the
    // recipient's difference is exact.
    QCOMPARE(after.checkedSub(before)->toDecimal(), std::string("3000000000000000000"));

    // A transaction signed for another chain is refused by the node with its own message.
    const LegacyTransaction otherChain{*nonce.checkedAdd(2), gasPrice, 21000, recipient, amount, {}, 1};
    const auto refused = brelmx::testing::attempt(client.call(QStringLiteral("eth_sendRawTransaction"), {toHex(otherChain.sign(key))}), 30000);
    QVERIFY(!refused.value);
    QVERIFY(!refused.error.isEmpty());

    // Waits for the process to end, so the next call finds no listener.
    chain.stop();
    const auto stopped = brelmx::testing::attempt(client.call(QStringLiteral("eth_blockNumber"), nlohmann::json::array()), 30000);
    QVERIFY(!stopped.value);
    QVERIFY2(stopped.error.startsWith(QLatin1String("eth_blockNumber: no JSON-RPC answer")), qPrintable(stopped.error));
  }

  void aHungNodeHitsTheTimeOut() {
    QTcpServer silent;  // accepts and reads, never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    std::vector<QTcpSocket*> held;
    connect(&silent, &QTcpServer::newConnection, this, [&] { held.push_back(silent.nextPendingConnection()); });
    // The client's 1500 ms is far below the 20 s allowed to attempt, so the client's own limit
    // must end the call.
    JsonRpcClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())), std::chrono::milliseconds(1500));
    QElapsedTimer timer;
    timer.start();
    const auto outcome = brelmx::testing::attempt(client.call(QStringLiteral("eth_sendRawTransaction"), {"0x00"}), 20000);
    QVERIFY(!outcome.value);
    QCOMPARE(outcome.error, QStringLiteral("eth_sendRawTransaction: the node did not answer within 1500 ms"));
    // Allows 100 ms for a timer that fires slightly early, while still catching a call that fails
    // at once.
    QVERIFY(timer.elapsed() >= 1400);
  }
};

BRELM_QTEST_GUILESS_MAIN(JsonRpcChainTest)

#include "json_rpc_chain_test.moc"

}  // namespace BRELM_TEST_FILE
