// Our VLESS tunnel (TUN with the virtio-net header, so the TCP offloads are on, and the flow
// forwarder) against the plain lab link and against v2ray's own client, all to the same v2ray
// server in the same run: iperf3 throughput with 1 and 4 streams (and 4 streams downloading, and 1
// and 4 streams up and 4 down from a sender on BBR: the lab runs stock Debian's cubic, and a BBR
// sender holds less in flight over the tunnel's round trip than over v2ray's loopback), round-trip
// latency over TCP (VLESS carries no ICMP), TCP flows set up per second (connect, one HTTP
// request, close) and the memory of 1,000 open flows. Debian has no TUN-to-SOCKS program and Debian's v2ray no TUN inbound,
// so v2ray's client takes the flows on loopback through dokodemo-door inbounds, one per
// destination: a road without a TUN. Then download, upload and connect time per road, with REALITY
// and REALITY+Vision through our REALITY test server in lab-srv (a relay of our own in front of the
// same v2ray; under each row, how busy its relay was). Then each of the library's other transports (WebSocket over
// TLS, gRPC, the mimicry connection and the mimicry tunnel, through the TLS fronts of
// tests/vless/transport_lab_peers) beside v2ray's own client over WebSocket and TLS to the same
// nginx and v2ray: iperf3 with 1 and 4 streams, and the gRPC rows against grpcio's own client
// through the same bridge (its bound). Then REALITY, REALITY+Vision, WebSocket and gRPC through
// the service (its own TUN and routes, connected over its socket as the client sends it) against
// the same transport by the library alone on the bench's TUN, with the load average beside them.
// Last, the plain TCP tunnel again on a TUN without the header (one packet per system call).
// BENCH_ROWS=bbr runs only the BBR rows, through the tunnel and v2ray's client, and ends there.
// Needs the lab: run as
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_vless; scripts/lab/cleanup
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench_outcome.h"
#include "brelmvless/client.h"
#include "brelmvless/log.h"
#include "lab_host.h"
#include "lab_measure.h"
#include "lab_peers.h"
#include "lab_service.h"
#include "reality_lab_server.h"
#include "service_connect_map.h"
#include "transport_lab_peers.h"

namespace {

using brelm::lab::Host;
using brelmvless::testing::LabPeers;
using brelmvless::testing::TransportLabPeers;
using Clock = std::chrono::steady_clock;
using brelm::bench::iperfGbps;
using brelm::bench::rssKiB;
using brelm::bench::tcpEchoMs;

constexpr int kIperfPort = 5201;
constexpr int kHttpPort = 8080;
constexpr int kEchoPort = 9002;
constexpr const char* kLoopback = "127.0.0.1";

// Where a measurement connects: each of the three roads reaches lab-srv's iperf3, nginx and
// echo at its own address and ports.
struct Road {
  const char* name;
  const char* address;
  int iperfPort;
  int httpPort;
  int echoPort;
};

struct Figures {
  double gbps1 = 0;
  double gbps4 = 0;
  double gbps4Down = 0;
  double gbps1Bbr = 0;
  double gbps4Bbr = 0;
  double gbps4DownBbr = 0;
  double latencyMs = 0;
  double flowsPerSecond = 0;
};

int connectTo(const char* address, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address, &sa.sin_addr);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sequential flows, each: connect, GET a small file, read the answer, close. The client
// closes first: v2ray holds a connection whose far end closed for up to a second (its
// uplink-only time-out) before it closes it too.
double flowsPerSecond(const char* address, int port, int count) {
  const std::string get = "GET /hello.txt HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string body = "hello through the tunnel\n";
  const auto began = Clock::now();
  for (int i = 0; i < count; ++i) {
    const int fd = connectTo(address, port);
    if (fd < 0) return 0;
    (void)::write(fd, get.data(), get.size());
    std::string answer;
    char buffer[4096];
    ssize_t n = 0;
    while (answer.find(body) == std::string::npos && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
      answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
  }
  return count / std::chrono::duration<double>(Clock::now() - began).count();
}

Figures measure(const Road& road) {
  return {iperfGbps(road.address, road.iperfPort, 1),
          iperfGbps(road.address, road.iperfPort, 4),
          brelm::bench::iperfDownloadGbps(road.address, road.iperfPort, 4),
          brelm::bench::iperfBbrGbps(road.address, road.iperfPort, 1),
          brelm::bench::iperfBbrGbps(road.address, road.iperfPort, 4),
          brelm::bench::iperfBbrDownloadGbps(road.address, road.iperfPort, 4),
          tcpEchoMs(road.address, road.echoPort),
          flowsPerSecond(road.address, road.httpPort, 300)};
}

double ratio(double a, double b, const std::string& what = "a row printed above") {
  return brelm::bench::ratio(a, b, what);
}

// Opens 1,000 flows on the road and gives how many connected and how much `process` grew, in
// KiB, once `settled` says the far side stands for all of them (or after five seconds).
std::pair<std::size_t, long> thousandFlows(const Road& road, const std::string& process,
                                           const std::function<bool(std::size_t)>& settled, std::vector<int>& open) {
  const long before = rssKiB(process);
  for (int i = 0; i < 1000; ++i) {
    const int fd = connectTo(road.address, road.httpPort);
    if (fd >= 0) open.push_back(fd);
  }
  for (int i = 0; i < 250 && !settled(open.size()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return {open.size(), rssKiB(process) - before};
}

std::string dokodemo(int listenPort, const char* address, int port) {
  return std::string(R"({"listen":")") + kLoopback + R"(","port":)" + std::to_string(listenPort) +
         R"(,"protocol":"dokodemo-door","settings":{"address":")" + address + R"(","port":)" + std::to_string(port) +
         R"(,"network":"tcp"}})";
}

// v2ray as the client in lab-cli, to the lab's v2ray server, with the dokodemo-door inbounds;
// `stream` is its outbound's transport (plain TCP when empty).
std::string v2rayClientConfig(const Road& road, int serverPort = LabPeers::kServerPort,
                              const std::string& stream = "") {
  return R"({"log":{"loglevel":"warning","access":"none"},"inbounds":[)" +
         dokodemo(road.iperfPort, LabPeers::kTarget, kIperfPort) + "," +
         dokodemo(road.httpPort, LabPeers::kTarget, kHttpPort) + "," +
         dokodemo(road.echoPort, LabPeers::kTarget, kEchoPort) +
         R"(],"outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":")" + LabPeers::kServer +
         R"(","port":)" + std::to_string(serverPort) + R"(,"users":[{"id":")" + LabPeers::kUuid +
         R"(","encryption":"none"}]}]})" + (stream.empty() ? "" : ",\"streamSettings\":" + stream) + "}]}";
}

// Runs `measure` with a client of `config` on the TUN, started and stopped for that one row; a
// client that does not start gives zeros.
template <typename Measure>
auto throughClient(const brelmvless::Config& config, Measure measure) -> decltype(measure()) {
  auto client = brelmvless::NewClient(config);
  if (auto r = client->Start(); !r) {
    brelm::bench::fail("a row's client did not start: " + r.error().message());
    return {};
  }
  const auto figures = measure();
  (void)client->Stop();
  return figures;
}

void print(const char* what, const char* unit, double tunnel, double v2ray, double plain) {
  std::printf("%-22s tunnel %8.3f, v2ray client %8.3f, plain link %8.3f %s; tunnel/v2ray %.2f, tunnel/plain %.2f\n",
              what, tunnel, v2ray, plain, unit, ratio(tunnel, v2ray, std::string(what) + " against v2ray"),
              ratio(tunnel, plain, std::string(what) + " against the plain link"));
}

// Download, upload and connect time per road, REALITY and REALITY with Vision beside plain
// VLESS: each tunnel row gets a client of its own on the one TUN, started and stopped in turn.
struct DirectionFigures {
  double downloadGbps = 0;
  double uploadGbps = 0;
  double connectMs = 0;
};

// A fresh flow from connect() to the first byte of the answer to a GET; the median of `count`.
double connectMs(const char* address, int port, int count) {
  const std::string get = "GET /hello.txt HTTP/1.1\r\nHost: x\r\n\r\n";
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    const auto began = Clock::now();
    const int fd = connectTo(address, port);
    if (fd < 0) return 0;
    char first = 0;
    const bool answered =
        ::write(fd, get.data(), get.size()) == static_cast<ssize_t>(get.size()) && ::read(fd, &first, 1) == 1;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    ::close(fd);
    if (!answered) return 0;
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

DirectionFigures measureDirections(const Road& road) {
  return {brelm::bench::iperfDownloadGbps(road.address, road.iperfPort, 1), iperfGbps(road.address, road.iperfPort, 1),
          connectMs(road.address, road.httpPort, 50)};
}

void printDirections(const char* name, const DirectionFigures& f) {
  std::printf("%-24s download %8.3f Gbit/s, upload %8.3f Gbit/s, connect %7.2f ms\n", name, f.downloadGbps,
              f.uploadGbps, f.connectMs);
}

void realityRows(const brelmvless::Config& plainVless, const Road& plain, const Road& v2ray, const Road& tunnel) {
  brelmvless::testing::RealityLabServer reality;
  brelmvless::Config realityConfig = plainVless;
  reality.configure(realityConfig);
  realityConfig.ConnectTimeout = 10;
  brelmvless::Config visionConfig = realityConfig;
  visionConfig.Flow = "xtls-rprx-vision";
  std::printf("One stream each way; connect: a fresh flow through to the first byte of an HTTP answer, median of 50\n");
  printDirections("plain link", measureDirections(plain));
  printDirections("v2ray client, VLESS", measureDirections(v2ray));
  const auto directions = [&] { return measureDirections(tunnel); };
  printDirections("tunnel, VLESS", throughClient(plainVless, directions));
  // The relay bounds a row when one of its directions kept a core busy for the whole flow.
  const auto relayShare = [&] {
    std::printf("%-24s the REALITY server's busiest relay direction used %.0f%% of a core\n", "",
                reality.server().takeBusiestRelayShare() * 100);
  };
  printDirections("tunnel, REALITY", throughClient(realityConfig, directions));
  relayShare();
  printDirections("tunnel, REALITY+Vision", throughClient(visionConfig, directions));
  relayShare();
  if (reality.server().authenticated() < 2) {
    brelm::bench::fail("the REALITY rows did not reach the REALITY server: " + reality.server().lastRefusal());
  }
}

// The lab's gRPC bridge relays every call in Python, so it bounds the gRPC rows: grpcio's own
// client (tests/vless/tools/grpc_bridge_client.py in lab-cli) through the same bridge to the same
// VLESS server, iperf3 with 1 and 4 streams.
std::pair<double, double> grpcBridgeBound(const TransportLabPeers& transports) {
  const Road bound{"grpcio client", kLoopback, 15221, 0, 19022};
  const std::string target = std::string(LabPeers::kTarget) + ":";
  brelm::lab::BackgroundProcess client(
      Host::cli, {"/usr/bin/python3", GRPC_BRIDGE_CLIENT_TOOL, "--server",
                  std::string(LabPeers::kServer) + ":" + std::to_string(TransportLabPeers::kGrpcPort), "--ca",
                  transports.authorityFile(), "--user", LabPeers::kUuid, "--forward",
                  std::to_string(bound.iperfPort) + ":" + target + std::to_string(kIperfPort), "--forward",
                  std::to_string(bound.echoPort) + ":" + target + std::to_string(kEchoPort)});
  for (int i = 0; i < 250 && client.running() && tcpEchoMs(bound.address, bound.echoPort) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {iperfGbps(bound.address, bound.iperfPort, 1), iperfGbps(bound.address, bound.iperfPort, 4)};
}

// Each of the other transports, one client at a time, beside v2ray's client over WebSocket and
// TLS and beside the plain TCP tunnel's figures.
void transportRows(const brelmvless::Config& plainVless, const TransportLabPeers& transports, const Road& tunnel,
                   const Figures& plainTunnel, const std::string& dir, brelm::bench::IperfServer& iperf) {
  setenv("SSL_CERT_FILE", transports.authorityFile().c_str(), 1);
  const Road v2rayWs{"v2ray client over ws", kLoopback, 15211, 18081, 19012};
  const std::string wsConfigPath = dir + "/client-ws.json";
  std::ofstream(wsConfigPath) << v2rayClientConfig(
      v2rayWs, TransportLabPeers::kTlsPort,
      std::string(R"({"network":"ws","security":"tls","tlsSettings":{"serverName":")") + LabPeers::kServer +
          R"(","certificates":[{"usage":"verify","certificateFile":")" + transports.authorityFile() +
          R"("}]},"wsSettings":{"path":")" + TransportLabPeers::kWsPath + R"("}})");
  brelm::lab::BackgroundProcess v2rayWsClient(Host::cli, {"v2ray", "-config", wsConfigPath});
  for (int i = 0; i < 250 && tcpEchoMs(v2rayWs.address, v2rayWs.echoPort) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double v2rayWs1 = iperfGbps(v2rayWs.address, v2rayWs.iperfPort, 1);
  const double v2rayWs4 = iperfGbps(v2rayWs.address, v2rayWs.iperfPort, 4);
  v2rayWsClient.stop();
  struct Transport {
    const char* name;
    brelmvless::Config config;
  };
  std::vector<Transport> roads;
  brelmvless::Config ws = plainVless;
  ws.ServerPort = TransportLabPeers::kTlsPort;
  ws.Transport = "ws";
  ws.WsPath = TransportLabPeers::kWsPath;
  roads.push_back({"ws+TLS", ws});
  brelmvless::Config grpc = plainVless;
  grpc.ServerPort = TransportLabPeers::kGrpcPort;
  grpc.Transport = "grpc";
  grpc.CertSpkiSha256 = transports.spkiPin();
  roads.push_back({"gRPC", grpc});
  brelmvless::Config mimicry = plainVless;
  mimicry.ServerPort = TransportLabPeers::kMimicryPort;
  mimicry.MimicryEnabled = true;
  mimicry.CertSpkiSha256 = transports.spkiPin();
  roads.push_back({"mimicry", mimicry});
  brelmvless::Config tunnelRoad = plainVless;
  tunnelRoad.UseMimicryTunnel = true;
  tunnelRoad.TunnelPort = TransportLabPeers::kMimicryPort;
  tunnelRoad.AuthToken = TransportLabPeers::kTunnelToken;
  tunnelRoad.MimicryHost = TransportLabPeers::kCdnHost;
  roads.push_back({"mimicry tunnel", tunnelRoad});
  std::printf("%-22s v2ray client %8.3f / %8.3f Gbit/s (1 / 4 streams); plain TCP tunnel %8.3f / %8.3f\n",
              "ws+TLS reference", v2rayWs1, v2rayWs4, plainTunnel.gbps1, plainTunnel.gbps4);
  const auto [bridge1, bridge4] = grpcBridgeBound(transports);
  std::printf("%-22s grpcio's own client %8.3f / %8.3f Gbit/s (1 / 4 streams) through the same bridge\n",
              "gRPC bridge bound", bridge1, bridge4);
  for (const auto& road : roads) {
    // Each row from a server that no earlier row's relay still holds.
    iperf.restart();
    const auto [one, four] = throughClient(road.config, [&] {
      return std::pair{iperfGbps(tunnel.address, tunnel.iperfPort, 1), iperfGbps(tunnel.address, tunnel.iperfPort, 4)};
    });
    std::printf(
        "%-22s tunnel %8.3f / %8.3f Gbit/s (1 / 4 streams); /plain TCP tunnel %.2f / %.2f, /v2ray ws %.2f / %.2f\n",
        road.name, one, four, ratio(one, plainTunnel.gbps1), ratio(four, plainTunnel.gbps4), ratio(one, v2rayWs1),
        ratio(four, v2rayWs4));
    if (road.config.Transport == "grpc") {
      std::printf("%-22s tunnel/grpcio's own client %.2f / %.2f\n", road.name, ratio(one, bridge1),
                  ratio(four, bridge4));
    }
  }
  std::remove(wsConfigPath.c_str());
}

std::string loadAverage() {
  std::string one, five, fifteen;
  std::ifstream("/proc/loadavg") >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// The service's roads against the library's: each transport by the library alone on a TUN of the
// bench's, then, with that TUN gone (its route to the target would take the flows), through the
// service in lab-cli with the connect the client sends; iperf3 with 1 and 4 streams to the same
// target. The two alternate row by row, so a change in the machine's load falls on both alike.
// Leaves the bench without its TUN.
void serviceRows(const brelmvless::Config& plainVless, std::optional<brelmvless::testing::LabTun>& tun,
                 const TransportLabPeers& transports, const Road& tunnel, brelm::bench::IperfServer& iperf) {
  brelmvless::testing::RealityLabServer reality;
  struct Row {
    const char* name;
    brelmvless::Config library;
    nlohmann::json service;
  };
  std::vector<Row> rows;
  brelmvless::Config realityConfig = plainVless;
  reality.configure(realityConfig);
  nlohmann::json realityMap = brelmvless::testing::serviceConnectMap();
  brelmvless::testing::useReality(realityMap, reality);
  rows.push_back({"REALITY", realityConfig, realityMap});
  realityConfig.Flow = realityMap["flow"] = "xtls-rprx-vision";
  rows.push_back({"REALITY+Vision", realityConfig, realityMap});
  brelmvless::Config ws = plainVless;
  ws.ServerPort = TransportLabPeers::kTlsPort;
  ws.Transport = "ws";
  ws.WsPath = TransportLabPeers::kWsPath;
  nlohmann::json wsMap = brelmvless::testing::serviceConnectMap();
  brelmvless::testing::useWebSocket(wsMap);
  rows.push_back({"ws+TLS", ws, wsMap});
  brelmvless::Config grpc = plainVless;
  grpc.ServerPort = TransportLabPeers::kGrpcPort;
  grpc.Transport = "grpc";
  grpc.CertSpkiSha256 = transports.spkiPin();
  nlohmann::json grpcMap = brelmvless::testing::serviceConnectMap();
  brelmvless::testing::useGrpc(grpcMap, transports);
  rows.push_back({"gRPC", grpc, grpcMap});

  const auto streams = [&] {
    return std::pair{iperfGbps(tunnel.address, tunnel.iperfPort, 1), iperfGbps(tunnel.address, tunnel.iperfPort, 4)};
  };
  std::printf("Through the service against the library alone; load average %s\n", loadAverage().c_str());
  brelmvpn::testing::LabService service(SERVICE_BINARY, {{"SSL_CERT_FILE", transports.authorityFile()}});
  for (Row& row : rows) {
    tun.emplace(true);
    row.library.TunFD = tun->fd();
    iperf.restart();
    const auto [alone1, alone4] = throughClient(row.library, streams);
    tun.reset();
    iperf.restart();
    const auto reply = service.request("connect", row.service);
    if (!reply.is_object() || reply.value("payload", nlohmann::json::object()).value("state", "") != "connected") {
      brelm::bench::fail(std::string(row.name) + " through the service did not connect: " + reply.dump() + "\n" +
                         service.output());
      continue;
    }
    const auto [one, four] = streams();
    service.request("disconnect");
    std::printf("%-22s service %8.3f / %8.3f Gbit/s (1 / 4 streams); library alone %8.3f / %8.3f; "
                "service/library %.2f / %.2f\n",
                row.name, one, four, alone1, alone4,
                ratio(one, alone1, std::string(row.name) + " by the library alone"),
                ratio(four, alone4, std::string(row.name) + " by the library alone"));
  }
  std::printf("%-22s load average %s\n", "", loadAverage().c_str());
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  TransportLabPeers transports;
  // With the virtio-net header, as the library uses a device that has it (TCP offloads on);
  // the last row repeats the plain tunnel on a device without it.
  std::optional<brelmvless::testing::LabTun> tun(std::in_place, true);
  brelm::bench::IperfServer iperf(kIperfPort);
  brelm::lab::BackgroundProcess echo(Host::srv,
                                     {"socat", "TCP4-LISTEN:" + std::to_string(kEchoPort) + ",reuseaddr,fork", "PIPE"});

  const Road plain{"plain link", LabPeers::kServer, kIperfPort, kHttpPort, kEchoPort};
  const Road tunnel{"tunnel", LabPeers::kTarget, kIperfPort, kHttpPort, kEchoPort};
  const Road v2ray{"v2ray client", kLoopback, 15201, 18080, 19002};

  char dir[] = "/tmp/brelmvless-bench-XXXXXX";
  if (::mkdtemp(dir) == nullptr) return 1;
  const std::string configPath = std::string(dir) + "/client.json";
  std::ofstream(configPath) << v2rayClientConfig(v2ray);
  brelm::lab::BackgroundProcess v2rayClient(Host::cli, {"v2ray", "-config", configPath});
  for (int i = 0; i < 250; ++i) {
    const int fd = connectTo(v2ray.address, v2ray.echoPort);
    if (fd >= 0) {
      ::close(fd);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (int i = 0; i < 250 && tcpEchoMs(LabPeers::kServer, kEchoPort) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  brelmvless::Config config;
  config.ServerAddress = LabPeers::kServer;
  config.ServerPort = LabPeers::kServerPort;
  config.UUID = LabPeers::kUuid;
  config.TunFD = tun->fd();
  config.TunMTU = 1420;
  brelmvless::setLogSink([](std::string_view) {});
  auto client = brelmvless::NewClient(config);
  if (auto r = client->Start(); !r) {
    std::fprintf(stderr, "start: %s\n", r.error().message().c_str());
    return 1;
  }

  if (const char* rows = std::getenv("BENCH_ROWS"); rows != nullptr && std::string(rows) == "bbr") {
    const auto bbr = [](const Road& road) {
      return std::tuple{brelm::bench::iperfBbrGbps(road.address, road.iperfPort, 1),
                        brelm::bench::iperfBbrGbps(road.address, road.iperfPort, 4),
                        brelm::bench::iperfBbrDownloadGbps(road.address, road.iperfPort, 4)};
    };
    const auto [t1, t4, t4Down] = bbr(tunnel);
    const auto [v1, v4, v4Down] = bbr(v2ray);
    std::printf("bbr 1 up / 4 up / 4 down: tunnel %.3f / %.3f / %.3f, v2ray client %.3f / %.3f / %.3f Gbit/s; "
                "tunnel/v2ray %.2f / %.2f / %.2f\n",
                t1, t4, t4Down, v1, v4, v4Down, ratio(t1, v1), ratio(t4, v4), ratio(t4Down, v4Down));
    return brelm::bench::exitStatus();
  }

  const Figures p = measure(plain);
  const Figures t = measure(tunnel);
  const Figures v = measure(v2ray);
  print("iperf3 1 stream", "Gbit/s", t.gbps1, v.gbps1, p.gbps1);
  print("iperf3 4 streams", "Gbit/s", t.gbps4, v.gbps4, p.gbps4);
  print("iperf3 4 streams down", "Gbit/s", t.gbps4Down, v.gbps4Down, p.gbps4Down);
  print("iperf3 1 stream bbr", "Gbit/s", t.gbps1Bbr, v.gbps1Bbr, p.gbps1Bbr);
  print("iperf3 4 streams bbr", "Gbit/s", t.gbps4Bbr, v.gbps4Bbr, p.gbps4Bbr);
  print("4 streams down bbr", "Gbit/s", t.gbps4DownBbr, v.gbps4DownBbr, p.gbps4DownBbr);
  print("TCP echo round trip", "ms", t.latencyMs, v.latencyMs, p.latencyMs);
  print("flows set up", "/s", t.flowsPerSecond, v.flowsPerSecond, p.flowsPerSecond);

  std::vector<int> ours;
  const auto flowsBefore = client->stats().tcpFlows;
  const auto [oursOpen, oursKiB] = thousandFlows(
      tunnel, "self",
      [&](std::size_t n) { return client->stats().tcpFlows >= flowsBefore + static_cast<std::int64_t>(n); }, ours);
  // v2ray's client gives no count of its flows; it is given the same five seconds.
  std::vector<int> theirs;
  const auto [theirsOpen, theirsKiB] = thousandFlows(
      v2ray, std::to_string(v2rayClient.pid()), [](std::size_t) { return false; }, theirs);
  std::printf(
      "1,000 open flows: tunnel %zu connected, +%ld KiB (%.1f KiB per flow); v2ray client %zu connected, "
      "+%ld KiB (%.1f KiB per flow); tunnel/v2ray %.2f\n",
      oursOpen, oursKiB, oursKiB / 1000.0, theirsOpen, theirsKiB, theirsKiB / 1000.0,
      ratio(static_cast<double>(oursKiB), static_cast<double>(theirsKiB)));
  const auto stopping = Clock::now();
  (void)client->Stop();
  std::printf("Stop with %zu open flows: %.0f ms\n", ours.size(),
              std::chrono::duration<double, std::milli>(Clock::now() - stopping).count());
  for (int fd : ours) ::close(fd);
  for (int fd : theirs) ::close(fd);
  realityRows(config, plain, v2ray, tunnel);
  v2rayClient.stop();

  transportRows(config, transports, tunnel, t, dir, iperf);
  serviceRows(config, tun, transports, tunnel, iperf);
  iperf.restart();

  tun.emplace(false);
  config.TunFD = tun->fd();
  const auto [plainTun1, plainTun4, plainTunDown] = throughClient(config, [&] {
    return std::tuple{iperfGbps(tunnel.address, tunnel.iperfPort, 1), iperfGbps(tunnel.address, tunnel.iperfPort, 4),
                      brelm::bench::iperfDownloadGbps(tunnel.address, tunnel.iperfPort, 1)};
  });
  std::printf("%-22s tunnel %8.3f / %8.3f Gbit/s (1 / 4 streams), download %8.3f; with offloads/without %.2f / %.2f\n",
              "TUN without offloads", plainTun1, plainTun4, plainTunDown, ratio(t.gbps1, plainTun1),
              ratio(t.gbps4, plainTun4));
  std::remove(configPath.c_str());
  ::rmdir(dir);
  return brelm::bench::exitStatus();
}
