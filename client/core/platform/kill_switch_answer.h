#pragma once

#include <QString>

namespace brelmx {

// What the host did with a kill-switch request: switched it, or refused it, with the cause.
struct KillSwitchAnswer {
  enum class Outcome { applied, refused };

  Outcome outcome = Outcome::refused;
  QString cause;

  bool taken() const { return outcome == Outcome::applied; }
};

}  // namespace brelmx
