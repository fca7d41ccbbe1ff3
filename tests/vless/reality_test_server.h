#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace brelmvless::testing {

// Our own REALITY server, from the protocol's description, for tests on loopback and in the lab.
// It peeks at each connection's ClientHello and opens the sealed session id with its X25519
// private key. An accepted client (a known short id) gets a TLS 1.3 handshake of this server's
// own whose certificate is a fresh Ed25519 one signed with HMAC-SHA512 under the auth key; the
// VLESS inside goes to a plain VLESS server (v2ray) with the flow addon removed. Everyone else is
// passed through, byte for byte, to the cover site, as REALITY's fallback does.
class RealityTestServer {
 public:
  struct Settings {
    std::string listenAddress = "127.0.0.1";
    std::uint16_t listenPort = 0;  // 0: any free port
    std::array<std::uint8_t, 32> privateKey{};
    std::set<std::vector<std::uint8_t>> shortIds;  // 8 bytes each, zero-padded
    std::string coverAddress;
    std::uint16_t coverPort = 0;
    std::string vlessAddress;  // the plain VLESS server behind
    std::uint16_t vlessPort = 0;
    std::string networkNamespace;  // a lab namespace to serve in ("lab-srv"); empty: this one
  };

  explicit RealityTestServer(Settings settings);
  ~RealityTestServer();
  RealityTestServer(const RealityTestServer&) = delete;
  RealityTestServer& operator=(const RealityTestServer&) = delete;

  std::uint16_t port() const { return m_port; }
  // The public key for the client, in URL-safe base64 without padding.
  std::string publicKeyText() const;

  int authenticated() const { return m_authenticated; }
  int passedToCover() const { return m_passedToCover; }
  // Bytes of VLESS (request header included) that reached the VLESS server.
  std::int64_t vlessBytes() const { return m_vlessBytes; }
  // Vision flows whose client ended its padding with command 2, and the bytes that then went
  // straight over TCP, beside the outer TLS, in each direction.
  int visionDirectFlows() const { return m_visionDirectFlows; }
  std::int64_t rawBytesFromClient() const { return m_rawFromClient; }
  std::int64_t rawBytesToClient() const { return m_rawToClient; }
  // What the last refused hello failed on (for test messages).
  std::string lastRefusal() const;
  // The largest share of one core that a relay direction's thread used while it ran (its CPU
  // time over its wall time), among directions that carried 16 MiB or more since the last call;
  // near 1 when the relay bounds a bulk flow. Resets it.
  double takeBusiestRelayShare() { return m_busiestPerMille.exchange(0) / 1000.0; }

 private:
  void acceptLoop(std::promise<std::string>& listening);
  std::string listen();
  void serve(int client);
  void passThrough(int client);
  void serveAuthenticated(int client, const std::vector<std::uint8_t>& helloRecord,
                          const std::vector<std::uint8_t>& authKey);
  void refused(const std::string& why);
  void noteRelayShare(double share, std::int64_t bytes);

  Settings m_settings;
  int m_listener = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_acceptor;
  std::mutex m_mu;
  std::vector<std::thread> m_workers;
  std::set<int> m_open;  // sockets to shut down on stop
  std::string m_lastRefusal;
  std::atomic<int> m_authenticated{0};
  std::atomic<int> m_passedToCover{0};
  std::atomic<std::int64_t> m_vlessBytes{0};
  std::atomic<int> m_visionDirectFlows{0};
  std::atomic<std::int64_t> m_rawFromClient{0};
  std::atomic<std::int64_t> m_rawToClient{0};
  std::atomic<int> m_busiestPerMille{0};
};

}  // namespace brelmvless::testing
