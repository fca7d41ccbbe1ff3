#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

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
  static CommunityProvider* provider(QObject* shell);
  Q_INVOKABLE QObject* createCommunityScreen(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createPostScreen(QObject* shell, const QString& postId, QObject* screen);
  Q_INVOKABLE QObject* createNewPostScreen(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createTutorialList(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createTutorialPlayer(QObject* shell, const QString& tutorialId, QObject* screen);

  // Joins the start-up with the provider as a part of the root view, reset when the account
  // signs out.
  static void joinStartup();
};

}  // namespace brelmx::community
