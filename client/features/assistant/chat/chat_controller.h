#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;
struct AISuggestedAction;

// The AI assistant's chat: the provider's conversation as entries for the list, the field's
// text, sending, the replies' actions, articles and ratings, and escalation to a ticket. It
// owns no message: every one is the support provider's. Embedded, it is the main shell's
// assistant page, which has no field of its own and whose header goes home.
class ChatController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AssistantFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool embedded READ embedded CONSTANT)
  // Each {id, kind ("user", "assistant", "loading"), content, time, actions [{label, icon}],
  // articles [{title, slug}], offerHuman, feedback ("none", "ask", "thanked")}.
  Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
  Q_PROPERTY(bool answering READ answering NOTIFY changed)
  Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
  // The six starter questions, in the screen's language.
  Q_PROPERTY(QStringList starters READ starters NOTIFY changed)

 public:
  struct Actions {
    // The embedded header's way home.
    std::function<void()> goHome;
  };

  // Below this a reply offers a human.
  static constexpr double kHandoffConfidence = 0.7;

  ChatController(SupportProvider& provider, AppNavigator& navigator, bool embedded, Actions actions,
                 QObject* parent = nullptr);
  ~ChatController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool embedded() const { return m_embedded; }
  QVariantList entries() const;
  bool answering() const;
  const QString& draft() const { return m_draft; }
  void setDraft(const QString& text);
  QStringList starters() const;

  // After the first frame: the live channels' status, and the list to its end when it holds messages.
  Q_INVOKABLE void start();
  // The field's text, trimmed; blanks send nothing and stay in the field.
  Q_INVOKABLE void send();
  // A starter chip: its text goes into the field and out.
  Q_INVOKABLE void sendStarter(int index);
  Q_INVOKABLE void runAction(const QString& messageId, int index);
  Q_INVOKABLE void openArticle(const QString& slug);
  Q_INVOKABLE void rateHelpful(const QString& messageId);
  // A dislike asks for the details first (feedbackDetailsAsked).
  Q_INVOKABLE void rateNotHelpful(const QString& messageId);
  // The details sheet's Submit; empty text and category go as none.
  Q_INVOKABLE void submitNotHelpful(const QString& messageId, const QString& text, const QString& category);
  // The talk-to-a-human chip: asks first (escalationAsked).
  Q_INVOKABLE void askEscalation();
  Q_INVOKABLE void answerEscalation(bool yes);
  // The header's control: back, or home when embedded.
  Q_INVOKABLE void leave();

  // Sends a message typed elsewhere (the main shell's chat bar); the list is not scrolled.
  void sendFromElsewhere(const QString& text);

 signals:
  void changed();
  void draftChanged();
  // type: "success", "error", "warning", "info".
  void snackbar(const QString& message, const QString& type, int durationMs);
  void scrollToEndRequested();
  void focusReleased();
  void feedbackDetailsAsked(const QString& messageId);
  void escalationAsked();

 private:
  QCoro::Task<void> sendText(QString text);
  QCoro::Task<void> submitFeedback(QString messageId, bool helpful, std::optional<QString> text,
                                   std::optional<QString> category);
  QCoro::Task<void> escalate();
  QCoro::Task<void> executeOnServer(AISuggestedAction action, bool announce);

  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  const bool m_embedded;
  Actions m_actions;
  ScreenTexts m_language;
  QString m_draft;
  // The replies rated while this screen is open; a new screen asks again.
  QSet<QString> m_rated;
  Lifetime m_lifetime;
};

}  // namespace brelmx
