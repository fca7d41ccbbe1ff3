// One case per manual road the client takes to the real service and real peers in lab-srv:
// the protocol chosen in the connection settings, a connect from the home page, a download
// through the tunnel only with the expected SHA-256, counters that grow, and a disconnect to
// an unchanged system.
#include <QtQml/qqmlextensionplugin.h>

#include "client_e2e.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_helper.h"
#include "core/services/token_service.h"
#include "lab_peers.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "qml_view_harness.h"
#include "ssh_fronts.h"
#include "ssh_server.h"

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)

namespace brelmx::testing::e2e {
namespace {

// sshd takes the user's access token as the password, so it learns it once the client signed in.
struct SshPeers : Peers {
  brelmvpn::testing::SshServer sshd{SSH_TUNNEL_PEER, "not-signed-in-yet", 2222};
  brelmvpn::testing::SshFronts fronts{DEVSERVER_BINARY, sshd, "ssh"};
};

struct Road {
  const char* name;
  // The connection settings refuse protocols that are not offered yet (SSH): such a road is
  // taken through the engine's manual connect with the request the home page would make.
  VPNProtocol protocol;
  bool offeredInSettings;
  std::function<std::unique_ptr<Peers>()> peers;
  const char* tunnelAddress;  // the server's side of the tunnel, where the web server listens
  const char* serviceLine;    // what the service's log shows of the road
  std::function<void(Peers&, const QString& accessToken)> signedIn = [](Peers&, const QString&) {};
};

const Road kRoads[] = {
    {"WireGuardHttpsTunnel", VPNProtocol::wireguard, true, [] { return std::make_unique<WireGuardPeers>(); }, "10.8.0.1",
     "HTTPS tunnel established for WireGuard"},
    {"BrelmConnect", VPNProtocol::brelmconnect, true, [] { return std::make_unique<BrelmConnectPeers>(); },
     brelmvpn::testing::BrelmConnectLabServer::kTunnelAddress,
     "BrelmConnect handler started (HTTPS tunnel, raw IP forwarding)"},
    {"Ssh", VPNProtocol::ssh, false, [] { return std::make_unique<SshPeers>(); }, "10.12.0.1",
     "SSH VPN handler started - raw IP packet forwarding active",
     [](Peers& peers, const QString& token) { static_cast<SshPeers&>(peers).sshd.setPassword(token.toStdString()); }},
};

QString accessToken() {
  QString token;
  bool done = false;
  [](QString& out, bool& finished) -> QCoro::Task<void> {
    out = co_await serviceLocator.get<TokenService>().ensureValidToken();
    finished = true;
  }(token, done);
  waitFor([&] { return done; }, 10000);
  return token;
}

class ProtocolE2E : public ClientE2E, public ::testing::WithParamInterface<Road> {};

TEST_P(ProtocolE2E, ConnectWithTheChosenProtocolDownloadThroughTheTunnelAndDisconnect) {
  const Road& road = GetParam();
  // Chosen in the connection settings of an earlier run.
  if (road.offeredInSettings) PreferencesHelper::saveVpnProtocol(road.protocol);
  ASSERT_NO_FATAL_FAILURE(startRig(road.peers(), road.tunnelAddress));
  ASSERT_EQ(download(), QByteArray()) << "the web server answers outside the tunnel";

  ASSERT_NO_FATAL_FAILURE(startClient());
  ASSERT_NO_FATAL_FAILURE(signInToHome());
  const QString token = accessToken();
  ASSERT_FALSE(token.isEmpty());
  road.signedIn(*m_peers, token);
  const bool offered = serviceLocator.get<ConnectionSettingsProvider>().vpnProtocol() == road.protocol;
  ASSERT_EQ(offered, road.offeredInSettings);

  startRecordingStates();
  if (road.offeredInSettings) {
    ASSERT_TRUE(connectFromHome());
  } else {
    ASSERT_TRUE(connectThroughTheEngine(road.protocol));
  }
  EXPECT_EQ(connection().currentVpnProtocol(), road.protocol);
  ASSERT_TRUE(connection().currentServer().has_value());
  EXPECT_EQ(connection().currentServer()->id, kServerId);
  EXPECT_TRUE(tunnelUp());
  EXPECT_NE(serviceLog().find(road.serviceLine), std::string::npos) << serviceLog();
  QmlViewHarness::screenshot(m_window->window(), QStringLiteral("e2e-%1-connected").arg(QString::fromLatin1(road.name)));

  const qint64 received = connection().bytesReceived();
  EXPECT_EQ(download(), m_blobSha256);
  EXPECT_TRUE(waitFor([&] { return connection().bytesReceived() >= received + kBlobBytes; }, 20000))
      << received << " before, " << connection().bytesReceived() << " after\n" << serviceLog();
  EXPECT_GT(connection().bytesSent(), 0);

  ASSERT_TRUE(disconnectFromHome());
  EXPECT_FALSE(tunnelUp());
  // The disconnect itself puts routes, rules, resolver and links back, with the service still running.
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(brelm::lab::Host::cli), m_before);
  EXPECT_EQ(download(), QByteArray());
  EXPECT_EQ(states(), (QStringList{"connecting", "connected", "disconnecting", "disconnected"}))
      << states().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolE2E, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

}  // namespace
}  // namespace brelmx::testing::e2e
