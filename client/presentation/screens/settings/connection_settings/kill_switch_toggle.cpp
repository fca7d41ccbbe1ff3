/*
 * Asks the service first and records the choice in the settings only when the answer is not a
 * refusal. toggle() runs the same path and reduces the answer to a bool.
 */
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"

#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/settings/connection_settings/service_kill_switch.h"

namespace brelmx {

QCoro::Task<bool> KillSwitchToggle::toggle(bool enabled) {
  const KillSwitchAnswer answer = co_await switchTo(enabled);
  co_return answer.taken();
}

QCoro::Task<KillSwitchAnswer> KillSwitchToggle::switchTo(bool enabled) {
  KillSwitchAnswer answer;
  try {
    const KillSwitchAnswer given = co_await m_service.answerKillSwitch(enabled);
    answer = given;
  } catch (const std::exception& e) {
    // An exception becomes a refusal with its text as the cause, so the check below logs both
    // kinds of failure and leaves the settings untouched.
    answer = KillSwitchAnswer{KillSwitchAnswer::Outcome::refused, QString::fromUtf8(e.what())};
  }
  if (answer.outcome == KillSwitchAnswer::Outcome::refused) {
    m_log.error(QStringLiteral("Kill switch not switched: ") + answer.cause);
    co_return answer;
  }
  m_settings.setKillSwitchEnabled(enabled);
  co_return answer;
}

}  // namespace brelmx
