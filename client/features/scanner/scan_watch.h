#pragma once

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <memory>

#include "features/scanner/records/network_scan.h"

namespace brelmx {

class Clock;
class ClockTimer;

// Watches the running scan: when it really started, its progress as a fraction, and two
// time-outs per scan type, one for the whole scan and one for a silence between events, so
// a host that never finishes cannot leave the scanner scanning.
class ScanWatch : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kTimedOut = "Scan timed out";

  explicit ScanWatch(Clock& clock, QObject* parent = nullptr);
  ~ScanWatch() override;

  void begin(NetworkScanType type);
  // A scan event arrived: the silence starts again.
  void activity();
  void end();
  bool running() const { return m_running; }
  QDateTime startedAt() const { return m_startedAt; }

  static std::chrono::milliseconds overallLimit(NetworkScanType type);
  static std::chrono::milliseconds silenceLimit(NetworkScanType type);
  // current / total within 0..1; 0 without a total.
  static double progress(int current, int total);

 signals:
  void timedOut();

 private:
  void fire();

  Clock& m_clock;
  std::unique_ptr<ClockTimer> m_overall;
  std::unique_ptr<ClockTimer> m_silence;
  NetworkScanType m_type = NetworkScanType::normal;
  QDateTime m_startedAt;
  bool m_running = false;
};

}  // namespace brelmx
