#include "features/assistant/chat/chat_controller.h"

#include "app_localizations.h"
#include "features/assistant/assistant_snackbar.h"
#include "features/support/records/ai_chat_message.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

constexpr int kShownActions = 3;
constexpr int kShownArticles = 2;

const AIChatMessage* messageById(const QList<AIChatMessage>& messages, const QString& id) {
  for (const AIChatMessage& message : messages) {
    if (message.id == id) return &message;
  }
  return nullptr;
}

std::optional<QString> noneIfEmpty(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

ChatController::ChatController(SupportProvider& provider, AppNavigator& navigator, bool embedded, Actions actions,
                               QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator), m_embedded(embedded), m_actions(std::move(actions)) {
  connect(&m_provider, &SupportProvider::changed, this, &ChatController::changed);
}

ChatController::~ChatController() { m_lifetime.end(); }

void ChatController::setLanguage(const QString& language) {
  if (!m_language.set(language)) return;
  m_provider.setReplyLanguage(m_language.code());
  emit changed();
}

bool ChatController::answering() const { return m_provider.isAIChatLoading(); }

void ChatController::setDraft(const QString& text) {
  if (text == m_draft) return;
  m_draft = text;
  emit draftChanged();
}

QStringList ChatController::starters() const {
  const auto& texts = m_language.texts();
  return {texts.whyCantIConnect(), texts.changeServer(),       texts.bestProtocol(),
          texts.slowSpeeds(),      texts.cancelSubscription(), texts.billingIssue()};
}

QVariantList ChatController::entries() const {
  QVariantList list;
  for (const AIChatMessage& message : m_provider.aiMessages()) {
    QVariantMap entry{{QStringLiteral("id"), message.id}, {QStringLiteral("content"), message.content}};
    if (message.isLoading) {
      entry.insert(QStringLiteral("kind"), QStringLiteral("loading"));
    } else if (message.isUser) {
      entry.insert(QStringLiteral("kind"), QStringLiteral("user"));
      entry.insert(QStringLiteral("time"), ui::RtlHelper::formatTime(m_language.code(), message.timestamp));
    } else {
      entry.insert(QStringLiteral("kind"), QStringLiteral("assistant"));
    }
    QVariantList actions;
    QVariantList articles;
    bool offerHuman = false;
    QString feedback = QStringLiteral("none");
    if (!message.isUser && !message.isLoading && message.aiResponse) {
      const AIResponse& response = *message.aiResponse;
      for (const AISuggestedAction& action : response.suggestedActions.mid(0, kShownActions)) {
        actions.append(QVariantMap{{QStringLiteral("label"), action.label},
                                   {QStringLiteral("icon"), QStringLiteral("assets/icons/%1.svg").arg(action.icon())}});
      }
      for (const HelpArticle& article : response.relatedArticles.mid(0, kShownArticles)) {
        articles.append(QVariantMap{{QStringLiteral("title"), article.title}, {QStringLiteral("slug"), article.slug}});
      }
      offerHuman = response.confidence < kHandoffConfidence;
      feedback = m_rated.contains(message.id) ? QStringLiteral("thanked") : QStringLiteral("ask");
    }
    entry.insert(QStringLiteral("actions"), actions);
    entry.insert(QStringLiteral("articles"), articles);
    entry.insert(QStringLiteral("offerHuman"), offerHuman);
    entry.insert(QStringLiteral("feedback"), feedback);
    list.append(entry);
  }
  return list;
}

void ChatController::start() {
  m_provider.loadChannelStatus();
  if (!m_provider.aiMessages().isEmpty()) emit scrollToEndRequested();
}

void ChatController::send() {
  const QString text = m_draft.trimmed();
  if (text.isEmpty()) return;
  setDraft(QString());
  emit focusReleased();
  emit scrollToEndRequested();
  sendText(text);
}

void ChatController::sendStarter(int index) {
  const QStringList texts = starters();
  if (index < 0 || index >= texts.size()) return;
  setDraft(texts.at(index));
  send();
}

void ChatController::sendFromElsewhere(const QString& text) { m_provider.sendAIMessage(text); }

QCoro::Task<void> ChatController::sendText(QString text) {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_provider.sendAIMessage(text);
  if (alive.alive()) emit scrollToEndRequested();
}

void ChatController::rateHelpful(const QString& messageId) { submitFeedback(messageId, true, {}, {}); }

void ChatController::rateNotHelpful(const QString& messageId) { emit feedbackDetailsAsked(messageId); }

void ChatController::submitNotHelpful(const QString& messageId, const QString& text, const QString& category) {
  submitFeedback(messageId, false, noneIfEmpty(text), noneIfEmpty(category));
}

QCoro::Task<void> ChatController::submitFeedback(QString messageId, bool helpful, std::optional<QString> text,
                                                 std::optional<QString> category) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const bool accepted = co_await m_provider.submitAIFeedback(messageId, helpful, text, category);
  if (!alive.alive() || !accepted) co_return;
  m_rated.insert(messageId);
  emit changed();
  const auto& texts = m_language.texts();
  if (helpful) {
    emit snackbar(texts.thanksPositiveFeedback(), QStringLiteral("success"), kAssistantSnackbarMs);
  } else {
    emit snackbar(texts.thanksNegativeFeedback(), QStringLiteral("warning"), kAssistantSnackbarMs);
  }
}

void ChatController::askEscalation() { emit escalationAsked(); }

void ChatController::answerEscalation(bool yes) {
  if (yes) escalate();
}

QCoro::Task<void> ChatController::escalate() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const std::optional<SupportTicket> ticket = co_await m_provider.escalateToHuman();
  if (!alive.alive() || !ticket) co_return;
  emit snackbar(m_language.texts().ticketNumberCreated(ticket->ticketNumber), QStringLiteral("success"),
                kAssistantSnackbarMs);
  // The embedded chat is a page of the main shell, which must stay under the ticket; the
  // standalone chat gives its place to the ticket.
  if (!m_embedded) m_navigator.pop();
  m_navigator.pushNamed(QStringLiteral("/support/tickets/detail"), QVariant::fromValue(ticket->id));
}

void ChatController::runAction(const QString& messageId, int index) {
  const AIChatMessage* message = messageById(m_provider.aiMessages(), messageId);
  if (!message || !message->aiResponse) return;
  const QList<AISuggestedAction>& actions = message->aiResponse->suggestedActions;
  if (index < 0 || index >= std::min<int>(int(actions.size()), kShownActions)) return;
  const AISuggestedAction action = actions.at(index);
  const QString& type = action.actionType;
  if (type == QLatin1String("view_article")) {
    if (action.parameters && action.parameters->contains("slug") && action.parameters->at("slug").is_string()) {
      openArticle(QString::fromStdString(action.parameters->at("slug").get<std::string>()));
    }
  } else if (type == QLatin1String("contact_support")) {
    askEscalation();
  } else {
    const bool serverAction = type == QLatin1String("switch_server") || type == QLatin1String("change_protocol") ||
                              type == QLatin1String("reset_connection");
    executeOnServer(action, serverAction);
  }
}

QCoro::Task<void> ChatController::executeOnServer(AISuggestedAction action, bool announce) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const QString label = action.label;
  const bool done = co_await m_provider.executeAIAction(std::move(action));
  if (!alive.alive()) co_return;
  const auto& texts = m_language.texts();
  if (announce) {
    if (done) {
      emit snackbar(texts.actionCompleted(label), QStringLiteral("success"), kAssistantSnackbarMs);
    } else {
      emit snackbar(texts.failedToExecuteAction(), QStringLiteral("error"), kAssistantSnackbarMs);
    }
  } else if (!done) {
    emit snackbar(texts.actionNotAvailable(), QStringLiteral("warning"), kAssistantSnackbarMs);
  }
}

void ChatController::openArticle(const QString& slug) {
  if (slug.isEmpty()) return;
  m_navigator.pushNamed(QStringLiteral("/support/article"), slug);
}

void ChatController::leave() {
  if (m_embedded) {
    if (m_actions.goHome) m_actions.goHome();
    return;
  }
  m_navigator.pop();
}

}  // namespace brelmx
