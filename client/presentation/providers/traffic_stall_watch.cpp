/*
 * Compares each poll's byte counters with the last poll's and times how long sending has gone
 * unanswered.
 */
#include "presentation/providers/traffic_stall_watch.h"

namespace brelmx {

void TrafficStallWatch::reset() {
  m_sent.reset();
  m_received.reset();
  m_unansweredSinceMs.reset();
  m_stalled = false;
}

TrafficStallWatch::Verdict TrafficStallWatch::observe(qint64 sent, qint64 received, qint64 nowMs) {
  // The first poll after reset() only sets the baseline. Both counters are set together, so this
  // one check covers both.
  const bool first = !m_received.has_value();
  const bool sending = !first && sent != *m_sent;
  const bool answered = !first && received != *m_received;
  m_sent = sent;
  m_received = received;
  if (first) return Verdict::none;
  if (answered) {
    m_unansweredSinceMs.reset();
    if (!m_stalled) return Verdict::none;
    m_stalled = false;
    return Verdict::resumed;
  }
  // Later sends do not move the start: with the first unanswered send at 1000 ms, a poll at 20999
  // counts 19 s and gives none, one at 21000 counts 20 s and gives stalled.
  if (sending && !m_unansweredSinceMs) m_unansweredSinceMs = nowMs;
  if (m_stalled || !m_unansweredSinceMs || unansweredFor(nowMs) < kWindow) return Verdict::none;
  m_stalled = true;
  return Verdict::stalled;
}

std::chrono::seconds TrafficStallWatch::unansweredFor(qint64 nowMs) const {
  if (!m_unansweredSinceMs) return std::chrono::seconds(0);
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(nowMs - *m_unansweredSinceMs));
}

}  // namespace brelmx
