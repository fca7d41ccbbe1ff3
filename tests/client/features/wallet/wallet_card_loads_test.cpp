// The wallet card's balance loads against a JSON-RPC node of the test's own that holds its first
// answer: a load overtaken by a later one never writes its figures over the later one's.
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <nlohmann/json.hpp>

#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/screens/wallet_card_controller.h"
#include "features/wallet/security/wallet_pin_hash.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BlockchainWalletService;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 30000);
}

// Answers every request at once with 2 ETH, but the one after holdNext() with 1 ETH, held until
// release().
class HoldingNode : public QObject {
 public:
  HoldingNode() {
    // Port 0 lets the system choose a free port, so parallel runs do not collide; url() reads the
    // chosen one back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = m_server.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
  int requests() const { return m_requests; }
  // Works once: the request it catches clears the flag, and later ones are answered at once again.
  void holdNext() { m_holdNext = true; }
  void release() {
    // Does nothing when no request is held, so a second call sends no second answer.
    if (m_held) answer(m_held, m_heldId, "0xde0b6b3a7640000");
    m_held = nullptr;
  }

 private:
  // A request may arrive in several pieces, so bytes gather per socket until the headers and the
  // whole body are there; until then it returns and waits for the next readyRead.
  void read(QTcpSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = buffer.left(end).toLower();
    const qsizetype at = head.indexOf("content-length:");
    // 15 is the length of "content-length:", so "content-length: 70" gives 70. If it is the last
    // header, no line end follows, the computed length turns negative and mid() takes the rest.
    const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    if (buffer.size() < end + 4 + length) return;
    const auto request = nlohmann::json::parse(buffer.mid(end + 4, length).toStdString());
    // Removes just the request that was read, leaving the buffer ready for another on the same
    // connection.
    buffer.remove(0, end + 4 + length);
    // Counted before the hold, so a test can see that a held request has arrived.
    ++m_requests;
    if (m_holdNext) {
      m_holdNext = false;
      m_held = socket;
      m_heldId = request.at("id");
      return;
    }
    answer(socket, request.at("id"), "0x1bc16d674ec80000");
  }
  // The id must repeat the request's own, and Content-Length tells the client where the body ends,
  // as the connection stays open.
  static void answer(QTcpSocket* socket, const nlohmann::json& id, const char* result) {
    const std::string body = nlohmann::json{{"jsonrpc", "2.0"}, {"id", id}, {"result", result}}.dump();
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\n\r\n" + QByteArray::fromStdString(body));
  }

  QTcpServer m_server;
  QHash<QTcpSocket*, QByteArray> m_buffers;
  QTcpSocket* m_held = nullptr;
  nlohmann::json m_heldId;
  int m_requests = 0;
  bool m_holdNext = false;
};

}  // namespace

class WalletCardLoadsTest : public QObject {
  Q_OBJECT

 private slots:
  void anOvertakenLoadKeepsItsFigures() {
    brelmx::testing::MemorySecretStore store;
    {
      // This first service only puts the wallet into the store; the second one, bound to the node,
      // has to find it there.
      BlockchainWalletService keys(store);
      wait(keys.recoverFromMnemonic(brelmx::testing::abandonPhrase));
    }
    HoldingNode node;
    const brelmx::BrelmContractConfig chain{node.url(), QString(), QString(), 8453};
    brelmx::testing::ManualClock clock;
    BlockchainWalletService keys(store, clock, chain);
    brelmx::WalletSecurityProvider security(
        std::make_unique<brelmx::WalletSecurityService>(store, clock, brelmx::WalletPinHash::minimal()));
    brelmx::BlockchainWalletProvider wallet(keys, security);
    wait(wallet.initialize());
    QVERIFY(wallet.hasWallet());
    brelmx::WalletCardController card(wallet, nullptr, [](const QString&) {},
                                      [chain] { return std::make_unique<brelmx::BrelmContractService>(chain); });
    // The provider's own balance read settles first.
    QTest::qWait(300);
    // Taken once the provider is quiet, so the next request, the one held, is the card's own.
    const int before = node.requests();
    node.holdNext();
    card.load();
    // The first load must have reached the node before the second starts, or the wrong one could
    // be held.
    QTRY_COMPARE(node.requests(), before + 1);
    card.load();
    // Loading ends with the later load, although the first is still unanswered.
    QTRY_VERIFY(!card.loading());
    const QString latest = card.gasText();
    node.release();
    // Gives the late 1 ETH answer time to arrive; a stale write would change the text taken from
    // the 2 ETH load.
    QTest::qWait(300);
    QCOMPARE(card.gasText(), latest);
    QVERIFY(!card.loading());
  }
};

BRELM_QTEST_GUILESS_MAIN(WalletCardLoadsTest)

#include "wallet_card_loads_test.moc"

}  // namespace BRELM_TEST_FILE
