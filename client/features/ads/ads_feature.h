#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/ads/ads_root_part.h"
#include "features/ads/screens/achievements_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class AdProviderManager;

// The rewarded ads' entry from QML: the achievements route's controller, and the root view's
// one ads manager, a part of the root view made with it (its start-up begun, not awaited) and
// kept until it goes.
class AdsFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AdsFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Ads";

  explicit AdsFeature(QObject* parent = nullptr);
  ~AdsFeature() override;

  // Over the shell's tabs and route stack.
  Q_INVOKABLE brelmx::AchievementsController* createAchievementsController(brelmx::AppShell* shell, QObject* screen);
  // The ads manager for the screens that show the ad state (the wallet's rewards page, the
  // profile); null without a shell or when it holds none (no REST client or network analyzer at
  // start-up).
  Q_INVOKABLE QObject* manager(brelmx::AppShell* shell);
  static AdProviderManager* managerOf(AppShell& shell);

  // What the home page hands the manager besides the connection: the feature that owns the
  // wallet and the credit state sets it while it joins the start-up.
  static void setHomeBalances(AdsRootPart::BalancesFactory factory);
  // The networks the root view's manager plays; none set, this desktop's (absent) ones. A test
  // gives the networks it scripts, so the shell's own wiring runs an ad.
  using NetworksFactory = std::function<AdsRuntime::Networks()>;
  static void setAdNetworks(NetworksFactory factory);
  // Joins the start-up with the manager as a part of the root view.
  static void joinStartup();
};

}  // namespace brelmx
