#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace brelmx {

class Clock;

// The round trip to a DNS server: a TCP connection to its port 53, closed at once without a
// byte sent, timed on the client's clock and bounded by 3 s.
class DnsLatencyProbe {
 public:
  enum class Ending { connected, failed, timedOut };
  struct Result {
    // Whole milliseconds; none when the connection was not made.
    std::optional<qint64> latencyMs;
    Ending ending = Ending::failed;
    QString error;
  };

  explicit DnsLatencyProbe(Clock& clock, quint16 port = 53, std::chrono::milliseconds limit = std::chrono::seconds(3))
      : m_clock(clock), m_port(port), m_limit(limit) {}

  QCoro::Task<Result> probe(QString address);
  // The result of a server that has no address to probe.
  static QCoro::Task<Result> unmeasured();

 private:
  Clock& m_clock;
  quint16 m_port;
  std::chrono::milliseconds m_limit;
};

}  // namespace brelmx
