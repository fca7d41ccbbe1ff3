/*
 * Plays out a check as two timed waits and then produces an outcome computed locally from the
 * address. checkEmail() stores the address and starts the timer; onStep() runs at each timeout,
 * first changing the status and then publishing the result. The breaches of an earlier check stay
 * readable until that last step.
 */
#include "features/security_tools/dark_web/dark_web_monitor_model.h"

#include <chrono>

#include "core/utils/clock.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

DarkWebMonitorModel::DarkWebMonitorModel(const MessageLookup& messages, Clock& clock, QObject* parent)
    : QObject(parent), m_messages(messages), m_step(clock.createTimer(this)) {
  // Single-shot, so each wait needs its own start() and no timeout follows the second one.
  m_step->setSingleShot(true);
  connect(m_step.get(), &ClockTimer::timeout, this, &DarkWebMonitorModel::onStep);
}

// Defined here because the header only forward-declares ClockTimer, and unique_ptr needs the
// complete type to delete it.
DarkWebMonitorModel::~DarkWebMonitorModel() = default;

QString DarkWebMonitorModel::text(const char* key) const { return toolText(m_messages, QString::fromLatin1(key)); }

QList<BreachResult> DarkWebMonitorModel::outcomeFor(const QString& email) {
  const std::unique_ptr<RandomSource> random = RandomSource::seededFrom(email);
  // The order of the draws is part of the result. A first draw of 0.25 gives no breaches; 0.6 then
  // 0.4 gives the two fixed ones; 0.6 then 0.7 adds the third. An extra draw in between would
  // change the outcome for existing addresses.
  if (random->nextUnit() <= 0.3) return {};
  QList<BreachResult> out{
      {QStringLiteral("LinkedIn"), QDate(2021, 6, 22),
       {QStringLiteral("Email"), QStringLiteral("Name"), QStringLiteral("Phone Number")}, QStringLiteral("high"),
       QStringLiteral("Data scraped from LinkedIn profiles")},
      {QStringLiteral("Adobe"), QDate(2013, 10, 4),
       {QStringLiteral("Email"), QStringLiteral("Password Hash"), QStringLiteral("Username")},
       QStringLiteral("critical"), QStringLiteral("153 million user records exposed")},
  };
  if (random->nextUnit() > 0.5)
    out.append({QStringLiteral("Dropbox"), QDate(2012, 7, 1),
                {QStringLiteral("Email"), QStringLiteral("Password Hash")}, QStringLiteral("high"),
                QStringLiteral("68 million accounts affected")});
  return out;
}

void DarkWebMonitorModel::checkEmail(const QString& email) {
  if (m_scanning || !email.contains(QLatin1Char('@'))) return;
  m_scanning = true;
  // Still true from the previous check, so it must be lowered or the first wait would be taken for
  // the second.
  m_secondWait = false;
  m_pending = email;
  m_status = text("scanningDarkWebDatabases");
  emit changed();
  m_step->start(std::chrono::milliseconds(kFirstWaitMs));
}

void DarkWebMonitorModel::onStep() {
  if (!m_secondWait) {
    m_secondWait = true;
    m_status = text("checkingBreachRecords");
    emit changed();
    // The result comes after 2000 + 1000 = 3000 ms of waiting in all.
    m_step->start(std::chrono::milliseconds(kSecondWaitMs));
    return;
  }
  m_breaches = outcomeFor(m_pending);
  // Compared as exact text, so the same address in different letter case makes two entries.
  if (!m_monitored.contains(m_pending)) m_monitored.append(m_pending);
  // The state is final before either signal goes out, so a slot called directly sees a finished
  // check and can start another.
  m_scanning = false;
  m_hasSearched = true;
  emit changed();
  emit checkFinished();
}

void DarkWebMonitorModel::removeMonitoredEmail(const QString& email) {
  // Touches only the monitored list; the breaches on show stay.
  m_monitored.removeAll(email);
  emit changed();
}

void DarkWebMonitorModel::selectTab(int tab) {
  m_tab = tab;
  emit changed();
}

}  // namespace brelmx::security_tools
