#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/ledger/screens/wallet_screen_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx::ledger {

class WalletProvider;

// The wallet screen's entry from QML, and the other features' way to the one WalletProvider
// that the root view holds as this feature's part.
class LedgerFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(LedgerFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Ledger";

  explicit LedgerFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds no provider (no REST client at start-up).
  static WalletProvider* provider(AppShell& shell);
  Q_INVOKABLE brelmx::ledger::WalletScreenController* createWalletScreen(brelmx::AppShell* shell, QObject* screen, int startPage);

  // Joins the start-up with the provider as a part of the root view, reset when the account
  // signs out.
  static void joinStartup();
};

}  // namespace brelmx::ledger
