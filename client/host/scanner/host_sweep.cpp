#include "host/scanner/host_sweep.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "host/scanner/ipv4_tables.h"
#include "host/scanner/sweep_run.h"

namespace brelmx {

namespace {

std::set<std::uint32_t> localAddresses() {
  std::set<std::uint32_t> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
      out.insert(ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr));
    }
  }
  freeifaddrs(list);
  return out;
}

}  // namespace

void HostSweep::nameHosts() {
  // A resolver without an answer takes its whole time-out per address: look every host up at
  // once on its own thread and wait a bounded time; a late answer is dropped.
  struct Names {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<QString> names;
    std::size_t pending = 0;
  };
  const auto names = std::make_shared<Names>();
  names->names.resize(m_found.size());
  names->pending = m_found.size();
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    std::thread([names, i, address = m_found[i].address] {
      QString name = ipv4_tables::reverseName(address);
      const std::lock_guard lock(names->mutex);
      names->names[i] = std::move(name);
      --names->pending;
      names->done.notify_all();
    }).detach();
  }
  std::unique_lock lock(names->mutex);
  names->done.wait_for(lock, m_profile.nameTimeout, [&] { return names->pending == 0; });
  for (std::size_t i = 0; i < m_found.size(); ++i) m_found[i].hostname = names->names[i];
}

HostSweep::HostSweep(const ScanRange& range, ScanProfile profile) : m_profile(std::move(profile)) {
  const auto local = localAddresses();
  for (const std::uint32_t a : range.hosts()) {
    if (!local.count(a)) m_addresses.push_back(a);
  }
}

HostSweep::Outcome HostSweep::run(const Listener& listener, const std::atomic<bool>& cancelled) {
  SweepRun sweep(m_addresses, m_profile, listener, m_found, cancelled);
  sweep.queueDiscovery();
  if (const auto stop = sweep.drive(SweepRun::SteadyClock::now() + m_profile.probeTimeout)) return *stop;
  sweep.endDiscovery();
  sweep.queuePorts();
  if (const auto stop = sweep.drive(SweepRun::SteadyClock::now())) return *stop;
  nameHosts();
  return Outcome::complete;
}

}  // namespace brelmx
