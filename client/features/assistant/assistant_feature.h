#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariant>
#include <memory>

#include "features/assistant/chat/chat_controller.h"
#include "features/assistant/live_chat/live_chat_controller.h"
#include "features/assistant/brelmai/privacy_controller.h"
#include "features/support/support_feature.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class AIProvider;
class BrelmAIStateProvider;
class SupportProvider;

// The assistant screens' entry from QML. The AI chat is the support area's conversation, so
// the screens hand in the support area's singleton, whose provider holds it.
class AssistantFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AssistantFeature)
  QML_SINGLETON

 public:
  // The root-view part that takes the main shell's chat bar messages.
  static constexpr const char* kName = "Assistant";
  // The root-view part that holds the AI service's provider (`AIProvider`) for the shell's account.
  static constexpr const char* kAIName = "AssistantAI";

  explicit AssistantFeature(QObject* parent = nullptr);
  ~AssistantFeature() override;

  // Null without the support singleton.
  Q_INVOKABLE brelmx::ChatController* createChat(brelmx::AppShell* shell, brelmx::SupportFeature* support, QObject* screen, bool embedded);
  // Over the process-wide live chat service; it follows the window's return to the front. The
  // route's category (an integer) and subject (a text) go to the chat; other values are none.
  Q_INVOKABLE brelmx::LiveChatController* createLiveChat(brelmx::AppShell* shell, brelmx::SupportFeature* support, QObject* screen,
                                      const QVariant& categoryId = {}, const QVariant& subject = {});
  // The on-device assistant's privacy page, over its state provider (made on first use).
  Q_INVOKABLE brelmx::PrivacyController* createPrivacy(QObject* screen);

  static void joinStartup();
  // The root view's AI service provider; null without a REST client.
  static AIProvider* aiProvider(AppShell& shell);

 private:
  static SupportProvider* providerOf(AppShell& shell, SupportFeature* support);

  std::unique_ptr<BrelmAIStateProvider> m_brelmAi;
};

}  // namespace brelmx
