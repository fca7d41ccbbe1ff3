#pragma once

#include <memory>

#include "host/avahi_qt_poll.h"
#include "host/mdns_browser.h"

namespace brelmx {

// DNS-SD browsing through avahi-daemon (avahi-client over the system bus), on the UI loop.
// Each browse has its own connection to the daemon, so stopping one frees everything it made; it
// shares the poll, which its client's end still calls, so it may outlive the browser.
// Anyone on the LAN can announce, so a browse keeps a bounded number of services and of running
// resolvers, the oldest dropped first (a dropped resolved service is reported lost).
class AvahiMdnsBrowser : public MdnsBrowser {
 public:
  struct Limits {
    size_t services = 128;
    size_t resolvers = 16;
  };

  AvahiMdnsBrowser() = default;
  explicit AvahiMdnsBrowser(Limits limits) : m_limits(limits) {}

  QCoro::Task<std::unique_ptr<MdnsBrowse>> startBrowse(QString serviceType) override;

 private:
  Limits m_limits;
  std::shared_ptr<const AvahiQtPoll> m_poll = std::make_shared<const AvahiQtPoll>();
};

}  // namespace brelmx
