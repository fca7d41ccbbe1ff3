/*
 * Builds the overview page's data from the provider's code, stats, config, levels and payout
 * summary. The page map gathers the parts made by the other methods, and the calculator's chosen
 * values are passed in by the caller rather than kept here. Parts whose data has not arrived use
 * zeros, placeholders or general texts, so the map can be built at any stage of loading.
 */
#include "features/referral/screens/referral_overview_model.h"

#include "app_localizations.h"
#include "features/referral/referral_provider.h"
#include "features/referral/screens/referral_views.h"
#include "presentation/localization/screen_language.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

using referral_views::Milestone;

// Takes the pairs as an initializer list so that maps can be written inline inside lists. If a key
// is repeated, the later pair replaces the earlier one.
QVariantMap entry(std::initializer_list<std::pair<QString, QVariant>> pairs) {
  QVariantMap map;
  for (const auto& [key, value] : pairs) map.insert(key, value);
  return map;
}

}  // namespace

// Counts as 0 until the stats are there, which also makes the page show the how-it-works steps and
// the milestone start from nothing.
qint64 ReferralOverviewModel::totalReferrals() const {
  return m_context.provider.stats ? m_context.provider.stats->totalReferrals : 0;
}

QString ReferralOverviewModel::body() const {
  // Loading covers only the time before the first code; a reload with a code in hand keeps the
  // page on show.
  if (m_context.provider.isLoadingCode && !m_context.provider.referralCode) return QStringLiteral("loading");
  // Restriction needs geo information that says disabled; a code without geo information leads to
  // the normal content, as does having no code once loading is over.
  if (m_context.provider.referralCode && m_context.provider.referralCode->geoInfo && !m_context.provider.referralCode->geoInfo->isEnabled)
    return QStringLiteral("restricted");
  return QStringLiteral("content");
}

// Every part is filled whatever the body says, so the view chooses by "body" and can rely on the
// keys being present.
QVariantMap ReferralOverviewModel::page(const EarningsPotential& calculatorState) const {
  const auto& l = m_context.language.texts();
  QVariantMap map{{"body", body()},
                  {"hero", hero()},
                  {"geoWarning", m_context.provider.isGeoRestricted() ? geoWarning() : QString()},
                  {"quickStats", quickStats()},
                  {"payout", payoutCard()},
                  {"milestone", milestone()},
                  {"showHowItWorks", totalReferrals() == 0},
                  {"howItWorks", howItWorksSteps()},
                  {"calculator", calculator(calculatorState)}};
  // The conditional yields a temporary optional, a copy of the geo information or none, and
  // binding it to a const reference keeps it alive to the end of the method.
  const auto& geo = m_context.provider.referralCode ? m_context.provider.referralCode->geoInfo : std::nullopt;
  map.insert("restrictedBody", geo && geo->message ? *geo->message : l.referralNotAvailableInRegion());
  return map;
}

QVariantMap ReferralOverviewModel::hero() const {
  const auto& l = m_context.language.texts();
  const bool offer = m_context.provider.hasConcreteOffer();
  QString headline = l.referralInviteFriendsAndEarn();
  QString subtitle = l.referralShareCodeEarnLevels(m_context.levelCount);
  if (offer) {
    // The config is read without a check here, which relies on hasConcreteOffer() being true only
    // when a config is present.
    const qint64 days = m_context.provider.config->refereeBonusDays;
    const QString percent = referral_views::formatPercent(m_context.provider.config->directCommissionPct);
    headline = l.referralOfferHeadline(days, percent);
    subtitle = l.referralOfferSubtitle(days, percent);
  }
  const auto& code = m_context.provider.referralCode;
  return {{"headline", headline},
          {"subtitle", subtitle},
          {"code", code ? code->code : QStringLiteral("--------")},
          {"invited", code && code->invitations > 0 ? l.referralFriendsInvited(code->invitations) : QString()}};
}

// Empty without a code, so a caller can tell that there is nothing to share yet. With a concrete
// offer the message carries the bonus days and the link; otherwise it carries the code and the
// link.
QString ReferralOverviewModel::shareText() const {
  if (!m_context.provider.referralCode) return {};
  const auto& l = m_context.language.texts();
  const QString link = m_context.provider.referralUrl();
  if (m_context.provider.hasConcreteOffer()) return l.referralShareMessage(m_context.provider.config->refereeBonusDays, link);
  return l.shareReferralMessage(m_context.provider.referralCode->code, link);
}

QString ReferralOverviewModel::geoWarning() const {
  const auto& geo = m_context.provider.referralCode ? m_context.provider.referralCode->geoInfo : std::nullopt;
  if (!geo) return {};
  // The message that came with the code wins; the fallback text is built from the number of levels
  // allowed.
  return geo->message ? *geo->message : m_context.language.texts().referralLimitedInRegion(geo->maxLevels);
}

// Three tiles in fixed order, each showing 0 while the stats are missing; the earnings are shown
// without decimals.
QVariantList ReferralOverviewModel::quickStats() const {
  const auto& l = m_context.language.texts();
  const auto& s = m_context.provider.stats;
  return {entry({{"value", m_context.number(s ? s->totalReferrals : 0)},
                 {"label", l.referralReferrals()},
                 {"icon", "assets/icons/users_group.svg"},
                 {"role", "lime"}}),
          entry({{"value", m_context.number(s ? s->activeReferrals : 0)},
                 {"label", l.referralActive()},
                 {"icon", "assets/icons/check_circle.svg"},
                 {"role", "lime"}}),
          entry({{"value", m_context.decimal(s ? s->totalEarnings : 0, 0)},
                 {"label", l.referralBrelmEarned()},
                 {"icon", "assets/icons/dollar.svg"},
                 {"role", "pink"}})};
}

QString ReferralOverviewModel::availablePayout() const {
  return m_context.decimal(m_context.provider.payoutSummary ? m_context.provider.payoutSummary->availablePayout : 0, 2);
}

QVariantMap ReferralOverviewModel::payoutCard() const {
  const auto& l = m_context.language.texts();
  const auto& summary = m_context.provider.payoutSummary;
  const auto& s = m_context.provider.stats;
  // The payout summary takes precedence, the stats stand in until it is there, and 0 is the last
  // resort. Pending follows the same order, so both amounts come from the same source.
  const double total = summary ? summary->totalEarned : s ? s->totalEarnings : 0;
  const double pending = summary ? summary->pendingPayout : s ? s->pendingEarnings : 0;
  const bool enabled = m_context.provider.canRequestPayout();
  // The cast drops any fraction, so a minimum of 12.5 reads as 12 in the label; without a summary
  // the label uses 10.
  const auto minimum = static_cast<qint64>(summary ? summary->minimumPayout : 10);
  return {{"available", availablePayout()},
          {"total", m_context.decimal(total, 1) + QStringLiteral(" BRELM")},
          {"pending", m_context.decimal(pending, 1) + QStringLiteral(" BRELM")},
          {"canWithdraw", enabled},
          {"withdrawLabel", enabled ? l.referralWithdraw() : l.referralMinBrelm(minimum)}};
}

// Any tier name outside the five known ones gets the new-member title.
QString ReferralOverviewModel::tierTitle(const QString& tier) const {
  const auto& l = m_context.language.texts();
  if (tier == QLatin1String("starter")) return l.refTierStarter();
  if (tier == QLatin1String("bronze")) return l.refTierBronze();
  if (tier == QLatin1String("silver")) return l.refTierSilver();
  if (tier == QLatin1String("gold")) return l.refTierGold();
  if (tier == QLatin1String("diamond")) return l.refTierDiamond();
  return l.refTierNewMember();
}

QVariantMap ReferralOverviewModel::milestone() const {
  const auto& l = m_context.language.texts();
  const qint64 n = totalReferrals();
  const Milestone m = Milestone::of(n);
  QVariantMap map{{"title", tierTitle(m.tier)}, {"icon", Milestone::icon(m.tier)}, {"hasNext", m.nextTier.has_value()}};
  // The progress keys are inserted only when there is a next tier, so the view must test "hasNext"
  // before reading them.
  if (m.nextTier) {
    const QString next = tierTitle(*m.nextTier);
    map.insert("nextLine", l.nextTierLabel(next));
    map.insert("progressText", l.referralsProgress(m_context.number(n), m_context.number(m.target)));
    map.insert("progress", m.progress);
    // A gap of exactly one has its own sentence. With a target of 5, 4 referrals choose it, while
    // 3 give the general text with the number 2.
    map.insert("message", m.target - n == 1 ? l.oneMoreReferralUnlock(next) : l.referMoreToBecome(m_context.number(m.target - n), next));
  }
  const std::pair<const char*, QString> badges[] = {{"starter", l.refTierStarter()},
                                                    {"bronze", l.bronzeLabel()},
                                                    {"silver", l.silverLabel()},
                                                    {"gold", l.goldLabel()},
                                                    {"diamond", l.diamondLabel()}};
  QVariantList row;
  for (const auto& [tier, label] : badges) {
    const QString name = QString::fromLatin1(tier);
    // A badge counts as reached from its threshold on, that number included, so all lower badges
    // stay lit as the count grows, whatever the current tier is.
    row << entry({{"label", label}, {"icon", Milestone::icon(name)}, {"reached", n >= Milestone::threshold(name)}});
  }
  map.insert("badges", row);
  return map;
}

QVariantList ReferralOverviewModel::howItWorksSteps() const {
  const auto& l = m_context.language.texts();
  const qint64 levels = m_context.levelCount;
  struct Step {
    qint64 shownFrom;  // the level count the step needs
    const char* role;
    QString title;
    QString description;
    qint64 lastAt;  // the level count that ends on it; 0 never, -1 always
  };
  // Rows must stay in ascending order of shownFrom, because the loop stops at the first step that
  // needs more levels than there are.
  const Step steps[] = {
      {0, "lime", l.referralShareYourCode(), l.referralLevel1Description(), 0},
      {0, "lime", l.referralEarn20Percent(), l.referralYouEarnWhenTheySubscribe(), 1},
      {2, "pink", l.referralLevel2Earn10Percent(), l.referralYouEarnWhenTheirFriendsSubscribe(), 2},
      {3, "pink", l.referralLevel3Earn5Percent(), l.referralPassiveIncomeFromNetworkGrowth(), 3},
      {4, "lime", l.referralLevel4Earn25Percent(), l.referralDeepNetworkEarnings(), 4},
      {5, "red", l.referralLevel5Earn1Percent(), l.referralMaximumPassiveIncome(), -1},
  };
  QVariantList list;
  int number = 0;
  for (const Step& step : steps) {
    ++number;
    // With 3 levels, steps one to four are listed and the fifth, which needs 4, ends the loop; the
    // fourth has lastAt 3 and so is marked as last. With 5 or more levels the sixth is last
    // through its -1.
    if (levels < step.shownFrom) break;
    list << entry({{"number", ui::RtlHelper::formatNumber(m_context.language.code(), number)},
                   {"role", QString::fromLatin1(step.role)},
                   {"title", step.title},
                   {"description", step.description},
                   {"isLast", step.lastAt == -1 || (step.lastAt > 0 && step.lastAt == levels)}});
  }
  return list;
}

// The sliders' limits repeat the ranges noted at the EarningsPotential fields and have to change
// together with them. Rows and sliders for levels two and three appear only when the programme has
// those levels, the same conditions under which calculate() fills their amounts.
QVariantMap ReferralOverviewModel::calculator(const EarningsPotential& c) const {
  const auto& l = m_context.language.texts();
  const auto& levels = m_context.provider.levels;
  const EarningsPotential::Result r = c.calculate(levels);
  const auto money = [this](double v) { return QStringLiteral("$") + m_context.decimal(v, 2); };
  QVariantList sliders{entry({{"label", l.yourDirectReferralsLabel()}, {"role", "lime"}, {"min", 1}, {"max", 50},
                              {"value", c.directReferrals}})};
  // People multiply down the levels: 10 direct referrals with averages of 5 and 3 give 50 people
  // on level two and 150 on level three.
  const qint64 level2People = c.directReferrals * c.avgLevel2Referrals;
  const qint64 level3People = level2People * c.avgLevel3Referrals;
  QVariantList rows{entry({{"label", QStringLiteral("Level 1 (%1 people)").arg(c.directReferrals)},
                           {"role", "lime"},
                           {"amount", money(r.level1)}})};
  if (levels.size() >= 2) {
    sliders << entry({{"label", l.avgReferralsL2Label()}, {"role", "pink"}, {"min", 0}, {"max", 20},
                      {"value", c.avgLevel2Referrals}});
    rows << entry({{"label", QStringLiteral("Level 2 (%1 people)").arg(level2People)}, {"role", "pink"}, {"amount", money(r.level2)}});
  }
  if (levels.size() >= 3) {
    sliders << entry({{"label", l.avgReferralsL3Label()}, {"role", "pink"}, {"min", 0}, {"max", 10},
                      {"value", c.avgLevel3Referrals}});
    rows << entry({{"label", QStringLiteral("Level 3 (%1 people)").arg(level3People)}, {"role", "pink"}, {"amount", money(r.level3)}});
  }
  // Without levels the card is marked invisible, though the map still holds a level-one row worked
  // out at the fallback rate.
  return {{"visible", !levels.empty()},
          {"sliders", sliders},
          {"rows", rows},
          {"total", money(r.total) + QStringLiteral("/") + l.monthlyAbbr()},
          {"footnote", l.basedOnSubscription(m_context.decimal(EarningsPotential::kSubscriptionPrice, 2))}};
}

}  // namespace brelmx
