/*
 * Feeds small JSON documents to the mesh records' readers and checks which keys fall back to a
 * default, which are converted, and which make the read throw JsonTypeError. Most tests start from
 * an object that reads cleanly, change one key through with() and read again, so a failure points
 * at that key. Further tests cover the pairing URI, the removal of the data envelope and the texts
 * that figures are written as. The tests share only constants and helpers that return new objects,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/utils/json_reader.h"
#include "features/mesh/brelm_mesh_api.h"
#include "features/mesh/records/brelm_mesh_node.h"
#include "features/mesh/records/brelm_mesh_qr_data.h"
#include "features/mesh/records/brelm_mesh_user_summary.h"
#include "features/mesh/records/claim_device_response.h"
#include "features/mesh/records/device_pairing_status_details.h"
#include "features/mesh/records/earnings_summary.h"
#include "features/mesh/records/network_scan.h"
#include "features/mesh/records/token_earning.h"
#include "features/mesh/screens/mesh_figures.h"
#include "features/mesh/records/mesh_network.h"
#include "features/mesh/records/node_statistics.h"
#include "qstring_printer.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::ordered_json;

namespace {

// A node that reads without error and sets no optional figure, so the "defaults" row sees the
// fallbacks and the other rows differ from it by one key.
Json baseNode() {
  return Json::parse(R"({"id": 7, "node_uuid": "n-7", "created_at": "2026-01-01T00:00:00Z",
                         "updated_at": "2026-01-02T00:00:00Z"})");
}

// Takes the base by value, so the caller's object stays as it was and can serve the next case.
// Erasing a key that isn't there does nothing, which the "absent" row of the scan test relies on.
Json with(Json base, const std::string& key, Json value) {
  if (value.is_discarded()) {
    base.erase(key);
  } else {
    base[key] = std::move(value);
  }
  return base;
}

// A discarded value stands for "erase this key". JSON null can't do that job, because null is
// itself a value a document may hold.
const Json kRemove = Json(Json::value_t::discarded);

}  // namespace

TEST(MeshRecords, NodeReadsAndFailsAsTheTableSays) {
  struct Row {
    const char* name;
    Json json;
    // Empty when the read must fail.
    std::function<void(const BrelmMeshNode&)> check;
  };
  // The rows draw a line between bad content and a bad type. An unknown deployment word or the
  // text "n/a" falls back to home or 0.0, while text in api_port, text in a flag or 1.5 in
  // upload_mbps throws. The byte and token figures accept both a number and numeric text.
  const std::vector<Row> rows{
      {"defaults", baseNode(),
       [](const BrelmMeshNode& n) {
         EXPECT_EQ(n.deploymentType, mesh::DeploymentType::home);
         EXPECT_TRUE(n.canEarnTokens);
         EXPECT_FALSE(n.online);
         EXPECT_FALSE(n.isMiningEnabled);
         EXPECT_EQ(n.totalBandwidthServedGb, 0.0);
       }},
      {"partner_dc lower case", with(baseNode(), "deployment_type", "partner_dc"),
       [](const BrelmMeshNode& n) { EXPECT_EQ(n.deploymentType, mesh::DeploymentType::partnerDc); }},
      {"unknown deployment word", with(baseNode(), "deployment_type", "CLOUD"),
       [](const BrelmMeshNode& n) { EXPECT_EQ(n.deploymentType, mesh::DeploymentType::home); }},
      {"served gb as text", with(baseNode(), "total_bandwidth_served_gb", "12.5"),
       [](const BrelmMeshNode& n) { EXPECT_DOUBLE_EQ(n.totalBandwidthServedGb, 12.5); }},
      {"served gb n/a", with(baseNode(), "total_bandwidth_served_gb", "n/a"),
       [](const BrelmMeshNode& n) { EXPECT_EQ(n.totalBandwidthServedGb, 0.0); }},
      {"tokens as number", with(baseNode(), "total_tokens_earned", 3.25),
       [](const BrelmMeshNode& n) { EXPECT_DOUBLE_EQ(n.totalTokensEarned, 3.25); }},
      {"uptime any text", with(baseNode(), "uptime_percentage", "high"), [](const BrelmMeshNode&) {}},
      {"no node_uuid", with(baseNode(), "node_uuid", kRemove), {}},
      {"api_port as text", with(baseNode(), "api_port", "8080"), {}},
      {"no created_at", with(baseNode(), "created_at", kRemove), {}},
      {"unreadable heartbeat", with(baseNode(), "last_heartbeat", "yesterday"), {}},
      {"unkept flag of wrong type", with(baseNode(), "supports_ai", "yes"), {}},
      {"upload with fraction", with(baseNode(), "upload_mbps", 1.5), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // An empty std::function is false, so {} in a row selects the throwing branch. The uptime row
    // passes a lambda with no body instead: there, reading without an exception is the whole
    // check.
    if (row.check) {
      row.check(BrelmMeshNode::fromJson(row.json));
    } else {
      EXPECT_THROW(BrelmMeshNode::fromJson(row.json), JsonTypeError);
    }
  }
}

TEST(MeshRecords, NetworkDefaultsPeersAndJsonForm) {
  // The type is lower case here and comes back as "TEAM" from toJson below, so reading ignores
  // this difference in case and writing settles on capitals.
  const Json base = Json::parse(R"({"id": 4, "owner_id": 2, "name": "Home", "network_type": "team",
      "created_at": "2026-03-01T10:00:00Z", "updated_at": "2026-03-02T10:00:00Z"})");
  const MeshNetwork network = MeshNetwork::fromJson(base);
  EXPECT_EQ(network.networkType, NetworkType::team);
  EXPECT_EQ(network.networkCidr, "10.0.0.0/24");
  EXPECT_EQ(network.maxPeers, 10);
  EXPECT_EQ(network.peerCount, 0);
  EXPECT_TRUE(network.isActive);
  // Absent peers and an empty peers array stay distinct: the first leaves the optional empty, the
  // second gives a list of size 0.
  EXPECT_FALSE(network.peers.has_value());
  EXPECT_EQ(MeshNetwork::fromJson(with(base, "network_type", "GALAXY")).networkType, NetworkType::private_);
  EXPECT_EQ(MeshNetwork::fromJson(with(base, "peers", Json::array())).peers->size(), 0u);

  // An unknown status, no address and no names: none of these stops the peer from being read.
  const Json peer = Json::parse(R"({"id": 1, "network_id": 4, "user_id": 9, "status": "BANNED",
      "joined_at": "2026-03-01T10:00:00Z", "created_at": "2026-03-01T10:00:00Z", "updated_at": "2026-03-01T10:00:00Z"})");
  const MeshNetwork withPeer = MeshNetwork::fromJson(with(base, "peers", Json::array({peer})));
  EXPECT_EQ(withPeer.peers->at(0).assignedIp, "");
  // With neither a user name nor a device name, the peer's own id is used. The three ids differ
  // (1, 4 and 9), so a mix-up with the network or user id would show.
  EXPECT_EQ(withPeer.peers->at(0).displayName(), "Peer 1");
  // One bad element fails the whole network; it isn't dropped from the list.
  EXPECT_THROW(MeshNetwork::fromJson(with(base, "peers", Json::array({peer, 3}))), JsonTypeError);
  EXPECT_THROW(MeshNetwork::fromJson(with(base, "peers", Json::array({with(peer, "joined_at", kRemove)}))),
               JsonTypeError);

  // The dump is compared as text, so key order counts too. Unset description and join_code are
  // written as null, unset peers are left out, and times gain milliseconds.
  EXPECT_EQ(network.toJson().dump(),
            R"({"id":4,"owner_id":2,"name":"Home","description":null,"network_type":"TEAM","network_cidr":"10.0.0.0/24",)"
            R"("is_active":true,"max_peers":10,"peer_count":0,"join_code":null,"created_at":"2026-03-01T10:00:00.000Z",)"
            R"("updated_at":"2026-03-02T10:00:00.000Z"})");
}

// The limit itself is outside the window: a peer seen 299 s ago is online, one seen 300 s ago is
// not, and one without a last-seen time is offline.
TEST(MeshRecords, PeerOnlineUpToFiveMinutes) {
  MeshPeer peer;
  // The current time is passed in as a fixed instant, so the boundary can be tested to the second.
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
  EXPECT_FALSE(peer.isOnlineAt(now));
  peer.lastSeenAt = now.addSecs(-(4 * 60 + 59));
  EXPECT_TRUE(peer.isOnlineAt(now));
  peer.lastSeenAt = now.addSecs(-5 * 60);
  EXPECT_FALSE(peer.isOnlineAt(now));
  // The names are set from weakest to strongest: the device name replaces the "Peer" fallback,
  // then the user name wins over the device name.
  peer.deviceName = QStringLiteral("Laptop");
  EXPECT_EQ(peer.displayName(), "Laptop");
  peer.userName = QStringLiteral("Sara");
  EXPECT_EQ(peer.displayName(), "Sara");
}

TEST(MeshRecords, SummaryStatisticsAndEnvelope) {
  const BrelmMeshUserSummary summary = BrelmMeshUserSummary::fromJson(Json::parse(R"({"total_nodes": 3})"));
  EXPECT_EQ(summary.totalNodes, 3);
  EXPECT_EQ(summary.onlineNodes, 0);
  EXPECT_EQ(summary.totalEarnings, 0.0);
  EXPECT_FALSE(summary.primaryNode.has_value());
  // A primary node that is present but incomplete throws; it isn't treated like an absent one.
  EXPECT_THROW(BrelmMeshUserSummary::fromJson(Json::parse(R"({"primary_node": {"id": 1}})")), JsonTypeError);
  // Terabytes are derived with 1024, not 1000: 2048 / 1024 = 2.0.
  EXPECT_DOUBLE_EQ(NodeStatistics::fromJson(Json::parse(R"({"total_bandwidth_served_gb": 2048})")).totalBandwidthTb, 2.0);

  // The envelope comes off only when "data" holds an object. With an array there, or without the
  // key, the document is returned unchanged.
  EXPECT_EQ(BrelmMeshApi::unwrapData(Json::parse(R"({"data": {"nodes": []}})")).dump(), R"({"nodes":[]})");
  EXPECT_EQ(BrelmMeshApi::unwrapData(Json::parse(R"({"data": [1, 2], "nodes": []})")).dump(),
            R"({"data":[1,2],"nodes":[]})");
  EXPECT_EQ(BrelmMeshApi::unwrapData(Json::parse(R"({"nodes": []})")).dump(), R"({"nodes":[]})");
}

TEST(MeshRecords, ClaimAndStatusAnswers) {
  // Has no message and no success flag, so the reads below show that both may be absent. When
  // success is present it must be a real boolean: the text "true" throws.
  const Json claim = Json::parse(R"({"setup_code": "482913", "expires_at": "2026-05-01T10:05:00Z", "device_id": "AB12"})");
  const ClaimDeviceResponse read = ClaimDeviceResponse::fromJson(claim);
  EXPECT_EQ(read.setupCode, "482913");
  EXPECT_EQ(read.message, "");
  EXPECT_EQ(read.expiresAt, QDateTime::fromString("2026-05-01T10:05:00Z", Qt::ISODate));
  EXPECT_THROW(ClaimDeviceResponse::fromJson(with(claim, "expires_at", "soon")), JsonTypeError);
  EXPECT_THROW(ClaimDeviceResponse::fromJson(with(claim, "success", "true")), JsonTypeError);
  EXPECT_THROW(ClaimDeviceResponse::fromJson(with(claim, "setup_code", kRemove)), JsonTypeError);

  EXPECT_EQ(DevicePairingStatusDetails::fromJson(Json::parse(R"({"device_id": "A", "status": "activated"})")).status,
            DevicePairingStatus::activated);
  // A missing status reads as manufactured, but a missing device_id throws. The node_id may be
  // absent too, yet as text it is refused.
  EXPECT_EQ(DevicePairingStatusDetails::fromJson(Json::parse(R"({"device_id": "A"})")).status,
            DevicePairingStatus::manufactured);
  EXPECT_THROW(DevicePairingStatusDetails::fromJson(Json::parse(R"({"status": "ACTIVATED"})")), JsonTypeError);
  EXPECT_THROW(DevicePairingStatusDetails::fromJson(Json::parse(R"({"device_id": "A", "node_id": "3"})")),
               JsonTypeError);
}

TEST(MeshRecords, DeviceUriParsing) {
  struct Row {
    const char* text;
    // Empty identifier: the parse fails with this message start.
    QString identifier;
    // An absent parameter gives nullopt, while "model=" gives a present but empty text.
    std::optional<QString> model;
    // Null means the text must parse; otherwise it is the start of the expected message.
    const char* failure;
  };
  // Scheme and host ignore case, but the host must match whole, so "devices" fails. An extra path
  // and unknown parameters are ignored. In the query "%2F" becomes "/", "+" becomes a space, and
  // "#" ends it, so the model after "#" is not read. An empty id counts as missing.
  const std::vector<Row> rows{
      {"brelmmesh://device?id=AB12&model=X1", "AB12", QStringLiteral("X1"), nullptr},
      {"brelmmesh://device?id=AB12", "AB12", std::nullopt, nullptr},
      {"brelmmesh://device?id=AB12&model=", "AB12", QString(), nullptr},
      {"BRELMMESH://DEVICE?id=AB12", "AB12", std::nullopt, nullptr},
      {"brelmmesh://device/extra?id=A%2FB&other=1", "A/B", std::nullopt, nullptr},
      {"brelmmesh://device?id=AB+12", "AB 12", std::nullopt, nullptr},
      {"brelmmesh://device?id=AB#model=X", "AB", std::nullopt, nullptr},
      {"brelmmesh://devices?id=AB12", {}, std::nullopt, "Invalid BrelmMesh QR code format: brelmmesh://devices?id=AB12"},
      {"https://device?id=AB12", {}, std::nullopt, "Invalid BrelmMesh QR code format: "},
      {"brelmmesh://device?model=X", {}, std::nullopt, "Missing device ID in QR code: brelmmesh://device?model=X"},
      {"brelmmesh://device?id=", {}, std::nullopt, "Missing device ID in QR code: "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    if (!row.failure) {
      const BrelmMeshQrData data = BrelmMeshQrData::fromQrString(QString::fromUtf8(row.text));
      EXPECT_EQ(data.identifier, row.identifier);
      EXPECT_EQ(data.model, row.model);
      continue;
    }
    // A plain try block instead of EXPECT_THROW, because the message has to be checked as well as
    // the type.
    try {
      BrelmMeshQrData::fromQrString(QString::fromUtf8(row.text));
      ADD_FAILURE() << "parsed";
    } catch (const MeshUriFormatError& e) {
      // Searching backwards from position 0 can match only at position 0, so this is a "starts
      // with" test.
      EXPECT_EQ(std::string(e.what()).rfind(row.failure, 0), 0u) << e.what();
    }
  }
}

// A typed identifier is the id whole: its "&", "+", "#" and "%" add no parameter and change nothing.
TEST(MeshRecords, TypedIdentifierCannotInjectAModel) {
  // Each text would change if it were put into the URI unescaped: "AB%41" would come back as "ABA"
  // and "AB+12" as "AB 12".
  for (const QString& typed : {QStringLiteral("AB&model=X"), QStringLiteral("AB+12"), QStringLiteral("AB#x"),
                              QStringLiteral("AB%41"), QStringLiteral("Ä b")}) {
    SCOPED_TRACE(typed.toStdString());
    const BrelmMeshQrData data = BrelmMeshQrData::fromQrString(BrelmMeshQrData::uriOfTypedIdentifier(typed));
    EXPECT_EQ(data.identifier, typed);
    EXPECT_FALSE(data.model.has_value());
  }
}

TEST(MeshRecords, ScanDevicesAndTheirOpenPorts) {
  struct Row {
    const char* name;
    Json ports;
    std::optional<std::vector<qint64>> expected;
    // Needed beside expected, because nullopt is also the result of reads that succeed.
    bool fails;
  };
  // Text is read leniently: "x" and -1 are dropped, and if no port remains there is no list. A
  // real array is strict: 0 is kept, but one text element throws.
  const std::vector<Row> rows{
      {"text with junk", "[22, 80, x, -1]", std::vector<qint64>{22, 80}, false},
      {"empty list text", "[]", std::nullopt, false},
      {"empty text", "", std::nullopt, false},
      {"array kept whole", Json::array({0, 22}), std::vector<qint64>{0, 22}, false},
      {"bare number", 22, std::nullopt, false},
      {"absent", kRemove, std::nullopt, false},
      {"array with a text", Json::array({22, "80"}), std::nullopt, true},
  };
  const Json device = Json::parse(R"({"id": 1, "scan_id": 5, "ip_address": "192.168.1.4",
      "last_seen_at": "2026-04-01T10:00:00Z", "created_at": "2026-04-01T10:00:00Z"})");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Json json = with(device, "open_ports", row.ports);
    if (row.fails) {
      EXPECT_THROW(mesh::DiscoveredDevice::fromJson(json), JsonTypeError);
    } else {
      EXPECT_EQ(mesh::DiscoveredDevice::fromJson(json).openPorts, row.expected);
    }
  }
  const Json scan = Json::parse(R"({"id": 5, "user_id": 2, "scan_type": "deep", "created_at": "2026-04-01T10:00:00Z"})");
  const mesh::NetworkScan read = mesh::NetworkScan::fromJson(with(scan, "devices", Json::array({device})));
  EXPECT_EQ(read.scanType, mesh::NetworkScanType::deep);
  EXPECT_EQ(read.status, mesh::NetworkScanStatus::pending);
  EXPECT_EQ(read.devices->size(), 1u);
  // As with a network's peers, one unreadable device fails the whole scan.
  EXPECT_THROW(mesh::NetworkScan::fromJson(with(scan, "devices", Json::array({with(device, "ip_address", kRemove)}))),
               JsonTypeError);
  EXPECT_THROW(mesh::NetworkScan::fromJson(with(scan, "user_id", kRemove)), JsonTypeError);
}

TEST(MeshRecords, EarningsAndTheirSummary) {
  const Json earning = Json::parse(R"({"id": 1, "node_id": 3, "amount": "12.50", "status": "paid",
      "created_at": "2026-04-01T10:00:00Z", "updated_at": "2026-04-01T10:00:00Z"})");
  const TokenEarning read = TokenEarning::fromJson(earning);
  EXPECT_DOUBLE_EQ(read.amount, 12.5);
  EXPECT_EQ(read.status, EarningStatus::paid);
  EXPECT_EQ(read.earningType, EarningType::bandwidth);
  EXPECT_DOUBLE_EQ(TokenEarning::fromJson(with(earning, "amount", 12.5)).amount, 12.5);
  // Unreadable text in amount becomes 0.0, whereas bandwidth_mb accepts no text at all, not even
  // "12".
  EXPECT_EQ(TokenEarning::fromJson(with(earning, "amount", "n/a")).amount, 0.0);
  EXPECT_EQ(TokenEarning::fromJson(with(earning, "status", "REFUNDED")).status, EarningStatus::pending);
  EXPECT_THROW(TokenEarning::fromJson(with(earning, "bandwidth_mb", "12")), JsonTypeError);
  EXPECT_THROW(TokenEarning::fromJson(with(earning, "created_at", kRemove)), JsonTypeError);

  const EarningsSummary none = EarningsSummary::fromJson(Json::object());
  for (double kind : none.byType) EXPECT_EQ(kind, 0.0);
  const EarningsSummary some = EarningsSummary::fromJson(Json::parse(R"({"by_type": {"training": "2.5"}})"));
  // Pins "training" to index 9 of byType, so a changed order of the kinds fails here.
  EXPECT_DOUBLE_EQ(some.byType[9], 2.5);
  EXPECT_THROW(EarningsSummary::fromJson(Json::parse(R"({"by_type": [1]})")), JsonTypeError);
}

TEST(MeshRecords, FiguresAsTheTabsWriteThem) {
  const QString en = QStringLiteral("en");
  // The unit is chosen before rounding: 999999 is below a million, so it stays in thousands and
  // 999.999 rounds to "1000.0K". Thousands get one decimal, millions two.
  const std::vector<std::pair<qint64, const char*>> counts{
      {999, "999"}, {1000, "1.0K"}, {12345, "12.3K"}, {999999, "1000.0K"}, {1000000, "1.00M"}};
  for (const auto& [n, text] : counts) EXPECT_EQ(MeshFigures::compactCount(en, n), text) << n;
  EXPECT_NE(MeshFigures::compactCount(QStringLiteral("fa"), 12345), "12.3K");

  // The values fit a goal of 1,000,000: 1234 is 0.1234 percent of it, shown as 0.123%. Beyond the
  // goal both the percentage and the fraction stop at full.
  EXPECT_EQ(MeshFigures::growthPercent(en, 0), "0.000%");
  EXPECT_EQ(MeshFigures::growthPercent(en, 1234), "0.123%");
  EXPECT_EQ(MeshFigures::growthPercent(en, 2000000), "100.000%");
  EXPECT_EQ(MeshFigures::growthFraction(2000000), 1.0);

  EarningsSummary summary;
  // Here too the unit comes first: 23.96 is under 24, so it rounds to "24.0 hours", while 24
  // itself becomes "1.0 days" and 36 / 24 gives 1.5.
  const std::vector<std::pair<double, const char*>> uptimes{{0, "0.0 hours"}, {23.96, "24.0 hours"}, {24, "1.0 days"},
                                                            {36, "1.5 days"}};
  for (const auto& [hours, text] : uptimes) {
    summary.totalUptimeHours = hours;
    EXPECT_EQ(summary.uptimeFormatted(), text) << hours;
  }
  // The steps are 1024 MB and 1024 * 1024 = 1048576 MB. One below the second step, 1048575 / 1024
  // = 1023.999, which prints as "1024.0 GB".
  const std::vector<std::pair<double, const char*>> bandwidths{
      {500, "500 MB"}, {1023.6, "1024 MB"}, {1024, "1.0 GB"}, {1048575, "1024.0 GB"}, {1048576, "1.00 TB"}};
  for (const auto& [mb, text] : bandwidths) {
    summary.totalBandwidthMb = mb;
    EXPECT_EQ(summary.bandwidthFormatted(), text) << mb;
  }

  BrelmMeshNode node;
  node.downloadMbps = 100;
  node.uploadMbps = 20;
  EXPECT_EQ(node.speedFormatted(), "100/20 Mbps");

  // A start tab outside the range, above or below, falls back to the first tab and not to the
  // nearest one.
  const std::vector<std::pair<int, int>> tabs{{0, 0}, {3, 3}, {7, 0}, {-1, 0}};
  for (const auto& [start, shown] : tabs) EXPECT_EQ(MeshFigures::embeddedTab(start), shown) << start;
}

}  // namespace BRELM_TEST_FILE
