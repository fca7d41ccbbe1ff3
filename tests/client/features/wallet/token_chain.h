#pragma once
// One local chain with the test token for a whole test binary (solc and ganache take seconds):
// the holder keeps the supply, the standard phrase's account holds 42.5 BRELM and 1000 ETH.
#include "features/wallet/brelm_contract_service.h"
#include "ganache_chain.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "test_contracts.h"

namespace brelmx::testing {

struct TokenChain {
  GanacheChain node{{QString::fromLatin1(holderKey), QString::fromLatin1(abandonKey)}};
  QString token;
  bool ready = false;

  TokenChain() {
    using namespace wallet;
    if (!node.waitUntilReady()) return;
    JsonRpcClient rpc(node.url());
    const auto holder = *Secp256k1Key::fromPrivateKey(*fromHex(holderKey));
    token = deployContract(rpc, "TestBrelmToken", holder.address(), {holder.address(), *Uint256::parseUnits("10000")});
    const auto user = *Secp256k1Key::fromPrivateKey(*fromHex(abandonKey));
    BrelmContractService funding(config());
    ready = !token.isEmpty() && runToEnd(funding.transferBrelm(QString::fromStdString(user.address().checksummed()),
                                                               *Uint256::parseUnits("42.5"), holder),
                                         60000)
                                    .success();
  }
  BrelmContractConfig config() const { return {node.url(), token, QString(), 8453}; }

  static TokenChain& shared() {
    static TokenChain chain;
    return chain;
  }
};

}  // namespace brelmx::testing
