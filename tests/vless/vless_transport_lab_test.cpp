#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "brelmvless/client.h"
#include "brelmvless/grpc_conn.h"
#include "lab_host.h"
#include "lab_peers.h"
#include "transport_lab_peers.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using testing::LabPeers;
using testing::LabTun;
using testing::TransportLabPeers;

// The application in lab-cli reaches the lab's targets through the library's TUN over each
// transport, to the real servers in lab-srv.
class TransportLab : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_peers = new TransportLabPeers;
    s_tun = new LabTun;
    setenv("SSL_CERT_FILE", s_peers->authorityFile().c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("SSL_CERT_FILE");
    delete s_tun;
    delete s_peers;
  }

  static Config config() {
    Config c;
    c.ServerAddress = LabPeers::kServer;
    c.UUID = LabPeers::kUuid;
    c.TunFD = s_tun->fd();
    c.TunMTU = 1420;
    c.ConnectTimeout = 10;
    return c;
  }
  static std::unique_ptr<Client> started(const Config& c) {
    auto client = NewClient(c, {});
    const auto r = client->Start();
    EXPECT_TRUE(r.ok()) << r.error().message();
    return client;
  }
  static brelm::lab::CommandResult shell(const std::string& command) {
    return brelm::lab::run(Host::cli, {"bash", "-c", command});
  }
  static void expectDownloadIntact(const Config& c) {
    auto client = started(c);
    const auto r = shell("curl -sf --max-time 60 http://10.251.0.1:8080/big.bin | sha256sum");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.substr(0, 64), s_peers->targets().bigFileSha256()) << client->getLastErr();
    EXPECT_GE(client->stats().bytesIn, 10u * 1024 * 1024);
  }

  // The mimicry connection of the "zoom" profile, whose cover name the record's pin admits.
  static Config mimicryConnection(int port) {
    Config c = config();
    c.ServerPort = port;
    c.MimicryEnabled = true;
    c.MimicryType = "zoom";
    c.CertSpkiSha256 = s_peers->spkiPin();
    return c;
  }

  static inline TransportLabPeers* s_peers = nullptr;
  static inline LabTun* s_tun = nullptr;
};

TEST_F(TransportLab, ADownloadOverWebSocketAndTlsToV2rayKeepsEveryByte) {
  Config c = config();
  c.ServerPort = TransportLabPeers::kTlsPort;
  c.Transport = "ws";
  c.WsPath = TransportLabPeers::kWsPath;
  expectDownloadIntact(c);
}

TEST_F(TransportLab, TheCdnRoadReachesV2rayByHostWhileTheServersOwnNameDoesNot) {
  Config cdn = config();
  cdn.ServerPort = TransportLabPeers::kTlsPort;
  cdn.Transport = "cdn_ws";
  cdn.WsHost = TransportLabPeers::kCdnHost;
  cdn.WsPath = TransportLabPeers::kCdnPath;
  expectDownloadIntact(cdn);

  // The same path under the server's own name meets nginx's refusal, quoted in part.
  Config direct = cdn;
  direct.Transport = "ws";
  direct.WsHost.clear();
  auto client = started(direct);
  const auto r = shell("curl -sS --max-time 10 http://10.251.0.1:8080/hello.txt");
  EXPECT_NE(r.exitCode, 0) << r.output;
  const std::string err = client->getLastErr();
  EXPECT_NE(err.find("ws connection failed: ws: server returned HTTP 403 Forbidden — body: \"" + std::string(512, 'x') +
                     "\""),
            std::string::npos)
      << err.substr(0, 300);
}

TEST_F(TransportLab, AServerNameTheCertificateDoesNotCoverFailsClosed) {
  Config c = config();
  c.ServerPort = TransportLabPeers::kTlsPort;
  c.Transport = "cdn_ws";
  c.WsHost = "elsewhere.lab.test";
  c.WsPath = TransportLabPeers::kCdnPath;
  auto client = started(c);
  const auto r = shell("curl -sS --max-time 10 http://10.251.0.1:8080/hello.txt");
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(client->getLastErr().find("certificate verify failed"), std::string::npos) << client->getLastErr();
}

// The server's name is a cover name here (the address is an IP, so the CDN default goes out), and
// the record's pin is what lets the certificate in.
TEST_F(TransportLab, ADownloadOverGrpcThroughGrpcioToV2rayKeepsEveryByte) {
  Config c = config();
  c.ServerPort = TransportLabPeers::kGrpcPort;
  c.Transport = "grpc";
  c.CertSpkiSha256 = s_peers->spkiPin();
  expectDownloadIntact(c);

  c.CertSpkiSha256.clear();  // the cover name has no certificate here: refused
  auto client = started(c);
  const auto r = shell("curl -sS --max-time 10 http://10.251.0.1:8080/hello.txt");
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(client->getLastErr().find("gRPC connection failed: grpc TLS handshake with www.cloudflare.com: certificate "
                                      "verify failed"),
            std::string::npos)
      << client->getLastErr();
}

// The bridge relays each message in Python, so bulk bytes go in messages larger than the
// forwarder's 16 KiB reads; the echo gives every byte back.
TEST_F(TransportLab, AnUploadOverGrpcGoesInLargeMessagesAndEveryByteComesBack) {
  Config c = config();
  c.ServerPort = TransportLabPeers::kGrpcPort;
  c.Transport = "grpc";
  c.CertSpkiSha256 = s_peers->spkiPin();
  auto client = started(c);
  const auto r = shell("head -c 8388608 /dev/urandom | tee >(sha256sum >&2) | "
                       "socat -t10 -T30 - 'TCP6:[fd00:251::1]:9001' | sha256sum");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto sums = r.output;
  ASSERT_GE(sums.size(), 64u + 1 + 64) << sums;
  EXPECT_NE(sums.find(sums.substr(0, 64), 64), std::string::npos) << "the echo changed the bytes: " << sums;
  EXPECT_GT(s_peers->grpcLargestMessage(), 32u * 1024) << client->getLastErr();
  EXPECT_LE(s_peers->grpcLargestMessage(), GrpcConn::kBulkMessage);
}

// The profile's name is a cover name (zoom.us), so the record's pin admits the server.
TEST_F(TransportLab, ADownloadOverTheMimicryConnectionKeepsEveryByte) {
  expectDownloadIntact(mimicryConnection(TransportLabPeers::kMimicryPort));
}

// The same through a front that speaks only TLS 1.2: the hello stays the browser's, and the
// handshake goes on in TLS 1.2 as the browser's would.
TEST_F(TransportLab, ADownloadOverTheMimicryConnectionThroughATls12OnlyFrontKeepsEveryByte) {
  expectDownloadIntact(mimicryConnection(TransportLabPeers::kMimicryTls12Port));
}

// MimicryHost names the server here, so its chain is verified; a wrong token is refused.
TEST_F(TransportLab, ADownloadOverTheMimicryTunnelKeepsEveryByteAndAWrongTokenIsRefused) {
  Config c = config();
  c.ServerPort = LabPeers::kServerPort;
  c.UseMimicryTunnel = true;
  c.TunnelPort = TransportLabPeers::kMimicryPort;
  c.AuthToken = TransportLabPeers::kTunnelToken;
  c.MimicryType = "Teams";
  c.MimicryHost = TransportLabPeers::kCdnHost;
  expectDownloadIntact(c);

  c.AuthToken = "another-token";
  auto client = started(c);
  const auto r = shell("curl -sS --max-time 10 http://10.251.0.1:8080/hello.txt");
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(client->getLastErr().find("dial server: mimicry tunnel: server returned \"HTTP/1.1 401 Unauthorized\""),
            std::string::npos)
      << client->getLastErr();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
