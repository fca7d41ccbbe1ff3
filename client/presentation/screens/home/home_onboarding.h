#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace brelmx {

class OnboardingCoachmarks;
class PreferencesStore;

// The home page's first-run walk through its three controls: the connect switch, the Smart
// Connect / manual control and the server card. Considered once per page; stored as seen under
// "shown_onboarding_v2" once the coach marks have closed, however they closed. When they could
// not be shown, nothing is stored and the next home page tries again.
class HomeOnboarding : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")

 public:
  static constexpr const char* kShownKey = "shown_onboarding_v2";
  static constexpr std::chrono::milliseconds kStartPause{450};
  // The objectNames of the three controls, in the order of the steps.
  static constexpr const char* kConnectSwitch = "homeConnectSwitch";
  static constexpr const char* kModeControl = "homeModeControl";
  static constexpr const char* kServerCard = "homeServerCard";

  // `inFront` answers whether the page's route is the topmost one.
  HomeOnboarding(OnboardingCoachmarks& coachmarks, PreferencesStore& preferences, std::function<bool()> inFront,
                 Clock& clock = Clock::current(), QObject* parent = nullptr);
  // A page that goes while its coach marks show closes them.
  ~HomeOnboarding() override;

  // After the page's first frame; only the first call counts. Not awaited.
  Q_INVOKABLE void start();
  QCoro::Task<void> maybeShowOnboarding();

 private:
  OnboardingCoachmarks& m_coachmarks;
  PreferencesStore& m_preferences;
  std::function<bool()> m_inFront;
  Clock& m_clock;
  bool m_onboardingChecked = false;
  bool m_showing = false;
  Logger m_log{QStringLiteral("HomeScreen")};
};

}  // namespace brelmx
