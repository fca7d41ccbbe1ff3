#include "features/referral/referral_provider.h"

#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& referralProviderLog() {
  static const Logger logger(QStringLiteral("ReferralProvider"));
  return logger;
}

constexpr std::size_t kCommissionPage = 50;

bool emptyAnswer(const ReferralJson& answer) { return answer.empty(); }

}  // namespace

ReferralProvider::ReferralProvider(RestApiClient& client, Clock& clock, QString linkBase, Platform platform,
                                   QObject* parent)
    : QObject(parent), m_api(client), m_clock(clock), m_linkBase(std::move(linkBase)), m_platform(std::move(platform)) {}

ReferralProvider::~ReferralProvider() { m_lifetime.end(); }

void ReferralProvider::resetForSignOut() {
  m_lifetime.renew();
  referralCode.reset();
  stats.reset();
  config.reset();
  levels.clear();
  commissions.clear();
  leaderboard.clear();
  leaderboardPosition.reset();
  downline.reset();
  earningsByLevel.clear();
  payoutSummary.reset();
  payouts.clear();
  isLoadingCode = isLoadingCommissions = isLoadingLeaderboard = isLoadingDownline = isLoadingEarnings = false;
  isRequestingPayout = false;
  commissionsLoaded = leaderboardLoaded = earningsLoaded = downlineLoaded = false;
  hasMoreCommissions = true;
  notify();
}

void ReferralProvider::failed(const char* what, const std::exception& e) const {
  referralProviderLog().warning(QString::fromLatin1(what) + QString::fromUtf8(e.what()));
}

QCoro::Task<void> ReferralProvider::loadAll() {
  auto code = loadReferralCode();
  auto s = loadStats();
  auto c = loadConfig();
  auto l = loadLevels();
  auto summary = loadPayoutSummary();
  auto position = loadLeaderboardPosition();
  co_await std::move(code);
  co_await std::move(s);
  co_await std::move(c);
  co_await std::move(l);
  co_await std::move(summary);
  co_await std::move(position);
}

QCoro::Task<void> ReferralProvider::refresh() { co_await loadAll(); }

QCoro::Task<void> ReferralProvider::loadReferralCode() {
  const Lifetime::Watch alive = m_lifetime.watch();
  isLoadingCode = true;
  notify();
  const ReferralJson answer = co_await m_api.getReferralCode();
  alive.ensureAlive();
  try {
    if (!emptyAnswer(answer)) referralCode = ReferralCode::fromJson(answer);
  } catch (const std::exception& e) {
    failed("Failed to load referral code: ", e);
  }
  isLoadingCode = false;
  notify();
}

QCoro::Task<void> ReferralProvider::loadStats() {
  const Lifetime::Watch alive = m_lifetime.watch();
  notify();
  const ReferralJson answer = co_await m_api.getReferralStats();
  alive.ensureAlive();
  try {
    if (!emptyAnswer(answer)) stats = ReferralStats::fromJson(answer);
  } catch (const std::exception& e) {
    failed("Failed to load referral stats: ", e);
  }
  notify();
}

QCoro::Task<void> ReferralProvider::loadConfig() {
  const Lifetime::Watch alive = m_lifetime.watch();
  notify();
  const ReferralJson answer = co_await m_api.getReferralConfig();
  alive.ensureAlive();
  try {
    if (!emptyAnswer(answer)) config = ReferralConfig::fromJson(answer);
  } catch (const std::exception& e) {
    failed("Failed to load referral config: ", e);
  }
  notify();
}

QCoro::Task<void> ReferralProvider::loadLevels() {
  const Lifetime::Watch alive = m_lifetime.watch();
  notify();
  const ReferralJson answer = co_await m_api.getCommissionLevels();
  alive.ensureAlive();
  try {
    std::vector<CommissionLevel> read;
    for (const auto& element : answer) read.push_back(CommissionLevel::fromJson(element));
    levels = std::move(read);
  } catch (const std::exception& e) {
    failed("Failed to load commission levels: ", e);
  }
  notify();
}

QCoro::Task<void> ReferralProvider::loadCommissions() {
  if (isLoadingCommissions || !hasMoreCommissions) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  isLoadingCommissions = true;
  notify();
  const ReferralJson page = co_await m_api.getCommissions(static_cast<qint64>(commissions.size()));
  alive.ensureAlive();
  try {
    std::vector<Commission> read;
    const QDateTime now = m_clock.now();
    for (const auto& element : page) read.push_back(Commission::fromJson(element, now));
    commissions.insert(commissions.end(), read.begin(), read.end());
    hasMoreCommissions = read.size() >= kCommissionPage;
  } catch (const std::exception& e) {
    failed("Failed to load commissions: ", e);
    hasMoreCommissions = false;
  }
  commissionsLoaded = true;
  isLoadingCommissions = false;
  notify();
}

QCoro::Task<void> ReferralProvider::loadEarningsByLevel() {
  if (isLoadingEarnings || earningsLoaded) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  isLoadingEarnings = true;
  notify();
  const ReferralJson answer = co_await m_api.getMLMEarnings();
  alive.ensureAlive();
  try {
    const auto list = answer.find("levels");
    if (list != answer.end() && list->is_array()) {
      std::vector<EarningsByLevel> read;
      for (const auto& element : *list) read.push_back(EarningsByLevel::fromJson(element));
      earningsByLevel = std::move(read);
    } else if (!emptyAnswer(answer)) {
      earningsByLevel = {EarningsByLevel::fromJson(answer)};
    }
  } catch (const std::exception& e) {
    failed("Failed to load earnings by level: ", e);
  }
  earningsLoaded = true;
  isLoadingEarnings = false;
  notify();
}

QCoro::Task<void> ReferralProvider::loadDownline() {
  if (isLoadingDownline || downlineLoaded) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  isLoadingDownline = true;
  notify();
  const ReferralJson answer = co_await m_api.getMLMDownline();
  alive.ensureAlive();
  try {
    if (!emptyAnswer(answer)) downline = DownlineNode::fromJson(answer, m_clock.now());
  } catch (const std::exception& e) {
    failed("Failed to load downline: ", e);
  }
  downlineLoaded = true;
  isLoadingDownline = false;
  notify();
}

QCoro::Task<void> ReferralProvider::loadPayouts() {
  const Lifetime::Watch alive = m_lifetime.watch();
  payouts.clear();
  notify();
  const ReferralJson answer = co_await m_api.getPayouts(0);
  alive.ensureAlive();
  try {
    std::vector<Payout> read;
    for (const auto& element : answer) read.push_back(Payout::fromJson(element, m_clock.now()));
    payouts = std::move(read);
  } catch (const std::exception& e) {
    failed("Failed to load payouts: ", e);
  }
  notify();
}

QCoro::Task<void> ReferralProvider::loadPayoutSummary() {
  const Lifetime::Watch alive = m_lifetime.watch();
  notify();
  const ReferralJson answer = co_await m_api.getPayoutSummary();
  alive.ensureAlive();
  try {
    if (!emptyAnswer(answer)) payoutSummary = PayoutSummary::fromJson(answer);
  } catch (const std::exception& e) {
    failed("Failed to load payout summary: ", e);
  }
  notify();
}

QCoro::Task<void> ReferralProvider::loadLeaderboard() {
  if (isLoadingLeaderboard || leaderboardLoaded) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  isLoadingLeaderboard = true;
  notify();
  const ReferralJson answer = co_await m_api.getLeaderboard();
  alive.ensureAlive();
  try {
    std::vector<LeaderboardEntry> read;
    for (const auto& element : answer) read.push_back(LeaderboardEntry::fromJson(element));
    leaderboard = std::move(read);
  } catch (const std::exception& e) {
    failed("Failed to load leaderboard: ", e);
  }
  leaderboardLoaded = true;
  isLoadingLeaderboard = false;
  notify();
}

QCoro::Task<void> ReferralProvider::loadLeaderboardPosition() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const ReferralJson answer = co_await m_api.getLeaderboardPosition();
  alive.ensureAlive();
  try {
    if (!emptyAnswer(answer)) {
      leaderboardPosition = LeaderboardPosition::fromJson(answer);
      notify();
    }
  } catch (const std::exception& e) {
    failed("Failed to load leaderboard position: ", e);
  }
}

QCoro::Task<std::optional<Payout>> ReferralProvider::requestPayout(std::optional<QString> walletAddress) {
  const Lifetime::Watch alive = m_lifetime.watch();
  isRequestingPayout = true;
  notify();
  std::optional<Payout> created;
  try {
    const ReferralJson answer = co_await m_api.requestPayout(std::move(walletAddress));
    alive.ensureAlive();
    if (!emptyAnswer(answer)) {
      created = Payout::fromJson(answer, m_clock.now());
      co_await loadPayoutSummary();
      alive.ensureAlive();
      co_await loadPayouts();
      alive.ensureAlive();
    }
  } catch (const std::exception& e) {
    alive.ensureAlive();
    failed("Failed to request payout: ", e);
    created.reset();
  }
  isRequestingPayout = false;
  notify();
  co_return created;
}

QCoro::Task<ReferralProvider::PayoutOutcome> ReferralProvider::requestPayoutFromField(QString typed) {
  const QString address = typed.trimmed();
  if (!address.isEmpty() && !(m_addressRule && m_addressRule(address))) co_return PayoutOutcome::addressInvalid;
  std::optional<QString> wallet;
  if (!address.isEmpty()) wallet = address;
  std::optional<Payout> created = co_await requestPayout(std::move(wallet));
  if (!created) co_return PayoutOutcome::failed;
  co_return PayoutOutcome::requested;
}

bool ReferralProvider::canRequestPayout() const {
  return payoutSummary && payoutSummary->availablePayout >= payoutSummary->minimumPayout;
}

bool ReferralProvider::isGeoRestricted() const {
  return referralCode && referralCode->geoInfo && (!referralCode->geoInfo->isEnabled || referralCode->geoInfo->maxLevels < 3);
}

bool ReferralProvider::hasConcreteOffer() const {
  return config && config->refereeBonusDays > 0 && config->directCommissionPct > 0;
}

QString ReferralProvider::referralUrl() const { return referralCode ? referralCode->referralUrl(m_linkBase) : QString(); }

void ReferralProvider::shareReferralCode(const QString& text, const QString& subject) const {
  if (referralCode && m_platform.shareText) m_platform.shareText(text, subject);
}

void ReferralProvider::copyReferralUrl() const {
  if (referralCode && m_platform.copyText) m_platform.copyText(referralUrl());
}

void ReferralProvider::copyReferralCode() const {
  if (referralCode && m_platform.copyText) m_platform.copyText(referralCode->code);
}

}  // namespace brelmx
