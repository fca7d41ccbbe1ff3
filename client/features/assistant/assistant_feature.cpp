/*
 * Builds the controllers behind the assistant screens and registers the shell's two assistant
 * parts. joinStartup hands over the factories for the chat bar and the AI provider; createChat and
 * aiProvider later look these parts up in the shell by the same names. Both chat screens take
 * their conversation from the support area through providerOf and are not created when it gives
 * none. A sign-out clears the AI state and disconnects the live chat.
 */
#include "features/assistant/assistant_feature.h"

#include <QGuiApplication>
#include <cmath>
#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "features/assistant/ai/ai_api.h"
#include "features/assistant/ai/ai_provider.h"
#include "features/assistant/assistant_chat_bar.h"
#include "features/assistant/brelmai/brelmai_state_provider.h"
#include "features/assistant/brelmai/privacy_controller.h"
#include "features/assistant/chat/chat_controller.h"
#include "features/assistant/live_chat/live_chat_controller.h"
#include "features/assistant/live_chat/live_chat_service.h"
#include "features/support/support_feature.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

AssistantFeature::AssistantFeature(QObject* parent) : QObject(parent) {}

AssistantFeature::~AssistantFeature() = default;

PrivacyController* AssistantFeature::createPrivacy(QObject* screen) {
  // Kept by this object, so each privacy page opened later works on the same state.
  if (!m_brelmAi) m_brelmAi = std::make_unique<BrelmAIStateProvider>();
  return new PrivacyController(*m_brelmAi, screen);
}

SupportProvider* AssistantFeature::providerOf(AppShell& shell, SupportFeature* support) {
  // Without a REST client (a start-up that failed before it) the chat has nothing to talk to.
  if (!support || !serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  return &support->provider(shell);
}

ChatController* AssistantFeature::createChat(AppShell* shell, SupportFeature* support, QObject* screen, bool embedded) {
  SupportProvider* provider = providerOf(*shell, support);
  if (!provider) return nullptr;
  // From here on the shell's chat bar sends into the conversation this screen shows. The cast
  // gives null when the shell has no such part, and the screen then opens without that link.
  if (auto* bar = qobject_cast<AssistantChatBar*>(shell->featurePart(QString::fromLatin1(kName)))) bar->attach(*provider);
  return new ChatController(*provider, *shell->navigator(), embedded,
                            ChatController::Actions{[shell] { shell->navigation()->goToHome(); }}, screen);
}

LiveChatController* AssistantFeature::createLiveChat(AppShell* shell, SupportFeature* support, QObject* screen, const QVariant& categoryId,
                                          const QVariant& subject) {
  SupportProvider* provider = providerOf(*shell, support);
  if (!provider) return nullptr;
  std::optional<qint64> category;
  // The type is checked before converting because toLongLong would also accept a text such as
  // "12", which must count as no category.
  if (categoryId.typeId() == QMetaType::LongLong || categoryId.typeId() == QMetaType::Int) {
    category = categoryId.toLongLong();
  } else if (categoryId.typeId() == QMetaType::Double) {
    // QML hands a whole number over as a real when it leaves the int range.
    const double value = categoryId.toDouble();
    // 3000000000.0 is taken, while 2.5 and NaN fail the first test and infinity the second. The
    // bound lies just below 2^53, up to which a double holds each whole number exactly, and it
    // keeps the cast within range.
    if (std::trunc(value) == value && std::abs(value) < 9.0e15) category = qint64(value);
  }
  std::optional<QString> topic;
  // An undefined value leaves the topic unset, but an empty text still counts as one.
  if (subject.typeId() == QMetaType::QString) topic = subject.toString();
  auto* controller =
      new LiveChatController(LiveChatService::instance(), *provider, Clock::current(),
                             LiveChatController::Actions{[shell] { shell->navigator()->pop(); }}, category, topic, screen);
  // The controller is the connection's context object, so the connection ends with it and the
  // lambda cannot run on a deleted controller.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, controller, [controller](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) controller->applicationActivated();
  });
  return controller;
}

namespace {

// One for the whole process, made on first use and never released.
AIApi& sharedAIApi(RestApiClient& client) {
  // Only the first call's client is used; the argument of later calls has no effect, so that
  // client has to stay valid as long as the API is in use.
  static AIApi api(client, Clock::current());
  return api;
}

// The account's AI state; a sign-out resets it and ends the account's live chat.
std::unique_ptr<QObject> makeAIProvider(AppShell& shell) {
  // Without a client there is no part, and aiProvider then returns null.
  if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  auto provider = std::make_unique<AIProvider>(sharedAIApi(serviceLocator.get<RestApiClient>()));
  if (AuthProvider* auth = shell.auth()) {
    // The raw pointer stays valid when the unique_ptr is returned, since moving ownership does not
    // move the object.
    watchSignOut(*auth, provider.get(), [ai = provider.get()] {
      ai->resetForSignOut();
      LiveChatService::instance().disconnect();
    });
  }
  return provider;
}

}  // namespace

AIProvider* AssistantFeature::aiProvider(AppShell& shell) {
  // The part is held as a plain QObject; the cast gives null both for a missing part and for one
  // of another type.
  return qobject_cast<AIProvider*>(shell.featurePart(QString::fromLatin1(kAIName)));
}

void AssistantFeature::joinStartup() {
  // No part is built here: the factory runs later, when a shell is passed to it. The name must be
  // the constant that createChat looks up, or the bar is never attached.
  FeatureParts::join({QString::fromLatin1(kName), {}, [](AppShell&) -> std::unique_ptr<QObject> {
                        return std::make_unique<AssistantChatBar>();
                      }});
  FeatureParts::join({QString::fromLatin1(kAIName), {}, makeAIProvider});
}

}  // namespace brelmx
