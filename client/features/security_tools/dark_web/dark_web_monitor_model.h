#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

#include "features/security_tools/dark_web/breach_result.h"

namespace brelmx {
class Clock;
class ClockTimer;
class MessageLookup;
}  // namespace brelmx

namespace brelmx::security_tools {

// The dark-web monitor's simulated check: the outcome is made from the address itself, so
// the same text always gives the same breaches, and no request leaves the machine.
class DarkWebMonitorModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFirstWaitMs = 2000;
  static constexpr int kSecondWaitMs = 1000;

  DarkWebMonitorModel(const MessageLookup& messages, Clock& clock, QObject* parent = nullptr);
  ~DarkWebMonitorModel() override;

  // The made-up outcome for the exact text of `email`.
  static QList<BreachResult> outcomeFor(const QString& email);

  // Ignored for a text without "@" and while a check runs (one check at a time).
  void checkEmail(const QString& email);
  bool scanning() const { return m_scanning; }
  bool hasSearched() const { return m_hasSearched; }
  const QString& status() const { return m_status; }
  const QList<BreachResult>& breaches() const { return m_breaches; }
  const QStringList& monitoredEmails() const { return m_monitored; }
  void removeMonitoredEmail(const QString& email);
  int tab() const { return m_tab; }
  void selectTab(int tab);

 signals:
  void changed();
  // The check is done; the screen clears its text field.
  void checkFinished();

 private:
  void onStep();
  QString text(const char* key) const;

  const MessageLookup& m_messages;
  std::unique_ptr<ClockTimer> m_step;
  bool m_scanning = false;
  bool m_hasSearched = false;
  bool m_secondWait = false;
  QString m_status;
  QString m_pending;
  QList<BreachResult> m_breaches;
  QStringList m_monitored;
  int m_tab = 0;
};

}  // namespace brelmx::security_tools
