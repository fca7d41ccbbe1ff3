#pragma once

#include <QStringList>

#include "devserver_sign_in_stack.h"
#include "features/referral/referral_feature.h"
#include "features/referral/referral_provider.h"
#include "features/referral/screens/referral_screen_controller.h"
#include "manual_clock.h"
#include "task_runner.h"

namespace brelmx::testing {

// The screen over the real provider and controller against a devserver of its own, signed in
// as the demo account (a three-level network, 120 commissions, a leaderboard).
struct ReferralScreenRig {
  ReferralScreenRig() {
    brelmx::testing::finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    provider.setAddressRule(brelmx::ReferralFeature::isWalletAddress);
  }
  brelmx::testing::DevserverSignInStack stack;
  brelmx::testing::ManualClock clock{QDateTime::currentDateTimeUtc()};
  QStringList copied;
  brelmx::ReferralProvider provider{stack.client, clock, QStringLiteral("https://brelm.example"),
                                    {[this](const QString& text) { copied << text; }, {}}};
  brelmx::ReferralScreenController controller{provider, {[] { return false; }, [] {}, [] {}}};
  int requestsTo(const std::string& path) const {
    int n = 0;
    for (const auto& entry : stack.server.requests()) n += entry.at("path") == "/api/v1" + path ? 1 : 0;
    return n;
  }
};

}  // namespace brelmx::testing
