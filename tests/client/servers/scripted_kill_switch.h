#pragma once

#include <QList>
#include <stdexcept>

#include "presentation/screens/settings/connection_settings/service_kill_switch.h"

namespace brelmx::testing {

// Answers as the service would: confirmed, refused or failing.
class ScriptedKillSwitch final : public ServiceKillSwitch {
 public:
  enum class Answer { confirm, refuse, fail };
  QCoro::Task<bool> setKillSwitch(bool enabled) override {
    asked.append(enabled);
    if (answer == Answer::fail) throw std::runtime_error("service socket not owned by root");
    co_return answer == Answer::confirm;
  }
  Answer answer = Answer::confirm;
  QList<bool> asked;
};

}  // namespace brelmx::testing
