#pragma once

#include <QCoroTask>
#include <chrono>

#include "core/utils/shared_completion.h"

namespace brelmx {

class Clock;

// The native confirmation a manual connect waits for: completed once, with a flag.
class PendingConnect {
 public:
  void complete(bool connected) {
    if (m_done.isDone()) return;
    m_connected = connected;
    m_done.complete();
  }
  // The flag, or false when `limit` passed first on `clock`.
  QCoro::Task<bool> wait(Clock& clock, std::chrono::milliseconds limit);

 private:
  SharedCompletion m_done;
  bool m_connected = false;
};

}  // namespace brelmx
