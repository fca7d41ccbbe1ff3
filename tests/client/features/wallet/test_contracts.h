#pragma once
// The wallet tests' own contracts (contracts/*.sol), compiled with solc (npm) when the test runs
// and deployed on the test chain.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "features/wallet/crypto/abi_codec.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/json_rpc_client.h"
#include "task_runner.h"

namespace brelmx::testing {

inline nlohmann::json rpcCall(JsonRpcClient& client, const char* method, nlohmann::json params) {
  return runToEnd(client.call(QString::fromLatin1(method), std::move(params)), 60000);
}

// Deploys `contract` (the file contracts/<contract>.sol) from the unlocked account `from` with the
// constructor's arguments; the contract's address, empty when it did not compile or deploy.
inline QString deployContract(JsonRpcClient& client, const char* contract, const wallet::EthAddress& from,
                              const std::vector<wallet::AbiValue>& arguments) {
  QTemporaryDir out;
  QProcess solc;
  solc.setProcessChannelMode(QProcess::ForwardedChannels);
  const QString source = QStringLiteral(WALLET_CONTRACTS "/") + QString::fromLatin1(contract) + QStringLiteral(".sol");
  solc.start(QStringLiteral(WALLET_SOLCJS), {QStringLiteral("--bin"), QStringLiteral("--optimize"), QStringLiteral("-o"), out.path(), source});
  if (!solc.waitForFinished(120000) || solc.exitCode() != 0) return {};
  const QStringList bins = QDir(out.path()).entryList({QStringLiteral("*_") + QString::fromLatin1(contract) + QStringLiteral(".bin")});
  if (bins.isEmpty()) return {};
  QFile file(out.path() + QLatin1Char('/') + bins.first());
  if (!file.open(QIODevice::ReadOnly)) return {};
  const std::string code = "0x" + file.readAll().trimmed().toStdString() + wallet::toHex(wallet::abiEncode(arguments), false);
  // A string, not a json: braces around one json copy it under clang, and wrap it in an array under GCC.
  const auto hash = rpcCall(client, "eth_sendTransaction", {{{"from", from.lowerHex()}, {"data", code}, {"gas", "0x2dc6c0"}}})
                        .get<std::string>();
  const auto receipt = rpcCall(client, "eth_getTransactionReceipt", {hash});
  if (receipt.value("status", std::string()) != "0x1") return {};
  return QString::fromStdString(receipt.value("contractAddress", std::string()));
}

}  // namespace brelmx::testing
