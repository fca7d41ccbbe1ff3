#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <optional>

#include "core/utils/clock.h"
#include "features/support/screens/screen_texts.h"
#include "features/support/troubleshooter/troubleshoot_flow.h"

namespace brelmx {

class AppNavigator;
class TroubleshootService;

// The troubleshooter wizard: the list of problems, then one step at a time of the chosen flow,
// its check or fix through the service, and the pauses after which it moves on by itself.
class TroubleshooterController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(bool running READ running NOTIFY changed)
  // `troubleshootFlowCard`s, one per built-in flow.
  Q_PROPERTY(QVariantList flows READ flows NOTIFY changed)
  // {type, title, description, hasNext, fixTitle, fixType}; empty while no flow runs.
  Q_PROPERTY(QVariantMap step READ step NOTIFY changed)
  Q_PROPERTY(QStringList options READ options NOTIFY changed)
  Q_PROPERTY(bool processing READ processing NOTIFY changed)
  Q_PROPERTY(QString processingMessage READ processingMessage NOTIFY changed)
  // {passed, label, message}; empty when none.
  Q_PROPERTY(QVariantMap checkResult READ checkResult NOTIFY changed)
  // {success, message}; empty when none.
  Q_PROPERTY(QVariantMap fixResult READ fixResult NOTIFY changed)
  // {step, elapsed, fraction}; empty without a session. Read at each redraw.
  Q_PROPERTY(QVariantMap progress READ progress NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kFirstStepPause{1500};
  static constexpr std::chrono::milliseconds kResultPause{1500};
  static constexpr std::chrono::milliseconds kFixedPause{1000};

  TroubleshooterController(TroubleshootService& service, AppNavigator& navigator,
                           std::optional<TroubleshootCategory> category, Clock& clock = Clock::current(),
                           QObject* parent = nullptr);
  ~TroubleshooterController() override;

  QString language() const { return m_texts.name(); }
  void setLanguage(const QString& language);
  QString title() const;
  bool running() const { return m_flow.has_value(); }
  QVariantList flows() const;
  QVariantMap step() const;
  QStringList options() const;
  bool processing() const { return m_processing; }
  QString processingMessage() const;
  QVariantMap checkResult() const;
  QVariantMap fixResult() const;
  QVariantMap progress() const;

  // The input category's flow, started at once when there is one.
  Q_INVOKABLE void start();
  Q_INVOKABLE void startFlow(int index);
  Q_INVOKABLE void restart();
  // "Continue" and "I've done this".
  Q_INVOKABLE void goNext();
  Q_INVOKABLE void chooseOption(int index);
  Q_INVOKABLE void runFix();
  // "This didn't help": the fix's failure step at once, the fix not run.
  Q_INVOKABLE void skipFix();
  Q_INVOKABLE void resolve();
  Q_INVOKABLE void escalate();
  Q_INVOKABLE void close();

  // "59s", "1m 0s" in the screen's language.
  QString elapsedText(qint64 seconds) const;

 signals:
  void changed();

 private:
  void begin(const TroubleshootFlow& flow);
  void goToStep(const QString& id);
  QCoro::Task<void> moveFirstStepOn();
  QCoro::Task<void> runCheck(DiagnosticCheck check);
  QCoro::Task<void> runFixOf(OneTapFix fix);
  QCoro::Task<void> moveAfter(std::chrono::milliseconds pause, QString id);
  const TroubleshootStep* current() const;

  TroubleshootService& m_service;
  AppNavigator& m_navigator;
  std::optional<TroubleshootCategory> m_category;
  Clock& m_clock;
  ScreenTexts m_texts;
  std::optional<TroubleshootFlow> m_flow;
  QString m_stepId;
  bool m_processing = false;
  std::optional<QString> m_processingMessage;
  std::optional<DiagnosticResult> m_checkResult;
  std::optional<OneTapFixResult> m_fixResult;
  // Set once the screen has left; late results then change nothing.
  bool m_left = false;
};

}  // namespace brelmx
