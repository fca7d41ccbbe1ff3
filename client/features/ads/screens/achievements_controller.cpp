#include "features/ads/screens/achievements_controller.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace brelmx {

// The pop takes the page with this controller: it runs once the page's call has returned, and
// not at all when the page went meanwhile.
void AchievementsController::screenShown() {
  QTimer::singleShot(0, QCoreApplication::instance(), [self = QPointer<AchievementsController>(this), actions = m_actions] {
    if (!self) return;
    if (actions.goToRewards) actions.goToRewards();
    if (actions.pop) actions.pop();
  });
}

}  // namespace brelmx
