#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "internal/tun/network_device.h"

namespace brelmvpn::testing {

// What the fake devices of one test did, in order ("SetMTU 1420", "Close", ...), with the
// one call that is to fail and the gateway they report.
struct DeviceLog {
  std::mutex mu;
  std::vector<std::string> calls;
  std::string failing;                // a call text that answers "boom"
  std::string gateway = "192.0.2.1";  // empty: no default route
  std::atomic<int> made{0};
  std::atomic<int> madeWithPacketInformation{0};
  std::atomic<int> madeWithVirtioNetHeader{0};
  std::atomic<int> closes{0};
  // Packets the device hands out: `feedCount` copies of `feedPacket`; "ReceivePacket" in
  // `failing` makes every read fail. What the engine writes to the device lands in `written`.
  // With `feedStamped` each copy carries its number (`handedOut` so far) in bytes 4-7.
  std::vector<std::uint8_t> feedPacket;
  std::int64_t feedCount = 0;
  bool feedStamped = false;
  std::uint32_t handedOut = 0;
  std::vector<std::vector<std::uint8_t>> written;

  std::int64_t feedLeft() {
    std::lock_guard lock(mu);
    return feedCount;
  }
  std::vector<std::vector<std::uint8_t>> writtenPackets() {
    std::lock_guard lock(mu);
    return written;
  }

  static std::uint32_t stampOf(const std::vector<std::uint8_t>& packet) {
    return packet.size() < 8 ? 0
                             : (std::uint32_t{packet[4]} << 24) | (std::uint32_t{packet[5]} << 16) |
                                   (std::uint32_t{packet[6]} << 8) | packet[7];
  }

  std::vector<std::string> take() {
    std::lock_guard lock(mu);
    return std::exchange(calls, {});
  }
};

// A device that records what is asked of it instead of changing the system.
class RecordingDevice final : public tun::NetworkDevice {
 public:
  explicit RecordingDevice(DeviceLog& log) : m_log(log) {}
  std::string Name() const override { return "brelmvpn0"; }
  int FD() override { return 7; }
  core::Result<void> StartSession() override { return record("StartSession"); }
  void EndSession() override {}
  core::Result<std::optional<std::vector<std::uint8_t>>> ReceivePacket() override {
    std::lock_guard lock(m_log.mu);
    if (m_log.failing == "ReceivePacket") return core::Error("boom");
    if (m_log.feedCount == 0) return std::optional<std::vector<std::uint8_t>>();
    --m_log.feedCount;
    std::vector<std::uint8_t> packet = m_log.feedPacket;
    const std::uint32_t number = m_log.handedOut++;
    if (m_log.feedStamped && packet.size() >= 8) {
      for (int i = 0; i < 4; ++i) packet[4 + i] = static_cast<std::uint8_t>(number >> (24 - 8 * i));
    }
    return std::optional<std::vector<std::uint8_t>>(std::move(packet));
  }
  bool WaitReadable(int timeoutMs) override {
    if (m_log.feedLeft() > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? 50 : timeoutMs));
    return m_log.feedLeft() > 0;
  }
  core::Result<void> SendPacket(const std::vector<std::uint8_t>& packet) override {
    std::lock_guard lock(m_log.mu);
    m_log.written.push_back(packet);
    return {};
  }
  core::Result<void> Up() override { return record("Up"); }
  core::Result<void> SetIPAddress(const std::string& a, int prefix) override {
    return record("SetIPAddress " + a + "/" + std::to_string(prefix));
  }
  core::Result<void> SetMTU(int mtu) override { return record("SetMTU " + std::to_string(mtu)); }
  core::Result<void> SetDNS(const std::vector<std::string>& servers) override {
    std::string line = "SetDNS";
    for (const auto& s : servers) line += " " + s;
    return record(line);
  }
  core::Result<void> RestoreDNS() override { return {}; }
  core::Result<void> SetDefaultRoute(const std::string& gw) override { return record("SetDefaultRoute " + gw); }
  void RestoreDefaultRoute() override {}
  core::Result<std::string> DefaultGateway() override {
    std::string gw;
    {
      std::lock_guard lock(m_log.mu);
      gw = m_log.gateway;
    }
    if (gw.empty()) return core::Error("no default gateway found in routing table");
    return gw;
  }
  core::Result<void> AddRoute(const std::string& d, const std::string& gw, int metric) override {
    return record("AddRoute " + d + " via " + gw + " metric " + std::to_string(metric));
  }
  void Close() override {
    ++m_log.closes;
    (void)record("Close");
  }

 private:
  core::Result<void> record(const std::string& call) {
    std::lock_guard lock(m_log.mu);
    m_log.calls.push_back(call);
    if (call == m_log.failing) return core::Error("boom");
    return {};
  }
  DeviceLog& m_log;
};

}  // namespace brelmvpn::testing
