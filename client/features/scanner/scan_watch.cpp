#include "features/scanner/scan_watch.h"

#include <algorithm>

#include "core/utils/clock.h"

namespace brelmx {

ScanWatch::ScanWatch(Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_overall(clock.createTimer(this)), m_silence(clock.createTimer(this)) {
  m_overall->setSingleShot(true);
  m_silence->setSingleShot(true);
  connect(m_overall.get(), &ClockTimer::timeout, this, &ScanWatch::fire);
  connect(m_silence.get(), &ClockTimer::timeout, this, &ScanWatch::fire);
}

ScanWatch::~ScanWatch() = default;

// A little beyond the host's own deadlines (60 s, 3 min, 10 min), which normally end the scan
// first with their own error.
std::chrono::milliseconds ScanWatch::overallLimit(NetworkScanType type) {
  using namespace std::chrono_literals;
  switch (type) {
    case NetworkScanType::quick: return 90s;
    case NetworkScanType::normal: return 4min;
    case NetworkScanType::deep: return 12min;
  }
  return 4min;
}

// The host's first round over a /22 sends no event until every address is tried.
std::chrono::milliseconds ScanWatch::silenceLimit(NetworkScanType type) {
  using namespace std::chrono_literals;
  return type == NetworkScanType::deep ? 3min : 90s;
}

double ScanWatch::progress(int current, int total) {
  if (total < 1) return 0.0;
  return std::clamp(static_cast<double>(current) / total, 0.0, 1.0);
}

void ScanWatch::begin(NetworkScanType type) {
  m_type = type;
  m_startedAt = m_clock.now();
  m_running = true;
  m_overall->start(overallLimit(type));
  m_silence->start(silenceLimit(type));
}

void ScanWatch::activity() {
  if (m_running) m_silence->start(silenceLimit(m_type));
}

void ScanWatch::end() {
  m_running = false;
  m_overall->stop();
  m_silence->stop();
}

void ScanWatch::fire() {
  if (!m_running) return;
  end();
  emit timedOut();
}

}  // namespace brelmx
