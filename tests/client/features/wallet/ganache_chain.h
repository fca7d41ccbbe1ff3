#pragma once
// A real local chain for the wallet's tests: ganache (npm, package.json) on 127.0.0.1 with the
// client's chain id, the given accounts funded, stopped with the test.
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <sys/prctl.h>

#include "features/wallet/json_rpc_client.h"
#include "task_runner.h"

namespace brelmx::testing {

class GanacheChain {
 public:
  // `accounts`: private keys (0x-hex) each funded with 1000 ETH.
  explicit GanacheChain(const QStringList& accounts) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();
    QStringList args = {QStringLiteral("--chain.chainId"), QStringLiteral("8453"), QStringLiteral("--server.host"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("--server.port"), QString::number(m_port),
                        QStringLiteral("--logging.quiet")};
    for (const QString& key : accounts)
      args << QStringLiteral("--wallet.accounts") << key + QStringLiteral(",1000000000000000000000");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The node ends with the test: one left by a test that crashed kept its output open and
    // ctest waiting until the time-out.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QStringLiteral(WALLET_GANACHE), args);
  }
  ~GanacheChain() { stop(); }

  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

  // Waits until the node answers; false when it did not come up.
  bool waitUntilReady(int ms = 60000) {
    JsonRpcClient client(url(), std::chrono::milliseconds(2000));
    return QTest::qWaitFor([&] { return attempt(client.call(QStringLiteral("eth_chainId"), nlohmann::json::array()), 3000).value.has_value(); }, ms);
  }

  void stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) m_process.kill();
    m_process.waitForFinished(5000);
  }

 private:
  QProcess m_process;
  quint16 m_port = 0;
};

}  // namespace brelmx::testing
