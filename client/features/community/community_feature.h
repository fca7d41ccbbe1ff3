#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/community/screens/community_screen_controller.h"
#include "features/community/screens/community_post_controller.h"
#include "features/community/screens/new_post_controller.h"
#include "features/community/screens/tutorial_list_controller.h"
#include "features/community/screens/tutorial_player_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx::community {

class CommunityProvider;

// The community screens' entry from QML: each makes its controller over the one provider that
// the root view holds as this feature's part, so the core knows nothing of this feature.
class CommunityFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(CommunityFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Community";

  explicit CommunityFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds no provider (no REST client at start-up).
  static CommunityProvider* provider(AppShell& shell);
  // Each over the screen's shell, which the screens hand over only once they have one.
  Q_INVOKABLE brelmx::community::CommunityScreenController* createCommunityScreen(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::community::CommunityPostController* createPostScreen(brelmx::AppShell* shell, const QString& postId, QObject* screen);
  Q_INVOKABLE brelmx::community::NewPostController* createNewPostScreen(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::community::TutorialListController* createTutorialList(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::community::TutorialPlayerController* createTutorialPlayer(brelmx::AppShell* shell, const QString& tutorialId, QObject* screen);

  // Joins the start-up with the provider as a part of the root view, reset when the account
  // signs out.
  static void joinStartup();
};

}  // namespace brelmx::community
