#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/socket.h>

#include <string>

#include "internal/tunnel/server_route.h"
#include "internal/tunnel/wireguard_handler.h"
#include "lab_host.h"
#include "recording_device.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

// lab-cli's hosts file is Debian's: "localhost" is 127.0.0.1 and ::1, and the resolver's
// order puts ::1 first. The service's bypass routes are IPv4, so it must take 127.0.0.1.
class DualStackNames : public ::testing::Test {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    ASSERT_EQ(::getaddrinfo("localhost", nullptr, &hints, &found), 0);
    const int firstFamily = found->ai_family;
    ::freeaddrinfo(found);
    ASSERT_EQ(firstFamily, AF_INET6) << "the lab's hosts file no longer answers IPv6 first";
  }
};

TEST_F(DualStackNames, WireGuardEndpointAndBrelmConnectRouteTakeIPv4) {
  WireGuardConfig c;
  c.PrivateKey = c.ServerPublicKey = std::string(43, 'A') + "=";
  c.ServerEndpoint = "localhost:51820";
  auto text = buildIpcConfig(c);
  ASSERT_TRUE(text) << text.error().message();
  EXPECT_NE(text->find("\nendpoint=127.0.0.1:51820\n"), std::string::npos) << *text;

  testing::DeviceLog log;
  testing::RecordingDevice device(log);
  auto routed = addBrelmConnectServerRoute(device, "localhost:443");
  ASSERT_TRUE(routed) << routed.error().message();
  EXPECT_EQ(log.take(), std::vector<std::string>{"AddRoute 127.0.0.1/32 via 192.0.2.1 metric 1"});
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
