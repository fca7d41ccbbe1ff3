#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>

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

  // Null without a shell (a failed start-up).
  Q_INVOKABLE QObject* createHub(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createDocsArticle(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createDocsCategory(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createHelpArticle(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createHelpCenter(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createHelpCategory(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createStatus(QObject* shell, QObject* screen);
  // `category`: a problem's value name ("cantAccessSites"), or empty for the list of problems.
  Q_INVOKABLE QObject* createTicketList(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createNewTicket(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createTicketDetail(QObject* shell, qint64 ticketId, QObject* screen);
  Q_INVOKABLE QObject* createTroubleshooter(QObject* shell, const QString& category, QObject* screen);

  // The area's provider over the process-wide REST client and the documentation site.
  SupportProvider& provider(QObject* shell);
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
