#include "ipc_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace brelmvpn::service {
namespace BRELM_TEST_FILE {

using ::testing::_;
using ::testing::Return;
using ipc::Json;

class MockVPN : public tunnel::VPNController {
 public:
  MOCK_METHOD(core::Result<void>, Connect, (const tunnel::ConnectConfig&), (override));
  MOCK_METHOD(core::Result<void>, Disconnect, (), (override));
  MOCK_METHOD(tunnel::Status, GetStatus, (), (override));
  MOCK_METHOD(tunnel::Statistics, GetStatistics, (), (override));
  MOCK_METHOD(std::string, GetServerIP, (), (override));
  MOCK_METHOD(std::string, GetTunnelInterface, (), (override));
  MOCK_METHOD(core::Result<void>, SetProtocol, (const std::string&, const std::string&), (override));
  MOCK_METHOD(void, SetRegion, (const std::string&), (override));
  MOCK_METHOD(void, UpdateToken, (const std::string&), (override));
  MOCK_METHOD(void, SetStateChangeCallback, (StateCallback), (override));
  MOCK_METHOD(void, SetSmartConnectFallbackCallback, (FallbackCallback), (override));
};

class MockKillSwitch : public firewall::KillSwitchController {
 public:
  MOCK_METHOD(core::Result<void>, Enable, (const std::string&, const std::string&), (override));
  MOCK_METHOD(core::Result<void>, Disable, (), (override));
  MOCK_METHOD(bool, IsEnabled, (), (override));
  MOCK_METHOD(Json, GetStatus, (), (override));
  MOCK_METHOD(void, SetAllowedIPs, (const std::vector<std::string>&), (override));
  MOCK_METHOD(void, SetTunnelResolvers, (const std::vector<std::string>&), (override));
  MOCK_METHOD(void, SetAllowLAN, (bool), (override));
};

class MethodTable : public ::testing::Test {
 protected:
  ipc::Message call(const std::string& method, Json payload = nullptr) {
    ipc::Message request;
    request.ID = "req-1";
    request.Type = ipc::kTypeRequest;
    request.Method = method;
    request.Payload = std::move(payload);
    auto reply = m_handler(request);
    EXPECT_TRUE(reply);
    EXPECT_EQ(reply->ID, "req-1");
    EXPECT_EQ(reply->Type, "response");
    EXPECT_EQ(reply->Method, "");
    return *reply;
  }

  ::testing::StrictMock<MockVPN> m_vpn;
  ::testing::StrictMock<MockKillSwitch> m_killSwitch;
  auth::TokenManager m_tokens;
  ipc::MessageHandler m_handler = createIPCHandler(m_vpn, m_killSwitch, m_tokens);
};

TEST_F(MethodTable, PingAnswersPongWithAnyPayload) {
  EXPECT_EQ(call("ping").Payload, (Json{{"pong", true}}));
  EXPECT_EQ(call("ping", Json::array({1})).Payload, (Json{{"pong", true}}));
}

TEST_F(MethodTable, ConnectParsesThePayloadAndRepliesWithTheProtocol) {
  EXPECT_CALL(m_vpn, Connect(_)).WillOnce([](const tunnel::ConnectConfig& c) -> core::Result<void> {
    EXPECT_EQ(c.ServerAddress, "10.1.0.2");
    EXPECT_EQ(c.MTU, 1420);
    return {};
  });
  auto reply = call("connect", Json{{"protocol", "wireguard"}, {"host", "10.1.0.2"}});
  EXPECT_EQ(reply.Error, "");
  EXPECT_EQ(reply.Payload, (Json{{"state", "connected"}, {"protocol", "wireguard"}}));
}

struct ErrorRow {
  const char* name;
  const char* method;
  Json payload;
  std::string error;
};

class MethodTableErrors : public MethodTable, public ::testing::WithParamInterface<ErrorRow> {};

TEST_P(MethodTableErrors, AnswerWithTheErrorTextAndNoPayload) {
  auto reply = call(GetParam().method, GetParam().payload);
  EXPECT_EQ(reply.Error.substr(0, GetParam().error.size()), GetParam().error) << reply.Error;
  EXPECT_TRUE(reply.Payload.is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MethodTableErrors,
    ::testing::Values(ErrorRow{"connectNoPayload", "connect", nullptr, "invalid payload: nil payload"},
                      ErrorRow{"connectArray", "connect", Json::array(), "invalid payload: unmarshal payload: "},
                      ErrorRow{"connectBadMtu", "connect", Json{{"mtu", 1420.5}},
                               "invalid config: failed to unmarshal config: "},
                      ErrorRow{"setRegionText", "setRegion", "x", "invalid payload: unmarshal payload: "},
                      ErrorRow{"refreshNoPayload", "refreshToken", nullptr, "invalid payload: nil payload"},
                      ErrorRow{"killSwitchNoPayload", "setKillSwitch", nullptr, "invalid payload: nil payload"},
                      ErrorRow{"unknownCase", "Ping", nullptr, "unknown method: Ping"},
                      ErrorRow{"emptyMethod", "", nullptr, "unknown method: "}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MethodTable, ConnectErrorTextPassesUnchanged) {
  EXPECT_CALL(m_vpn, Connect(_)).WillOnce(Return(core::Result<void>(core::Error("unknown protocol: carrier-pigeon"))));
  EXPECT_EQ(call("connect", Json{{"protocol", "carrier-pigeon"}}).Error, "unknown protocol: carrier-pigeon");
}

TEST_F(MethodTable, StatusAndStatisticsCarryEveryKey) {
  EXPECT_CALL(m_vpn, GetStatus()).WillOnce(Return(tunnel::Status{"connected", "wireguard", "h:22", "", 0, std::chrono::seconds(42)}));
  EXPECT_EQ(call("getStatus").Payload.dump(),
            R"({"state":"connected","protocol":"wireguard","serverAddress":"h:22","assignedIP":"","connectedAt":0,)"
            R"("lastHandshakeAge":42})");
  EXPECT_CALL(m_vpn, GetStatistics()).WillOnce(Return(tunnel::Statistics{"connected", 5, 6, 0, 0, 0, 7}));
  EXPECT_EQ(call("getStatistics").Payload.dump(),
            R"({"state":"connected","bytesSent":5,"bytesReceived":6,"packetsSent":0,"packetsReceived":0,"lastHandshake":0,"uptime":7})");
}

TEST_F(MethodTable, SetProtocolAndSetRegionReadTextKeys) {
  EXPECT_CALL(m_vpn, SetProtocol("ssh", "")).WillOnce(Return(core::Result<void>()));
  EXPECT_EQ(call("setProtocol", Json{{"protocol", "ssh"}, {"mimicry", 3}}).Payload, (Json{{"success", true}}));
  EXPECT_CALL(m_vpn, SetRegion(""));
  EXPECT_EQ(call("setRegion", Json{{"region", 5}}).Payload, (Json{{"success", true}}));
}

TEST_F(MethodTable, RefreshTokenStoresBothAndHandsTheAccessTokenOn) {
  EXPECT_CALL(m_vpn, UpdateToken("acc"));
  EXPECT_EQ(call("refreshToken", Json{{"accessToken", "acc"}, {"refreshToken", "ref"}}).Payload,
            (Json{{"success", true}}));
  EXPECT_EQ(m_tokens.accessToken(), "acc");
  EXPECT_EQ(m_tokens.refreshToken(), "ref");
  EXPECT_CALL(m_vpn, UpdateToken(""));
  call("refreshToken", Json::object());
  EXPECT_EQ(m_tokens.refreshToken(), "");
}

TEST_F(MethodTable, SetKillSwitchEnablesOnlyForTheLiteralTrue) {
  // No device and no server yet: the rules name the device the tunnel will have and block
  // everything until a server is known; the switch's own answer is the reply.
  EXPECT_CALL(m_vpn, GetTunnelInterface()).WillOnce(Return("")).WillOnce(Return("brelmvpn0"));
  EXPECT_CALL(m_vpn, GetServerIP()).WillOnce(Return("")).WillOnce(Return("10.0.0.1"));
  EXPECT_CALL(m_killSwitch, Enable("brelmvpn0", "")).WillOnce(Return(core::Result<void>()));
  EXPECT_EQ(call("setKillSwitch", Json{{"enabled", true}}).Payload, (Json{{"success", true}}));
  EXPECT_CALL(m_killSwitch, Enable("brelmvpn0", "10.0.0.1"))
      .WillOnce(Return(core::Result<void>(core::Error("kill switch requires root privileges"))));
  EXPECT_EQ(call("setKillSwitch", Json{{"enabled", true}}).Error, "kill switch requires root privileges");

  EXPECT_CALL(m_killSwitch, Disable()).Times(3).WillRepeatedly(Return(core::Result<void>()));
  for (Json flag : {Json("true"), Json(1), Json(nullptr)}) {
    EXPECT_EQ(call("setKillSwitch", Json{{"enabled", flag}}).Payload, (Json{{"success", true}}));
  }
}

// "allowLan" changes the LAN exception only when given as a boolean, before the rules are built.
TEST_F(MethodTable, AllowLanReachesTheSwitchBeforeItsRules) {
  EXPECT_CALL(m_vpn, GetTunnelInterface()).WillRepeatedly(Return("brelmvpn0"));
  EXPECT_CALL(m_vpn, GetServerIP()).WillRepeatedly(Return("10.0.0.1"));
  ::testing::InSequence order;
  EXPECT_CALL(m_killSwitch, SetAllowLAN(false));
  EXPECT_CALL(m_killSwitch, Enable("brelmvpn0", "10.0.0.1")).WillOnce(Return(core::Result<void>()));
  call("setKillSwitch", Json{{"enabled", true}, {"allowLan", false}});
  EXPECT_CALL(m_killSwitch, Enable("brelmvpn0", "10.0.0.1")).WillOnce(Return(core::Result<void>()));
  call("setKillSwitch", Json{{"enabled", true}, {"allowLan", "no"}});

  EXPECT_CALL(m_killSwitch, SetAllowLAN(true));
  EXPECT_CALL(m_vpn, Connect(_)).WillOnce(Return(core::Result<void>()));
  call("connect", Json{{"protocol", "wireguard"}, {"host", "10.1.0.2"}, {"allowLan", true}});
  EXPECT_CALL(m_vpn, Connect(_)).WillOnce(Return(core::Result<void>()));
  call("connect", Json{{"protocol", "wireguard"}, {"host", "10.1.0.2"}});
}

// A VLESS record the service cannot carry is answered before the LAN exception or the
// manager is touched (both mocks are strict); a sound one reaches the manager.
TEST_F(MethodTable, AMalformedVlessRecordChangesNothing) {
  const Json reality{{"protocol", "vless"},        {"transport", "tcp"},
                     {"serverAddress", "10.1.0.2"}, {"uuid", "8f4f5b7e-0000-4000-8000-000000000001"},
                     {"realityEnabled", true},      {"realityPublicKey", "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0A"},
                     {"realitySni", "www.apple.com"}, {"allowLan", true}};
  Json shortKey = reality;
  shortKey["realityPublicKey"] = "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0";
  EXPECT_EQ(call("connect", shortKey).Error,
            "VLESS realityPublicKey is not 32 bytes of base64url: reality: pub key must be 32 bytes, got 31");
  Json wsPath = reality;
  wsPath["transport"] = "ws";
  wsPath["realityEnabled"] = false;
  wsPath["wsPath"] = "vless-ws";
  EXPECT_EQ(call("connect", wsPath).Error, "VLESS wsPath \"vless-ws\": path must start with '/'");

  EXPECT_CALL(m_killSwitch, SetAllowLAN(true));
  EXPECT_CALL(m_vpn, Connect(_)).WillOnce(Return(core::Result<void>()));
  EXPECT_EQ(call("connect", reality).Payload, (Json{{"state", "connected"}, {"protocol", "vless"}}));
}

TEST_F(MethodTable, KillSwitchQueries) {
  EXPECT_CALL(m_killSwitch, IsEnabled()).Times(2).WillRepeatedly(Return(true));
  EXPECT_EQ(call("isKillSwitchActive").Payload, (Json{{"active", true}}));
  EXPECT_EQ(call("isKillSwitchEnabled").Payload, (Json{{"enabled", true}}));
  const Json status{{"enabled", false}, {"allow_lan", true}, {"allow_dns", true}, {"allowed_ips", Json::array()}};
  EXPECT_CALL(m_killSwitch, GetStatus()).WillOnce(Return(status));
  EXPECT_EQ(call("getKillSwitchStatus").Payload, status);
}

TEST_F(MethodTable, DisconnectPassesTheManagersResult) {
  EXPECT_CALL(m_vpn, Disconnect()).WillOnce(Return(core::Result<void>()));
  EXPECT_EQ(call("disconnect").Payload, (Json{{"success", true}}));
}

// The protocol header's shape of each served method is the reply it really gives: the same keys,
// no more and no fewer (the kill switch here is on, so its status has every key).
TEST(MethodShapes, EachServedMethodRepliesWithTheKeysOfItsShape) {
  ::testing::NiceMock<MockVPN> vpn;
  ::testing::NiceMock<MockKillSwitch> killSwitch;
  auth::TokenManager tokens;
  ON_CALL(killSwitch, GetStatus())
      .WillByDefault(Return(Json{{"enabled", true}, {"allow_lan", false}, {"allow_dns", true},
                                 {"tunnel_interface", "brelm0"}, {"server_ip", "10.1.0.2"},
                                 {"allowed_ips", Json::array()}}));
  const ipc::MessageHandler handler = createIPCHandler(vpn, killSwitch, tokens);
  const std::vector<brelmipc::MethodShape> served = servedMethods();
  ASSERT_EQ(served.size(), 12u);
  for (const brelmipc::MethodShape& shape : served) {
    SCOPED_TRACE(std::string(shape.name));
    ipc::Message request;
    request.ID = "req-1";
    request.Type = ipc::kTypeRequest;
    request.Method = std::string(shape.name);
    request.Payload = shape.name == brelmipc::method::kConnect ? Json{{"protocol", "wireguard"}, {"host", "10.1.0.2"}}
                                                               : Json::object();
    const auto reply = handler(request);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->Error, "");
    std::set<std::string> given;
    for (const auto& [key, value] : reply->Payload.items()) given.insert(key);
    EXPECT_EQ(given, std::set<std::string>(shape.reply.begin(), shape.reply.end()));
  }
}

TEST(MethodShapes, EventsCarryTheKeysOfTheirShapes) {
  const auto keysOf = [](const Json& payload) {
    std::set<std::string> keys;
    for (const auto& [key, value] : payload.items()) keys.insert(key);
    return keys;
  };
  const auto shapeKeys = [](const brelmipc::EventShape& shape) {
    return std::set<std::string>(shape.payload.begin(), shape.payload.end());
  };
  EXPECT_EQ(keysOf(stateChangedPayload("connected")), shapeKeys(brelmipc::kStateChanged));
  EXPECT_EQ(keysOf(smartConnectFallbackPayload("vless", "wireguard", "timeout")),
            shapeKeys(brelmipc::kSmartConnectFallback));
  EXPECT_EQ(smartConnectFallbackPayload("vless", "wireguard", "timeout").dump(),
            R"({"fromProtocol":"vless","toProtocol":"wireguard","reason":"timeout"})");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::service
