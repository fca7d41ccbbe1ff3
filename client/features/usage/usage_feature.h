#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/usage/screens/addon_screen_controller.h"
#include "features/usage/screens/consumption_history_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class AddonProvider;
class CreditProvider;

// The usage screens' entry from QML and the other features' way to the two providers the root
// view holds (the profile, the ads and the wallet read them).
class UsageFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(UsageFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Usage";

  explicit UsageFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds none (no REST client at start-up).
  static AddonProvider* addonProvider(AppShell& shell);
  static CreditProvider* creditProvider(AppShell& shell);

  // The usage and credit-history screens' controllers; null without the providers.
  Q_INVOKABLE brelmx::AddonScreenController* createAddonController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::ConsumptionHistoryController* createHistoryController(brelmx::AppShell* shell, QObject* screen);

  // Joins the start-up with the two providers as one part of the root view (UsageRootPart).
  static void joinStartup();
};

}  // namespace brelmx
