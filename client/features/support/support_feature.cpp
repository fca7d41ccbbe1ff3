/*
 * Builds the controllers of the support screens and the longer-lived objects they work on. Most
 * create functions go through provider(), which on its first call makes the two API clients and
 * the provider, ties it to the shell's account and restores the saved conversation. The status
 * screen uses the process-wide StatusService instead, and the troubleshooter has a service of its
 * own, also made on first use. Both sets of objects are kept in members and reused by later
 * screens.
 */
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

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// declares them. Members go in reverse order of declaration: the troubleshoot service before its
// engine, the provider before the API clients it was given.
SupportFeature::~SupportFeature() = default;

SupportProvider& SupportFeature::provider(AppShell& shell) {
  // This one pointer stands for all three objects. The shell counts only on the call that makes
  // them: its account is the one the provider follows, and later calls return the same provider
  // whatever shell they bring.
  if (!m_provider) {
    // The locator's client when start-up registered one (tests build their own), else the process's.
    m_support = std::make_unique<SupportApi>(
        serviceLocator.isRegistered<RestApiClient>() ? serviceLocator.get<RestApiClient>() : RestApiClient::instance());
    m_docs = std::make_unique<DocsHelpApi>(SupportSettings::docsSiteOrigin());
    m_provider = std::make_unique<SupportProvider>(SupportProvider::Parts{
        *m_support, *m_docs, DiagnosticsCollector::instance(), AIConversationStorage::instance(),
        []() -> std::optional<QString> {
          // Looked up on each call rather than once at wiring, so a repository registered later is
          // still found.
          if (!serviceLocator.isRegistered<AuthRepository>()) {
            printConsoleLine(
                QStringLiteral("SupportProvider: Failed to get auth token: AuthRepository is not registered"));
            return std::nullopt;
          }
          return serviceLocator.get<AuthRepository>().cachedAccessToken();
        },
        [auth = QPointer<AuthProvider>(shell.auth())] {
          // The QPointer turns null when the AuthProvider is destroyed, so a late call gets an
          // empty id instead of a dangling pointer. Empty also stands for nobody signed in, and
          // the provider saves no conversation under an empty account.
          return auth && auth->isAuthenticated() && auth->user() ? auth->user()->id : QString();
        }});
    // A shell without an AuthProvider gets no watches; its provider then works with the empty
    // account throughout.
    if (shell.auth()) {
      SupportProvider* provider = m_provider.get();
      watchSignOut(*shell.auth(), provider, [provider] { provider->resetForSignOut(); });
      // The next account's running conversation, as at the start.
      watchSignIn(*shell.auth(), provider, [provider] { provider->loadPersistedConversation(); });
    }
    // The returned task can be dropped because this coroutine never suspends: the conversation is
    // in place before provider() returns.
    m_provider->loadPersistedConversation();
  }
  return *m_provider;
}

SupportHubController* SupportFeature::createHub(AppShell* shell, QObject* screen) {
  return new SupportHubController(provider(*shell), DiagnosticsCollector::instance(), *shell->navigator(),
                                  SupportHubController::systemHost(), Clock::current(), screen);
}

DocsArticleController* SupportFeature::createDocsArticle(AppShell* shell, const QString& slug, QObject* screen) {
  // Opening links is handed in as a function, and the desktop's bool answer goes back to the
  // controller.
  return new DocsArticleController(
      provider(*shell), *shell->navigator(), slug, [](const QUrl& url) { return QDesktopServices::openUrl(url); }, screen);
}

DocsCategoryController* SupportFeature::createDocsCategory(AppShell* shell, const QString& slug, QObject* screen) {
  return new DocsCategoryController(provider(*shell), *shell->navigator(), slug, screen);
}

HelpArticleController* SupportFeature::createHelpArticle(AppShell* shell, const QString& slug, QObject* screen) {
  return new HelpArticleController(provider(*shell), *shell->navigator(), slug, shareThroughDesktop, screen);
}

HelpCenterController* SupportFeature::createHelpCenter(AppShell* shell, QObject* screen) {
  return new HelpCenterController(provider(*shell), *shell->navigator(), screen);
}

HelpCategoryController* SupportFeature::createHelpCategory(AppShell* shell, const QString& slug, QObject* screen) {
  return new HelpCategoryController(provider(*shell), *shell->navigator(), slug, screen);
}

// Does not call provider(), so opening the status screen alone creates none of the provider's
// objects. The last reading sits in the shared service and outlives the screen.
StatusController* SupportFeature::createStatus(AppShell* shell, QObject* screen) {
  return new StatusController(StatusService::instance(), *shell->navigator(), Clock::current(), screen);
}

TicketListController* SupportFeature::createTicketList(AppShell* shell, QObject* screen) {
  return new TicketListController(provider(*shell), *shell->navigator(), Clock::current(), screen);
}

NewTicketController* SupportFeature::createNewTicket(AppShell* shell, QObject* screen) {
  return new NewTicketController(provider(*shell), *shell->navigator(), screen);
}

TicketDetailController* SupportFeature::createTicketDetail(AppShell* shell, qint64 ticketId, QObject* screen) {
  return new TicketDetailController(provider(*shell), *shell->navigator(), ticketId, Clock::current(), screen);
}

TroubleshootService& SupportFeature::troubleshootService() {
  if (!m_troubleshoot) {
    // The engine needs all three providers; if one is missing it stays null and the service is
    // built without it. This is settled on the first call, so a provider registered afterwards is
    // not picked up.
    if (serviceLocator.isRegistered<ConnectionProvider>() && serviceLocator.isRegistered<ServerProvider>() &&
        serviceLocator.isRegistered<ConnectionSettingsProvider>()) {
      m_troubleshootEngine = std::make_unique<ConnectionTroubleshootEngine>(
          serviceLocator.get<ConnectionProvider>(), serviceLocator.get<ServerProvider>(),
          serviceLocator.get<ConnectionSettingsProvider>());
    }
    // Null when no NetworkAnalyzer is registered; the service is then made without a connectivity
    // monitor.
    ConnectivityMonitor* connectivity = serviceLocator.isRegistered<NetworkAnalyzer>()
                                            ? &serviceLocator.get<NetworkAnalyzer>().connectivity()
                                            : nullptr;
    // The service gets a plain pointer to the engine, while m_troubleshootEngine keeps ownership.
    // The engine must therefore not be reset or replaced while the service exists.
    m_troubleshoot = std::make_unique<TroubleshootService>(
        TroubleshootService::Parts{connectivity, HostResolver::system(), m_troubleshootEngine.get(),
                                   SupportSettings::connectivityCheckHost(), SupportSettings::dnsCheckHost()});
  }
  return *m_troubleshoot;
}

// The category arrives from QML as a name and is turned into its value here. Like the status
// screen, this one leaves provider() alone.
TroubleshooterController* SupportFeature::createTroubleshooter(AppShell* shell, const QString& category, QObject* screen) {
  return new TroubleshooterController(troubleshootService(), *shell->navigator(), troubleshootCategoryNamed(category),
                                      Clock::current(), screen);
}

}  // namespace brelmx
