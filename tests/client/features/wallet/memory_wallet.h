#pragma once
// The wallet's key store, security service and state provider on a memory secret store and a
// manual clock; the chain is a closed loopback port, so balances are unknown at once.
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/security/wallet_pin_hash.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "manual_clock.h"
#include "memory_secret_store.h"

namespace brelmx::testing {

struct MemoryWallet {
  ManualClock clock;
  MemorySecretStore secrets;
  BlockchainWalletService keys{secrets, clock, {QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), QString(), 8453}};
  WalletSecurityProvider security{std::make_unique<WalletSecurityService>(secrets, clock, WalletPinHash::minimal())};
  BlockchainWalletProvider wallet{keys, security};
};

}  // namespace brelmx::testing
