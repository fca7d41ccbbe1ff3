#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/support/api/docs_help_api.h"
#include "features/support/api/support_api.h"
#include "features/support/records/ai_chat_message.h"
#include "features/support/records/docs_help_article.h"
#include "features/support/records/docs_help_category.h"
#include "features/support/records/docs_responses.h"

namespace brelmx {

class AIConversationStorage;
class DiagnosticsCollector;

// The state of the whole support area: documentation and help-centre content, ticket
// categories and tickets, the live channels, the AI support chat and the consent to attach
// diagnostics. No operation fails towards its caller: each failure is written to the console
// and reported through `error`, an empty list, false or none. `changed` follows every change.
class SupportProvider : public QObject {
  Q_OBJECT

 public:
  enum class State { initial, loading, loaded, error };

  struct Parts {
    SupportApi& support;
    DocsHelpApi& docs;
    DiagnosticsCollector& diagnostics;
    AIConversationStorage& conversations;
    // The access token the sign-in holds in memory, or none.
    std::function<std::optional<QString>()> accessToken;
    // The signed-in account's id, whose stored conversation is the chat's; empty (or no
    // function) when nobody is signed in, and then nothing is stored or restored.
    std::function<QString()> account = {};
  };

  explicit SupportProvider(Parts parts, QObject* parent = nullptr);
  ~SupportProvider() override;

  State state() const { return m_state; }
  const std::optional<QString>& error() const { return m_error; }
  const QString& helpLocale() const { return m_helpLocale; }
  const QList<DocsHelpCategory>& docsCategories() const { return m_docsCategories; }
  const QList<DocsHelpArticleSummary>& docsFeaturedArticles() const { return m_docsFeaturedArticles; }
  const QList<DocsSearchResult>& docsSearchResults() const { return m_docsSearchResults; }
  const std::optional<DocsHelpArticle>& currentDocsArticle() const { return m_currentDocsArticle; }
  const QList<HelpCategory>& categories() const { return m_categories; }
  const QList<HelpArticle>& featuredArticles() const { return m_featuredArticles; }
  const QList<HelpArticle>& searchResults() const { return m_searchResults; }
  const std::optional<HelpArticle>& currentArticle() const { return m_currentArticle; }
  const QList<SupportCategory>& supportCategories() const { return m_supportCategories; }
  const QList<SupportTicket>& tickets() const { return m_tickets; }
  const std::optional<SupportTicket>& currentTicket() const { return m_currentTicket; }
  std::optional<qint64> currentConversationId() const { return m_currentConversationId; }
  const QList<AIChatMessage>& aiMessages() const { return m_aiMessages; }
  bool isAIChatLoading() const { return m_isAIChatLoading; }
  const SupportChannelStatus& channelStatus() const { return m_channelStatus; }
  bool diagnosticsConsent() const { return m_diagnosticsConsent; }
  const QString& searchQuery() const { return m_searchQuery; }
  bool isSearching() const { return m_isSearching; }
  // Tickets neither resolved nor closed.
  int activeTicketCount() const;
  const QString& docsOrigin() const { return m_docs.origin(); }

  // Start: the conversation saved last time, then every list the hub shows, side by side.
  QCoro::Task<void> initialize(QString locale);
  void setHelpLocaleFromDevice(const QString& locale);
  // "en", "fa" or "ru"; anything else is "en".
  void setHelpLocale(const QString& code);

  QCoro::Task<void> loadDocsCategories();
  QCoro::Task<void> loadDocsFeaturedArticles();
  QCoro::Task<QList<DocsHelpArticleSummary>> loadDocsArticlesForCategory(QString slug);
  QCoro::Task<void> loadDocsArticle(QString slug);
  // Clears the article only while it is the one of `slug`, so a screen being left cannot take
  // away the article the next screen already loaded.
  void clearCurrentDocsArticle(const QString& slug);
  QCoro::Task<void> searchDocsArticles(QString query);
  QCoro::Task<bool> submitDocsArticleFeedback(QString articleId, bool helpful);

  QCoro::Task<void> loadCategories();
  QCoro::Task<void> loadFeaturedArticles();
  QCoro::Task<QList<HelpArticle>> loadArticlesForCategory(QString slug);
  QCoro::Task<void> loadArticle(QString slug);
  // As clearCurrentDocsArticle, for the help-centre article.
  void clearCurrentArticle(const QString& slug);
  QCoro::Task<void> searchArticles(QString query);
  void clearSearch();
  QCoro::Task<bool> submitArticleFeedback(qint64 articleId, bool helpful);

  QCoro::Task<void> loadSupportCategories();
  QCoro::Task<void> loadTickets(std::optional<TicketStatus> status = std::nullopt);
  QCoro::Task<void> loadTicket(qint64 id);
  QCoro::Task<std::optional<SupportTicket>> createTicket(QString subject, QString message,
                                                         std::optional<qint64> categoryId, TicketPriority priority,
                                                         bool includeDiagnostics);
  QCoro::Task<std::optional<TicketReply>> addReply(qint64 ticketId, QString message);
  QCoro::Task<bool> closeTicket(qint64 id);
  QCoro::Task<bool> reopenTicket(qint64 id);
  void clearCurrentTicket();
  void setDiagnosticsConsent(bool allowed);

  QCoro::Task<void> loadChannelStatus();

  QCoro::Task<void> sendAIMessage(QString text);
  // The language code the assistant is asked to answer in: the chat screen's.
  void setReplyLanguage(const QString& code) { m_replyLanguage = code; }
  QCoro::Task<bool> submitAIFeedback(QString messageId, bool helpful, std::optional<QString> text = std::nullopt,
                                     std::optional<QString> category = std::nullopt);
  QCoro::Task<bool> executeAIAction(AISuggestedAction action);
  QCoro::Task<std::optional<SupportTicket>> escalateToHuman();
  QCoro::Task<VPNDiagnostics> collectDiagnostics();
  std::optional<QString> getAuthToken() const;
  // The signed-in account's running conversation, when it has one that is active.
  QCoro::Task<void> loadPersistedConversation();

  // The account's own state goes when it signs out: tickets, the AI conversation (and the
  // account's mark of it as the running one), the consent; the public help content stays.
  void resetForSignOut();

 signals:
  void changed();

 private:
  // A tracked load: state loading, the request, state loaded or error with `errorPrefix`.
  QCoro::Task<void> tracked(std::function<QCoro::Task<void>()> request, QString errorPrefix, QString consolePrefix);
  void setState(State state);
  // A silent load: on success the list is replaced and listeners told; a failure only logs.
  template <typename Record>
  QCoro::Task<void> silentLoad(QCoro::Task<QList<Record>> request, QList<Record>& member, QString consolePrefix);
  // Diagnostics only when the consent is given (and the caller asked for them).
  QCoro::Task<std::optional<VPNDiagnostics>> consentedDiagnostics(bool wanted);
  // Closes or reopens, then reads the ticket afresh.
  QCoro::Task<bool> changeTicket(qint64 id, bool close);
  void replaceTicket(const SupportTicket& fresh);
  void followStatus(const SupportTicket& fresh);
  void removeLoadingMessages();
  void saveConversation(const QString& account);
  QString currentAccount() const { return m_account ? m_account() : QString(); }

  SupportApi& m_support;
  DocsHelpApi& m_docs;
  DiagnosticsCollector& m_diagnostics;
  AIConversationStorage& m_conversations;
  std::function<std::optional<QString>()> m_accessToken;
  std::function<QString()> m_account;
  // The account whose conversation the chat holds, restored or saved; empty for none.
  QString m_conversationAccount;

  State m_state = State::initial;
  std::optional<QString> m_error;
  QString m_helpLocale = QStringLiteral("en");
  QList<DocsHelpCategory> m_docsCategories;
  QList<DocsHelpArticleSummary> m_docsFeaturedArticles;
  QList<DocsSearchResult> m_docsSearchResults;
  std::optional<DocsHelpArticle> m_currentDocsArticle;
  QList<HelpCategory> m_categories;
  QList<HelpArticle> m_featuredArticles;
  QList<HelpArticle> m_searchResults;
  std::optional<HelpArticle> m_currentArticle;
  QList<SupportCategory> m_supportCategories;
  QList<SupportTicket> m_tickets;
  std::optional<SupportTicket> m_currentTicket;
  std::optional<qint64> m_currentConversationId;
  QString m_replyLanguage;
  QList<AIChatMessage> m_aiMessages;
  bool m_isAIChatLoading = false;
  SupportChannelStatus m_channelStatus = SupportChannelStatus::builtInDefault();
  bool m_diagnosticsConsent = false;
  QString m_searchQuery;
  bool m_isSearching = false;
  // Each search takes the next number; an answer whose number is no longer the last is dropped.
  quint64 m_searchGeneration = 0;
  // Each sign-out ends the answers of requests made before it.
  quint64 m_session = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx
