/*
 * Holds the state behind the support screens: help articles, searches, tickets, the AI chat and
 * the consent to send diagnostics. A call typically starts a request, stores the answer in members
 * and emits changed(), upon which the screens read the members again. Two counters sort out late
 * answers: m_searchGeneration drops overtaken searches, and m_session drops certain answers asked
 * for before a sign-out. Failures are caught in most calls and become an error state, an empty
 * result or a chat message, with a console line. Lifetime watches tell a resumed coroutine whether
 * the provider still exists.
 */
#include "features/support/support_provider.h"

#include <QLocale>

#include "core/utils/clock.h"
#include "core/utils/console.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"

namespace brelmx {

namespace {

QString textOf(const std::exception& error) { return QString::fromUtf8(error.what()); }

void console(const QString& prefix, const std::exception& error) { printConsoleLine(prefix + textOf(error)); }

// The AI chat's reply to a failure, by what its text says.
QString chatFailureText(const QString& failure) {
  // The checks are plain substring matches and the first hit wins: a text such as "404: Connection
  // closed" gets the unavailable message, not the network one. Texts with none of these words fall
  // to the general apology.
  if (failure.contains(QStringLiteral("404"))) {
    return QStringLiteral(
        "AI chat service is currently unavailable. Please try again later or create a support ticket.");
  }
  if (failure.contains(QStringLiteral("401")) || failure.contains(QStringLiteral("403"))) {
    return QStringLiteral("Authentication error. Please log in again.");
  }
  if (failure.contains(QStringLiteral("SocketException")) || failure.contains(QStringLiteral("Connection"))) {
    return QStringLiteral("Network error. Please check your connection and try again.");
  }
  return QStringLiteral("Sorry, I encountered an error. Please try again or contact support.");
}

}  // namespace

SupportProvider::SupportProvider(Parts parts, QObject* parent)
    : QObject(parent),
      m_support(parts.support),
      m_docs(parts.docs),
      m_diagnostics(parts.diagnostics),
      m_conversations(parts.conversations),
      m_accessToken(std::move(parts.accessToken)),
      m_account(std::move(parts.account)) {}

// Ended in the destructor's body, so the watches of suspended coroutines learn of it before the
// members are destroyed.
SupportProvider::~SupportProvider() { m_lifetime.end(); }

// Counts only what m_tickets holds, so a list loaded with a status filter narrows this number too.
int SupportProvider::activeTicketCount() const {
  int count = 0;
  for (const SupportTicket& ticket : m_tickets) {
    if (ticket.status != TicketStatus::resolved && ticket.status != TicketStatus::closed) ++count;
  }
  return count;
}

QCoro::Task<void> SupportProvider::initialize(QString locale) {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_diagnostics.initialize();
  alive.ensureAlive();
  // Has to come before the docs loads below, which send m_helpLocale with their requests.
  setHelpLocaleFromDevice(locale);
  co_await loadPersistedConversation();
  alive.ensureAlive();
  // Started together; each absorbs its own failure.
  QCoro::Task<void> docsCategories = loadDocsCategories();
  QCoro::Task<void> docsFeatured = loadDocsFeaturedArticles();
  QCoro::Task<void> categories = loadCategories();
  QCoro::Task<void> featured = loadFeaturedArticles();
  QCoro::Task<void> supportCategories = loadSupportCategories();
  QCoro::Task<void> channels = loadChannelStatus();
  // The tasks are already running, since a QCoro task starts when it is called. Awaiting them in
  // turn only collects them, so the wait is about as long as the slowest.
  co_await docsCategories;
  co_await docsFeatured;
  co_await categories;
  co_await featured;
  co_await supportCategories;
  co_await channels;
}

void SupportProvider::setHelpLocaleFromDevice(const QString& locale) {
  // Keeps the language part alone: "fa_IR" becomes "fa", while "de_DE" becomes "de" and then falls
  // back to "en" in setHelpLocale. A name QLocale does not know gives "C", which ends as "en" as
  // well.
  setHelpLocale(QLocale(locale).name().section(QLatin1Char('_'), 0, 0));
}

void SupportProvider::setHelpLocale(const QString& code) {
  static const QStringList kLanguages{QStringLiteral("en"), QStringLiteral("fa"), QStringLiteral("ru")};
  // Changes the language of later requests only; articles and categories already loaded stay as
  // they are until loaded again.
  m_helpLocale = kLanguages.contains(code) ? code : QStringLiteral("en");
  emit changed();
}

// Emits nothing itself. The caller emits once m_error is set as well, so listeners see state and
// error change together.
void SupportProvider::setState(State state) { m_state = state; }

// For lists whose failure should not show on the screen: m_state and m_error are left alone and
// the list keeps its former content. The request is already running when it is passed in. The
// member reference points into the provider, hence the check before writing to it; the catch
// touches no member and needs none.
template <typename Record>
QCoro::Task<void> SupportProvider::silentLoad(QCoro::Task<QList<Record>> request, QList<Record>& member,
                                              QString consolePrefix) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    QList<Record> loaded = co_await std::move(request);
    alive.ensureAlive();
    member = loaded;
    emit changed();
  } catch (const std::exception& failure) {
    console(consolePrefix, failure);
  }
}

// Runs a request with the loading, loaded and error states around it. The function is taken by
// value because a lambda coroutine reads its captures from the lambda object, which must live
// until the request ends; here it lives in this frame. Captured references to a caller's locals
// hold because the caller is suspended on this task meanwhile. All tracked loads share one m_state
// and one m_error.
QCoro::Task<void> SupportProvider::tracked(std::function<QCoro::Task<void>()> request, QString errorPrefix,
                                           QString consolePrefix) {
  const Lifetime::Watch alive = m_lifetime.watch();
  setState(State::loading);
  m_error.reset();
  emit changed();
  try {
    co_await request();
    alive.ensureAlive();
    setState(State::loaded);
  } catch (const std::exception& failure) {
    // The catch writes members too, so it needs its own check before it does.
    alive.ensureAlive();
    m_error = errorPrefix + textOf(failure);
    setState(State::error);
    console(consolePrefix, failure);
  }
  emit changed();
}

QCoro::Task<void> SupportProvider::loadDocsCategories() {
  co_await tracked(
      [this]() -> QCoro::Task<void> {
        QList<DocsHelpCategory> categories = co_await m_docs.getCategories(m_helpLocale);
        m_docsCategories = categories;
      },
      QStringLiteral("Failed to load categories: "), QStringLiteral("SupportProvider.loadDocsCategories: "));
}

QCoro::Task<void> SupportProvider::loadDocsFeaturedArticles() {
  co_await silentLoad(m_docs.getFeaturedArticles(m_helpLocale), m_docsFeaturedArticles,
                      QStringLiteral("SupportProvider.loadDocsFeaturedArticles: "));
}

// Goes to the caller without being stored, so it touches no member after the wait. A failed load
// and an empty category both give an empty list.
QCoro::Task<QList<DocsHelpArticleSummary>> SupportProvider::loadDocsArticlesForCategory(QString slug) {
  try {
    const DocsArticlesResponse response = co_await m_docs.getArticles(slug, m_helpLocale);
    co_return response.articles;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider.loadDocsArticlesForCategory: "), failure);
    co_return {};
  }
}

QCoro::Task<void> SupportProvider::loadDocsArticle(QString slug) {
  bool missing = false;
  // An absent article is thrown as an error so that tracked() ends in its error state. That leaves
  // m_error as "Failed to load article: Article not found", which is replaced below by the bare
  // "Article not found". Other failures keep the prefix.
  co_await tracked(
      [this, &slug, &missing]() -> QCoro::Task<void> {
        std::optional<DocsHelpArticle> article = co_await m_docs.getArticle(slug, m_helpLocale);
        if (!article) {
          missing = true;
          // Drops the article shown before, which a failure of the request itself would leave in
          // place.
          m_currentDocsArticle.reset();
          throw std::runtime_error("Article not found");
        }
        m_currentDocsArticle = article;
      },
      QStringLiteral("Failed to load article: "), QStringLiteral("SupportProvider.loadDocsArticle: "));
  if (missing) {
    m_error = QStringLiteral("Article not found");
    emit changed();
  }
}

void SupportProvider::clearCurrentDocsArticle(const QString& slug) {
  // The slug must match, so a page that closes late cannot clear the article another page has
  // loaded since.
  if (!m_currentDocsArticle || m_currentDocsArticle->slug != slug) return;
  m_currentDocsArticle.reset();
  emit changed();
}

QCoro::Task<void> SupportProvider::searchDocsArticles(QString query) {
  const Lifetime::Watch alive = m_lifetime.watch();
  // Raised before the length check, so that a query cut down to one letter also cancels the search
  // still running. The counter is shared with searchArticles: starting either search overtakes the
  // other.
  const quint64 generation = ++m_searchGeneration;
  m_searchQuery = query;
  // Only the length test uses the trimmed text: " a " counts as one character and clears the
  // results, while a longer query is sent as typed.
  if (query.trimmed().size() < 2) {
    m_docsSearchResults.clear();
    m_isSearching = false;
    emit changed();
    co_return;
  }
  m_isSearching = true;
  emit changed();
  QList<DocsSearchResult> results;
  try {
    const DocsSearchResponse response = co_await m_docs.searchArticles(query, m_helpLocale);
    results = response.results;
  } catch (const std::exception& failure) {
    // A failed search goes on with empty results and leaves m_error untouched.
    console(QStringLiteral("SupportProvider.searchDocsArticles: "), failure);
  }
  alive.ensureAlive();
  // If "vp" started as 1 and "vpn" as 2, the answer to "vp" finds 2 here and is dropped. It must
  // also leave m_isSearching alone, which now belongs to the newer search.
  if (generation != m_searchGeneration) co_return;
  m_docsSearchResults = results;
  m_isSearching = false;
  emit changed();
}

QCoro::Task<bool> SupportProvider::submitDocsArticleFeedback(QString articleId, bool helpful) {
  try {
    const bool accepted = co_await m_docs.submitFeedback(articleId, helpful, m_helpLocale);
    co_return accepted;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider.submitDocsArticleFeedback: "), failure);
    // The caller cannot tell a failed request from feedback that was not accepted; both are false.
    co_return false;
  }
}

QCoro::Task<void> SupportProvider::loadCategories() {
  co_await tracked(
      [this]() -> QCoro::Task<void> {
        QList<HelpCategory> categories = co_await m_support.getCategories();
        m_categories = categories;
      },
      QStringLiteral("Failed to load categories: "), QStringLiteral("SupportProvider: "));
}

QCoro::Task<void> SupportProvider::loadFeaturedArticles() {
  co_await silentLoad(m_support.getFeaturedArticles(), m_featuredArticles,
                      QStringLiteral("SupportProvider: Failed to load featured articles: "));
}

QCoro::Task<QList<HelpArticle>> SupportProvider::loadArticlesForCategory(QString slug) {
  try {
    QList<HelpArticle> articles = co_await m_support.getArticlesForCategory(slug);
    co_return articles;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Failed to load articles: "), failure);
    co_return {};
  }
}

QCoro::Task<void> SupportProvider::loadArticle(QString slug) {
  co_await tracked(
      [this, &slug]() -> QCoro::Task<void> {
        HelpArticle article = co_await m_support.getArticleBySlug(slug);
        m_currentArticle = article;
      },
      QStringLiteral("Failed to load article: "), QStringLiteral("SupportProvider: "));
}

void SupportProvider::clearCurrentArticle(const QString& slug) {
  if (!m_currentArticle || m_currentArticle->slug != slug) return;
  m_currentArticle.reset();
  emit changed();
}

QCoro::Task<void> SupportProvider::searchArticles(QString query) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const quint64 generation = ++m_searchGeneration;
  m_searchQuery = query;
  // One letter is enough here, unlike in the docs search; only a blank query clears the results.
  if (query.trimmed().isEmpty()) {
    m_searchResults.clear();
    m_isSearching = false;
    emit changed();
    co_return;
  }
  m_isSearching = true;
  emit changed();
  QList<HelpArticle> results;
  try {
    QList<HelpArticle> found = co_await m_support.searchArticles(query);
    results = found;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Search failed: "), failure);
  }
  alive.ensureAlive();
  if (generation != m_searchGeneration) co_return;
  m_searchResults = results;
  m_isSearching = false;
  emit changed();
}

void SupportProvider::clearSearch() {
  // Without this a search still running would fill the cleared results again when its answer
  // arrives.
  ++m_searchGeneration;
  m_searchQuery.clear();
  m_searchResults.clear();
  m_docsSearchResults.clear();
  m_isSearching = false;
  emit changed();
}

QCoro::Task<bool> SupportProvider::submitArticleFeedback(qint64 articleId, bool helpful) {
  try {
    ArticleFeedback feedback{helpful, std::nullopt};
    co_await m_support.submitArticleFeedback(articleId, std::move(feedback));
    co_return true;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Failed to submit feedback: "), failure);
    co_return false;
  }
}

QCoro::Task<void> SupportProvider::loadSupportCategories() {
  co_await silentLoad(m_support.getSupportCategories(), m_supportCategories,
                      QStringLiteral("SupportProvider: Failed to load support categories: "));
}

QCoro::Task<void> SupportProvider::loadTickets(std::optional<TicketStatus> status) {
  co_await tracked(
      [this, &status]() -> QCoro::Task<void> {
        // Taken before the request goes out. resetForSignOut() raises m_session, so a list asked
        // for before the sign-out no longer matches and is not put into the cleared m_tickets.
        const quint64 session = m_session;
        QList<SupportTicket> tickets = co_await m_support.getTickets(status);
        if (session == m_session) m_tickets = tickets;
      },
      QStringLiteral("Failed to load tickets: "), QStringLiteral("SupportProvider: "));
}

QCoro::Task<void> SupportProvider::loadTicket(qint64 id) {
  co_await tracked(
      [this, &id]() -> QCoro::Task<void> {
        const quint64 session = m_session;
        SupportTicket ticket = co_await m_support.getTicket(id);
        if (session == m_session) m_currentTicket = ticket;
      },
      QStringLiteral("Failed to load ticket: "), QStringLiteral("SupportProvider: "));
}

QCoro::Task<std::optional<VPNDiagnostics>> SupportProvider::consentedDiagnostics(bool wanted) {
  // Both the caller's wish and the user's consent are needed; otherwise nothing is even collected.
  if (!wanted || !m_diagnosticsConsent) co_return std::nullopt;
  VPNDiagnostics snapshot = co_await m_diagnostics.collect();
  co_return snapshot;
}

QCoro::Task<std::optional<SupportTicket>> SupportProvider::createTicket(QString subject, QString message,
                                                                        std::optional<qint64> categoryId,
                                                                        TicketPriority priority,
                                                                        bool includeDiagnostics) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    std::optional<VPNDiagnostics> diagnostics = co_await consentedDiagnostics(includeDiagnostics);
    // The consent covers this one action.
    m_diagnosticsConsent = false;
    // By now the consent is used up, even if the request then fails: another attempt carries
    // diagnostics only after consent is given anew.
    CreateTicketRequest request{subject, message, categoryId, priority, diagnostics};
    SupportTicket ticket = co_await m_support.createTicket(std::move(request));
    alive.ensureAlive();
    // The account changed while the request ran. The ticket exists on the server, but it is
    // neither listed nor returned here.
    if (session != m_session) co_return std::nullopt;
    m_tickets.prepend(ticket);
    m_currentTicket = ticket;
    emit changed();
    co_return ticket;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Failed to create ticket: "), failure);
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<TicketReply>> SupportProvider::addReply(qint64 ticketId, QString message) {
  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<TicketReply> reply;
  try {
    AddReplyRequest request{message};
    TicketReply sent = co_await m_support.addReply(ticketId, std::move(request));
    reply = sent;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Failed to add reply: "), failure);
    // Nothing is returned only when the reply was not sent. loadTicket() below absorbs its own
    // failure, so a reply that went out is still returned when the reload fails.
    co_return std::nullopt;
  }
  alive.ensureAlive();
  if (m_currentTicket && m_currentTicket->id == ticketId) {
    co_await loadTicket(ticketId);
    alive.ensureAlive();
    // Looked up anew, because the open ticket may have been cleared or exchanged during the
    // reload.
    if (m_currentTicket && m_currentTicket->id == ticketId) followStatus(*m_currentTicket);
  }
  co_return reply;
}

void SupportProvider::followStatus(const SupportTicket& fresh) {
  // The list's card keeps its reply count and unread mark until the next load, but never a
  // status the ticket has left: the card beside the thread would contradict it.
  for (SupportTicket& ticket : m_tickets) {
    if (ticket.id == fresh.id && ticket.status != fresh.status) {
      ticket.status = fresh.status;
      emit changed();
    }
  }
}

// Updates the copy in the list and the open ticket, as either may be on screen. A ticket not in
// the list is not added, and the caller emits changed().
void SupportProvider::replaceTicket(const SupportTicket& fresh) {
  for (SupportTicket& ticket : m_tickets) {
    if (ticket.id == fresh.id) {
      ticket = fresh;
      break;
    }
  }
  if (m_currentTicket && m_currentTicket->id == fresh.id) m_currentTicket = fresh;
}

QCoro::Task<bool> SupportProvider::closeTicket(qint64 id) {
  const bool done = co_await changeTicket(id, true);
  co_return done;
}

QCoro::Task<bool> SupportProvider::reopenTicket(qint64 id) {
  const bool done = co_await changeTicket(id, false);
  co_return done;
}

QCoro::Task<bool> SupportProvider::changeTicket(qint64 id, bool close) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    if (close) {
      co_await m_support.closeTicket(id);
    } else {
      co_await m_support.reopenTicket(id);
    }
    // The ticket is read back so that its new status and replies come from the server. False can
    // therefore also mean that the change went through but this reading failed.
    SupportTicket fresh = co_await m_support.getTicket(id);
    alive.ensureAlive();
    replaceTicket(fresh);
    emit changed();
    co_return true;
  } catch (const std::exception& failure) {
    console(close ? QStringLiteral("SupportProvider: Failed to close ticket: ")
                  : QStringLiteral("SupportProvider: Failed to reopen ticket: "),
            failure);
    co_return false;
  }
}

void SupportProvider::clearCurrentTicket() {
  m_currentTicket.reset();
  emit changed();
}

void SupportProvider::setDiagnosticsConsent(bool allowed) {
  // One flag serves tickets and the AI chat alike, and whichever sends first uses it up.
  m_diagnosticsConsent = allowed;
  emit changed();
}

QCoro::Task<void> SupportProvider::loadChannelStatus() {
  const Lifetime::Watch alive = m_lifetime.watch();
  SupportChannelStatus status = co_await m_support.getChannelStatus();
  alive.ensureAlive();
  m_channelStatus = status;
  emit changed();
}

void SupportProvider::removeLoadingMessages() {
  m_aiMessages.removeIf([](const AIChatMessage& message) { return message.isLoading; });
}

void SupportProvider::saveConversation(const QString& account) {
  // A conversation has no id before the first answer, and without an account there is nobody to
  // keep it for.
  if (!m_currentConversationId || m_aiMessages.isEmpty() || account.isEmpty()) return;
  StoredConversation conversation;
  conversation.id = *m_currentConversationId;
  for (const AIChatMessage& message : m_aiMessages) {
    if (!message.isLoading) conversation.messages.append(message);
  }
  const QDateTime now = Clock::current().now();
  // With messages from 10:00 and 10:05 saved at 10:06, the conversation counts as created at 10:00
  // and updated at 10:06.
  conversation.createdAt = conversation.messages.isEmpty() ? now : conversation.messages.first().timestamp;
  conversation.updatedAt = now;
  conversation.needsSync = true;
  m_conversations.saveConversation(account, conversation);
  m_conversations.setCurrentConversationId(account, conversation.id);
  // Remembered for resetForSignOut(), which has to clear the current id under the account that
  // saved it.
  m_conversationAccount = account;
}

QCoro::Task<void> SupportProvider::sendAIMessage(QString text) {
  if (text.trimmed().isEmpty()) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  // Read before the first wait, like the account, so that a sign-out during the collection of
  // diagnostics is noticed too.
  const quint64 session = m_session;
  // The reply is kept under the account that asked.
  const QString account = currentAccount();
  std::optional<VPNDiagnostics> diagnostics = co_await consentedDiagnostics(true);
  alive.ensureAlive();
  m_diagnosticsConsent = false;
  m_aiMessages.append(AIChatMessage::user(text));
  // Stands in for the answer while it is awaited; both outcomes below remove it before adding
  // their own message.
  m_aiMessages.append(AIChatMessage::loading());
  m_isAIChatLoading = true;
  emit changed();
  try {
    // The first message goes out without a conversation id; the one in the answer is kept and sent
    // with the next.
    const AIResponse answer = co_await m_support.sendAIMessage(text, m_currentConversationId, diagnostics, m_replyLanguage);
    alive.ensureAlive();
    // resetForSignOut() has already emptied the chat and ended its loading state, so there is
    // nothing left to undo.
    if (session != m_session) co_return;
    m_currentConversationId = answer.conversationId;
    removeLoadingMessages();
    m_aiMessages.append(AIChatMessage::fromAIResponse(answer));
    saveConversation(account);
  } catch (const std::exception& failure) {
    alive.ensureAlive();
    if (session != m_session) co_return;
    printConsoleLine(QStringLiteral("SupportProvider: AI chat failed: ") + textOf(failure));
    removeLoadingMessages();
    AIChatMessage error;
    error.id = QStringLiteral("error_") + QString::number(Clock::current().now().toMSecsSinceEpoch());
    error.content = chatFailureText(textOf(failure));
    error.timestamp = Clock::current().now();
    // The failure appears as a message in the chat, not in m_error, and this path does not save
    // the conversation.
    m_aiMessages.append(error);
  }
  m_isAIChatLoading = false;
  emit changed();
}

QCoro::Task<bool> SupportProvider::submitAIFeedback(QString messageId, bool helpful, std::optional<QString> text,
                                                    std::optional<QString> category) {
  try {
    AIFeedback feedback{messageId, helpful, text, category, Clock::current().now()};
    co_await m_support.submitAIFeedback(std::move(feedback));
    co_return true;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Failed to submit AI feedback: "), failure);
    co_return false;
  }
}

QCoro::Task<bool> SupportProvider::executeAIAction(AISuggestedAction action) {
  // An action belongs to a conversation; before the first answer there is none, and no request is
  // made.
  if (!m_currentConversationId) co_return false;
  try {
    co_await m_support.executeAIAction(action.actionName, action.actionType, *m_currentConversationId,
                                       action.parameters);
    co_return true;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Failed to execute action: "), failure);
    co_return false;
  }
}

QCoro::Task<std::optional<SupportTicket>> SupportProvider::escalateToHuman() {
  if (!m_currentConversationId) co_return std::nullopt;
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    SupportTicket ticket = co_await m_support.escalateToHuman(*m_currentConversationId);
    alive.ensureAlive();
    m_tickets.prepend(ticket);
    // The new ticket becomes the open one, as after createTicket().
    m_currentTicket = ticket;
    emit changed();
    co_return ticket;
  } catch (const std::exception& failure) {
    console(QStringLiteral("SupportProvider: Failed to escalate: "), failure);
    co_return std::nullopt;
  }
}

// Does not look at the consent: the snapshot only goes to the caller, and nothing is sent from
// here.
QCoro::Task<VPNDiagnostics> SupportProvider::collectDiagnostics() {
  VPNDiagnostics snapshot = co_await m_diagnostics.collect();
  co_return snapshot;
}

std::optional<QString> SupportProvider::getAuthToken() const { return m_accessToken ? m_accessToken() : std::nullopt; }

QCoro::Task<void> SupportProvider::loadPersistedConversation() {
  const QString account = currentAccount();
  const std::optional<qint64> id = m_conversations.getCurrentConversationId(account);
  if (!id) co_return;
  const std::optional<StoredConversation> conversation = m_conversations.getConversation(account, *id);
  // Restores only a conversation still marked "active". In the other cases the chat in memory
  // stays as it is.
  if (!conversation || conversation->status != QStringLiteral("active")) co_return;
  m_currentConversationId = id;
  m_aiMessages = conversation->messages;
  m_conversationAccount = account;
  emit changed();
}

void SupportProvider::resetForSignOut() {
  // Both counters go up so that answers still under way are recognised as belonging to the time
  // before. Help articles and categories are kept, as they are not cleared with the account's
  // data.
  ++m_session;
  ++m_searchGeneration;
  m_tickets.clear();
  m_currentTicket.reset();
  m_currentConversationId.reset();
  m_aiMessages.clear();
  m_isAIChatLoading = false;
  m_diagnosticsConsent = false;
  m_channelStatus = SupportChannelStatus::builtInDefault();
  // Uses the remembered account, since currentAccount() may already be empty at sign-out. Only the
  // mark of the current conversation is removed here, and the name must be cleared after this
  // call, not before.
  m_conversations.setCurrentConversationId(m_conversationAccount, std::nullopt);
  m_conversationAccount.clear();
  emit changed();
}

}  // namespace brelmx
