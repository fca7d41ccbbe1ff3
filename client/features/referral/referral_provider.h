#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/referral/records/referral_records.h"
#include "features/referral/referrals_api.h"

namespace brelmx {

class Clock;

// The whole state of the referral programme, loaded through ReferralsApi. No operation throws:
// a failure is logged and the previous state stays (the list rules aside).
class ReferralProvider : public QObject {
  Q_OBJECT

 public:
  struct Platform {
    // Puts plain text on the clipboard.
    std::function<void(const QString&)> copyText;
    // Hands a message and its subject to the desktop's share facility.
    std::function<void(const QString& text, const QString& subject)> shareText;
  };
  // What became of a payout asked for from the sheet's address field.
  enum class PayoutOutcome { requested, addressInvalid, failed };

  ReferralProvider(RestApiClient& client, Clock& clock, QString linkBase, Platform platform, QObject* parent = nullptr);
  ~ReferralProvider() override;

  QCoro::Task<void> loadAll();
  QCoro::Task<void> refresh();
  QCoro::Task<void> loadReferralCode();
  QCoro::Task<void> loadStats();
  QCoro::Task<void> loadConfig();
  QCoro::Task<void> loadLevels();
  QCoro::Task<void> loadCommissions();
  QCoro::Task<void> loadEarningsByLevel();
  QCoro::Task<void> loadDownline();
  QCoro::Task<void> loadPayouts();
  QCoro::Task<void> loadPayoutSummary();
  QCoro::Task<void> loadLeaderboard();
  QCoro::Task<void> loadLeaderboardPosition();
  // The created payout, or none.
  QCoro::Task<std::optional<Payout>> requestPayout(std::optional<QString> walletAddress);
  // The sheet's field: trimmed, empty means the saved wallet, any other text must pass the
  // address rule first (a field error, nothing sent, when it does not or no rule is set).
  QCoro::Task<PayoutOutcome> requestPayoutFromField(QString typed);
  // The wallet's address check (checksummed addresses included).
  void setAddressRule(std::function<bool(const QString&)> rule) { m_addressRule = std::move(rule); }

  void shareReferralCode(const QString& text, const QString& subject) const;
  void copyReferralUrl() const;
  void copyReferralCode() const;

  // Drops everything of the account that signed out; answers still on their way are dropped.
  void resetForSignOut();

  bool canRequestPayout() const;
  bool isGeoRestricted() const;
  bool hasConcreteOffer() const;
  QString referralUrl() const;

  std::optional<ReferralCode> referralCode;
  std::optional<ReferralStats> stats;
  std::optional<ReferralConfig> config;
  std::vector<CommissionLevel> levels;
  std::vector<Commission> commissions;
  std::vector<LeaderboardEntry> leaderboard;
  std::optional<LeaderboardPosition> leaderboardPosition;
  std::optional<DownlineNode> downline;
  std::vector<EarningsByLevel> earningsByLevel;
  std::optional<PayoutSummary> payoutSummary;
  std::vector<Payout> payouts;
  bool isLoadingCode = false;
  bool isLoadingCommissions = false;
  bool isLoadingLeaderboard = false;
  bool isLoadingDownline = false;
  bool isLoadingEarnings = false;
  bool isRequestingPayout = false;
  bool commissionsLoaded = false;
  bool leaderboardLoaded = false;
  bool earningsLoaded = false;
  bool downlineLoaded = false;
  bool hasMoreCommissions = true;

 signals:
  void changed();

 private:
  void notify() { emit changed(); }
  void failed(const char* what, const std::exception& e) const;

  ReferralsApi m_api;
  Clock& m_clock;
  QString m_linkBase;
  Platform m_platform;
  std::function<bool(const QString&)> m_addressRule;
  Lifetime m_lifetime;
};

}  // namespace brelmx
