#pragma once

#include <QList>
#include <stdexcept>

#include "presentation/screens/settings/connection_settings/service_kill_switch.h"

namespace brelmx::testing {

// Answers as the service would: confirmed, refused, failing, or kept for the next connect.
class ScriptedKillSwitch final : public ServiceKillSwitch {
 public:
  enum class Answer { confirm, refuse, fail, pending };
  QCoro::Task<KillSwitchAnswer> answerKillSwitch(bool enabled) override {
    if (answer != Answer::pending) {
      const KillSwitchAnswer plain = co_await ServiceKillSwitch::answerKillSwitch(enabled);
      co_return plain;
    }
    asked.append(enabled);
    co_return KillSwitchAnswer{KillSwitchAnswer::Outcome::pending, QStringLiteral("no server known yet")};
  }
  QCoro::Task<bool> setKillSwitch(bool enabled) override {
    asked.append(enabled);
    if (answer == Answer::fail) throw std::runtime_error("service socket not owned by root");
    co_return answer == Answer::confirm;
  }
  Answer answer = Answer::confirm;
  QList<bool> asked;
};

}  // namespace brelmx::testing
