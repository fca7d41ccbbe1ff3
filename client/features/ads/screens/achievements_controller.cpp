#include "features/ads/screens/achievements_controller.h"

namespace brelmx {

void AchievementsController::screenShown() {
  if (m_actions.goToRewards) m_actions.goToRewards();
  if (m_actions.pop) m_actions.pop();
}

}  // namespace brelmx
