#include <gtest/gtest.h>

#include <QSet>

#include "qstring_printer.h"

#include "core/smart_connect/connection_attempt.h"
#include "core/smart_connect/connection_result.h"
#include "core/smart_connect/smart_connect_status.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using namespace std::chrono_literals;

namespace {

ConnectionAttempt attempt(VPNProtocol protocol, MimicryProtocol mimicry, int step = 1) {
  return ConnectionAttempt::direct(QStringLiteral("x"), mimicry, step, 30s, protocol);
}

}  // namespace

TEST(SmartConnectRecordsTest, AttemptsEqualByProtocolProfileBridgeAndStep) {
  ConnectionAttempt a = attempt(VPNProtocol::vless, MimicryProtocol::teams);
  ConnectionAttempt b = a;
  b.vlessTransport = VlessTransport::grpc;
  b.cdnDomainIndex = 2;
  b.timeout = 5s;
  b.description = QStringLiteral("other");
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  EXPECT_EQ(QSet<ConnectionAttempt>({a, b}).size(), 1);
  b.step = 2;
  EXPECT_NE(a, b);
  EXPECT_NE(a, ConnectionAttempt::bridge(QStringLiteral("x"), MimicryProtocol::teams, 1, VPNProtocol::vless));
}

TEST(SmartConnectRecordsTest, MemoryKeysAndTransportLabels) {
  struct Row {
    ConnectionAttempt attempt;
    const char* memoryKey;
    const char* transportLabel;
  };
  ConnectionAttempt wgBridge =
      ConnectionAttempt::bridge(QStringLiteral("b"), MimicryProtocol::none, 1, VPNProtocol::wireguard);
  wgBridge.wireguardTransport = WireGuardTransport::cdnFronting;
  ConnectionAttempt wgArvan = attempt(VPNProtocol::wireguard, MimicryProtocol::teams);
  wgArvan.wireguardTransport = WireGuardTransport::arvanCdn;
  ConnectionAttempt sshWs = attempt(VPNProtocol::ssh, MimicryProtocol::doh);
  sshWs.sshTransport = SshTransport::osshWs;
  ConnectionAttempt plain = attempt(VPNProtocol::vless, MimicryProtocol::yandex);
  plain.vlessTransport = VlessTransport::plainTcp;
  const Row rows[] = {
      {attempt(VPNProtocol::vless, MimicryProtocol::teams), "VLESS:TCP + Reality:Microsoft Teams", "tcp"},
      {wgBridge, "WireGuard:CDN (auto):None:bridge", "cdnFronting"},
      {wgArvan, "WireGuard:CDN (auto):Microsoft Teams", "arvanCdn"},
      {attempt(VPNProtocol::wireguard, MimicryProtocol::none), "WireGuard:Direct UDP:None", "direct"},
      {attempt(VPNProtocol::brelmconnect, MimicryProtocol::shaparak), "BrelmConnect:Direct HTTPS:Shaparak Banking",
       "direct"},
      {sshWs, "SSH Tunnel:OSSH + WebSocket:DNS over HTTPS", "osshWs"},
      {plain, "VLESS:Direct TCP:Yandex", "plainTcp"},
      {attempt(VPNProtocol::auto_, MimicryProtocol::teams), "Auto:default:Microsoft Teams", ""},
      {attempt(VPNProtocol::brelmx, MimicryProtocol::teams), "BrelmX Native:default:Microsoft Teams", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.attempt.memoryKey(), row.memoryKey);
    EXPECT_EQ(row.attempt.transportLabel(), row.transportLabel) << row.memoryKey;
  }
  EXPECT_EQ(wgBridge.toString(), "ConnectionAttempt(step: 1, vpn: WireGuard, mimicry: None, bridge: true, timeout: 45s)");
}

TEST(SmartConnectRecordsTest, ResultFactories) {
  const auto all = ConnectionResult::allAttemptsFailed(std::nullopt, 4, 1200ms);
  EXPECT_EQ(all.errorMessage, "All connection attempts failed");
  EXPECT_EQ(all.errorCode, "ALL_FAILED");
  EXPECT_EQ(all.totalAttempts, 4);
  EXPECT_EQ(ConnectionResult::allAttemptsFailed(QStringLiteral("boom"), 1, 0ms).errorMessage, "boom");
  const auto error = ConnectionResult::error(QStringLiteral("odd"));
  EXPECT_EQ(error.type, ConnectionResultType::unknownError);
  EXPECT_EQ(error.errorCode, std::nullopt);
  EXPECT_EQ(ConnectionResult::timeout(3ms).toString(),
            "ConnectionResult.timeout(error: Connection timed out, code: TIMEOUT, duration: 3ms)");
  EXPECT_EQ(ConnectionResult::rejected(0ms).errorCode, "REJECTED");
  EXPECT_EQ(ConnectionResult::networkError(QStringLiteral("n"), 0ms).errorCode, "NETWORK_ERROR");
  EXPECT_EQ(ConnectionResult::authError(QStringLiteral("a"), 0ms).type, ConnectionResultType::authError);
  EXPECT_EQ(ConnectionResult::succeeded(MimicryProtocol::doh, VPNProtocol::vless, 12ms, true).toString(),
            "ConnectionResult.success(protocol: VLESS, mimicry: DNS over HTTPS, bridge: true, duration: 12ms)");
  EXPECT_EQ(textForm(ConnectionResultType::allAttemptsFailed), "ConnectionResultType.allAttemptsFailed");
}

TEST(SmartConnectRecordsTest, CopyWithKeepsTypeCodeAndProtocol) {
  const auto timedOut = ConnectionResult::timeout(5ms);
  const auto copy = timedOut.copyWith({.success = true, .errorMessage = QStringLiteral("changed"), .totalAttempts = 3});
  EXPECT_TRUE(copy.success);
  EXPECT_EQ(copy.type, ConnectionResultType::timeout);
  EXPECT_EQ(copy.errorCode, "TIMEOUT");
  EXPECT_EQ(copy.errorMessage, "changed");
  EXPECT_EQ(copy.totalAttempts, 3);
  EXPECT_EQ(copy.duration, 5ms);
  const auto ok = ConnectionResult::succeeded(MimicryProtocol::teams, VPNProtocol::wireguard, 1ms, false)
                      .copyWith({.successfulAttemptIndex = 2, .connectedSshTransport = SshTransport::ossh});
  EXPECT_EQ(ok.protocol, VPNProtocol::wireguard);
  EXPECT_EQ(ok.successfulAttemptIndex, 2);
  EXPECT_EQ(ok.connectedSshTransport, SshTransport::ossh);
  EXPECT_EQ(ok.errorMessage, std::nullopt);
}

TEST(SmartConnectRecordsTest, Statuses) {
  const auto failed = SmartConnectStatus::failed(std::nullopt, 0);
  EXPECT_FALSE(failed.isConnecting());
  EXPECT_EQ(failed.progress, 1.0);
  EXPECT_EQ(failed.toString(),
            "SmartConnectStatus(stage: SmartConnectStage.failed, attempt: 0/0, progress: 100%, protocol: null, mimicry: "
            "null, bridge: false)");
  SmartConnectStatus running{SmartConnectStage::switchingProtocol, 2, 5, QStringLiteral("m"), 0.999,
                             VPNProtocol::vless, MimicryProtocol::teams, true, std::nullopt};
  EXPECT_TRUE(running.isConnecting());
  EXPECT_EQ(running.toString(),
            "SmartConnectStatus(stage: SmartConnectStage.switchingProtocol, attempt: 2/5, progress: 99%, protocol: "
            "VLESS, mimicry: Microsoft Teams, bridge: true)");
  const auto connected =
      SmartConnectStatus::connected(3, MimicryProtocol::doh, VPNProtocol::wireguard, QStringLiteral("Germany"), 7, false);
  EXPECT_EQ(connected.message, "Connected to Germany");
  EXPECT_EQ(connected.stage, SmartConnectStage::connected);
  EXPECT_FALSE(connected.isConnecting());
  EXPECT_EQ(SmartConnectStatus::initial().message, "Preparing connection...");
}

}  // namespace BRELM_TEST_FILE
