#include "host/scanner/wake_on_lan.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brelmx {

namespace {

constexpr std::uint16_t kDiscardPort = 9;

int hexDigit(QChar c) {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
  if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
  if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<WakeOnLan::Mac> WakeOnLan::parseMac(const QString& text) {
  if (text.size() != 17) return std::nullopt;
  const QChar separator = text[2];
  if (separator != QLatin1Char(':') && separator != QLatin1Char('-')) return std::nullopt;
  Mac mac{};
  for (int i = 0; i < 6; ++i) {
    const int high = hexDigit(text[i * 3]);
    const int low = hexDigit(text[i * 3 + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    if (i < 5 && text[i * 3 + 2] != separator) return std::nullopt;
    mac[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return mac;
}

WakeOnLan::Packet WakeOnLan::packet(const Mac& mac) {
  Packet p{};
  std::memset(p.data(), 0xFF, 6);
  for (std::size_t i = 0; i < 16; ++i) std::memcpy(p.data() + 6 + i * 6, mac.data(), 6);
  return p;
}

bool WakeOnLan::send(const Mac& mac, std::uint32_t broadcast, QString* why) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *why = QStringLiteral("no UDP socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(kDiscardPort);
  to.sin_addr.s_addr = htonl(broadcast);
  const Packet p = packet(mac);
  const bool sent = sendto(fd, p.data(), p.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
                    static_cast<ssize_t>(p.size());
  if (!sent) *why = QStringLiteral("the magic packet was not sent: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
  close(fd);
  return sent;
}

}  // namespace brelmx
