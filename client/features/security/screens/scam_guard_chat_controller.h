#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class VozuZadurProvider;

// The scam-guard chat: classifies each pasted input as a link, a text message or an e-mail,
// asks the provider, and writes the reply from the service's verdict, or, when none came, from
// a keyword heuristic that says it is one and that the service could not be reached.
class ScamGuardChatController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecurityFeature")
  Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY changed)
  Q_PROPERTY(QString analysisType READ analysisType WRITE setAnalysisType NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QVariantList messageList READ messageList NOTIFY changed)
  Q_PROPERTY(QVariantList history READ history NOTIFY changed)

 public:
  struct Verdict {
    QString kind;  // "URL", "SMS" or "Email"
    bool isScam = false;
    int riskScore = 0;  // 0 to 100
    QStringList indicators;
    QString recommendation;
  };
  struct Message {
    QString text;
    bool fromUser = false;
    QDateTime time;
    std::optional<Verdict> verdict;
  };
  // The interface language's text of a message key; empty for the screen's own language.
  using Translate = std::function<QString(const QString& key)>;

  static constexpr int kEmailThreshold = 500;

  ScamGuardChatController(VozuZadurProvider& provider, Clock& clock, Translate translate, QObject* parent = nullptr);
  ~ScamGuardChatController() override;

  const std::vector<Message>& messages() const { return m_messages; }
  bool isAnalyzing() const { return m_isAnalyzing; }
  const QString& analysisType() const { return m_analysisType; }
  void setAnalysisType(const QString& type);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  // Each bubble: its text as rich text, who wrote it, its time and its verdict's tone.
  QVariantList messageList() const;
  // The provider's latest verdicts, newest first: links, then text messages.
  QVariantList history() const;

  // The welcome line, once, when the chat opens empty.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void clearChat();
  // The clipboard's plain text as a paste gives it (pastedClipboardText), empty when it holds none.
  Q_INVOKABLE QString clipboardText() const;
  Q_INVOKABLE void comingSoon(const QString& messageKey);
  Q_INVOKABLE void analyzeMessage(const QString& input);
  QCoro::Task<void> analyze(QString input);

  static QString responseFor(const Verdict& verdict);
  // The keyword heuristic's reply, headed by the line that it is an offline check.
  QString offlineResponse(const QString& text) const;
  // The spans the kit's SafeStyledText draws: lines wrapped in "**" bold whole, "**" inside a
  // line switches bold on and off, a "break" between lines. Each span a map of "style" and "text".
  static QVariantList spans(const QString& text);

 signals:
  void changed();
  void messageShown(const QString& message);

 private:
  VozuZadurProvider& m_provider;
  Clock& m_clock;
  QString translate(const QString& key) const;

  Translate m_translate;
  ScreenLanguage m_language;
  std::vector<Message> m_messages;
  bool m_isAnalyzing = false;
  QString m_analysisType = QStringLiteral("sms");
  Lifetime m_lifetime;
};

}  // namespace brelmx
