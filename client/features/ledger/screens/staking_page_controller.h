#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/utils/lifetime.h"
#include "features/ledger/screens/stake_sheet_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class Clock;
}

namespace brelmx::ledger {

class WalletProvider;
struct ActiveStake;
struct StakingTier;

// The wallet screen's staking page: the summary, the stakes with their claim and unstake
// actions, the tiers that can be staked, and the outcome texts of each action. The stake
// sheet has a controller of its own (StakeSheetController).
class StakingPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletScreenController")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool themeDark READ themeDark WRITE setThemeDark NOTIFY changed)
  // Tiers are loading and none are known yet.
  Q_PROPERTY(bool showLoading READ showLoading NOTIFY changed)
  Q_PROPERTY(QString totalStaked READ totalStaked NOTIFY changed)
  // "≈ 2 hr 5 min VPN time" with at least one stake, else empty.
  Q_PROPERTY(QString vpnTimeLine READ vpnTimeLine NOTIFY changed)
  // "Claim (n)" while stakes have benefits to claim, else empty.
  Q_PROPERTY(QString claimAllLabel READ claimAllLabel NOTIFY changed)
  Q_PROPERTY(bool claiming READ claiming NOTIFY changed)
  Q_PROPERTY(bool staking READ staking NOTIFY changed)
  Q_PROPERTY(bool hasStakes READ hasStakes NOTIFY changed)
  Q_PROPERTY(QString stakeCount READ stakeCount NOTIFY changed)
  Q_PROPERTY(QString readyCount READ readyCount NOTIFY changed)
  Q_PROPERTY(int stakeTotal READ stakeTotal NOTIFY changed)
  Q_PROPERTY(int tierTotal READ tierTotal NOTIFY changed)
  Q_PROPERTY(QVariantList stakes READ stakes NOTIFY changed)
  Q_PROPERTY(QVariantList tiers READ tiers NOTIFY changed)
  Q_PROPERTY(bool howItWorksExpanded READ howItWorksExpanded NOTIFY changed)
  Q_PROPERTY(QColor green READ green NOTIFY changed)
  Q_PROPERTY(QColor pink READ pink NOTIFY changed)

 public:
  StakingPageController(WalletProvider& wallet, Clock& clock, QObject* parent = nullptr);
  ~StakingPageController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool themeDark() const { return m_themeDark; }
  void setThemeDark(bool dark);
  bool showLoading() const;
  QString totalStaked() const;
  QString vpnTimeLine() const;
  QString claimAllLabel() const;
  bool claiming() const;
  bool staking() const;
  bool hasStakes() const;
  QString stakeCount() const;
  QString readyCount() const;
  int stakeTotal() const;
  int tierTotal() const;
  QVariantList stakes() const;
  QVariantList tiers() const;
  bool howItWorksExpanded() const { return m_howItWorks; }
  QColor green() const;
  QColor pink() const;

  // The text of a whole number of seconds: "45s", "10m", "1h", "1h 30m".
  QString formatStakingSeconds(qint64 seconds) const;
  // The tier's gradient (start, end), ink and icon by its name.
  static std::pair<QColor, QColor> tierColors(const QString& name);
  QColor tierInk(const QString& name) const;
  static QString tierIcon(const QString& name);

  Q_INVOKABLE void toggleHowItWorks();
  Q_INVOKABLE bool canStake(int tierIndex) const;
  // The unstake dialog's question for the stake with `stakeId`.
  Q_INVOKABLE QString unstakeQuestion(const QString& stakeId) const;
  Q_INVOKABLE void claimAll();
  Q_INVOKABLE void claim(int index);
  // After the user said yes in the unstake dialog: the stake it named, wherever a reload has
  // moved it since; none when it has gone.
  Q_INVOKABLE void unstake(const QString& stakeId);
  // The stake sheet's controller for the tier at `index`, owned by `sheet`.
  Q_INVOKABLE brelmx::ledger::StakeSheetController* createStakeSheet(int index, QObject* sheet);

 signals:
  void changed();
  // "success" or "error".
  void snackBarRequested(const QString& message, const QString& type);

 private:
  void notify() { emit changed(); }
  const ActiveStake* stakeAt(int index) const;
  const ActiveStake* stakeWithId(const QString& stakeId) const;
  QString localised(qint64 value) const;
  void showError();

  WalletProvider& m_wallet;
  Clock& m_clock;
  Lifetime m_lifetime;
  ScreenLanguage m_language;
  bool m_themeDark = true;
  bool m_howItWorks = false;
};

}  // namespace brelmx::ledger
