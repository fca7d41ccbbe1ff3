#pragma once

#include <QCoroTask>

namespace brelmx::testing {

// Waits for a task however it ends, also by OwnerGone, which Running does not catch; `ended`
// is set then.
template <typename T>
QCoro::Task<void> endOf(QCoro::Task<T> task, bool& ended) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
  ended = true;
}

}  // namespace brelmx::testing
