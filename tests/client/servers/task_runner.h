#pragma once

#include <QCoroTask>
#include <QTest>
#include <memory>
#include <optional>

namespace brelmx::testing {

// Starts a task and keeps its result, so that a test can drive clocks and events meanwhile.
template <typename T>
class Running {
 public:
  explicit Running(QCoro::Task<T> task) : m_state(std::make_shared<State>()) { m_keeper = keep(std::move(task), m_state); }
  bool done() const { return m_state->done; }
  const T& value() const { return *m_state->value; }
  // Waits on the event loop; false when the task is not done in time.
  bool wait(int ms = 10000) const { return QTest::qWaitFor([this] { return done(); }, ms); }

 private:
  struct State {
    std::optional<T> value;
    bool done = false;
  };
  static QCoro::Task<void> keep(QCoro::Task<T> task, std::shared_ptr<State> state) {
    state->value.emplace(co_await std::move(task));
    state->done = true;
  }
  std::shared_ptr<State> m_state;
  QCoro::Task<void> m_keeper;
};

// The same for a task without a result.
inline QCoro::Task<bool> asBool(QCoro::Task<void> task) {
  co_await std::move(task);
  co_return true;
}

}  // namespace brelmx::testing
