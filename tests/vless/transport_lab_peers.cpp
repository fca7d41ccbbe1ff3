#include "transport_lab_peers.h"

#include <filesystem>
#include <fstream>

namespace brelmvless::testing {

namespace {

using brelm::lab::BackgroundProcess;
using brelm::lab::Host;

std::string wsInbound(int port, const char* path) {
  return std::string(R"({"listen":"127.0.0.1","port":)") + std::to_string(port) +
         R"(,"protocol":"vless","settings":{"clients":[{"id":")" + LabPeers::kUuid +
         R"("}],"decryption":"none"},"streamSettings":{"network":"ws","wsSettings":{"path":")" + path + R"("}}})";
}

std::string wsProxy(const char* path, int port) {
  return std::string("  location = ") + path + " { proxy_pass http://127.0.0.1:" + std::to_string(port) +
         "; proxy_http_version 1.1; proxy_set_header Upgrade $http_upgrade; proxy_set_header Connection \"upgrade\";"
         " proxy_read_timeout 300s; }\n";
}

}  // namespace

TransportLabPeers::TransportLabPeers() : m_dir(makeLabDir("brelmvless-transports")) {
  const std::string ca = m_dir + "/ca", leaf = m_dir + "/server";
  must(Host::srv, {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                   "-keyout", ca + ".key", "-out", ca + ".pem", "-subj", "/CN=brelmvless lab CA", "-days", "2",
                   "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"});
  write(m_dir + "/ext.cnf", std::string("subjectAltName=IP:") + LabPeers::kServer + ",DNS:" + kCdnHost +
                                "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
  must(Host::srv, {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                   leaf + ".key", "-out", leaf + ".csr", "-subj", "/CN=srv.lab.test"});
  must(Host::srv, {"openssl", "x509", "-req", "-in", leaf + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key",
                   "-CAcreateserial", "-out", leaf + ".pem", "-days", "2", "-extfile", m_dir + "/ext.cnf"});
  const auto pin = brelm::lab::run(Host::srv, {"bash", "-c", "openssl x509 -in " + leaf + ".pem -pubkey -noout | "
                                               "openssl pkey -pubin -outform der | openssl dgst -sha256 -binary | base64"});
  m_pin = pin.output.substr(0, pin.output.find('\n'));
  std::filesystem::permissions(leaf + ".key", std::filesystem::perms::owner_read | std::filesystem::perms::others_read);

  write(m_dir + "/v2ray-ws.json", R"({"log":{"loglevel":"warning","access":"none"},"inbounds":[)" +
                                      wsInbound(10001, kWsPath) + "," + wsInbound(10002, kCdnPath) +
                                      R"(],"outbounds":[{"protocol":"freedom"}]})");
  m_v2rayWs = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"v2ray", "-config", m_dir + "/v2ray-ws.json"});

  const std::string listen = std::string(" listen ") + LabPeers::kServer + ":" + std::to_string(kTlsPort) + " ssl";
  // nginx 1.22 leaves TLS 1.3 off unless asked.
  const std::string tls =
      " ssl_protocols TLSv1.2 TLSv1.3; ssl_certificate " + leaf + ".pem; ssl_certificate_key " + leaf + ".key;\n";
  const std::string refusal(2000, 'x');
  write(m_dir + "/nginx.conf",
        nginxHttpHead(m_dir) + " server {\n" + listen + " default_server;\n" + tls + wsProxy(kWsPath, 10001) +
            "  location / { return 403 \"" + refusal + "\"; }\n }\n server {\n" + listen + ";\n server_name " +
            kCdnHost + ";\n" + tls + wsProxy(kCdnPath, 10002) + " }\n}\n");
  m_nginx = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"nginx", "-c", m_dir + "/nginx.conf", "-g", "daemon off;"});

  m_grpcBridge = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"/usr/bin/python3", GRPC_BRIDGE_TOOL, "--listen",
                                          std::string(LabPeers::kServer) + ":" + std::to_string(kGrpcPort), "--cert",
                                          leaf + ".pem", "--key", leaf + ".key", "--relay",
                                          std::string(LabPeers::kServer) + ":" + std::to_string(LabPeers::kServerPort),
                                          "--record-largest", grpcLargestFile()});

  m_mimicryRelay = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"/usr/bin/python3", MIMICRY_RELAY_TOOL, "--listen",
                                          std::string(LabPeers::kServer) + ":" + std::to_string(kMimicryPort), "--cert",
                                          leaf + ".pem", "--key", leaf + ".key", "--token", kTunnelToken, "--relay",
                                          std::string(LabPeers::kServer) + ":" + std::to_string(LabPeers::kServerPort)});

  waitFor({"bash", "-c", std::string("exec 3<>/dev/tcp/") + LabPeers::kServer + "/" + std::to_string(kGrpcPort)},
          "the gRPC bridge");
  waitFor({"bash", "-c", std::string("exec 3<>/dev/tcp/") + LabPeers::kServer + "/" + std::to_string(kMimicryPort)},
          "the mimicry relay");
  m_mimicryTls12Front = std::make_unique<brelm::lab::Tls12Front>(
      kMimicryTls12Port, std::string(LabPeers::kServer) + ":" + std::to_string(kMimicryPort), leaf + ".pem",
      leaf + ".key");
  waitFor({"bash", "-c", "exec 3<>/dev/tcp/127.0.0.1/10002"}, "v2ray's WebSocket inbounds");
  waitFor({"bash", "-c", std::string("exec 3<>/dev/tcp/") + LabPeers::kServer + "/" + std::to_string(kTlsPort)},
          "nginx's TLS front");
}

std::size_t TransportLabPeers::grpcLargestMessage() const {
  std::size_t size = 0;
  std::ifstream(grpcLargestFile()) >> size;
  return size;
}

TransportLabPeers::~TransportLabPeers() {
  m_mimicryTls12Front.reset();
  m_mimicryRelay.reset();
  m_grpcBridge.reset();
  m_nginx.reset();
  m_v2rayWs.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

}  // namespace brelmvless::testing
