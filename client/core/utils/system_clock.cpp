/*
 * Backs the clock interface with Qt: wall time from QDateTime, elapsed time from a QElapsedTimer
 * shared by the process, and timers that pass a QTimer's timeout on as their own signal.
 */
#include "core/utils/system_clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace brelmx {

namespace {

class QtClockTimer final : public ClockTimer {
 public:
  explicit QtClockTimer(QObject* parent) : ClockTimer(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
  }

  void start(std::chrono::milliseconds interval) override {
    // Read at each start, so a change of the single-shot setting applies from the next start.
    m_timer.setSingleShot(isSingleShot());
    m_timer.start(interval);
  }
  void stop() override { m_timer.stop(); }
  bool isActive() const override { return m_timer.isActive(); }

 private:
  QTimer m_timer;
};

}  // namespace

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::monotonicMs() const {
  // Counting begins at the first call, so only differences between readings mean anything.
  static QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return started.elapsed();
}

std::unique_ptr<ClockTimer> SystemClock::createTimer(QObject* parent) { return std::make_unique<QtClockTimer>(parent); }

}  // namespace brelmx
