#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"

#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/settings/connection_settings/service_kill_switch.h"

namespace brelmx {

QCoro::Task<bool> KillSwitchToggle::toggle(bool enabled) {
  bool switched = false;
  try {
    switched = co_await m_service.setKillSwitch(enabled);
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Kill switch not switched: ") + QString::fromUtf8(e.what()));
  }
  if (!switched) co_return false;
  m_settings.setKillSwitchEnabled(enabled);
  co_return true;
}

}  // namespace brelmx
