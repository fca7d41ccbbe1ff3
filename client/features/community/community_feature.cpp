/*
 * Builds the community feature's provider and gives each QML screen a controller that works over
 * it. joinStartup registers makeProvider under kName, and provider looks the part up in the shell
 * by that same name, so the two must keep using one constant. The create methods all go through
 * withProvider, which turns a missing provider into a null controller. Each of them dereferences
 * its shell pointer, so the caller has to pass a real one.
 */
#include "features/community/community_feature.h"

#include <memory>
#include <utility>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "features/community/community_api.h"
#include "features/community/community_provider.h"
#include "features/community/screens/community_post_controller.h"
#include "features/community/screens/community_screen_controller.h"
#include "features/community/screens/new_post_controller.h"
#include "features/community/screens/tutorial_list_controller.h"
#include "features/community/screens/tutorial_player_controller.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx::community {

namespace {

// One for the whole process, made on first use and never released.
CommunityApi& sharedApi(RestApiClient& client) {
  // Bound to the client of the first call; the argument of a later call is not used.
  static CommunityApi api(client);
  return api;
}

std::unique_ptr<QObject> makeProvider(AppShell& shell) {
  // With no REST client registered no provider is made, and the create methods then return null.
  if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  auto provider = std::make_unique<CommunityProvider>(sharedApi(serviceLocator.get<RestApiClient>()));
  if (AuthProvider* auth = shell.auth()) {
    // The captured raw pointer stays good after the return, since moving the unique_ptr out does
    // not move the provider.
    watchSignOut(*auth, provider.get(), [community = provider.get()] { community->resetForSignOut(); });
  }
  return provider;
}

// What `make` builds over the shell and its provider; null when the shell holds none.
template <typename Make>
auto withProvider(AppShell& shell, Make make) -> decltype(make(shell, std::declval<CommunityProvider&>())) {
  CommunityProvider* community = CommunityFeature::provider(shell);
  // The lambdas run only when a provider exists, so they can take it by reference.
  return community ? make(shell, *community) : nullptr;
}

}  // namespace

CommunityProvider* CommunityFeature::provider(AppShell& shell) {
  // The cast also gives null for a part of another type.
  return qobject_cast<CommunityProvider*>(shell.featurePart(QString::fromLatin1(kName)));
}

CommunityScreenController* CommunityFeature::createCommunityScreen(AppShell* shell, QObject* screen) {
  return withProvider(*shell, [screen](AppShell& app, CommunityProvider& community) {
    return new CommunityScreenController(community, *app.navigator(), Clock::current(), screen);
  });
}

CommunityPostController* CommunityFeature::createPostScreen(AppShell* shell, const QString& postId, QObject* screen) {
  return withProvider(*shell, [postId, screen](AppShell& app, CommunityProvider& community) {
    AuthProvider* auth = app.auth();
    // A function and not a value: the id is read at each call, so it follows the account signed in
    // then, and is empty without one.
    auto userId = [auth] { return auth && auth->user() ? auth->user()->id : QString(); };
    return new CommunityPostController(community, *app.navigator(), Clock::current(), userId, postId, screen);
  });
}

NewPostController* CommunityFeature::createNewPostScreen(AppShell* shell, QObject* screen) {
  return withProvider(*shell, [screen](AppShell& app, CommunityProvider& community) {
    return new NewPostController(community, *app.navigator(), screen);
  });
}

TutorialListController* CommunityFeature::createTutorialList(AppShell* shell, QObject* screen) {
  return withProvider(*shell, [screen](AppShell& app, CommunityProvider& community) {
    return new TutorialListController(community, *app.navigator(), screen);
  });
}

TutorialPlayerController* CommunityFeature::createTutorialPlayer(AppShell* shell, const QString& tutorialId, QObject* screen) {
  return withProvider(*shell, [tutorialId, screen](AppShell& app, CommunityProvider& community) {
    return new TutorialPlayerController(community, *app.navigator(), Clock::current(), tutorialId, screen);
  });
}

void CommunityFeature::joinStartup() { FeatureParts::join({QString::fromLatin1(kName), {}, makeProvider}); }

}  // namespace brelmx::community
