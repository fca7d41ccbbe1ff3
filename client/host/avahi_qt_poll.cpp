/*
 * Lets avahi run on the Qt event loop by filling its poll table with functions built on Qt
 * objects. A watch on a file descriptor becomes a pair of socket notifiers, and a timeout becomes
 * a single-shot timer. Avahi may free either from inside its own callback, so the struct is
 * deleted at once while the Qt objects, which may still be emitting, go through deleteLater.
 */
#include "host/avahi_qt_poll.h"

#include <QSocketNotifier>
#include <QTimer>
#include <sys/time.h>

// Avahi names these structs and leaves their contents to the poll implementation.
struct AvahiWatch {
  int fd = -1;
  AvahiWatchEvent wanted{};
  // The event last delivered, which avahi can ask for through watchGetEvents.
  AvahiWatchEvent happened{};
  AvahiWatchCallback callback = nullptr;
  void* userdata = nullptr;
  QSocketNotifier* read = nullptr;
  QSocketNotifier* write = nullptr;
};

struct AvahiTimeout {
  QTimer* timer = nullptr;
  AvahiTimeoutCallback callback = nullptr;
  void* userdata = nullptr;
};

namespace brelmx {

namespace {

void fire(AvahiWatch* w, AvahiWatchEvent event) {
  w->happened = event;
  // The callback may free the watch: nothing touches it afterwards.
  w->callback(w, w->fd, event, w->userdata);
}

void watchUpdate(AvahiWatch* w, AvahiWatchEvent event) {
  w->wanted = event;
  w->read->setEnabled((event & AVAHI_WATCH_IN) != 0);
  w->write->setEnabled((event & AVAHI_WATCH_OUT) != 0);
}

AvahiWatch* watchNew(const AvahiPoll*, int fd, AvahiWatchEvent event, AvahiWatchCallback callback, void* userdata) {
  auto* w = new AvahiWatch{fd, event, {}, callback, userdata, new QSocketNotifier(fd, QSocketNotifier::Read),
                           new QSocketNotifier(fd, QSocketNotifier::Write)};
  QObject::connect(w->read, &QSocketNotifier::activated, [w] { fire(w, AVAHI_WATCH_IN); });
  QObject::connect(w->write, &QSocketNotifier::activated, [w] { fire(w, AVAHI_WATCH_OUT); });
  // Notifiers start out enabled, so this switches off the direction avahi did not ask for.
  watchUpdate(w, event);
  return w;
}

AvahiWatchEvent watchGetEvents(AvahiWatch* w) { return w->happened; }

void watchFree(AvahiWatch* w) {
  // Freed from inside its own callback too, so the notifiers go later.
  for (QSocketNotifier* n : {w->read, w->write}) {
    n->setEnabled(false);
    // The lambdas hold the raw watch pointer, so they are cut off before the watch is deleted
    // below.
    n->disconnect();
    n->deleteLater();
  }
  delete w;
}

void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv) {
  // A null time disarms the timeout but keeps it for a later update.
  if (!tv) {
    t->timer->stop();
    return;
  }
  struct timeval now {};
  gettimeofday(&now, nullptr);
  // Avahi gives an absolute wall-clock time, while QTimer wants a delay. From 10.9 s to 12.1 s
  // this is 2 * 1000 + (100000 - 900000) / 1000 = 1200 ms.
  const long long ms = (static_cast<long long>(tv->tv_sec) - now.tv_sec) * 1000 + (tv->tv_usec - now.tv_usec) / 1000;
  // A time already past becomes 0, which fires on the next turn of the loop.
  t->timer->start(static_cast<int>(std::max(0LL, ms)));
}

AvahiTimeout* timeoutNew(const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback, void* userdata) {
  auto* t = new AvahiTimeout{new QTimer(), callback, userdata};
  t->timer->setSingleShot(true);
  // The callback may free the timeout, so nothing follows it here. To fire again, avahi must set a
  // new time through timeoutUpdate.
  QObject::connect(t->timer, &QTimer::timeout, [t] { t->callback(t, t->userdata); });
  timeoutUpdate(t, tv);
  return t;
}

void timeoutFree(AvahiTimeout* t) {
  t->timer->stop();
  t->timer->disconnect();
  t->timer->deleteLater();
  delete t;
}

}  // namespace

AvahiQtPoll::AvahiQtPoll() {
  m_poll.userdata = this;
  m_poll.watch_new = watchNew;
  m_poll.watch_update = watchUpdate;
  m_poll.watch_get_events = watchGetEvents;
  m_poll.watch_free = watchFree;
  m_poll.timeout_new = timeoutNew;
  m_poll.timeout_update = timeoutUpdate;
  m_poll.timeout_free = timeoutFree;
}

}  // namespace brelmx
