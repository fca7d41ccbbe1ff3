#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>

#include "features/support/screens/support_hub_controller.h"
#include "features/support/screens/docs_article_controller.h"
#include "features/support/screens/docs_category_controller.h"
#include "features/support/screens/help_article_controller.h"
#include "features/support/screens/help_center/help_center_controller.h"
#include "features/support/screens/help_center/help_category_controller.h"
#include "features/support/screens/status_controller.h"
#include "features/support/screens/tickets/ticket_list_controller.h"
#include "features/support/screens/tickets/new_ticket_controller.h"
#include "features/support/screens/tickets/ticket_detail_controller.h"
#include "features/support/troubleshooter/troubleshooter_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class DocsHelpApi;
class SupportApi;
class SupportProvider;
class TroubleshootEngine;
class TroubleshootService;

// The support screens' entry from QML: each screen asks it for its controller over the root
// view's shell. It holds the area's one provider, made on first use and kept until exit, and
// hands it a sign-out of the shell's account.
class SupportFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SupportFeature)
  QML_SINGLETON

 public:
  explicit SupportFeature(QObject* parent = nullptr);
  ~SupportFeature() override;

  // Each over the screen's shell, which the screens hand over only once they have one.
  Q_INVOKABLE brelmx::SupportHubController* createHub(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::DocsArticleController* createDocsArticle(brelmx::AppShell* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE brelmx::DocsCategoryController* createDocsCategory(brelmx::AppShell* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE brelmx::HelpArticleController* createHelpArticle(brelmx::AppShell* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE brelmx::HelpCenterController* createHelpCenter(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::HelpCategoryController* createHelpCategory(brelmx::AppShell* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE brelmx::StatusController* createStatus(brelmx::AppShell* shell, QObject* screen);
  // `category`: a problem's value name ("cantAccessSites"), or empty for the list of problems.
  Q_INVOKABLE brelmx::TicketListController* createTicketList(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::NewTicketController* createNewTicket(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::TicketDetailController* createTicketDetail(brelmx::AppShell* shell, qint64 ticketId, QObject* screen);
  Q_INVOKABLE brelmx::TroubleshooterController* createTroubleshooter(brelmx::AppShell* shell, const QString& category, QObject* screen);

  // The area's provider over the process-wide REST client and the documentation site.
  SupportProvider& provider(AppShell& shell);
  // The troubleshooter's one service, made on first use over the connection engine when the
  // locator holds it.
  TroubleshootService& troubleshootService();

 private:
  std::unique_ptr<SupportApi> m_support;
  std::unique_ptr<DocsHelpApi> m_docs;
  std::unique_ptr<SupportProvider> m_provider;
  std::unique_ptr<TroubleshootEngine> m_troubleshootEngine;
  std::unique_ptr<TroubleshootService> m_troubleshoot;
};

}  // namespace brelmx
