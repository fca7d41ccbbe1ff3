#include "features/assistant/assistant_feature.h"

#include <QGuiApplication>
#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "features/assistant/assistant_chat_bar.h"
#include "features/assistant/brelmai/brelmai_state_provider.h"
#include "features/assistant/brelmai/privacy_controller.h"
#include "features/assistant/chat/chat_controller.h"
#include "features/assistant/live_chat/live_chat_controller.h"
#include "features/assistant/live_chat/live_chat_service.h"
#include "features/support/support_feature.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

AssistantFeature::AssistantFeature(QObject* parent) : QObject(parent) {}

AssistantFeature::~AssistantFeature() = default;

QObject* AssistantFeature::createPrivacy(QObject* screen) {
  if (!m_brelmAi) m_brelmAi = std::make_unique<BrelmAIStateProvider>();
  return new PrivacyController(*m_brelmAi, screen);
}

SupportProvider* AssistantFeature::providerOf(QObject* shell, QObject* support) {
  auto* area = qobject_cast<SupportFeature*>(support);
  // Without a REST client (a start-up that failed before it) the chat has nothing to talk to.
  if (!qobject_cast<AppShell*>(shell) || !area || !serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  return &area->provider(shell);
}

QObject* AssistantFeature::createChat(QObject* shell, QObject* support, QObject* screen, bool embedded) {
  SupportProvider* provider = providerOf(shell, support);
  if (!provider) return nullptr;
  auto* app = qobject_cast<AppShell*>(shell);
  if (auto* bar = qobject_cast<AssistantChatBar*>(app->featurePart(QString::fromLatin1(kName)))) bar->attach(*provider);
  return new ChatController(*provider, *app->navigator(), embedded,
                            ChatController::Actions{[app] { app->navigation()->goToHome(); }}, screen);
}

QObject* AssistantFeature::createLiveChat(QObject* shell, QObject* support, QObject* screen) {
  SupportProvider* provider = providerOf(shell, support);
  if (!provider) return nullptr;
  auto* app = qobject_cast<AppShell*>(shell);
  auto* controller = new LiveChatController(LiveChatService::instance(), *provider, Clock::current(),
                                            LiveChatController::Actions{[app] { app->navigator()->pop(); }},
                                            std::nullopt, std::nullopt, screen);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, controller, [controller](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) controller->applicationActivated();
  });
  return controller;
}

void AssistantFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), {},
                      [](AppShell&) -> std::unique_ptr<QObject> { return std::make_unique<AssistantChatBar>(); }});
}

}  // namespace brelmx
