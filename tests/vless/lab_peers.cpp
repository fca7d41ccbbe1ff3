#include "lab_peers.h"

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace brelmvless::testing {

using brelm::lab::BackgroundProcess;
using brelm::lab::Host;
namespace fs = std::filesystem;

void must(Host host, const std::vector<std::string>& argv) {
  const auto r = brelm::lab::run(host, argv);
  if (r.exitCode != 0) throw std::runtime_error(argv.front() + " failed: " + r.output);
}

void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

void waitFor(const std::vector<std::string>& probe, const char* what) {
  for (int i = 0; i < 100; ++i) {
    if (brelm::lab::run(Host::srv, probe).exitCode == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error(std::string(what) + " did not come up");
}

std::string makeLabDir(const char* prefix) {
  std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl.data());
  // nginx's workers run as nobody.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  return dir;
}

std::string nginxHttpHead(const std::string& dir) {
  return "worker_processes 1;\npid " + dir + "/nginx.pid;\nerror_log " + dir +
         "/error.log;\nevents { worker_connections 2048; }\nhttp {\n access_log off;\n"
         " client_body_temp_path " +
         dir + "/body;\n proxy_temp_path " + dir + "/proxy;\n fastcgi_temp_path " + dir +
         "/fastcgi;\n uwsgi_temp_path " + dir + "/uwsgi;\n scgi_temp_path " + dir +
         "/scgi;\n keepalive_timeout 120s;\n"
         " client_header_timeout 120s;\n";
}

LabPeers::LabPeers() {
  m_dir = makeLabDir("brelmvless-lab");
  fs::create_directories(m_dir + "/www");
  must(Host::srv, {"ip", "addr", "add", std::string(kTarget) + "/32", "dev", "lo"});
  must(Host::srv, {"ip", "-6", "addr", "add", std::string(kTarget6) + "/128", "dev", "lo", "nodad"});
  must(Host::srv, {"dd", "if=/dev/urandom", "of=" + m_dir + "/www/big.bin", "bs=1M", "count=10", "status=none"});
  const auto sum = brelm::lab::run(Host::srv, {"sha256sum", m_dir + "/www/big.bin"});
  m_bigSha = sum.output.substr(0, 64);
  write(m_dir + "/www/hello.txt", "hello through the tunnel\n");

  write(m_dir + "/v2ray.json", std::string(R"({"log":{"loglevel":"warning","access":"none"},"inbounds":[{"listen":")") +
                                   kServer + R"(","port":)" + std::to_string(kServerPort) +
                                   R"(,"protocol":"vless","settings":{"clients":[{"id":")" + kUuid +
                                   R"("}],"decryption":"none"},"streamSettings":{"network":"tcp"}}],)"
                                   R"("outbounds":[{"protocol":"freedom"}]})");
  m_v2ray = std::make_unique<BackgroundProcess>(Host::srv,
                                                std::vector<std::string>{"v2ray", "-config", m_dir + "/v2ray.json"});

  write(m_dir + "/nginx.conf", nginxHttpHead(m_dir) + " server { listen " + kTarget + ":8080; listen " + kServer +
                                   ":8080; listen [" + kTarget6 + "]:8080; root " + m_dir + "/www; }\n}\n");
  m_nginx = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"nginx", "-c", m_dir + "/nginx.conf", "-g", "daemon off;"});

  std::string txt = "big.lab.test";
  for (int i = 0; i < 12; ++i) txt += "," + std::string(250, static_cast<char>('a' + i));
  m_dnsmasq = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"dnsmasq", "--keep-in-foreground", "--no-resolv", "--no-hosts", "--user=root",
                                          "--bind-interfaces", std::string("--listen-address=") + kTarget,
                                          "--except-interface=veth-srv", "--pid-file=" + m_dir + "/dnsmasq.pid",
                                          "--address=/vless.lab.test/10.251.0.9", "--txt-record=" + txt});
  m_echo = std::make_unique<BackgroundProcess>(
      // Its children (one per peer) end after 2 s idle, so none keeps the test's output open.
      Host::srv,
      std::vector<std::string>{"socat", "-T", "2", std::string("UDP4-LISTEN:9000,bind=") + kTarget + ",fork", "PIPE"});
  m_tcpEcho6 = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"socat",
                                          std::string("TCP6-LISTEN:") + std::to_string(kTcpEchoPort) + ",bind=[" +
                                              kTarget6 + "],reuseaddr,fork",
                                          "PIPE"});

  waitFor({"bash", "-c", std::string("exec 3<>/dev/tcp/") + kServer + "/" + std::to_string(kServerPort)}, "v2ray");
  waitFor({"curl", "-sf", "-o", "/dev/null", std::string("http://") + kTarget + ":8080/hello.txt"}, "nginx");
  waitFor({"bash", "-c", std::string("exec 3<>/dev/tcp/") + kTarget6 + "/" + std::to_string(kTcpEchoPort)}, "TCP echo");
  waitFor({"dig", "+short", "+tries=1", "+time=1", std::string("@") + kTarget, "vless.lab.test"}, "dnsmasq");
}

LabPeers::~LabPeers() {
  m_tcpEcho6.reset();
  m_echo.reset();
  m_dnsmasq.reset();
  m_nginx.reset();
  m_v2ray.reset();
  brelm::lab::run(Host::srv, {"ip", "addr", "del", std::string(kTarget) + "/32", "dev", "lo"});
  brelm::lab::run(Host::srv, {"ip", "-6", "addr", "del", std::string(kTarget6) + "/128", "dev", "lo"});
  std::error_code ignored;
  fs::remove_all(m_dir, ignored);
}

LabTun::LabTun(bool offloads) {
  brelm::lab::requireLabNamespace();
  m_fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (m_fd < 0) throw std::runtime_error("open /dev/net/tun failed");
  ifreq req{};
  std::strncpy(req.ifr_name, kName, IFNAMSIZ - 1);
  req.ifr_flags = static_cast<short>(IFF_TUN | IFF_NO_PI | (offloads ? IFF_VNET_HDR : 0));
  if (::ioctl(m_fd, TUNSETIFF, &req) != 0) throw std::runtime_error("TUNSETIFF failed");
  must(Host::cli, {"ip", "addr", "add", "10.8.0.2/24", "dev", kName});
  must(Host::cli, {"ip", "link", "set", kName, "mtu", std::to_string(kMtu), "up"});
  // No duplicate-address detection: the flow forwarder listens on the address at once.
  must(Host::cli, {"ip", "-6", "addr", "add", std::string(kAddress6) + "/64", "dev", kName, "nodad"});
  must(Host::cli, {"ip", "route", "add", "10.251.0.0/24", "dev", kName});
  must(Host::cli, {"ip", "-6", "route", "add", "fd00:251::/64", "dev", kName});
}

LabTun::~LabTun() {
  if (m_fd >= 0) ::close(m_fd);  // a device that is not persistent goes with its last descriptor
}

}  // namespace brelmvless::testing
