#include "features/referral/screens/referral_screen_controller.h"

#include <QTimer>

#include "app_localizations.h"
#include "features/referral/referral_provider.h"
#include "features/referral/screens/referral_network_model.h"
#include "features/referral/screens/referral_overview_model.h"

namespace brelmx {

namespace {

const char* const kTabIcons[] = {"assets/icons/gift.svg", "assets/icons/users_group.svg", "assets/icons/medal.svg"};
constexpr int kTabs = 3;
constexpr int kCopiedMessageMs = 1000;
constexpr int kMessageMs = 3000;

}  // namespace

ReferralScreenController::ReferralScreenController(ReferralProvider& provider, Actions actions, QObject* parent)
    : QObject(parent), m_provider(provider), m_actions(std::move(actions)) {
  connect(&m_provider, &ReferralProvider::changed, this, &ReferralScreenController::providerChanged);
}

ReferralScreenController::~ReferralScreenController() { m_lifetime.end(); }

void ReferralScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

void ReferralScreenController::setEmbedded(bool embedded) {
  if (m_embedded == embedded) return;
  m_embedded = embedded;
  emit changed();
}

void ReferralScreenController::setInitialTab(int tab) {
  if (m_initialTab == tab) return;
  m_initialTab = tab;
  emit changed();
}

int ReferralScreenController::shownTab() const {
  if (!m_embedded) return m_currentTab;
  return m_initialTab >= 0 && m_initialTab < kTabs ? m_initialTab : 0;
}

QString ReferralScreenController::tabIcon(int index) {
  return QString::fromLatin1(index >= 0 && index < kTabs ? kTabIcons[index] : kTabIcons[0]);
}

QVariantList ReferralScreenController::tabs() const {
  const auto& l = m_language.texts();
  const QString labels[] = {l.referralTabInvite(), l.referralTabNetwork(), l.referralTabLeaders()};
  QVariantList list;
  for (int i = 0; i < kTabs; ++i)
    list << QVariantMap{{"label", labels[i]}, {"icon", tabIcon(i)}, {"selected", i == m_currentTab}};
  return list;
}

QString ReferralScreenController::leadingIcon() const {
  if (m_actions.canGoBack && m_actions.canGoBack()) return QStringLiteral("back");
  return QStringLiteral("assets/icons/home.svg");
}

ReferralPageContext ReferralScreenController::context() const { return {m_provider, m_language, levelCount()}; }

int ReferralScreenController::levelCount() const {
  if (m_provider.config) return static_cast<int>(m_provider.config->maxLevels);
  if (m_provider.referralCode && m_provider.referralCode->geoInfo)
    return static_cast<int>(m_provider.referralCode->geoInfo->maxLevels);
  return 3;
}

QVariantMap ReferralScreenController::overview() const {
  return ReferralOverviewModel(context()).page(m_calculator);
}

QVariantMap ReferralScreenController::network() const {
  return ReferralNetworkModel(context()).network();
}

QVariantMap ReferralScreenController::leaderboard() const {
  return ReferralNetworkModel(context()).leaderboard();
}

QVariantMap ReferralScreenController::history() const {
  return ReferralNetworkModel(context()).history();
}

QVariantList ReferralScreenController::guideSections() const {
  return ReferralNetworkModel(context()).guideSections();
}

QVariantMap ReferralScreenController::payoutSheet() const {
  return {{"available", ReferralOverviewModel(context()).availablePayout() + QStringLiteral(" BRELM")},
          {"busy", m_provider.isRequestingPayout},
          {"fieldError", m_payoutError}};
}

void ReferralScreenController::screenShown() {
  m_shown = true;
  m_provider.loadAll();
  startTabLoads();
}

void ReferralScreenController::refresh() { refreshed(); }

QCoro::Task<void> ReferralScreenController::refreshed() { co_await m_provider.refresh(); }

void ReferralScreenController::providerChanged() {
  emit changed();
  // A later notification is the next build: it may start a load that was not possible before.
  if (m_shown) QTimer::singleShot(0, this, &ReferralScreenController::startTabLoads);
}

void ReferralScreenController::startTabLoads() {
  const bool networkDrawn = !m_embedded || shownTab() == 1;
  const bool leadersDrawn = !m_embedded || shownTab() == 2;
  if (networkDrawn && !m_provider.downlineLoaded && !m_provider.isLoadingDownline) m_provider.loadDownline();
  if (networkDrawn && !m_provider.earningsLoaded && !m_provider.isLoadingEarnings) m_provider.loadEarningsByLevel();
  if (leadersDrawn && !m_provider.leaderboardLoaded && !m_provider.isLoadingLeaderboard) m_provider.loadLeaderboard();
}

void ReferralScreenController::selectTab(int index) {
  if (m_embedded || index < 0 || index >= kTabs) return;
  m_currentTab = index;
  emit changed();
  emit tabRequested(index);
}

void ReferralScreenController::pageShown(int index) {
  if (m_embedded || index < 0 || index >= kTabs || index == m_currentTab) return;
  m_currentTab = index;
  emit changed();
}

void ReferralScreenController::leadingTapped() {
  if (m_actions.canGoBack && m_actions.canGoBack()) {
    if (m_actions.back) m_actions.back();
  } else if (m_actions.home) {
    m_actions.home();
  }
}

void ReferralScreenController::copyCode() {
  m_provider.copyReferralCode();
  emit snackbarRequested(m_language.texts().codeCopied(), QStringLiteral("info"), kCopiedMessageMs);
}

void ReferralScreenController::copyLink() {
  m_provider.copyReferralUrl();
  emit snackbarRequested(m_language.texts().linkCopied(), QStringLiteral("info"), kCopiedMessageMs);
}

void ReferralScreenController::share() {
  const QString text = ReferralOverviewModel(context()).shareText();
  if (text.isEmpty()) return;
  m_provider.shareReferralCode(text, m_language.texts().shareReferralSubject());
}

void ReferralScreenController::goShare() {
  if (m_embedded) {
    emit goToInviteRequested();
    return;
  }
  selectTab(0);
}

void ReferralScreenController::openPayoutSheet() {
  if (!m_provider.canRequestPayout()) return;
  m_payoutError.clear();
  emit changed();
  emit payoutSheetRequested();
}

void ReferralScreenController::submitPayout(const QString& typed) { payout(typed); }

QCoro::Task<void> ReferralScreenController::payout(QString typed) {
  if (m_provider.isRequestingPayout) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_payoutError.clear();
  emit changed();
  const ReferralProvider::PayoutOutcome outcome = co_await m_provider.requestPayoutFromField(std::move(typed));
  if (!alive.alive()) co_return;
  const auto& l = m_language.texts();
  switch (outcome) {
    case ReferralProvider::PayoutOutcome::addressInvalid:
      // The sheet stays open with the field's error; nothing was sent.
      m_payoutError = l.invalidEthereumAddress();
      emit changed();
      break;
    case ReferralProvider::PayoutOutcome::requested:
      emit payoutSheetClosed();
      emit snackbarRequested(l.referralPayoutRequestedSuccessfully(), QStringLiteral("success"), kMessageMs);
      break;
    case ReferralProvider::PayoutOutcome::failed:
      emit payoutSheetClosed();
      emit snackbarRequested(l.referralFailedToRequestPayout(), QStringLiteral("error"), kMessageMs);
      break;
  }
}

void ReferralScreenController::openHistory() {
  if (!m_provider.commissionsLoaded && !m_provider.isLoadingCommissions) m_provider.loadCommissions();
  emit historySheetRequested();
}

void ReferralScreenController::historyEndReached() {
  if (m_provider.hasMoreCommissions && !m_provider.isLoadingCommissions) m_provider.loadCommissions();
}

void ReferralScreenController::setSlider(int slider, double position) {
  switch (slider) {
    case 0:
      m_calculator.directReferrals = EarningsPotential::sliderValue(position, 1, 50);
      break;
    case 1:
      m_calculator.avgLevel2Referrals = EarningsPotential::sliderValue(position, 0, 20);
      break;
    case 2:
      m_calculator.avgLevel3Referrals = EarningsPotential::sliderValue(position, 0, 10);
      break;
    default:
      return;
  }
  emit changed();
}

}  // namespace brelmx
