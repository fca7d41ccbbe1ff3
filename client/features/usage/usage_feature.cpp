/*
 * Registers a factory for the root view's usage part, then finds that part again in the shell to
 * serve the providers and build the screen controllers. The same kName is used to join and to look
 * up, so the two must stay equal. Nothing is cached here: each accessor asks the shell anew.
 */
#include "features/usage/usage_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/screens/addon_screen_controller.h"
#include "features/usage/screens/consumption_history_controller.h"
#include "features/usage/usage_root_part.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

UsageRootPart* partOf(AppShell& shell) {
  // qobject_cast gives null for a missing part as well as for one of another type, and both
  // accessors pass that on as null.
  return qobject_cast<UsageRootPart*>(shell.featurePart(QString::fromLatin1(UsageFeature::kName)));
}

}  // namespace

AddonProvider* UsageFeature::addonProvider(AppShell& shell) {
  UsageRootPart* part = partOf(shell);
  return part ? &part->addons() : nullptr;
}

CreditProvider* UsageFeature::creditProvider(AppShell& shell) {
  UsageRootPart* part = partOf(shell);
  return part ? &part->credits() : nullptr;
}

AddonScreenController* UsageFeature::createAddonController(AppShell* shell, QObject* screen) {
  AddonProvider* provider = addonProvider(*shell);
  if (!provider) return nullptr;
  // The screen becomes the QObject parent and so deletes the controller. The lambda keeps the raw
  // shell pointer, so the shell must outlive any call to back().
  return new AddonScreenController(*provider, Clock::current(), [shell] { shell->leavePage(); }, screen);
}

ConsumptionHistoryController* UsageFeature::createHistoryController(AppShell* shell, QObject* screen) {
  CreditProvider* provider = creditProvider(*shell);
  if (!provider) return nullptr;
  return new ConsumptionHistoryController(*provider, Clock::current(), [shell] { shell->leavePage(); }, screen);
}

void UsageFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), {}, [](AppShell& shell) -> std::unique_ptr<QObject> {
                        // Without a client no part is made, and the accessors and controller
                        // factories then answer null.
                        if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
                        auto part = std::make_unique<UsageRootPart>(serviceLocator.get<RestApiClient>(), Clock::current());
                        if (AuthProvider* auth = shell.auth()) {
                          // The captured providers are children of the part, held on the heap.
                          // Moving the unique_ptr out to the shell leaves their addresses
                          // unchanged, so the pointers hold for as long as the part lives.
                          watchSignOut(*auth, part.get(), [addons = &part->addons(), credits = &part->credits()] {
                            addons->resetForSignOut();
                            credits->resetForSignOut();
                          });
                        }
                        return part;
                      }});
}

}  // namespace brelmx
