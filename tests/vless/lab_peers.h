#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lab_host.h"

namespace brelmvless::testing {

// Runs a command in a lab host and throws with its output when it fails.
void must(brelm::lab::Host host, const std::vector<std::string>& argv);
void write(const std::string& path, const std::string& text);
// Waits until `probe` succeeds in lab-srv; throws naming `what` after five seconds.
void waitFor(const std::vector<std::string>& probe, const char* what);
// A fresh directory under /tmp that nginx's workers can read.
std::string makeLabDir(const char* prefix);
// The start of an nginx configuration whose files stay in `dir`, up to inside its http block.
std::string nginxHttpHead(const std::string& dir);

// The far side of the lab tunnel, all in lab-srv: a v2ray VLESS inbound on 10.250.0.1:2096,
// and behind it on 10.251.0.1 (an address of lab-srv's own, reached only through the tunnel)
// nginx on port 8080 with a 10 MiB file (also on 10.250.0.1, for comparisons without the
// tunnel), dnsmasq on port 53 and a UDP echo on port 9000. On fd00:251::1, lab-srv's IPv6
// address behind the tunnel, nginx on port 8080 and a TCP echo on port 9001.
class LabPeers {
 public:
  static constexpr const char* kUuid = "2d1f4a8e-9b3c-4e57-8a61-c0d2e3f4a5b6";
  static constexpr const char* kServer = "10.250.0.1";
  static constexpr int kServerPort = 2096;
  static constexpr const char* kTarget = "10.251.0.1";
  static constexpr const char* kTarget6 = "fd00:251::1";
  static constexpr int kTcpEchoPort = 9001;

  LabPeers();
  ~LabPeers();
  LabPeers(const LabPeers&) = delete;
  LabPeers& operator=(const LabPeers&) = delete;

  // The SHA-256 of the 10 MiB file, as sha256sum prints it.
  const std::string& bigFileSha256() const { return m_bigSha; }
  void stopVless() { m_v2ray.reset(); }

 private:
  std::string m_dir;
  std::string m_bigSha;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_v2ray;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_nginx;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_dnsmasq;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_echo;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_tcpEcho6;
};

// A TUN device in lab-cli (10.8.0.2/24 and fd00:8::2/64, MTU 1420) with routes to
// 10.251.0.0/24 and fd00:251::/64 through it, opened as the service opens its device: TUN
// mode, no packet information, non-blocking; with `offloads` also with the virtio-net header
// (the library then turns the TCP offloads on).
class LabTun {
 public:
  explicit LabTun(bool offloads = false);
  ~LabTun();
  LabTun(const LabTun&) = delete;
  LabTun& operator=(const LabTun&) = delete;
  int fd() const { return m_fd; }
  static constexpr const char* kName = "vlesstun0";
  static constexpr const char* kAddress6 = "fd00:8::2";
  static constexpr int kMtu = 1420;

 private:
  int m_fd = -1;
};

}  // namespace brelmvless::testing
