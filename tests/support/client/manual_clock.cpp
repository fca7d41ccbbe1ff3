#include "manual_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace brelmx::testing {

class ManualClock::Timer final : public ClockTimer {
 public:
  Timer(ManualClock* clock, QObject* parent) : ClockTimer(parent), m_clock(clock) { m_clock->m_timers.push_back(this); }
  ~Timer() override {
    if (m_clock) std::erase(m_clock->m_timers, this);
  }

  void start(std::chrono::milliseconds interval) override {
    // A request cancelled as its test ended may still restart a timer of that test's clock,
    // after the clock itself is gone: such a timer never fires.
    if (!m_clock) return;
    m_interval = std::max<qint64>(interval.count(), 0);
    m_deadline = m_clock->m_elapsedMs + m_interval;
    m_active = true;
  }
  void stop() override { m_active = false; }
  bool isActive() const override { return m_active; }

  ManualClock* m_clock;
  qint64 m_interval = 0;
  qint64 m_deadline = 0;
  bool m_active = false;
};

ManualClock::ManualClock(QDateTime start) : m_start(std::move(start)) {}

ManualClock::~ManualClock() {
  for (Timer* t : m_timers) t->m_clock = nullptr;
}

QDateTime ManualClock::now() const { return m_start.addMSecs(m_elapsedMs); }

qint64 ManualClock::monotonicMs() const { return m_elapsedMs; }

std::unique_ptr<ClockTimer> ManualClock::createTimer(QObject* parent) { return std::make_unique<Timer>(this, parent); }

void ManualClock::advance(std::chrono::milliseconds by) {
  const qint64 target = m_elapsedMs + by.count();
  for (;;) {
    // Timers may be created, stopped or destroyed by the handlers, so look again each round.
    Timer* next = nullptr;
    for (Timer* t : m_timers) {
      if (t->m_active && t->m_deadline <= target && (!next || t->m_deadline < next->m_deadline)) next = t;
    }
    if (!next) break;
    m_elapsedMs = next->m_deadline;
    if (next->isSingleShot()) {
      next->m_active = false;
    } else {
      next->m_deadline += std::max<qint64>(next->m_interval, 1);
    }
    emit next->timeout();
    // Coroutines awaiting a timer resume through queued calls; run them before time moves on.
    QCoreApplication::sendPostedEvents();
  }
  m_elapsedMs = target;
}

int ManualClock::activeTimers() const {
  return static_cast<int>(std::count_if(m_timers.begin(), m_timers.end(), [](const Timer* t) { return t->m_active; }));
}

}  // namespace brelmx::testing
