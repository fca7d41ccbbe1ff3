/*
 * Turns the provider's downline, earnings, leaderboard and commissions into the maps and lists
 * that the views read. Nothing is cached: each call reads the provider afresh through the page
 * context and formats numbers and texts for the current language. Lists travel with a state string
 * or loading flag, so that a view can tell waiting from having nothing to show.
 */
#include "features/referral/screens/referral_network_model.h"

#include <algorithm>

#include "app_localizations.h"
#include "features/referral/referral_provider.h"
#include "features/referral/screens/network_head_count.h"
#include "features/referral/screens/referral_views.h"
#include "presentation/localization/screen_language.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

// Upper bound for the tree's rows; the label and rate arrays in tree() must hold at least this
// many entries.
constexpr qint64 kDrawnLevels = 5;

}  // namespace

QVariantMap ReferralNetworkModel::tree() const {
  const auto& l = m_context.language.texts();
  // Indexed by level - 1, like the rates below, so the order of the entries is the order of the
  // levels.
  const QString labels[] = {l.directReferralsLabel(), l.level2NetworkLabel(), l.level3NetworkLabel(),
                            l.level4NetworkLabel(), l.level5NetworkLabel()};
  const char* const rates[] = {"20%", "10%", "5%", "2.5%", "1%"};
  QVariantList rows;
  // Keeps the array index in range and draws at least one row: a level count of 0 gives 1 row, 3
  // gives 3, and 7 gives 5.
  const qint64 shown = std::clamp<qint64>(m_context.levelCount, 1, kDrawnLevels);
  for (qint64 level = 1; level <= shown; ++level) {
    const qint64 count = countLevelReferrals(m_context.provider.downline, level);
    rows << QVariantMap{{"level", level},
                        {"badge", QStringLiteral("L%1").arg(level)},
                        {"label", labels[level - 1]},
                        {"people", l.peopleCount(m_context.number(count))},
                        {"rate", ui::RtlHelper::formatNumberForLocale(m_context.language.code(), QString::fromLatin1(rates[level - 1]))},
                        {"role", referral_views::levelRole(level)},
                        {"lineFrom", referral_views::levelRole(level - 1)},
                        {"highlighted", count > 0}};
  }
  return {{"loading", m_context.provider.isLoadingDownline}, {"rows", rows}};
}

// Appends the node before its children, depth first, so the flat list reads like an open tree. If
// A has the child B and a sibling C, the order is A, B, C with levels 1, 2, 1 and indents 0, 16,
// 0.
void ReferralNetworkModel::addMember(QVariantList& list, const DownlineNode& node, qint64 level) const {
  const auto& l = m_context.language.texts();
  list << QVariantMap{
      {"username", node.username},
      {"level", level},
      {"indent", (level - 1) * 16},
      {"levelText", l.referralLevelN(level)},
      {"referrals", node.children.empty() ? QString() : l.referralNReferrals(static_cast<qint64>(node.children.size()))},
      {"earnings", node.earnings > 0 ? QStringLiteral("+") + m_context.decimal(node.earnings, 2) : QString()},
      {"role", referral_views::levelRole(level)}};
  for (const DownlineNode& child : node.children) addMember(list, child, level + 1);
}

QVariantList ReferralNetworkModel::members() const {
  QVariantList list;
  if (m_context.provider.downline) {
    // Starts at the root's children as level 1, which leaves the user out of the list and matches
    // the numbering of countLevelReferrals.
    for (const DownlineNode& child : m_context.provider.downline->children) addMember(list, child, 1);
  }
  return list;
}

QString ReferralNetworkModel::membersState() const {
  // Loading is tested first, so a reload shows "loading" even while an earlier tree is still held.
  // The leaderboard and the history instead keep showing their entries during a reload.
  if (m_context.provider.isLoadingDownline) return QStringLiteral("loading");
  if (m_context.provider.downline && !m_context.provider.downline->children.empty()) return QStringLiteral("list");
  return QStringLiteral("empty");
}

// One entry per earnings record, in the provider's order; the pending text stays empty unless
// something is pending.
QVariantList ReferralNetworkModel::earnings() const {
  const auto& l = m_context.language.texts();
  QVariantList list;
  for (const EarningsByLevel& e : m_context.provider.earningsByLevel) {
    list << QVariantMap{{"badge", QStringLiteral("L%1").arg(e.level)},
                        {"label", e.levelLabel()},
                        {"referrals", l.referralNReferrals(e.referralCount)},
                        {"total", m_context.decimal(e.totalEarnings, 2) + QStringLiteral(" BRELM")},
                        {"pending", e.pendingEarnings > 0 ? l.referralPendingAmount(m_context.decimal(e.pendingEarnings, 2)) : QString()},
                        {"role", referral_views::levelRole(e.level)}};
  }
  return list;
}

QVariantMap ReferralNetworkModel::network() const {
  return {{"tree", tree()},
          {"membersState", membersState()},
          {"members", members()},
          {"earnings", earnings()},
          {"earningsLoading", m_context.provider.earningsByLevel.empty() && m_context.provider.isLoadingEarnings}};
}

QString ReferralNetworkModel::leaderboardState() const {
  // A load counts as "loading" only while the list is empty; later loads keep the present entries
  // on show.
  if (m_context.provider.isLoadingLeaderboard && m_context.provider.leaderboard.empty()) return QStringLiteral("loading");
  return m_context.provider.leaderboard.empty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QVariantMap ReferralNetworkModel::leaderboard() const {
  QVariantList entries;
  qint64 rank = 0;
  // The rank is the place in the list, not a field of the entry, so the provider's order decides
  // it and equal earnings still get different ranks.
  for (const LeaderboardEntry& e : m_context.provider.leaderboard) {
    ++rank;
    // Medals for the first three: pink, silver, pink.
    const QString medal = rank > 3 ? QString() : rank == 2 ? QStringLiteral("silver") : QStringLiteral("pink");
    entries << QVariantMap{{"rank", QStringLiteral("#%1").arg(rank)},
                           {"medal", medal},
                           {"name", e.displayName.value_or(e.username)},
                           {"referrals", m_context.number(e.totalReferrals)},
                           {"earnings", m_context.decimal(e.totalEarnings, 0) + QStringLiteral(" BRELM")}};
  }
  QVariantMap map{{"state", leaderboardState()}, {"entries", entries}, {"hasPosition", m_context.provider.leaderboardPosition.has_value()}};
  // The "position" key exists only when a position is known; the view has "hasPosition" to test
  // before reading it. This rank comes from the record, unlike the counted ranks of the entries.
  if (const auto& p = m_context.provider.leaderboardPosition) {
    map.insert("position", QVariantMap{{"rank", QStringLiteral("#%1").arg(p->rank)},
                                       {"percentile", p->percentile()},
                                       {"referrals", m_context.number(p->totalReferrals)}});
  }
  return map;
}

QString ReferralNetworkModel::historyState() const {
  // While a further page loads, the commissions already held keep the state at "list".
  if (m_context.provider.isLoadingCommissions && m_context.provider.commissions.empty()) return QStringLiteral("loading");
  return m_context.provider.commissions.empty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QVariantList ReferralNetworkModel::historyRows() const {
  const auto& l = m_context.language.texts();
  QVariantList rows;
  for (const Commission& c : m_context.provider.commissions) {
    // Without a source username the row names the user by number, so the "from" text always has
    // something to insert.
    const QString from = c.sourceUsername ? *c.sourceUsername : l.referralUserNumber(QString::number(c.sourceUserId));
    rows << QVariantMap{{"levelText", l.referralLevelN(c.level)},
                        {"levelRole", referral_views::levelRole(c.level)},
                        {"status", c.statusLabel()},
                        {"statusRole", referral_views::statusRole(c.status)},
                        {"date", ui::RtlHelper::formatDate(m_context.language.code(), c.createdAt)},
                        {"from", l.referralFromUser(from)},
                        {"share", l.referralPercentOfAmount(m_context.decimal(c.commissionPercent, 1), m_context.decimal(c.paymentAmount, 2))},
                        {"amount", QStringLiteral("+") + m_context.decimal(c.tokenAmount, 2) + QStringLiteral(" BRELM")}};
  }
  return rows;
}

QVariantMap ReferralNetworkModel::history() const {
  return {{"state", historyState()}, {"rows", historyRows()}, {"hasMore", m_context.provider.hasMoreCommissions}};
}

// The first two sections and the payout section are always there, and one more is added for each
// level from 2 to 5 that the count reaches. A level count of 3 gives five sections: how it works,
// levels 1, 2 and 3, and payouts.
QVariantList ReferralNetworkModel::guideSections() const {
  const auto& l = m_context.language.texts();
  const auto section = [](const QString& title, const QString& content, const char* icon) {
    return QVariantMap{{"title", title}, {"content", content}, {"icon", QString::fromLatin1(icon)}};
  };
  QVariantList list{section(l.referralHowItWorks(), l.referralShareWithFriends(), "assets/icons/share.svg"),
                    section(l.referralLevel1DirectReferrals(), l.referralLevel1Description(), "assets/icons/users_group.svg")};
  if (m_context.levelCount > 1)
    list << section(l.referralLevel2NetworkGrowth(), l.referralLevel2Description(), "assets/icons/users_group.svg");
  if (m_context.levelCount > 2) list << section(l.referralLevel3PassiveIncome(), l.referralLevel3Description(), "assets/icons/dollar.svg");
  if (m_context.levelCount > 3) list << section(l.referralLevel4DeepNetwork(), l.referralLevel4Description(), "assets/icons/dollar.svg");
  if (m_context.levelCount > 4) list << section(l.referralLevel5MaxReach(), l.referralLevel5Description(), "assets/icons/dollar.svg");
  list << section(l.referralPayouts(), l.referralPayoutsDescription(), "assets/icons/wallet.svg");
  return list;
}

}  // namespace brelmx
