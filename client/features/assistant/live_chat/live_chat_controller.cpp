#include "features/assistant/live_chat/live_chat_controller.h"

#include <QUrl>

#include "app_localizations.h"
#include "core/network/qml_network_access.h"
#include "core/utils/clock.h"
#include "features/assistant/assistant_snackbar.h"
#include "features/assistant/live_chat/live_chat_service.h"
#include "features/support/support_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// A picture of the server's is offered only as the QML network rule would fetch it; anything
// else shows the stand-in at once.
QString httpsOnly(const std::optional<QString>& address) {
  if (!address) return {};
  const QUrl url(*address, QUrl::StrictMode);
  return QmlNetworkAccessFactory::allowsRemoteImage(url) ? url.toString() : QString();
}

QString noticeOf(LiveChatMessageType type) {
  switch (type) {
    case LiveChatMessageType::agentJoined:
      return QStringLiteral("agentJoined");
    case LiveChatMessageType::agentLeft:
      return QStringLiteral("agentLeft");
    case LiveChatMessageType::chatEnded:
      return QStringLiteral("chatEnded");
    case LiveChatMessageType::system:
      return QStringLiteral("system");
    default:
      return {};
  }
}

}  // namespace

LiveChatController::LiveChatController(LiveChatService& service, SupportProvider& provider, Clock& clock,
                                       Actions actions, std::optional<qint64> categoryId,
                                       std::optional<QString> subject, QObject* parent)
    : QObject(parent),
      m_service(service),
      m_provider(provider),
      m_clock(clock),
      m_actions(std::move(actions)),
      m_categoryId(categoryId),
      m_subject(std::move(subject)) {
  // The service's events reach the screen after the call that raised them has returned.
  const auto queued = Qt::QueuedConnection;
  connect(&m_service, &LiveChatService::connectionStateChanged, this, &LiveChatController::changed, queued);
  connect(&m_service, &LiveChatService::sessionChanged, this, &LiveChatController::changed, queued);
  connect(&m_service, &LiveChatService::typingChanged, this, &LiveChatController::changed, queued);
  connect(
      &m_service, &LiveChatService::messageAdded, this,
      [this] {
        emit changed();
        emit scrollToEndRequested();
      },
      queued);
  connect(
      &m_service, &LiveChatService::errorRaised, this,
      [this](const QString& message) { emit snackbar(message, QStringLiteral("error"), kAssistantSnackbarMs); },
      queued);
}

LiveChatController::~LiveChatController() { m_lifetime.end(); }

void LiveChatController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString LiveChatController::state() const {
  switch (m_service.connectionState()) {
    case LiveChatConnectionState::disconnected:
      return QStringLiteral("disconnected");
    case LiveChatConnectionState::connecting:
      return QStringLiteral("connecting");
    case LiveChatConnectionState::connected:
      return QStringLiteral("connected");
    case LiveChatConnectionState::reconnecting:
      return QStringLiteral("reconnecting");
    case LiveChatConnectionState::error:
      return QStringLiteral("error");
  }
  return {};
}

QString LiveChatController::bannerText() const {
  const auto& texts = m_language.texts();
  switch (m_service.connectionState()) {
    case LiveChatConnectionState::disconnected:
      return texts.liveChatDisconnected();
    case LiveChatConnectionState::connecting:
      return texts.liveChatConnecting();
    case LiveChatConnectionState::reconnecting:
      return texts.liveChatReconnecting();
    case LiveChatConnectionState::error:
      return texts.liveChatFailed();
    case LiveChatConnectionState::connected:
      return {};
  }
  return {};
}

bool LiveChatController::canRetry() const {
  const LiveChatConnectionState state = m_service.connectionState();
  return state == LiveChatConnectionState::disconnected || state == LiveChatConnectionState::error;
}

bool LiveChatController::agentAssigned() const {
  return m_service.currentSession() && m_service.currentSession()->isAgentAssigned;
}

QString LiveChatController::title() const {
  if (agentAssigned() && m_service.currentSession()->agentName) return *m_service.currentSession()->agentName;
  return m_language.texts().liveSupport();
}

bool LiveChatController::agentTyping() const { return m_service.isTyping(); }

QString LiveChatController::subtitle() const {
  if (m_service.isTyping()) return m_language.texts().liveChatTyping();
  return agentAssigned() ? m_language.texts().liveChatOnline() : QString();
}

QString LiveChatController::agentAvatar() const {
  return agentAssigned() ? httpsOnly(m_service.currentSession()->agentAvatar) : QString();
}

bool LiveChatController::showWaitingCard() const { return m_service.currentSession() && !agentAssigned(); }

QString LiveChatController::queueText() const {
  const auto& session = m_service.currentSession();
  if (!session || session->queuePosition <= 0) return {};
  return m_language.texts().queuePositionLabel(session->queuePosition);
}

QString LiveChatController::waitWords(const l10n::AppLocalizations& texts, qint64 seconds) {
  if (seconds < 60) return texts.lessThanMinuteWait();
  const qint64 minutes = seconds / 60;
  return minutes == 1 ? texts.oneMinuteWait() : texts.nMinutesWait(minutes);
}

QString LiveChatController::waitText() const {
  const auto& session = m_service.currentSession();
  if (!session || session->estimatedWaitSeconds <= 0) return {};
  return m_language.texts().estimatedWaitLabel(waitWords(m_language.texts(), session->estimatedWaitSeconds));
}

bool LiveChatController::showPlaceholder() const { return m_service.messages().isEmpty() && !agentAssigned(); }

QString LiveChatController::composer() const {
  if (m_service.connectionState() != LiveChatConnectionState::connected) return QStringLiteral("none");
  return agentAssigned() ? QStringLiteral("full") : QStringLiteral("waiting");
}

bool LiveChatController::canEndChat() const {
  return m_service.connectionState() == LiveChatConnectionState::connected;
}

QVariantList LiveChatController::entries() const {
  const auto& texts = m_language.texts();
  QVariantList list;
  for (const LiveChatMessage& message : m_service.messages()) {
    const QString notice = noticeOf(message.type);
    QVariantMap entry{
        {QStringLiteral("kind"), notice.isEmpty() ? QStringLiteral("bubble") : QStringLiteral("notice")},
        {QStringLiteral("notice"), notice},
        {QStringLiteral("mine"), !message.isFromAgent},
        {QStringLiteral("time"), ui::RtlHelper::formatTime(m_language.code(), message.timestamp)},
        {QStringLiteral("read"), message.isRead},
        {QStringLiteral("imageUrl"),
         message.type == LiveChatMessageType::image ? httpsOnly(message.attachmentUrl) : QString()},
        {QStringLiteral("isImage"), message.type == LiveChatMessageType::image && message.attachmentUrl.has_value()},
        {QStringLiteral("isFile"), message.type == LiveChatMessageType::file},
        {QStringLiteral("fileName"), message.attachmentName.value_or(texts.file())}};
    QString text = message.content;
    if (message.type == LiveChatMessageType::agentJoined) {
      const QString joined = texts.agentJoinedChat();
      const QString prefix = QStringLiteral("An agent ");
      text =
          message.agentName && !message.agentName->isEmpty()
              ? *message.agentName + QLatin1Char(' ') + (joined.startsWith(prefix) ? joined.mid(prefix.size()) : joined)
              : joined;
    } else if (message.type == LiveChatMessageType::chatEnded) {
      text = texts.chatSessionEnded();
    }
    entry.insert(QStringLiteral("text"), text);
    list.append(entry);
  }
  return list;
}

void LiveChatController::start() { startChat(); }

QCoro::Task<void> LiveChatController::startChat() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const std::optional<QString> token = m_provider.getAuthToken();
  if (!token) {
    emit snackbar(m_language.texts().pleaseLogInToUseChat(), QStringLiteral("error"), kAssistantSnackbarMs);
    if (m_actions.leave) m_actions.leave();
    co_return;
  }
  m_service.setAuthToken(token);
  std::optional<VPNDiagnostics> diagnostics;
  if (m_provider.diagnosticsConsent()) {
    VPNDiagnostics collected = co_await m_provider.collectDiagnostics();
    if (!alive.alive()) co_return;
    diagnostics = std::move(collected);
  }
  co_await m_service.connect(m_categoryId, m_subject, diagnostics);
}

void LiveChatController::applicationActivated() {
  if (canRetry()) start();
}

void LiveChatController::setUserTyping(bool typing) {
  if (typing == m_userTyping) return;
  m_userTyping = typing;
  m_service.sendTypingIndicator(typing);
}

void LiveChatController::setDraft(const QString& text) {
  if (text == m_draft) return;
  m_draft = text;
  emit draftChanged();
  if (composer() != QLatin1String("full")) return;
  const bool typing = !text.isEmpty();
  setUserTyping(typing);
  m_typingTimer.reset();
  if (!typing) return;
  m_typingTimer = m_clock.createTimer();
  m_typingTimer->setSingleShot(true);
  connect(m_typingTimer.get(), &ClockTimer::timeout, this, [this] {
    m_userTyping = false;
    m_service.sendTypingIndicator(false);
  });
  m_typingTimer->start(kTypingPause);
}

void LiveChatController::send() {
  const QString text = m_draft.trimmed();
  if (text.isEmpty()) return;
  // A send the service would refuse keeps the text for the next try; it says why itself.
  const bool accepted = composer() != QLatin1String("none") && m_service.currentSession().has_value();
  if (accepted) {
    m_draft.clear();
    emit draftChanged();
  }
  // Only the full composer tells the agent about typing.
  if (composer() == QLatin1String("full")) {
    m_userTyping = false;
    m_service.sendTypingIndicator(false);
  }
  sendText(text);
}

QCoro::Task<void> LiveChatController::sendText(QString text) {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_service.sendMessage(text);
  if (alive.alive()) emit scrollToEndRequested();
}

void LiveChatController::back() {
  if (canEndChat()) {
    emit endChatAsked();
    return;
  }
  if (m_actions.leave) m_actions.leave();
}

void LiveChatController::askEndChat() { emit endChatAsked(); }

void LiveChatController::answerEndChat(bool yes) {
  if (yes) endChat();
}

QCoro::Task<void> LiveChatController::endChat() {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_service.endChat();
  if (alive.alive() && m_actions.leave) m_actions.leave();
}

void LiveChatController::attach(const QString& kind) {
  const auto& texts = m_language.texts();
  emit snackbar(kind == QLatin1String("image") ? texts.imageSharingComingSoon() : texts.fileSharingComingSoon(),
                QStringLiteral("info"), kAssistantSnackbarMs);
}

}  // namespace brelmx
