#pragma once

#include <QCoroTask>
#include <QTest>
#include <optional>

namespace brelmx::testing {

// The value of a task, the event loop turning meanwhile; a default value after `ms`.
template <typename T>
T awaitTask(QCoro::Task<T> task, int ms = 30000) {
  std::optional<T> out;
  auto run = [&]() -> QCoro::Task<void> {
    T value = co_await task;
    out = std::move(value);
  };
  auto running = run();
  if (!QTest::qWaitFor([&] { return out.has_value(); }, ms)) return T{};
  return *out;
}

}  // namespace brelmx::testing
