#pragma once

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

#include "core/utils/shared_completion.h"

namespace brelmx {

class Clock;

// Waits until `completion` completes or `limit` passes on `clock`; when the time runs out it
// completes `completion` itself, so every other waiter wakes too.
QCoro::Task<void> waitAtMost(SharedCompletion& completion, Clock& clock, std::chrono::milliseconds limit);

// The task's value, or none when `limit` passed first or the task failed; the task runs on
// either way and its late value is dropped.
template <typename T>
QCoro::Task<std::optional<T>> withTimeLimit(QCoro::Task<T> task, Clock& clock, std::chrono::milliseconds limit) {
  struct Race {
    SharedCompletion done;
    std::optional<T> value;
  };
  auto race = std::make_shared<Race>();
  [](QCoro::Task<T> running, std::shared_ptr<Race> r) -> QCoro::Task<void> {
    try {
      T value = co_await std::move(running);
      if (!r->done.isDone()) r->value = std::move(value);
    } catch (const std::exception&) {
      // A failure counts as no value.
    }
    r->done.complete();
  }(std::move(task), race);
  co_await waitAtMost(race->done, clock, limit);
  std::optional<T> value = race->value;
  co_return value;
}

}  // namespace brelmx
