#pragma once

#include <QCoroTask>

#include "core/utils/logger.h"

namespace brelmx {

class ConnectionSettingsProvider;
class ServiceKillSwitch;

// What turning a kill-switch toggle does: the service switches its firewall first, and the
// choice is recorded only when it did, so the toggle never shows a protection that is not on.
class KillSwitchToggle {
 public:
  KillSwitchToggle(ServiceKillSwitch& service, ConnectionSettingsProvider& settings)
      : m_service(service), m_settings(settings) {}

  // True when the service switched and the choice was recorded.
  QCoro::Task<bool> toggle(bool enabled);

 private:
  ServiceKillSwitch& m_service;
  ConnectionSettingsProvider& m_settings;
  Logger m_log{QStringLiteral("KillSwitch")};
};

}  // namespace brelmx
