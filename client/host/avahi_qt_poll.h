#pragma once

#include <avahi-common/watch.h>

namespace brelmx {

// Avahi's main-loop abstraction on the Qt event loop: watches are socket notifiers and
// timeouts single-shot timers, so avahi-client runs on the UI loop without a thread of its own.
class AvahiQtPoll {
 public:
  AvahiQtPoll();
  AvahiQtPoll(const AvahiQtPoll&) = delete;
  AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

  const AvahiPoll* poll() const { return &m_poll; }

 private:
  AvahiPoll m_poll{};
};

}  // namespace brelmx
