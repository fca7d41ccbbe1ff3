#include "host/scanner/ipv4_tables.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QFile>
#include <QStringList>

#include "host/scanner/scan_range.h"

namespace brelmx::ipv4_tables {

namespace {

constexpr unsigned kArpComplete = 0x2;
constexpr unsigned kRouteGateway = 0x2;

QList<QStringList> rowsOf(const char* path) {
  QFile file(QString::fromLatin1(path));
  QList<QStringList> rows;
  if (!file.open(QIODevice::ReadOnly)) return rows;
  file.readLine();  // the column titles
  while (!file.atEnd()) {
    // The neighbour table pads with blanks, the route table with tabs.
    rows.push_back(QString::fromLatin1(file.readLine()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts));
  }
  return rows;
}

}  // namespace

std::map<std::uint32_t, QString> neighbours() {
  std::map<std::uint32_t, QString> out;
  // IP address, HW type, Flags, HW address, Mask, Device
  for (const QStringList& row : rowsOf("/proc/net/arp")) {
    if (row.size() < 6) continue;
    const auto address = ScanRange::parseAddress(row[0]);
    const unsigned flags = row[2].toUInt(nullptr, 16);
    if (!address || !(flags & kArpComplete) || row[3] == QLatin1String("00:00:00:00:00:00")) continue;
    out[*address] = row[3].toUpper();
  }
  return out;
}

std::optional<DefaultRoute> defaultRoute() {
  // Iface, Destination, Gateway, Flags, ... with addresses as little-endian hexadecimal.
  for (const QStringList& row : rowsOf("/proc/net/route")) {
    if (row.size() < 4 || row[1] != QLatin1String("00000000")) continue;
    if (!(row[3].toUInt(nullptr, 16) & kRouteGateway)) continue;
    bool ok = false;
    const std::uint32_t raw = row[2].toUInt(&ok, 16);
    if (!ok) continue;
    return DefaultRoute{row[0], ((raw & 0xFF) << 24) | ((raw & 0xFF00) << 8) | ((raw >> 8) & 0xFF00) | (raw >> 24)};
  }
  return std::nullopt;
}

QString reverseName(std::uint32_t address) {
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_addr.s_addr = htonl(address);
  char name[NI_MAXHOST] = {};
  if (getnameinfo(reinterpret_cast<sockaddr*>(&in), sizeof in, name, sizeof name, nullptr, 0, NI_NAMEREQD) != 0) {
    return {};
  }
  return QString::fromUtf8(name);
}

}  // namespace brelmx::ipv4_tables
