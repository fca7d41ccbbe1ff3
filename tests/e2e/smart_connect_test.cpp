// Smart Connect from the home page on a network that silently drops the VPN server's control
// port (8443) and answers no DNS over UDP. The backend recommends VLESS, so the chain is
// VLESS-led; the probe classifies the network as "shutdown", which keeps only the attempts that
// need neither that port nor UDP: the plain-TCP VLESS one, whose identifier comes from the
// backend instead of the control plane. The run ends connected on it, the traffic check passes
// through the tunnel, and a download goes through the tunnel only.
#include <QFile>
#include <QtQml/qqmlextensionplugin.h>

#include <nlohmann/json.hpp>

#include "client_e2e.h"
#include "core/constants/vpn_protocols.h"
#include "core/di/service_locator.h"
#include "lab_devserver.h"
#include "lab_peers.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"

#include "brelmx_qml_plugins.h"

namespace brelmx::testing::e2e {
namespace {

using brelm::lab::Host;
using nlohmann::json;

// WireGuard leads the crowd's rates; VLESS is the recommendation, with enough confidence to count.
const json kHints{{"recommended_vpn", "vless"},
                  {"recommended_mimicry", "teams"},
                  {"protocol_success_rates", {{"wireguard", 0.95}, {"vless", 0.9}}},
                  {"confidence", 0.5},
                  {"source", "lab"}};

// The traffic check against the case's web server, reached only through the tunnel: it serves
// "generate_204" with 200 and knows no address echo. The lab has no public names, and the
// resolver check needs one that resolves.
TrafficCheckEndpoints labTrafficCheck() {
  const QString web = QStringLiteral("http://%1:8080").arg(QLatin1String(VlessPeers::kWebAddress));
  TrafficCheckEndpoints endpoints;
  endpoints.dnsNames = {QStringLiteral("localhost")};
  endpoints.connectivityCheckOrigins = {web};
  endpoints.traceOrigin = web;
  endpoints.ipEchoOrigin = web;
  endpoints.plainEchoOrigin = web;
  endpoints.geoIpOrigin = web;
  endpoints.dualStackEchoOrigin = web;
  return endpoints;
}

// lab-srv silently drops what reaches the control port over the lab link, for as long as the
// object lives.
class ControlPortDropped {
 public:
  ControlPortDropped() { apply("-I"); }
  ~ControlPortDropped() { apply("-D"); }
  ControlPortDropped(const ControlPortDropped&) = delete;
  ControlPortDropped& operator=(const ControlPortDropped&) = delete;

 private:
  static void apply(const char* op) {
    const auto r = brelm::lab::run(Host::srv, {"iptables", op, "INPUT", "-i", "veth-srv", "-p", "tcp", "--dport",
                                               std::to_string(brelmvpn::testing::LabVpnServer::kHttpsPort), "-j", "DROP"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
};

json backend(const QByteArray& method, const QString& path) {
  return lab::callDevserver(QStringLiteral("http://") + kBackend, method, path);
}

std::vector<json> telemetryReports() {
  std::vector<json> reports;
  for (const json& entry : backend("GET", QStringLiteral("/__dev/requests"))) {
    if (entry.value("path", "") != "/api/v1/smartconnect/telemetry") continue;
    reports.push_back(json::parse(entry.value("body", ""), nullptr, false));
  }
  return reports;
}

// "SmartConnectStage.switchingProtocol 1/1 vless"
QString statusLine(const SmartConnectStatus& status) {
  return QStringLiteral("%1 %2/%3 %4")
      .arg(textForm(status.stage))
      .arg(status.attempt)
      .arg(status.totalAttempts)
      .arg(status.protocol ? wireText(*status.protocol) : QStringLiteral("-"));
}

class SmartConnectE2E : public ClientE2E {
 protected:
  // Every new status of the run, in order.
  void startRecordingStatuses() {
    ConnectionProvider& provider = connection();
    QObject::connect(&provider, &ConnectionProvider::changed, &provider, [this, &provider] {
      if (!provider.smartConnectStatus()) return;
      const QString line = statusLine(*provider.smartConnectStatus());
      if (m_statuses.isEmpty() || m_statuses.last() != line) m_statuses.append(line);
    });
  }

  QStringList m_statuses;
};

TEST_F(SmartConnectE2E, ADroppedControlPortLeavesThePlainTcpVlessAttemptWhichConnectsAndCarriesTraffic) {
  ASSERT_NO_FATAL_FAILURE(startRig(std::make_unique<VlessPeers>(m_dir.path(), kHints.dump()), VlessPeers::kWebAddress));
  QFile check(m_dir.filePath("generate_204"));
  ASSERT_TRUE(check.open(QIODevice::WriteOnly));
  check.close();
  ASSERT_EQ(download(), QByteArray()) << "the web server answers outside the tunnel";

  ASSERT_NO_FATAL_FAILURE(startClient(labTrafficCheck()));
  ASSERT_NO_FATAL_FAILURE(signInToHome());
  ASSERT_EQ(serviceLocator.get<ConnectionSettingsProvider>().vpnProtocol(), VPNProtocol::auto_);
  ASSERT_TRUE(serviceLocator.get<ConnectionSettingsProvider>().userCountryCode().value_or(QString()).isEmpty())
      << "the probe only runs without a region or in a restricted one";

  const ControlPortDropped dropped;
  backend("DELETE", QStringLiteral("/__dev/requests"));
  startRecordingStates();
  startRecordingStatuses();
  ASSERT_TRUE(connectFromHome());
  EXPECT_EQ(connection().currentVpnProtocol(), VPNProtocol::vless);
  EXPECT_EQ(connection().currentVlessTransport(), VlessTransport::plainTcp);
  EXPECT_TRUE(tunnelUp());
  // The only attempt of the gated chain was the second of the chain as built.
  EXPECT_EQ(m_statuses, (QStringList{QStringLiteral("SmartConnectStage.initializing 0/0 -"),
                                     QStringLiteral("SmartConnectStage.switchingProtocol 1/1 vless"),
                                     QStringLiteral("SmartConnectStage.connected 1/1 vless")}))
      << m_statuses.join(QLatin1Char('\n')).toStdString();

  // One report, of the success, with what the probe found.
  ASSERT_TRUE(waitFor([] { return !telemetryReports().empty(); }, 10000)) << "no telemetry reached the backend";
  const std::vector<json> reports = telemetryReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].value("protocol", ""), "vless") << reports[0].dump();
  EXPECT_EQ(reports[0].value("success", false), true) << reports[0].dump();
  EXPECT_EQ(reports[0].value("dpi_sig", ""), "shutdown") << reports[0].dump();
  EXPECT_EQ(reports[0].value("transport", ""), "plainTcp") << reports[0].dump();
  EXPECT_EQ(reports[0].value("server_id", ""), kServerId.toStdString()) << reports[0].dump();

  // The service keeps no byte counts for VLESS, so the download itself is the proof.
  EXPECT_EQ(download(), m_blobSha256);

  ASSERT_TRUE(disconnectFromHome());
  EXPECT_FALSE(tunnelUp());
  EXPECT_EQ(download(), QByteArray());
  EXPECT_EQ(states(), (QStringList{"connecting", "connected", "disconnecting", "disconnected"}))
      << states().join(' ').toStdString();
}

}  // namespace
}  // namespace brelmx::testing::e2e
