#include "presentation/screens/home/home_onboarding.h"

#include <QPointer>

#include "app_localizations.h"
#include "core/services/preferences_store.h"
#include "presentation/widgets/onboarding/onboarding_coachmarks.h"

namespace brelmx {

namespace {

std::vector<OnboardingStep> homeSteps() {
  using L = l10n::AppLocalizations;
  return {
      {QString::fromLatin1(HomeOnboarding::kConnectSwitch), [](const L& l) { return l.onboardingConnectTitle(); },
       [](const L& l) { return l.onboardingConnectBody(); }},
      {QString::fromLatin1(HomeOnboarding::kModeControl), [](const L& l) { return l.onboardingProtocolTitle(); },
       [](const L& l) { return l.onboardingProtocolBody(); }},
      {QString::fromLatin1(HomeOnboarding::kServerCard), [](const L& l) { return l.onboardingServerTitle(); },
       [](const L& l) { return l.onboardingServerBody(); }},
  };
}

}  // namespace

HomeOnboarding::HomeOnboarding(OnboardingCoachmarks& coachmarks, PreferencesStore& preferences,
                               std::function<bool()> inFront, Clock& clock, QObject* parent)
    : QObject(parent), m_coachmarks(coachmarks), m_preferences(preferences), m_inFront(std::move(inFront)),
      m_clock(clock) {}

HomeOnboarding::~HomeOnboarding() {
  if (m_showing) m_coachmarks.finish();
}

void HomeOnboarding::start() { maybeShowOnboarding(); }

QCoro::Task<void> HomeOnboarding::maybeShowOnboarding() {
  if (m_onboardingChecked) co_return;
  m_onboardingChecked = true;
  if (m_preferences.getBool(QString::fromLatin1(kShownKey)).value_or(false)) co_return;
  QPointer<HomeOnboarding> self(this);
  co_await m_clock.sleep(kStartPause);
  if (!self) co_return;
  const QPointer<QObject> caller(this);
  const bool canShow = co_await OnboardingCoachmarks::waitUntilCoachmarksCanShow(caller, m_inFront, m_clock);
  if (!self || !canShow) co_return;
  std::vector<OnboardingStep> steps = homeSteps();
  m_showing = true;
  co_await m_coachmarks.showOnboardingCoachmarks(std::move(steps));
  if (!self) co_return;
  m_showing = false;
  try {
    m_preferences.setBool(QString::fromLatin1(kShownKey), true);
  } catch (const PreferencesWriteError& e) {
    m_log.warning(QStringLiteral("The coach marks will show again: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace brelmx
