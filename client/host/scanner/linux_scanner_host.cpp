#include "host/scanner/linux_scanner_host.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <bit>

#include "host/platform_error.h"
#include "host/scanner/host_sweep.h"
#include "host/scanner/icmp_echo_socket.h"
#include "host/scanner/ipv4_tables.h"
#include "host/scanner/swept_host_map.h"
#include "host/scanner/udp_traceroute.h"

namespace brelmx {

namespace {

QString sysValue(const QString& interfaceName, const char* file) {
  QFile f(QStringLiteral("/sys/class/net/%1/%2").arg(interfaceName, QLatin1String(file)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).trimmed();
}

// The first IPv4 address of an interface and its mask, host order.
std::optional<std::pair<std::uint32_t, std::uint32_t>> interfaceAddress(const QString& name) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> found;
  for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
    if (!a->ifa_addr || !a->ifa_netmask || a->ifa_addr->sa_family != AF_INET) continue;
    if (QString::fromLocal8Bit(a->ifa_name) != name) continue;
    found = std::pair{ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr),
                      ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr)};
  }
  freeifaddrs(list);
  return found;
}

QVariantMap readNetworkInfo(WifiDetailsSource& wifi) {
  // Without an access point from NetworkManager (wired, or no daemon) the SSID is empty, which
  // the client reads as not Wi-Fi; a placeholder there would show as a network of that name.
  QVariantMap info{{QStringLiteral("ssid"), QString()}, {QStringLiteral("bssid"), QString()}};
  if (const auto ap = wifi.activeAccessPoint()) {
    info.insert(QStringLiteral("ssid"), ap->ssid);
    if (!ap->bssid.isEmpty()) info.insert(QStringLiteral("bssid"), ap->bssid);
    if (ap->strength) info.insert(QStringLiteral("rssi"), WifiDetails::rssiOfStrength(*ap->strength));
    info.insert(QStringLiteral("security"), ap->security);
  }
  const auto route = ipv4_tables::defaultRoute();
  if (!route) return info;
  info.insert(QStringLiteral("gateway"), ScanRange::addressText(route->gateway));
  const QString mac = sysValue(route->interfaceName, "address");
  if (!mac.isEmpty()) info.insert(QStringLiteral("macAddress"), mac.toUpper());
  bool ok = false;
  const int speed = sysValue(route->interfaceName, "speed").toInt(&ok);
  if (ok && speed > 0) info.insert(QStringLiteral("linkSpeed"), speed);
  if (const auto address = interfaceAddress(route->interfaceName)) {
    const auto [local, mask] = *address;
    const int prefix = std::popcount(mask);
    info.insert(QStringLiteral("localIp"), ScanRange::addressText(local));
    info.insert(QStringLiteral("netmask"), ScanRange::addressText(mask));
    info.insert(QStringLiteral("networkCidr"),
                QStringLiteral("%1/%2").arg(ScanRange::addressText(local & mask)).arg(prefix));
  }
  return info;
}

std::optional<std::uint32_t> resolveIpv4(const QString& host) {
  if (const auto literal = ScanRange::parseAddress(host)) return literal;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* result = nullptr;
  if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &result) != 0 || !result) return std::nullopt;
  const std::uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(result);
  return address;
}

}  // namespace

LinuxScannerHost::LinuxScannerHost() : LinuxScannerHost(Tuning{}) {}

LinuxScannerHost::LinuxScannerHost(Tuning tuning) : m_tuning(std::move(tuning)) {
  if (!m_tuning.wifi) m_tuning.wifi = std::make_shared<NetworkManagerWifi>();
}

LinuxScannerHost::~LinuxScannerHost() { stopSweep(); }

void LinuxScannerHost::stopSweep() {
  m_cancelled = true;
  if (m_sweep.joinable()) m_sweep.join();
  m_cancelled = false;
}

bool LinuxScannerHost::startScan(const ScanRange& range, ScanDepth depth, ScanEvents events) {
  if (m_scanning) return false;
  if (m_sweep.joinable()) m_sweep.join();  // the last sweep has posted its end already
  m_scanning = true;
  // The destructor joins the thread before the context goes, so the pointer outlives every post.
  QObject* context = m_context.get();
  auto post = [context](std::function<void()> f) {
    QMetaObject::invokeMethod(context, std::move(f), Qt::QueuedConnection);
  };
  const ScanProfile profile = m_tuning.profile(depth);
  m_sweep = std::thread([this, range, profile, events, post] {
    HostSweep sweep(range, profile);
    HostSweep::Listener listener;
    listener.found = [&](const SweptHost& host) {
      post([events, map = sweptHostMap(host)] {
        if (events.deviceFound) events.deviceFound(map);
      });
    };
    listener.progress = [&](int current, int total) {
      post([events, current, total] {
        if (events.progress) events.progress(current, total);
      });
    };
    const HostSweep::Outcome outcome = sweep.run(listener, m_cancelled);
    if (outcome == HostSweep::Outcome::cancelled) return;
    QVariantList devices;
    for (const SweptHost& host : sweep.hosts()) devices.push_back(sweptHostMap(host));
    post([this, events, outcome, devices, nameTimeout = profile.nameTimeout] {
      if (outcome == HostSweep::Outcome::timedOut) {
        m_scanning = false;
        if (events.error) events.error(QStringLiteral("Scan timed out"));
      } else {
        completeWithMdnsNames(devices, nameTimeout, events);
      }
    });
  });
  return true;
}

void LinuxScannerHost::completeWithMdnsNames(QVariantList devices, std::chrono::milliseconds timeout,
                                             ScanEvents events) {
  std::vector<std::uint32_t> addresses;
  for (const QVariant& d : devices) {
    if (const auto a = ScanRange::parseAddress(d.toMap().value(QStringLiteral("ipAddress")).toString()))
      addresses.push_back(*a);
  }
  m_mdnsNames.resolve(addresses, timeout, [this, devices, events](const AvahiAddressNames::Names& names) mutable {
    // The name a device gives itself comes before the one a resolver keeps for it.
    for (QVariant& d : devices) {
      QVariantMap map = d.toMap();
      const auto a = ScanRange::parseAddress(map.value(QStringLiteral("ipAddress")).toString());
      const auto it = a ? names.find(*a) : names.end();
      if (it == names.end()) continue;
      map.insert(QStringLiteral("hostname"), it->second);
      d = map;
    }
    m_scanning = false;
    if (events.complete) events.complete(devices);
  });
}

QCoro::Task<int> LinuxScannerHost::ping(std::uint32_t address) {
  const auto timeout = m_tuning.pingTimeout;
  // Jobs are named apart from the co_await: GCC 12 destroys a capturing lambda there twice.
  auto echo = [address, timeout] { return IcmpEchoSocket::ping(address, timeout); };
  const int ms = co_await QtConcurrent::run(std::move(echo));
  co_return ms;
}

QCoro::Task<bool> LinuxScannerHost::wakeOnLan(WakeOnLan::Mac mac, std::uint32_t broadcast) {
  QString why;
  if (!WakeOnLan::send(mac, broadcast, &why)) throw PlatformError(QStringLiteral("WOL_ERROR"), why);
  co_return true;
}

QCoro::Task<QVariantList> LinuxScannerHost::traceroute(QString host, int maxHops) {
  const auto hopTimeout = m_tuning.hopTimeout;
  auto resolve = [host] { return resolveIpv4(host); };
  const auto destination = co_await QtConcurrent::run(std::move(resolve));
  if (!destination)
    throw PlatformError(QStringLiteral("TRACEROUTE_ERROR"), QStringLiteral("%1 has no IPv4 address").arg(host));
  const std::uint32_t target = *destination;
  auto trace = [target, maxHops, hopTimeout] { return UdpTraceroute::run(target, maxHops, hopTimeout); };
  QVariantList hops = co_await QtConcurrent::run(std::move(trace));
  co_return hops;
}

QCoro::Task<QVariantMap> LinuxScannerHost::networkInfo() {
  const std::shared_ptr<WifiDetailsSource> wifi = m_tuning.wifi;
  auto read = [wifi] { return readNetworkInfo(*wifi); };
  QVariantMap info = co_await QtConcurrent::run(std::move(read));
  co_return info;
}

QCoro::Task<QVariantMap> LinuxScannerHost::internetInfo() { return m_internet.internetInfo(); }

QCoro::Task<QVariantMap> LinuxScannerHost::connectivityTest() { return m_internet.connectivity(); }

QCoro::Task<QVariantMap> LinuxScannerHost::speedTest() { return m_internet.speedTest(); }

}  // namespace brelmx
