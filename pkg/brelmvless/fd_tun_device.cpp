#include "brelmvless/fd_tun_device.h"

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "brelmvless/virtio_net_header.h"

namespace brelmvless {

namespace {

std::string errnoText(int err) { return std::strerror(err); }

}  // namespace

Result<std::unique_ptr<FdTunDevice>> newTUNFromFD(std::int64_t fd, std::int64_t mtu) {
  const std::string prefix = "invalid TUN FD: " + std::to_string(fd);
  if (fd <= 0 || fd > INT32_MAX) return Error(prefix);
  ifreq req{};
  if (::ioctl(static_cast<int>(fd), TUNGETIFF, &req) != 0) {
    return Error(prefix + ": not a TUN descriptor (" + errnoText(errno) + ")");
  }
  if ((req.ifr_flags & IFF_TUN) == 0 || (req.ifr_flags & IFF_NO_PI) == 0) {
    return Error(prefix + ": the device must be in TUN mode without packet-information headers");
  }
  std::size_t offloadHeader = 0;
  if ((req.ifr_flags & IFF_VNET_HDR) != 0) {
    // Segments of up to 64 KiB both ways with their checksums left to us; no UDP offloads.
    int size = static_cast<int>(VirtioNetHeader::kSize);
    int littleEndian = 1;
    const unsigned long offloads = TUN_F_CSUM | TUN_F_TSO4 | TUN_F_TSO6;
    if (::ioctl(static_cast<int>(fd), TUNSETVNETHDRSZ, &size) != 0 ||
        (::ioctl(static_cast<int>(fd), TUNSETVNETLE, &littleEndian) != 0 &&
         std::endian::native != std::endian::little) ||
        ::ioctl(static_cast<int>(fd), TUNSETOFFLOAD, offloads) != 0) {
      return Error(prefix + ": the TUN offloads cannot be set (" + errnoText(errno) + ")");
    }
    offloadHeader = VirtioNetHeader::kSize;
  }
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) return Error(prefix + ": eventfd: " + errnoText(errno));
  return std::make_unique<FdTunDevice>(static_cast<int>(fd), mtu, wake, offloadHeader);
}

FdTunDevice::FdTunDevice(int fd, std::int64_t mtu, int wakeFd, std::size_t offloadHeaderSize)
    : m_fd(fd), m_mtu(mtu > 0 ? mtu : 1500), m_wakeFd(wakeFd), m_offloadHeaderSize(offloadHeaderSize) {}

FdTunDevice::~FdTunDevice() {
  Close();
  ::close(m_wakeFd);
}

std::string FdTunDevice::name() const { return "tun-fd-" + std::to_string(m_fd); }

Result<std::string> FdTunDevice::interfaceName() const {
  ifreq req{};
  if (::ioctl(m_fd, TUNGETIFF, &req) != 0) return Error("TUNGETIFF: " + errnoText(errno));
  return std::string(req.ifr_name, ::strnlen(req.ifr_name, IFNAMSIZ));
}

bool FdTunDevice::closed() const {
  std::lock_guard lock(m_mu);
  return m_closed;
}

void FdTunDevice::Close() {
  {
    std::lock_guard lock(m_mu);
    if (m_closed) return;
    m_closed = true;
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto n = ::write(m_wakeFd, &one, sizeof one);
}

Result<bool> FdTunDevice::waitReady(short events) {
  pollfd fds[2] = {{m_fd, events, 0}, {m_wakeFd, POLLIN, 0}};
  for (;;) {
    if (closed()) return false;
    const int n = ::poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error("poll: " + errnoText(errno));
    if (fds[1].revents != 0) return false;
    if (fds[0].revents & (POLLERR | POLLNVAL)) return Error("poll: descriptor error");
    return true;
  }
}

Result<std::size_t> FdTunDevice::transfer(const std::function<ssize_t()>& once, short events) {
  for (;;) {
    if (closed()) return std::size_t{0};
    const ssize_t n = once();
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return Error(errnoText(errno));
    auto ready = waitReady(events);
    if (!ready) return ready.error();
    if (!ready.value()) return std::size_t{0};
  }
}

Result<std::size_t> FdTunDevice::Read(std::span<std::uint8_t> buffer) {
  // A packet longer than the buffer is cut, but the kernel counts it whole.
  auto n = transfer([&] { return ::read(m_fd, buffer.data(), buffer.size()); }, POLLIN);
  if (n && n.value() > buffer.size()) return buffer.size();
  return n;
}

Result<std::size_t> FdTunDevice::Write(std::span<const std::uint8_t> packet) {
  return transfer([&] { return ::write(m_fd, packet.data(), packet.size()); }, POLLOUT);
}

}  // namespace brelmvless
