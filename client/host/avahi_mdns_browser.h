#pragma once

#include <memory>

#include "host/avahi_qt_poll.h"
#include "host/mdns_browser.h"

namespace brelmx {

// DNS-SD browsing through avahi-daemon (avahi-client over the system bus), on the UI loop.
// Each browse has its own connection to the daemon, so stopping one frees everything it made; it
// shares the poll, which its client's end still calls, so it may outlive the browser.
class AvahiMdnsBrowser : public MdnsBrowser {
 public:
  QCoro::Task<std::unique_ptr<MdnsBrowse>> startBrowse(QString serviceType) override;

 private:
  std::shared_ptr<const AvahiQtPoll> m_poll = std::make_shared<const AvahiQtPoll>();
};

}  // namespace brelmx
