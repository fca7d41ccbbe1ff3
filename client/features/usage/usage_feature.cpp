#include "features/usage/usage_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/screens/addon_screen_controller.h"
#include "features/usage/screens/consumption_history_controller.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

// The part of the root view: both providers, children of one holder.
QObject* holderOf(QObject* shell) {
  auto* app = qobject_cast<AppShell*>(shell);
  return app ? app->featurePart(QString::fromLatin1(UsageFeature::kName)) : nullptr;
}

}  // namespace

AddonProvider* UsageFeature::addonProvider(QObject* shell) {
  QObject* holder = holderOf(shell);
  return holder ? holder->findChild<AddonProvider*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

CreditProvider* UsageFeature::creditProvider(QObject* shell) {
  QObject* holder = holderOf(shell);
  return holder ? holder->findChild<CreditProvider*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QObject* UsageFeature::createAddonController(QObject* shell, QObject* screen) {
  AddonProvider* provider = addonProvider(shell);
  if (!provider) return nullptr;
  auto* app = qobject_cast<AppShell*>(shell);
  return new AddonScreenController(*provider, Clock::current(), [app] { app->leavePage(); }, screen);
}

QObject* UsageFeature::createHistoryController(QObject* shell, QObject* screen) {
  CreditProvider* provider = creditProvider(shell);
  if (!provider) return nullptr;
  auto* app = qobject_cast<AppShell*>(shell);
  return new ConsumptionHistoryController(*provider, Clock::current(), [app] { app->leavePage(); }, screen);
}

void UsageFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), {}, [](AppShell& shell) -> std::unique_ptr<QObject> {
                        if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
                        auto holder = std::make_unique<QObject>();
                        RestApiClient& client = serviceLocator.get<RestApiClient>();
                        auto* addons = new AddonProvider(client, Clock::current(), holder.get());
                        auto* credits = new CreditProvider(client, Clock::current(), holder.get());
                        if (AuthProvider* auth = shell.auth()) {
                          watchSignOut(*auth, holder.get(), [addons, credits] {
                            addons->resetForSignOut();
                            credits->resetForSignOut();
                          });
                        }
                        return holder;
                      }});
}

}  // namespace brelmx
