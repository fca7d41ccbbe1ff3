#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class Clock;
class ClockTimer;
class LiveChatService;
class SupportProvider;

// The live chat screen: the service's chat as the banner, the title, the waiting card, the
// entries and the composer show it, the start with the sign-in's token, the typing notices, the
// send and the end of the chat. The chat itself is the service's and outlives the screen.
// Sound forms: a send the service refuses keeps the typed text; only https pictures are shown.
class LiveChatController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AssistantFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "disconnected", "connecting", "connected", "reconnecting", "error".
  Q_PROPERTY(QString state READ state NOTIFY changed)
  // The banner's text; empty while connected (no banner).
  Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
  Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
  Q_PROPERTY(bool agentTyping READ agentTyping NOTIFY changed)
  Q_PROPERTY(bool agentAssigned READ agentAssigned NOTIFY changed)
  Q_PROPERTY(QString agentAvatar READ agentAvatar NOTIFY changed)
  Q_PROPERTY(bool showWaitingCard READ showWaitingCard NOTIFY changed)
  // Empty when not to be shown.
  Q_PROPERTY(QString queueText READ queueText NOTIFY changed)
  Q_PROPERTY(QString waitText READ waitText NOTIFY changed)
  Q_PROPERTY(bool showPlaceholder READ showPlaceholder NOTIFY changed)
  // "none", "waiting" or "full".
  Q_PROPERTY(QString composer READ composer NOTIFY changed)
  Q_PROPERTY(bool canEndChat READ canEndChat NOTIFY changed)
  // Each {kind ("notice", "bubble"), notice ("agentJoined", "agentLeft", "chatEnded", "system"),
  // text, mine, time, read, imageUrl (https only), isFile, fileName}.
  Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
  Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)

 public:
  struct Actions {
    std::function<void()> leave;
  };

  static constexpr std::chrono::seconds kTypingPause{3};

  LiveChatController(LiveChatService& service, SupportProvider& provider, Clock& clock, Actions actions,
                     std::optional<qint64> categoryId, std::optional<QString> subject, QObject* parent = nullptr);
  ~LiveChatController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString state() const;
  QString bannerText() const;
  bool canRetry() const;
  QString title() const;
  QString subtitle() const;
  bool agentTyping() const;
  bool agentAssigned() const;
  QString agentAvatar() const;
  bool showWaitingCard() const;
  QString queueText() const;
  QString waitText() const;
  bool showPlaceholder() const;
  QString composer() const;
  bool canEndChat() const;
  QVariantList entries() const;
  const QString& draft() const { return m_draft; }
  // Every change of the field; the full composer tells the agent about typing.
  void setDraft(const QString& text);

  // After the first frame, the retry button and a return to the foreground after a failure.
  Q_INVOKABLE void start();
  Q_INVOKABLE void retry() { start(); }
  Q_INVOKABLE void send();
  // The back button: while connected it asks first (endChatAsked).
  Q_INVOKABLE void back();
  Q_INVOKABLE void askEndChat();
  Q_INVOKABLE void answerEndChat(bool yes);
  // "image" or "file": not sent yet, only told.
  Q_INVOKABLE void attach(const QString& kind);
  void applicationActivated();

  // The words of a wait in whole minutes.
  static QString waitWords(const l10n::AppLocalizations& texts, qint64 seconds);

 signals:
  void changed();
  void draftChanged();
  void snackbar(const QString& message, const QString& type, int durationMs);
  void scrollToEndRequested();
  void endChatAsked();

 private:
  QCoro::Task<void> startChat();
  QCoro::Task<void> sendText(QString text);
  QCoro::Task<void> endChat();
  void setUserTyping(bool typing);

  LiveChatService& m_service;
  SupportProvider& m_provider;
  Clock& m_clock;
  Actions m_actions;
  const std::optional<qint64> m_categoryId;
  const std::optional<QString> m_subject;
  ScreenTexts m_language;
  QString m_draft;
  bool m_userTyping = false;
  std::unique_ptr<ClockTimer> m_typingTimer;
  Lifetime m_lifetime;
};

}  // namespace brelmx
