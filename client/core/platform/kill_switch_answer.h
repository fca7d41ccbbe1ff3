#pragma once

#include <QString>

namespace brelmx {

// What the host did with a kill-switch request: switched it, kept it for the next connect
// (the service knows no server to let through yet), or refused it, with the cause.
struct KillSwitchAnswer {
  enum class Outcome { applied, pending, refused };

  Outcome outcome = Outcome::refused;
  QString cause;

  bool taken() const { return outcome != Outcome::refused; }
};

}  // namespace brelmx
