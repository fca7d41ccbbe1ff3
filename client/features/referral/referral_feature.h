#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "features/referral/screens/referral_screen_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class ReferralProvider;

// The referral screen's entry from QML, standalone on its route or embedded in the wallet
// screen: the root view's one ReferralProvider is its part of the root view (with the wallet's
// address rule for payouts), emptied at every sign-out, and it makes each screen's controller
// over it.
class ReferralFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ReferralFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Referral";

  using QObject::QObject;

  // Null when the shell holds no provider (no REST client at start-up).
  Q_INVOKABLE brelmx::ReferralScreenController* createController(brelmx::AppShell* shell, QObject* screen);

  // The wallet screen's refresh reloads the programme its embedded pages show; nothing without a
  // shell.
  Q_INVOKABLE void loadAll(brelmx::AppShell* shell);

  // The shell's provider; null without one.
  static ReferralProvider* provider(AppShell& shell);
  // A payout address as the wallet takes it: "0x" and 40 digits, a mixed case only when it is
  // the checksum.
  static bool isWalletAddress(const QString& address);
  static void joinStartup();
};

}  // namespace brelmx
