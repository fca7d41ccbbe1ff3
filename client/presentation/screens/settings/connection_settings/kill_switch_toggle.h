#pragma once

#include <QCoroTask>

#include "core/platform/kill_switch_answer.h"
#include "core/utils/logger.h"

namespace brelmx {

class ConnectionSettingsProvider;
class ServiceKillSwitch;

// What turning a kill-switch toggle does: the service switches its firewall first, and the
// choice is recorded only when it did, or when it keeps the choice for the next connect (a
// fresh service knows no server yet), so the toggle never shows a protection that will not be on.
class KillSwitchToggle {
 public:
  KillSwitchToggle(ServiceKillSwitch& service, ConnectionSettingsProvider& settings)
      : m_service(service), m_settings(settings) {}

  // True when the service switched or kept the choice, and the choice was recorded.
  QCoro::Task<bool> toggle(bool enabled);
  // The service's answer; the choice is recorded unless it was refused, whose cause is logged.
  QCoro::Task<KillSwitchAnswer> switchTo(bool enabled);

 private:
  ServiceKillSwitch& m_service;
  ConnectionSettingsProvider& m_settings;
  Logger m_log{QStringLiteral("KillSwitch")};
};

}  // namespace brelmx
