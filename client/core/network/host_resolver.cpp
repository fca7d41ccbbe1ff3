#include "core/network/host_resolver.h"

#include <QHostInfo>
#include <memory>

#include "core/utils/shared_completion.h"

namespace brelmx {

QCoro::Task<std::optional<QList<QHostAddress>>> HostResolver::lookup(QString host, std::chrono::milliseconds timeout) {
  struct Pending {
    SharedCompletion done;
    std::optional<QList<QHostAddress>> answer;
  };
  auto pending = std::make_shared<Pending>();
  const int id = QHostInfo::lookupHost(host, &pending->done, [pending](const QHostInfo& info) {
    if (pending->done.isDone()) return;
    pending->answer = info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>();
    pending->done.complete();
  });
  std::unique_ptr<ClockTimer> timer = m_clock.createTimer();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &ClockTimer::timeout, &pending->done, [pending, id] {
    QHostInfo::abortHostLookup(id);
    pending->done.complete();
  });
  timer->start(timeout);
  co_await pending->done.wait();
  co_return pending->answer;
}

HostResolver& HostResolver::system() {
  static HostResolver resolver;
  return resolver;
}

}  // namespace brelmx
