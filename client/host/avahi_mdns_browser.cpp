/*
 * Browses for one DNS-SD service type and reports services as they are found and lost. A browser
 * event records the name and starts a resolver; the resolver's answer fills in the entry and emits
 * it as found. Names are counted across interfaces, so a service is lost only when its last
 * sighting goes, or when the cap pushes it out. Avahi calls back through the shared Qt poll with
 * the browse as userdata, so releasing the client is what ends the callbacks.
 */
#include "host/avahi_mdns_browser.h"

#include "host/avahi_client.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/malloc.h>

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace brelmx {

namespace {

// Copies everything out of avahi's arguments, which are valid only during the callback. The host
// name and address may be null and then stay empty.
MdnsService serviceOf(const char* name, const char* type, const char* hostName, const AvahiAddress* address,
                      uint16_t port, AvahiStringList* txt) {
  MdnsService service;
  service.name = QString::fromUtf8(name);
  service.type = QString::fromUtf8(type);
  service.hostName = hostName ? QString::fromUtf8(hostName) : QString();
  service.port = port;
  if (address) {
    char text[AVAHI_ADDRESS_STR_MAX];
    service.addresses.append(QString::fromLatin1(avahi_address_snprint(text, sizeof text, address)));
  }
  for (AvahiStringList* item = txt; item; item = avahi_string_list_get_next(item)) {
    char* key = nullptr;
    char* value = nullptr;
    size_t size = 0;
    // An entry "path=/x" yields the value "/x", "flag=" yields empty bytes, and a bare "flag"
    // yields a null value, stored as nullopt so the last two stay distinct. An entry that cannot
    // be split is skipped.
    if (avahi_string_list_get_pair(item, &key, &value, &size) != 0) continue;
    // Keys are ASCII by the DNS-SD rules; values stay bytes for the reader to decode.
    service.txt[QString::fromLatin1(key)] =
        value ? std::optional<QByteArray>(QByteArray(value, static_cast<qsizetype>(size))) : std::nullopt;
    // avahi_string_list_get_pair allocates both strings with avahi's allocator, so they must go
    // back through avahi_free, which accepts a null value.
    avahi_free(key);
    avahi_free(value);
  }
  return service;
}

// One browse: its client, its service browser and the resolvers still running.
class AvahiBrowse : public MdnsBrowse {
 public:
  AvahiBrowse(std::shared_ptr<const AvahiQtPoll> poll, AvahiMdnsBrowser::Limits limits, const QString& serviceType)
      : m_poll(std::move(poll)), m_limits(limits) {
    m_client = connectAvahi(m_poll->poll(), onClientState, this);
    m_browser = avahi_service_browser_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, serviceType.toUtf8().constData(),
                                          nullptr, static_cast<AvahiLookupFlags>(0), onBrowse, this);
    if (!m_browser) {
      // The reason is read before the client that holds it is freed. The client is freed by hand
      // because the destructor does not run for an object whose constructor throws.
      const QString why = avahiError(m_client);
      avahi_client_free(m_client);
      throw std::runtime_error(why.toStdString());
    }
  }
  ~AvahiBrowse() override { release(); }

  std::vector<MdnsService> knownServices() const override {
    std::vector<MdnsService> known;
    for (const auto& [name, entry] : m_known) {
      // Services that were seen but not yet resolved are left out.
      if (entry.resolved) known.push_back(*entry.resolved);
    }
    return known;
  }

  QCoro::Task<void> stop() override {
    // Nothing here has to be waited for. The destructor may release again, since the client
    // pointer is null by then.
    release();
    co_return;
  }

 private:
  struct Entry {
    // Instances on the interfaces the service was seen on.
    int instances = 0;
    // Empty until a first resolver answers; a later answer from another interface replaces it.
    std::optional<MdnsService> resolved;
    // Order of its first sighting, for dropping the oldest.
    quint64 sequence = 0;
  };

  // The name is kept so that dropping a service can also find and free its resolvers.
  struct Resolving {
    AvahiServiceResolver* resolver;
    QString name;
  };

  void release() {
    // Freeing the client frees its browser and resolvers.
    if (m_client) avahi_client_free(m_client);
    m_client = nullptr;
    m_browser = nullptr;
    // Only the records are cleared: the resolvers went with the client, and freeing them one by
    // one here would free them twice.
    m_resolving.clear();
  }

  // A new name past the cap pushes out the one seen first, with its resolvers.
  void makeRoomForService() {
    // With the default cap of 128, the 129th distinct name finds 128 entries and drops one, so the
    // map does not grow past the cap.
    if (m_known.size() < m_limits.services) return;
    const auto oldest = std::min_element(m_known.begin(), m_known.end(), [](const auto& a, const auto& b) {
      return a.second.sequence < b.second.sequence;
    });
    // Name and service are taken out before the erase, which invalidates the iterator.
    const QString name = oldest->first;
    std::optional<MdnsService> reported = std::move(oldest->second.resolved);
    m_known.erase(oldest);
    std::erase_if(m_resolving, [&](const Resolving& r) {
      if (r.name != name) return false;
      avahi_service_resolver_free(r.resolver);
      return true;
    });
    // Emitted last, when the map and the resolvers agree again, as a slot may call
    // knownServices(). A service that was never resolved was never reported found, so it goes
    // silently.
    if (reported) emit serviceUpdated(*reported, MdnsServiceStatus::lost);
  }

  void resolve(AvahiIfIndex interface, AvahiProtocol protocol, const char* name, const char* type, const char* domain) {
    // The front is the resolver started first. Its service stays in m_known; it just gets no
    // answer from that resolver.
    if (m_resolving.size() >= m_limits.resolvers && !m_resolving.empty()) {
      avahi_service_resolver_free(m_resolving.front().resolver);
      m_resolving.pop_front();
    }
    // The browser's interface and protocol are passed on, but the address asked for is always
    // IPv4.
    AvahiServiceResolver* resolver =
        avahi_service_resolver_new(m_client, interface, protocol, name, type, domain, AVAHI_PROTO_INET,
                                   static_cast<AvahiLookupFlags>(0), onResolve, this);
    if (resolver) m_resolving.push_back({resolver, QString::fromUtf8(name)});
  }

  // Frees a resolver that reported; false when it is no longer ours.
  bool finishResolving(AvahiServiceResolver* resolver) {
    const auto it = std::find_if(m_resolving.begin(), m_resolving.end(),
                                 [resolver](const Resolving& r) { return r.resolver == resolver; });
    // An unknown pointer is not freed, since the resolver is not tracked here any more.
    if (it == m_resolving.end()) return false;
    m_resolving.erase(it);
    avahi_service_resolver_free(resolver);
    return true;
  }

  static void onClientState(AvahiClient* client, AvahiClientState state, void* userdata) {
    auto* self = static_cast<AvahiBrowse*>(userdata);
    // Also called from inside avahi_client_new, before the client is ours.
    if (state != AVAHI_CLIENT_FAILURE || !self->m_client) return;
    emit self->failed(avahiError(client));
  }

  // Avahi reports a service once per interface it is seen on. On two interfaces, the name gets two
  // instances and two resolvers; the first removal leaves one instance and says nothing, the
  // second reaches zero and reports the service lost.
  static void onBrowse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                       const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* userdata) {
    auto* self = static_cast<AvahiBrowse*>(userdata);
    if (event == AVAHI_BROWSER_NEW) {
      const QString key = QString::fromUtf8(name);
      if (!self->m_known.contains(key)) {
        self->makeRoomForService();
        // Numbered only at the first sighting, so announcing again on another interface does not
        // make a service younger for the cap.
        self->m_known[key].sequence = self->m_nextSequence++;
      }
      ++self->m_known[key].instances;
      self->resolve(interface, protocol, name, type, domain);
    } else if (event == AVAHI_BROWSER_FAILURE) {
      emit self->failed(avahiError(self->m_client));
    } else if (event == AVAHI_BROWSER_REMOVE) {
      const QString key = QString::fromUtf8(name);
      const auto it = self->m_known.find(key);
      // The name may be missing because the cap dropped it; its late removals are ignored.
      if (it == self->m_known.end() || --it->second.instances > 0) return;
      // A service that never resolved is still reported lost here, with nothing but its name
      // filled in.
      MdnsService lost = it->second.resolved.value_or(MdnsService{});
      lost.name = key;
      self->m_known.erase(it);
      emit self->serviceUpdated(lost, MdnsServiceStatus::lost);
    }
  }

  static void onResolve(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                        const char* name, const char* type, const char*, const char* hostName,
                        const AvahiAddress* address, uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags,
                        void* userdata) {
    auto* self = static_cast<AvahiBrowse*>(userdata);
    // finishResolving comes first in the condition so that a resolver that failed or timed out is
    // freed as well.
    if (!self->finishResolving(resolver) || event != AVAHI_RESOLVER_FOUND) return;
    const auto it = self->m_known.find(QString::fromUtf8(name));
    // The entry may have gone while its resolver was running; an answer must not bring it back.
    if (it == self->m_known.end()) return;
    it->second.resolved = serviceOf(name, type, hostName, address, port, txt);
    // A copy is emitted, because a slot may change m_known and with it the stored entry.
    const MdnsService found = *it->second.resolved;
    emit self->serviceUpdated(found, MdnsServiceStatus::found);
  }

  // Before the client: freeing the client calls the poll.
  std::shared_ptr<const AvahiQtPoll> m_poll;
  AvahiClient* m_client = nullptr;
  AvahiServiceBrowser* m_browser = nullptr;
  AvahiMdnsBrowser::Limits m_limits;
  std::map<QString, Entry> m_known;
  quint64 m_nextSequence = 0;
  std::deque<Resolving> m_resolving;
};

}  // namespace

// A failure to connect or browse is thrown by the constructor inside the coroutine, so it reaches
// the caller when the task is awaited.
QCoro::Task<std::unique_ptr<MdnsBrowse>> AvahiMdnsBrowser::startBrowse(QString serviceType) {
  std::unique_ptr<MdnsBrowse> browse = std::make_unique<AvahiBrowse>(m_poll, m_limits, serviceType);
  co_return browse;
}

}  // namespace brelmx
