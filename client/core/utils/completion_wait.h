#pragma once

#include <QCoroTask>
#include <chrono>

namespace brelmx {

class Clock;
class SharedCompletion;

// Waits until `completion` completes or `limit` passes on `clock`; when the time runs out it
// completes `completion` itself, so every other waiter wakes too.
QCoro::Task<void> waitAtMost(SharedCompletion& completion, Clock& clock, std::chrono::milliseconds limit);

}  // namespace brelmx
