/*
 * Times one TCP connect to a literal address and reports how it ended through the result, without
 * throwing for a refused or late connection.
 */
#include "features/smart_dns/dns_latency_probe.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "core/utils/clock.h"
#include "core/utils/completion_wait.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

QCoro::Task<DnsLatencyProbe::Result> DnsLatencyProbe::unmeasured() { co_return Result{}; }

QCoro::Task<DnsLatencyProbe::Result> DnsLatencyProbe::probe(QString address) {
  Result result;
  const QHostAddress host(address);
  // Only an address literal is dialled: no name lookup hides in the measurement.
  if (host.isNull()) {
    result.error = QStringLiteral("%1 is not an IP address").arg(address);
    co_return result;
  }
  QTcpSocket socket;
  // Declared after the socket, so it is destroyed first and takes its connections along before the
  // socket goes.
  SharedCompletion done;
  bool failed = false;
  QObject::connect(&socket, &QTcpSocket::connected, &done, &SharedCompletion::complete);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &done, [&failed, &done] {
    failed = true;
    done.complete();
  });
  // The handlers are already connected, so an immediate failure is not missed. A start at 1000 and
  // a connection seen at 1042 give 42 ms.
  const qint64 start = m_clock.monotonicMs();
  socket.connectToHost(host, m_port);
  co_await waitAtMost(done, m_clock, m_limit);
  // The wait ends alike for success, error and timeout, so the socket state and the flag tell them
  // apart.
  if (socket.state() == QAbstractSocket::ConnectedState) {
    result.latencyMs = m_clock.monotonicMs() - start;
    result.ending = Ending::connected;
  } else if (failed) {
    result.error = socket.errorString();
  } else {
    result.ending = Ending::timedOut;
    result.error = QStringLiteral("no answer within %1 ms").arg(m_limit.count());
  }
  socket.abort();
  co_return result;
}

}  // namespace brelmx
