#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/support/records/uptime_stats.h"
#include "features/support/screens/support_screen_values.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppNavigator;
class StatusService;

// The status page over the process-wide status service: the last status it read, and the
// uptime, asked once per reload (not once per redraw).
class StatusController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "error" or "status".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  Q_PROPERTY(brelmx::StatusLevelRow overall READ overall NOTIFY changed)
  // `statusIncidentCard`s.
  Q_PROPERTY(QVariantList incidents READ incidents NOTIFY changed)
  // `statusLevelRow`s, as the regions'.
  Q_PROPERTY(QVariantList components READ components NOTIFY changed)
  Q_PROPERTY(QVariantList regions READ regions NOTIFY changed)
  // Empty until the uptime has been read.
  Q_PROPERTY(QVariantMap uptime READ uptime NOTIFY changed)
  Q_PROPERTY(QString lastUpdated READ lastUpdated NOTIFY changed)

 public:
  StatusController(StatusService& service, AppNavigator& navigator, Clock& clock = Clock::current(),
                   QObject* parent = nullptr);
  ~StatusController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString view() const;
  StatusLevelRow overall() const;
  QVariantList incidents() const;
  QVariantList components() const;
  QVariantList regions() const;
  QVariantMap uptime() const;
  QString lastUpdated() const;

  QCoro::Task<void> reload();
  Q_INVOKABLE void start() { reload(); }
  Q_INVOKABLE void back();

  // "12 min", "3 hr", "2d" of a downtime, each step truncated.
  QString downtimeText(std::chrono::minutes downtime) const;

 signals:
  void changed();

 private:
  StatusService& m_service;
  AppNavigator& m_navigator;
  Clock& m_clock;
  ScreenLanguage m_language;
  int m_loads = 0;
  std::optional<UptimeStats> m_uptime;
  Lifetime m_lifetime;
};

}  // namespace brelmx
