/*
 * Asks avahi-daemon for the names behind a set of IPv4 addresses and hands back those that arrive
 * in time. Each resolve call becomes a Lookup that starts one resolver per address and ends on the
 * last answer or at the deadline, whichever comes first. It then frees its client, leaves the
 * owner's list, delivers the names and is deleted on a later turn of the event loop. Failures only
 * make the result smaller.
 */
#include "host/avahi_address_names.h"

#include <avahi-client/lookup.h>
#include <avahi-common/address.h>

#include <arpa/inet.h>

#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "host/avahi_client.h"

namespace brelmx {

// One resolve call: its own client (freeing it frees every resolver it made) and a deadline.
class AvahiAddressNames::Lookup {
 public:
  Lookup(AvahiAddressNames& owner, const AvahiPoll* poll, const std::vector<std::uint32_t>& addresses,
         std::chrono::milliseconds timeout, std::function<void(Names)> done)
      : m_owner(owner), m_done(std::move(done)) {
    try {
      m_client = connectAvahi(poll, nullptr, nullptr);
    } catch (const std::runtime_error&) {
      m_client = nullptr;
    }
    for (const std::uint32_t address : addresses) {
      if (!m_client) break;
      AvahiAddress a{};
      a.proto = AVAHI_PROTO_INET;
      a.data.ipv4.address = htonl(address);
      // Allocated on its own because avahi keeps the raw pointer as userdata, which must not move
      // when m_calls grows. Without a resolver nothing refers to it, so it is deleted at once.
      auto* call = new Call{this, address};
      if (avahi_address_resolver_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, &a,
                                     static_cast<AvahiLookupFlags>(0), onResolved, call)) {
        m_calls.push_back(std::unique_ptr<Call>(call));
      } else {
        delete call;
      }
    }
    // Answered on the next turn of the loop at the earliest, also when nothing was asked.
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { finish(); });
    m_timer.start(m_calls.empty() ? std::chrono::milliseconds(0) : timeout);
  }
  ~Lookup() { release(); }

  // Frees the client and with it every resolver; the poll it used may go after this.
  void release() {
    if (m_client) avahi_client_free(m_client);
    m_client = nullptr;
  }

 private:
  friend class AvahiAddressNames;
  struct Call {
    Lookup* lookup;
    std::uint32_t address;
  };

  static void onResolved(AvahiAddressResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                         const AvahiAddress*, const char* name, AvahiLookupResultFlags, void* userdata) {
    auto* call = static_cast<Call*>(userdata);
    Lookup* self = call->lookup;
    if (event == AVAHI_RESOLVER_FOUND && name) {
      const QString text = QString::fromUtf8(name);
      if (isPlainName(text)) self->m_names[call->address] = text;
    }
    // The resolver is finished whether it found a name or failed, and both count as an answer;
    // otherwise one unknown address would hold the result back until the deadline.
    avahi_address_resolver_free(resolver);
    // finish() frees the client, which is still running this callback, so it is put off to the
    // event loop. With the timer as context, the call is dropped if the look-up is destroyed
    // first.
    if (++self->m_answered == self->m_calls.size()) QTimer::singleShot(0, &self->m_timer, [self] { self->finish(); });
  }

  void finish() {
    // The deadline and the last answer can both be due, and `done` must run only once.
    if (m_finished) return;
    m_finished = true;
    release();
    auto done = std::move(m_done);
    Names names = std::move(m_names);
    // This moves the look-up out of the owner's list but keeps it alive for now. As `done` and the
    // names are already locals, the callback may start another resolve.
    m_owner.finished(this);
    done(std::move(names));
  }

  AvahiAddressNames& m_owner;
  std::function<void(Names)> m_done;
  AvahiClient* m_client = nullptr;
  std::vector<std::unique_ptr<Call>> m_calls;
  std::size_t m_answered = 0;
  Names m_names;
  QTimer m_timer;
  bool m_finished = false;
};

bool AvahiAddressNames::isPlainName(const QString& name) {
  if (name.isEmpty() || name.size() > 253) return false;
  // The test runs per UTF-16 unit, so a character outside the basic plane fails: its surrogates
  // are neither letters nor digits.
  return std::all_of(name.begin(), name.end(), [](QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ');
  });
}

AvahiAddressNames::AvahiAddressNames() = default;

// Defined here, where Lookup is complete, as its unique_ptr requires. m_running is declared after
// m_poll and so is destroyed first, while the poll its clients call still exists.
AvahiAddressNames::~AvahiAddressNames() = default;

void AvahiAddressNames::resolve(const std::vector<std::uint32_t>& addresses, std::chrono::milliseconds timeout,
                                std::function<void(Names)> done) {
  m_running.push_back(std::make_unique<Lookup>(*this, m_poll.poll(), addresses, timeout, std::move(done)));
}

void AvahiAddressNames::finished(Lookup* lookup) {
  const auto it = std::find_if(m_running.begin(), m_running.end(), [&](const auto& l) { return l.get() == lookup; });
  if (it == m_running.end()) return;
  // Called from the look-up's own timer: it is deleted once that signal has returned.
  std::shared_ptr<Lookup> later(std::move(*it));
  m_running.erase(it);
  // The empty lambda exists only to hold the last reference; the look-up is deleted along with it.
  QTimer::singleShot(0, [later] {});
}

}  // namespace brelmx
