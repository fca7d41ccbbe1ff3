/*
 * Turns Qt's callback-based host lookup into an awaitable one. The lookup callback and a timer on
 * the clock race to complete one shared state, and resolve returns what that state then holds.
 * lookup runs on top of resolve and drops the error text.
 */
#include "core/network/host_resolver.h"

#include <QHostInfo>
#include <memory>

#include "core/utils/shared_completion.h"

namespace brelmx {

QCoro::Task<std::optional<QList<QHostAddress>>> HostResolver::lookup(QString host, std::chrono::milliseconds timeout) {
  const Answer answer = co_await resolve(std::move(host), timeout);
  if (answer.timedOut) co_return std::nullopt;
  co_return answer.addresses;
}

QCoro::Task<HostResolver::Answer> HostResolver::resolve(QString host, std::chrono::milliseconds timeout) {
  struct Pending {
    SharedCompletion done;
    Answer answer;
  };
  // Both callbacks hold a reference, so a late lookup result still finds valid memory after the
  // coroutine is gone.
  auto pending = std::make_shared<Pending>();
  const int id = QHostInfo::lookupHost(host, &pending->done, [pending](const QHostInfo& info) {
    // A result that arrives after the time-out is ignored, so an answer marked timedOut never
    // gains addresses.
    if (pending->done.isDone()) return;
    if (info.error() == QHostInfo::NoError) {
      pending->answer.addresses = info.addresses();
    } else {
      pending->answer.error = info.errorString();
    }
    pending->done.complete();
  });
  std::unique_ptr<ClockTimer> timer = m_clock.createTimer();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &ClockTimer::timeout, &pending->done, [pending, id, host, timeout] {
    QHostInfo::abortHostLookup(id);
    pending->answer.timedOut = true;
    pending->answer.error = QStringLiteral("Lookup of %1 timed out after %2 ms").arg(host).arg(timeout.count());
    pending->done.complete();
  });
  timer->start(timeout);
  co_await pending->done.wait();
  co_return pending->answer;
}

HostResolver& HostResolver::system() {
  // Built on the first call, so it keeps the clock that was current then.
  static HostResolver resolver;
  return resolver;
}

}  // namespace brelmx
