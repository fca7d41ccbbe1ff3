#pragma once

#include <QCoroTask>
#include <QString>
#include <QTest>
#include <QtGlobal>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brelmx::testing {

// Starts a task and keeps its result, or the text of what it threw, so that a test can drive
// clocks and events meanwhile.
template <typename T>
class Running {
 public:
  explicit Running(QCoro::Task<T> task) : m_state(std::make_shared<State>()) { m_keeper = keep(std::move(task), m_state); }
  bool done() const { return m_state->done; }
  // Throws std::bad_optional_access when the task threw instead.
  const T& value() const { return m_state->value.value(); }
  const std::optional<T>& result() const { return m_state->value; }
  const QString& error() const { return m_state->error; }
  // Waits on the event loop; false when the task is not done in time.
  bool wait(int ms = 10000) const { return QTest::qWaitFor([this] { return done(); }, ms); }

 private:
  struct State {
    std::optional<T> value;
    QString error;
    bool done = false;
  };
  static QCoro::Task<void> keep(QCoro::Task<T> task, std::shared_ptr<State> state) {
    try {
      state->value.emplace(co_await std::move(task));
    } catch (const std::exception& e) {
      state->error = QString::fromUtf8(e.what());
    }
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

// How a task ended: its value, or the text of what it threw ("no answer" when it did not end in time).
template <typename T>
struct Outcome {
  std::optional<T> value;
  QString error;
};

template <typename T>
Outcome<T> attempt(QCoro::Task<T> task, int ms = 15000) {
  const Running<T> running(std::move(task));
  if (!running.wait(ms)) return {std::nullopt, QStringLiteral("no answer")};
  return {running.result(), running.error()};
}
inline Outcome<bool> attempt(QCoro::Task<void> task, int ms = 15000) { return attempt(asBool(std::move(task)), ms); }

// Runs a task that must end with a value: the test program stops with the reason when it does not.
template <typename T>
T runToEnd(QCoro::Task<T> task, int ms = 15000) {
  const Running<T> running(std::move(task));
  if (!running.wait(ms)) qFatal("a task did not end within %d ms", ms);
  if (!running.result()) qFatal("a task threw: %s", qPrintable(running.error()));
  return *running.result();
}
inline void runToEnd(QCoro::Task<void> task, int ms = 15000) { runToEnd(asBool(std::move(task)), ms); }

// Runs a task that may fail: its value, or what it threw thrown again as a runtime_error with the
// same text (QCoro::waitFor never returns from a task that throws).
template <typename T>
T finish(QCoro::Task<T> task, int ms = 15000) {
  const Running<T> running(std::move(task));
  if (!running.wait(ms)) throw std::runtime_error("a task did not end in time");
  if (!running.result()) throw std::runtime_error(running.error().toStdString());
  return *running.result();
}
inline void finish(QCoro::Task<void> task, int ms = 15000) { finish(asBool(std::move(task)), ms); }

// What a call that describes its result gives, or "fails" when it throws.
inline QString textOrFails(const std::function<QString()>& call) {
  try {
    return call();
  } catch (const std::exception&) {
    return QStringLiteral("fails");
  }
}

}  // namespace brelmx::testing
