#pragma once

#include <QtGlobal>
#include <chrono>
#include <optional>

namespace brelmx {

// Reads the tunnel's byte counters as they are polled and says when the tunnel seems to have
// stopped carrying traffic: the client sent (handshakes, retries, the user's flows) and nothing
// has come back for a whole window since. An idle tunnel, which sends nothing either, is never
// taken for a dead one. Each stall asks for one traffic check; the first byte received after it
// asks for one more, to clear the verdict.
class TrafficStallWatch {
 public:
  static constexpr std::chrono::seconds kWindow{20};

  enum class Verdict { none, stalled, resumed };

  // Forgets what was seen: a new tunnel starts with nothing suspect.
  void reset();
  // The counters of one poll at monotonic time `nowMs`.
  Verdict observe(qint64 sent, qint64 received, qint64 nowMs);
  // How long what was sent has gone unanswered, at `nowMs`.
  std::chrono::seconds unansweredFor(qint64 nowMs) const;

 private:
  std::optional<qint64> m_sent;
  std::optional<qint64> m_received;
  std::optional<qint64> m_unansweredSinceMs;
  bool m_stalled = false;
};

}  // namespace brelmx
