#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "core/utils/lifetime.h"
#include "presentation/theme/palette.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AdProviderManager;
class Clock;
struct AdAchievement;
}  // namespace brelmx

namespace brelmx::ledger {

// The wallet screen's ad rewards page: the streak banner, today's progress, the achievements
// with their category filter and the all-time statistics, all read from the ads manager,
// which notifies on every change. The page only shows progress; nothing on it plays an ad.
// Without a manager (or before its first loads) every figure is 0 and the daily limit 10.
class AdRewardsPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletScreenController")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool themeDark READ themeDark WRITE setThemeDark NOTIFY changed)
  // {show, title, hasBonus, badge, subtitle, best}
  Q_PROPERTY(QVariantMap streak READ streak NOTIFY changed)
  // {earned, minLabel, watchedLine, percent, progress (0..1), showHint, hint}
  Q_PROPERTY(QVariantMap today READ today NOTIFY changed)
  // {text, progress (0..1)}: unlocked of all achievements, whatever the filter.
  Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
  Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY changed)
  // {key, label, icon, selected}, in the filter's order.
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
  Q_PROPERTY(bool achievementsLoading READ achievementsLoading NOTIFY changed)
  // {name, description, unlocked, icon, iconColor, tileColor, fill, border, progress, progressText, reward}
  Q_PROPERTY(QVariantList achievements READ achievements NOTIFY changed)
  // {value, label, icon, color, tooltip}: ads watched, time earned, best streak, bonus earned.
  Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
  Q_PROPERTY(QColor green READ green NOTIFY changed)
  Q_PROPERTY(QColor pink READ pink NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  // The streak banner's tint, the same in both themes.
  Q_PROPERTY(QColor brandPink READ brandPink CONSTANT)

 public:
  static constexpr int kDefaultDailyLimit = 10;

  AdRewardsPageController(AdProviderManager* ads, Clock& clock, QObject* parent = nullptr);
  ~AdRewardsPageController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool themeDark() const { return m_themeDark; }
  void setThemeDark(bool dark);
  QVariantMap streak() const;
  QVariantMap today() const;
  QVariantMap summary() const;
  QString selectedCategory() const { return m_category; }
  QVariantList categories() const;
  bool achievementsLoading() const;
  QVariantList achievements() const;
  QVariantList stats() const;
  bool refreshing() const { return m_refreshing; }
  QColor green() const;
  QColor pink() const;
  QColor textColor() const;
  QColor brandPink() const { return ui::palette::brandPink.in(m_themeDark); }

  // The achievements the list shows under the selected category, in its order: unlocked ones
  // first, the latest unlocked first (no unlock time counts as now), then locked ones by
  // progress, highest first.
  std::vector<AdAchievement> shownAchievements() const;
  // The colour and icon of an achievement's tile by its category text, compared exactly.
  static QColor categoryColor(const QString& category, bool unlocked);
  static QString categoryIcon(const QString& category, bool unlocked);

  // A chip of the filter; an unknown key changes nothing.
  Q_INVOKABLE void selectCategory(const QString& key);
  // Pull-to-refresh: the statistics, then the streak, achievements and bonuses.
  Q_INVOKABLE void refresh();

 signals:
  void changed();
  void hapticRequested(const QString& kind);

 private:
  void notify() { emit changed(); }
  QString localised(qint64 value) const;

  QPointer<AdProviderManager> m_ads;
  Clock& m_clock;
  ScreenLanguage m_language;
  Lifetime m_lifetime;
  bool m_themeDark = true;
  bool m_refreshing = false;
  QString m_category = QStringLiteral("all");
};

}  // namespace brelmx::ledger
