#pragma once

#include "core/utils/clock.h"
#include "features/ledger/screens/wallet_screen_controller.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "signed_in_devserver.h"

namespace brelmx::testing {

// The screen over the real provider and controller against a devserver of its own.
struct WalletScreenRig {
  brelmx::testing::SignedInDevserver dev;
  brelmx::ledger::WalletProvider wallet{dev.stack.client, brelmx::Clock::current()};
  brelmx::NavigationProvider navigation;
  brelmx::ledger::WalletScreenController controller{wallet, navigation, 0};
};

}  // namespace brelmx::testing
