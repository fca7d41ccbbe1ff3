#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "features/security_tools/dark_web/dark_web_monitor_model.h"
#include "features/security_tools/tool_messages.h"

namespace brelmx::security_tools {

// The dark-web monitor screen's decisions over its model: the hero card's title and tone, the
// two pages, the breach cards with their dates and colours, and the monitored addresses.
class DarkWebMonitorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
  Q_PROPERTY(bool hasSearched READ hasSearched NOTIFY changed)
  Q_PROPERTY(int tab READ tab NOTIFY changed)
  Q_PROPERTY(bool showsBreaches READ showsBreaches NOTIFY changed)
  Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
  Q_PROPERTY(QString heroSubtitle READ heroSubtitle NOTIFY changed)
  Q_PROPERTY(QString heroTone READ heroTone NOTIFY changed)
  Q_PROPERTY(QString checkButtonText READ checkButtonText NOTIFY changed)
  Q_PROPERTY(QString resultsTitle READ resultsTitle NOTIFY changed)
  Q_PROPERTY(QVariantList breaches READ breaches NOTIFY changed)
  Q_PROPERTY(bool showsInfoSection READ showsInfoSection NOTIFY changed)
  Q_PROPERTY(QStringList monitoredEmails READ monitoredEmails NOTIFY changed)
  Q_PROPERTY(QString monitoredTitle READ monitoredTitle NOTIFY changed)

 public:
  explicit DarkWebMonitorController(Clock& clock, QObject* parent = nullptr);
  explicit DarkWebMonitorController(QObject* parent = nullptr);

  const QString& language() const { return m_messages.language(); }
  void setLanguage(const QString& language);
  bool scanning() const { return m_model.scanning(); }
  bool hasSearched() const { return m_model.hasSearched(); }
  int tab() const { return m_model.tab(); }
  bool showsBreaches() const { return !m_model.breaches().isEmpty(); }
  QString heroTitle() const;
  QString heroSubtitle() const;
  // "danger", "success" or "pink": the palette colour the hero title is drawn in.
  QString heroTone() const;
  QString checkButtonText() const;
  QString resultsTitle() const;
  QVariantList breaches() const;
  // The "What We Check" cards show only before the first check has started or completed.
  bool showsInfoSection() const { return !m_model.hasSearched() && !m_model.scanning(); }
  const QStringList& monitoredEmails() const { return m_model.monitoredEmails(); }
  QString monitoredTitle() const;

  // The breach date as month and year, the month unpadded ("6/2021").
  static QString monthYear(const QDate& date);
  // A breach's colour: danger for "critical" or "high", else the pink accent.
  static QString severityTone(const QString& severity);

  Q_INVOKABLE void check(const QString& email) { m_model.checkEmail(email); }
  Q_INVOKABLE void removeMonitored(const QString& email) { m_model.removeMonitoredEmail(email); }
  Q_INVOKABLE void selectTab(int tab) { m_model.selectTab(tab); }

 signals:
  void changed();
  // The check is done: the screen clears its address field.
  void checkFinished();

 private:
  QString text(const QString& key, const QStringList& args = {}) const;
  QString number(qsizetype value) const;

  ToolMessages m_messages;
  DarkWebMonitorModel m_model;
};

}  // namespace brelmx::security_tools
