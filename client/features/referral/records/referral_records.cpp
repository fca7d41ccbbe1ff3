#include "features/referral/records/referral_records.h"

#include "features/referral/records/referral_reading.h"

namespace brelmx {

ReferralGeoInfo ReferralGeoInfo::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  ReferralGeoInfo g;
  g.isEnabled = r.flag({"is_enabled"}).value_or(true);
  g.maxLevels = r.integer({"max_levels"}).value_or(3);
  g.message = r.text({"message"});
  r.text({"country_code"});
  return g;
}

QString ReferralCode::referralUrl(const QString& linkBase) const { return linkBase + QStringLiteral("/ref/") + code; }

ReferralCode ReferralCode::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  ReferralCode c;
  c.code = r.text({"code"}).value_or(QString());
  c.invitations = r.integer({"invitations"}).value_or(0);
  if (const auto* geo = r.object({"geo_info"})) c.geoInfo = ReferralGeoInfo::fromJson(*geo);
  r.integer({"id"});
  r.text({"created_at"});
  return c;
}

ReferralStats ReferralStats::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  ReferralStats s;
  s.totalReferrals = r.integer({"total_referrals"}).value_or(0);
  s.activeReferrals = r.integer({"active_referrals"}).value_or(0);
  s.totalEarnings = r.lenientNumber({"total_earnings"});
  s.pendingEarnings = r.lenientNumber({"pending_earnings"});
  r.integer({"total_clicks"});
  return s;
}

ReferralConfig ReferralConfig::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  ReferralConfig c;
  c.maxLevels = r.integer({"max_levels"}).value_or(3);
  c.refereeBonusDays = r.integer({"referee_bonus_days"}).value_or(0);
  c.directCommissionPct = r.lenientNumber({"direct_commission_pct"});
  r.flag({"is_enabled"});
  r.integer({"cooldown_days"});
  if (const auto* geo = r.object({"geo_info"})) ReferralGeoInfo::fromJson(*geo);
  return c;
}

CommissionLevel CommissionLevel::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  r.integer({"id"});
  r.integer({"level"});
  r.text({"description"});
  r.flag({"is_active"});
  return CommissionLevel{r.lenientNumber({"commission_percent"})};
}

QString Commission::statusLabel() const {
  if (status == u"PENDING") return QStringLiteral("Pending");
  if (status == u"CREDITED") return QStringLiteral("Credited");
  if (status == u"PAYOUT_PENDING") return QStringLiteral("Payout Pending");
  if (status == u"PAID") return QStringLiteral("Paid");
  if (status == u"FAILED") return QStringLiteral("Failed");
  return status;
}

Commission Commission::fromJson(const ReferralJson& json, const QDateTime& now) {
  const JsonReader r(json);
  Commission c;
  c.sourceUserId = r.integer({"source_user_id"}).value_or(0);
  c.sourceUsername = r.text({"source_username"});
  c.level = r.integer({"level"}).value_or(1);
  c.paymentAmount = r.lenientNumber({"payment_amount"});
  c.commissionPercent = r.lenientNumber({"commission_percent"});
  c.tokenAmount = r.lenientNumber({"token_amount"});
  c.status = r.text({"status"}).value_or(QStringLiteral("PENDING"));
  c.createdAt = referralDate(r, {"created_at"}, now);
  r.integer({"id"});
  r.integer({"beneficiary_id"});
  r.integer({"payment_id"});
  r.text({"notes"});
  r.text({"credited_at"});
  return c;
}

DownlineNode DownlineNode::fromJson(const ReferralJson& json, const QDateTime& now) {
  const JsonReader r(json);
  DownlineNode n;
  n.username = r.text({"username"}).value_or(QString());
  n.earnings = r.lenientNumber({"earnings"});
  if (const auto* children = r.objectList({"children"})) {
    for (const auto& child : *children) n.children.push_back(fromJson(child, now));
  }
  r.integer({"user_id"});
  r.integer({"level"});
  r.integer({"direct_referrals"});
  r.integer({"total_downline"});
  r.text({"display_name"});
  r.text({"joined_at"});
  return n;
}

QString EarningsByLevel::levelLabel() const {
  if (level == 1) return QStringLiteral("Direct");
  return QStringLiteral("Level ") + QString::number(level);
}

EarningsByLevel EarningsByLevel::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  EarningsByLevel e;
  e.level = r.integer({"level"}).value_or(1);
  e.referralCount = r.integer({"referral_count"}).value_or(0);
  e.totalEarnings = r.lenientNumber({"total_earnings"});
  e.pendingEarnings = r.lenientNumber({"pending_earnings"});
  return e;
}

Payout Payout::fromJson(const ReferralJson& json, const QDateTime&) {
  const JsonReader r(json);
  r.integer({"id"});
  r.integer({"user_id"});
  for (const char* key : {"status", "tx_hash", "wallet_address", "error_message", "notes", "processed_at", "created_at",
                          "updated_at"}) {
    r.text({key});
  }
  return {};
}

PayoutSummary PayoutSummary::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  PayoutSummary p;
  p.totalEarned = r.lenientNumber({"total_earned"});
  p.pendingPayout = r.lenientNumber({"pending_payout"});
  p.availablePayout = r.lenientNumber({"available_payout"});
  const double minimum = r.lenientNumber({"minimum_payout"});
  p.minimumPayout = minimum > 0 ? minimum : 10;
  return p;
}

LeaderboardEntry LeaderboardEntry::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  LeaderboardEntry e;
  e.username = r.text({"username"}).value_or(QString());
  e.displayName = r.text({"display_name"});
  e.totalReferrals = r.integer({"total_referrals"}).value_or(0);
  e.totalEarnings = r.lenientNumber({"total_earnings"});
  r.integer({"user_id"});
  r.integer({"rank"});
  return e;
}

QString LeaderboardPosition::percentile() const {
  if (totalParticipants == 0) return QStringLiteral("N/A");
  const double share = static_cast<double>(rank) / static_cast<double>(totalParticipants) * 100.0;
  return QStringLiteral("Top ") + QString::number(share, 'f', 1) + QLatin1Char('%');
}

LeaderboardPosition LeaderboardPosition::fromJson(const ReferralJson& json) {
  const JsonReader r(json);
  LeaderboardPosition p;
  p.rank = r.integer({"rank"}).value_or(0);
  p.totalReferrals = r.integer({"total_referrals"}).value_or(0);
  p.totalParticipants = r.integer({"total_participants"}).value_or(0);
  return p;
}

}  // namespace brelmx
