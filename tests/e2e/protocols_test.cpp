// One case per manual road the client takes to the real service and real peers in lab-srv:
// the protocol chosen in the connection settings, a connect from the home page, a download
// through the tunnel only with the expected SHA-256, counters that grow, and a disconnect to
// an unchanged system.
#include "brelmx_qml_plugins.h"
#include "client_e2e.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_helper.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "qml_view_harness.h"
#include "roads.h"

namespace brelmx::testing::e2e {
namespace {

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
  ASSERT_TRUE(connectOn(road));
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

INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolE2E, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

}  // namespace
}  // namespace brelmx::testing::e2e
