#include "features/support/support_feature.h"

#include <QDesktopServices>
#include <QPointer>

#include "core/di/service_locator.h"
#include "core/platform/desktop_share.h"
#include "core/network/host_resolver.h"
#include "core/services/network_analyzer.h"
#include "core/utils/console.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/auth_repository.h"
#include "features/support/api/docs_help_api.h"
#include "features/support/api/support_api.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/screens/docs_article_controller.h"
#include "features/support/screens/docs_category_controller.h"
#include "features/support/screens/help_article_controller.h"
#include "features/support/screens/help_center/help_category_controller.h"
#include "features/support/screens/help_center/help_center_controller.h"
#include "features/support/screens/status_controller.h"
#include "features/support/screens/support_hub_controller.h"
#include "features/support/screens/tickets/new_ticket_controller.h"
#include "features/support/screens/tickets/ticket_detail_controller.h"
#include "features/support/screens/tickets/ticket_list_controller.h"
#include "features/support/status/status_service.h"
#include "features/support/support_provider.h"
#include "features/support/support_settings.h"
#include "features/support/troubleshooter/connection_troubleshoot_engine.h"
#include "features/support/troubleshooter/troubleshoot_service.h"
#include "features/support/troubleshooter/troubleshooter_controller.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

SupportFeature::SupportFeature(QObject* parent) : QObject(parent) {}

SupportFeature::~SupportFeature() = default;

SupportProvider& SupportFeature::provider(QObject* shell) {
  if (!m_provider) {
    auto* app = qobject_cast<AppShell*>(shell);
    // The locator's client when start-up registered one (tests build their own), else the process's.
    m_support = std::make_unique<SupportApi>(
        serviceLocator.isRegistered<RestApiClient>() ? serviceLocator.get<RestApiClient>() : RestApiClient::instance());
    m_docs = std::make_unique<DocsHelpApi>(SupportSettings::docsSiteOrigin());
    m_provider = std::make_unique<SupportProvider>(SupportProvider::Parts{
        *m_support, *m_docs, DiagnosticsCollector::instance(), AIConversationStorage::instance(),
        []() -> std::optional<QString> {
          if (!serviceLocator.isRegistered<AuthRepository>()) {
            printConsoleLine(
                QStringLiteral("SupportProvider: Failed to get auth token: AuthRepository is not registered"));
            return std::nullopt;
          }
          return serviceLocator.get<AuthRepository>().cachedAccessToken();
        },
        [auth = QPointer<AuthProvider>(app ? app->auth() : nullptr)] {
          return auth && auth->isAuthenticated() && auth->user() ? auth->user()->id : QString();
        }});
    if (app && app->auth()) {
      SupportProvider* provider = m_provider.get();
      watchSignOut(*app->auth(), provider, [provider] { provider->resetForSignOut(); });
      // The next account's running conversation, as at the start.
      watchSignIn(*app->auth(), provider, [provider] { provider->loadPersistedConversation(); });
    }
    m_provider->loadPersistedConversation();
  }
  return *m_provider;
}

SupportHubController* SupportFeature::createHub(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new SupportHubController(provider(shell), DiagnosticsCollector::instance(), *app->navigator(),
                                  SupportHubController::systemHost(), Clock::current(), screen);
}

DocsArticleController* SupportFeature::createDocsArticle(QObject* shell, const QString& slug, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new DocsArticleController(
      provider(shell), *app->navigator(), slug, [](const QUrl& url) { return QDesktopServices::openUrl(url); }, screen);
}

DocsCategoryController* SupportFeature::createDocsCategory(QObject* shell, const QString& slug, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new DocsCategoryController(provider(shell), *app->navigator(), slug, screen);
}

HelpArticleController* SupportFeature::createHelpArticle(QObject* shell, const QString& slug, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new HelpArticleController(provider(shell), *app->navigator(), slug, shareThroughDesktop, screen);
}

HelpCenterController* SupportFeature::createHelpCenter(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new HelpCenterController(provider(shell), *app->navigator(), screen);
}

HelpCategoryController* SupportFeature::createHelpCategory(QObject* shell, const QString& slug, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new HelpCategoryController(provider(shell), *app->navigator(), slug, screen);
}

StatusController* SupportFeature::createStatus(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new StatusController(StatusService::instance(), *app->navigator(), Clock::current(), screen);
}

TicketListController* SupportFeature::createTicketList(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new TicketListController(provider(shell), *app->navigator(), Clock::current(), screen);
}

NewTicketController* SupportFeature::createNewTicket(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new NewTicketController(provider(shell), *app->navigator(), screen);
}

TicketDetailController* SupportFeature::createTicketDetail(QObject* shell, qint64 ticketId, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new TicketDetailController(provider(shell), *app->navigator(), ticketId, Clock::current(), screen);
}

TroubleshootService& SupportFeature::troubleshootService() {
  if (!m_troubleshoot) {
    if (serviceLocator.isRegistered<ConnectionProvider>() && serviceLocator.isRegistered<ServerProvider>() &&
        serviceLocator.isRegistered<ConnectionSettingsProvider>()) {
      m_troubleshootEngine = std::make_unique<ConnectionTroubleshootEngine>(
          serviceLocator.get<ConnectionProvider>(), serviceLocator.get<ServerProvider>(),
          serviceLocator.get<ConnectionSettingsProvider>());
    }
    ConnectivityMonitor* connectivity = serviceLocator.isRegistered<NetworkAnalyzer>()
                                            ? &serviceLocator.get<NetworkAnalyzer>().connectivity()
                                            : nullptr;
    m_troubleshoot = std::make_unique<TroubleshootService>(
        TroubleshootService::Parts{connectivity, HostResolver::system(), m_troubleshootEngine.get(),
                                   SupportSettings::connectivityCheckHost(), SupportSettings::dnsCheckHost()});
  }
  return *m_troubleshoot;
}

TroubleshooterController* SupportFeature::createTroubleshooter(QObject* shell, const QString& category, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new TroubleshooterController(troubleshootService(), *app->navigator(), troubleshootCategoryNamed(category),
                                      Clock::current(), screen);
}

}  // namespace brelmx
