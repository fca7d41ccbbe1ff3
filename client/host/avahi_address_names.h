#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/avahi_qt_poll.h"

namespace brelmx {

// The names hosts of the local link announce for their IPv4 addresses over mDNS, asked of
// avahi-daemon (its address resolver, over D-Bus) on the UI loop.
class AvahiAddressNames {
 public:
  using Names = std::map<std::uint32_t, QString>;

  AvahiAddressNames();
  ~AvahiAddressNames();
  AvahiAddressNames(const AvahiAddressNames&) = delete;
  AvahiAddressNames& operator=(const AvahiAddressNames&) = delete;

  // `done` gets the names that came within `timeout` (addresses in host order), on this thread
  // and never from inside the call. Without a reachable daemon the map is empty: the names are
  // an extra, not an error. A look-up still running when this object goes is dropped unanswered.
  void resolve(const std::vector<std::uint32_t>& addresses, std::chrono::milliseconds timeout,
               std::function<void(Names)> done);

  // Whether an announced name is kept: letters, digits, "-", "_", "." and spaces, at most 253.
  // Anything a device on the link says about itself is outside input, and a name with markup or
  // control characters is dropped rather than shown.
  static bool isPlainName(const QString& name);

 private:
  class Lookup;
  void finished(Lookup* lookup);

  AvahiQtPoll m_poll;
  std::vector<std::unique_ptr<Lookup>> m_running;
};

}  // namespace brelmx
