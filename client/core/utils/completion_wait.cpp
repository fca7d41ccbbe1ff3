/*
 * Races a completion against a one-shot timer whose timeout completes the very same object, so one
 * await covers both outcomes.
 */
#include "core/utils/completion_wait.h"

#include "core/utils/clock.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

QCoro::Task<void> waitAtMost(SharedCompletion& completion, Clock& clock, std::chrono::milliseconds limit) {
  if (completion.isDone()) co_return;
  std::unique_ptr<ClockTimer> timer = clock.createTimer();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &ClockTimer::timeout, &completion, &SharedCompletion::complete);
  timer->start(limit);
  // Returning destroys the timer, so an early finish leaves no timeout behind.
  co_await completion.wait();
}

}  // namespace brelmx
