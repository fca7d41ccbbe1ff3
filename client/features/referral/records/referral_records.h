#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace brelmx {

// The referral programme's records, each read from one object of an answer: snake-case keys
// only, strict integers, texts and flags (another JSON type throws JsonTypeError), decimals read
// leniently, and the keys the backend sends but the client keeps none of still type-checked.
using ReferralJson = nlohmann::ordered_json;

struct ReferralGeoInfo {
  bool isEnabled = true;
  qint64 maxLevels = 3;
  std::optional<QString> message;
  static ReferralGeoInfo fromJson(const ReferralJson& json);
};

struct ReferralCode {
  QString code;
  qint64 invitations = 0;
  std::optional<ReferralGeoInfo> geoInfo;
  // The link base, "/ref/" and the code.
  QString referralUrl(const QString& linkBase) const;
  static ReferralCode fromJson(const ReferralJson& json);
};

struct ReferralStats {
  qint64 totalReferrals = 0;
  qint64 activeReferrals = 0;
  double totalEarnings = 0;
  double pendingEarnings = 0;
  static ReferralStats fromJson(const ReferralJson& json);
};

struct ReferralConfig {
  qint64 maxLevels = 3;
  qint64 refereeBonusDays = 0;
  double directCommissionPct = 0;
  static ReferralConfig fromJson(const ReferralJson& json);
};

struct CommissionLevel {
  double commissionPercent = 0;
  static CommissionLevel fromJson(const ReferralJson& json);
};

struct Commission {
  qint64 sourceUserId = 0;
  std::optional<QString> sourceUsername;
  qint64 level = 1;
  double paymentAmount = 0;
  double commissionPercent = 0;
  double tokenAmount = 0;
  QString status = QStringLiteral("PENDING");
  QDateTime createdAt;
  // The English label of the five known status words; any other word as it is.
  QString statusLabel() const;
  static Commission fromJson(const ReferralJson& json, const QDateTime& now);
};

struct DownlineNode {
  QString username;
  double earnings = 0;
  std::vector<DownlineNode> children;
  static DownlineNode fromJson(const ReferralJson& json, const QDateTime& now);
};

struct EarningsByLevel {
  qint64 level = 1;
  qint64 referralCount = 0;
  double totalEarnings = 0;
  double pendingEarnings = 0;
  // "Direct", "Level 2", "Level 3", else "Level " and the number.
  QString levelLabel() const;
  static EarningsByLevel fromJson(const ReferralJson& json);
};

// One payout; the client keeps none of its values, only that the answer was one.
struct Payout {
  static Payout fromJson(const ReferralJson& json, const QDateTime& now);
};

struct PayoutSummary {
  double totalEarned = 0;
  double pendingPayout = 0;
  double availablePayout = 0;
  double minimumPayout = 10;
  static PayoutSummary fromJson(const ReferralJson& json);
};

struct LeaderboardEntry {
  QString username;
  std::optional<QString> displayName;
  qint64 totalReferrals = 0;
  double totalEarnings = 0;
  static LeaderboardEntry fromJson(const ReferralJson& json);
};

struct LeaderboardPosition {
  qint64 rank = 0;
  qint64 totalReferrals = 0;
  qint64 totalParticipants = 0;
  // "Top " and rank / participants * 100 with one decimal and "%"; "N/A" without participants.
  QString percentile() const;
  static LeaderboardPosition fromJson(const ReferralJson& json);
};

}  // namespace brelmx
