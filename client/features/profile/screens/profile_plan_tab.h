#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "data/models/user.h"
#include "features/profile/records/credit_warning_level.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AdProviderManager;
class AddonProvider;
class Clock;
class CreditProvider;
class ProfileProvider;
struct CreditBalance;
struct UserBandwidth;
namespace l10n {
class AppLocalizations;
}

// The profile screen's Current plan tab: the plan with its state and days left, its details,
// the device and data allowances, the VPN time of a free plan, and for an account without a
// plan its usage figures; colours are named ("lime", "pink", "red", "neutral").
class ProfilePlanTab : public QObject {
  Q_OBJECT
  // Named apart from the tab's QML file, which has the class's name.
  QML_NAMED_ELEMENT(ProfilePlanTabController)
  QML_UNCREATABLE("made by ProfileScreenController")
  Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY changed)
  Q_PROPERTY(QVariantMap planCard READ planCard NOTIFY changed)
  Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY changed)
  Q_PROPERTY(QVariantMap deviceUsage READ deviceUsage NOTIFY changed)
  Q_PROPERTY(QVariantMap bandwidth READ bandwidth NOTIFY changed)
  Q_PROPERTY(QVariantMap vpnTime READ vpnTime NOTIFY changed)
  Q_PROPERTY(QVariantMap usage READ usage NOTIFY changed)

 public:
  struct Actions {
    std::function<std::optional<User>()> user;
    // The rewarded-ad flow; none answers every tap with "not available".
    AdProviderManager* ads = nullptr;
  };

  // The add-on and credit providers may be absent: then no bandwidth card and an empty balance.
  ProfilePlanTab(ProfileProvider& profile, AddonProvider* addons, CreditProvider* credits, Clock& clock,
                 Actions actions, QObject* parent = nullptr);

  void setLanguage(const QString& language);
  bool hasPlan() const;
  QVariantMap planCard() const;
  QVariantList detailRows() const;
  QVariantMap deviceUsage() const;
  // Empty without a bandwidth record.
  QVariantMap bandwidth() const;
  // Empty unless the plan is a free one.
  QVariantMap vpnTime() const;
  QVariantMap usage() const;

  // The watch-ad button: plays an ad when one is ready, else says why none plays.
  Q_INVOKABLE void watchAdTapped();

  static bool isFreePlan(const QString& planName);
  static QString localizedPlanName(const QString& displayName, const l10n::AppLocalizations& t);
  // Whole days to the expiry, truncated toward zero (negative once past).
  static qint64 daysLeft(const QDateTime& expiresAt, const QDateTime& now);
  static QString daysLeftText(qint64 days, const l10n::AppLocalizations& t, const QString& languageCode);
  // The details card's colour: red once past, pink under a week, lime after.
  static QString expiryColour(qint64 days);
  // The plan card's days-left colour: red up to a week, pink up to a month, neutral after.
  static QString remainingColour(qint64 days);
  static CreditWarningLevel warningLevel(const std::optional<CreditBalance>& balance);
  // The ring's centre of the data card: whole gigabytes from 100 up, one decimal below.
  static QString gigabytesLeft(double remaining, const QString& languageCode);
  // The device allowance card for `count` active devices of `max`.
  static QVariantMap deviceCard(qint64 count, qint64 max, const l10n::AppLocalizations& t, const QString& languageCode);
  // The data allowance card; `over` and `near` are the add-on state's own verdicts.
  static QVariantMap bandwidthCard(const UserBandwidth& record, bool over, bool near, const l10n::AppLocalizations& t,
                                   const QString& languageCode);
  // The VPN-time card; `reward` is the next ad's minutes, none without an ad manager.
  static QVariantMap vpnTimeCard(const std::optional<CreditBalance>& balance, std::optional<qint64> reward,
                                 const l10n::AppLocalizations& t, const QString& languageCode);
  // Why no ad plays: a cooldown, the day's limit, or none ready.
  static QString adRefusal(bool cooldown, const QString& cooldownText, int remainingToday,
                           const l10n::AppLocalizations& t);

 signals:
  void changed();
  void snackbar(const QString& message, bool isError);

 private:
  std::optional<User> user() const;
  QString number(qint64 value) const;
  // A backend percentage rounded to a whole one; "-" for one that is no number or beyond any range.
  QString percentText(double percent) const;

  ProfileProvider& m_profile;
  AddonProvider* m_addons;
  CreditProvider* m_credits;
  Clock& m_clock;
  Actions m_actions;
  ScreenLanguage m_language;
};

}  // namespace brelmx
