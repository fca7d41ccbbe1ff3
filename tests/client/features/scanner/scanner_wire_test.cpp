/*
 * Pins the JSON the scanner exchanges with the backend, in both directions. Outgoing, a scan
 * result becomes a snake_case sync body; incoming, snake_case keys turn into camelCase and a
 * history answer becomes a page of scans. Json is the ordered variant, so the comparisons of
 * dumped text also fix the order of the keys.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "core/utils/json_reader.h"
#include "features/scanner/api/camel_case_keys.h"
#include "features/scanner/api/scan_history_page.h"
#include "features/scanner/api/scan_sync_body.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

TEST(ScannerWire, SnakeKeysBecomeCamelCaseAllTheWayDown) {
  // An underscore is dropped and the letter after it raised. A run counts once and a trailing one
  // vanishes, so "a__b_" gives "aB"; a leading one raises the first letter, and a capital already
  // there stays.
  for (const auto& [in, out] : std::vector<std::pair<const char*, const char*>>{
           {"total_devices", "totalDevices"}, {"ipv6_address", "ipv6Address"}, {"response_time_ms", "responseTimeMs"},
           {"ipAddress", "ipAddress"}, {"id", "id"}, {"_private", "Private"}, {"a__b_", "aB"}, {"Scan_id", "ScanId"}}) {
    EXPECT_EQ(CamelCaseKeys::of(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
  }
  // Conversion descends through arrays and nested objects, while a bare element such as 5 passes
  // through unchanged.
  const Json converted = CamelCaseKeys::convert(Json::parse(
      R"({"scan_id": "s1", "devices": [{"service_banners": {"ssh_main": "x"}}, 5], "created_at": "t"})"));
  EXPECT_EQ(converted.dump(), R"({"scanId":"s1","devices":[{"serviceBanners":{"sshMain":"x"}},5],"createdAt":"t"})");
}

TEST(ScannerWire, SyncBodyKeysOrderWordsAndUtcTimes) {
  DiscoveredDevice d;
  d.ipAddress = "192.168.1.5";
  d.macAddress = "AA:BB:CC:DD:EE:FF";
  d.deviceType = DeviceType::gameConsole;
  d.openPorts = {PortInfo{22, "TCP", std::nullopt, "open"}, PortInfo{80, "TCP", std::nullopt, "open"}};
  // Noon at an offset of 3600 seconds is 11:00 UTC, the last_seen_at expected below.
  d.lastSeenAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone(3600));
  const QDateTime started(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
  // The completion time goes first and the start last. The second device is default-constructed,
  // so it has no last-seen time.
  const Json body = ScanSyncBody::build(started.addSecs(42), {d, DiscoveredDevice{}}, "192.168.1.0/24",
                                        NetworkScanType::normal, started);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"network_cidr", "scan_type", "started_at", "completed_at", "devices"}));
  EXPECT_EQ(body["scan_type"], "FULL");
  EXPECT_EQ(body["started_at"], "2026-03-01T10:00:00.000Z");
  EXPECT_EQ(body["completed_at"], "2026-03-01T10:00:42.000Z");
  // Unset hostname and vendor are sent as null, not left out, and open ports shrink to their bare
  // numbers.
  EXPECT_EQ(body["devices"][0].dump(),
            R"({"ip_address":"192.168.1.5","mac_address":"AA:BB:CC:DD:EE:FF","hostname":null,"vendor":null,)"
            R"("device_type":"GAME_CONSOLE","open_ports":[22,80],"last_seen_at":"2026-03-01T11:00:00.000Z"})");
  // A device never seen is sent as seen now, in UTC.
  EXPECT_TRUE(QString::fromStdString(body["devices"][1]["last_seen_at"].get<std::string>()).endsWith('Z'));
  EXPECT_EQ(ScanSyncBody::scanTypeWord(NetworkScanType::deep), "DEEP");
  EXPECT_EQ(ScanSyncBody::scanTypeWord(NetworkScanType::quick), "QUICK");
}

TEST(ScannerWire, HistoryPageSkipsABrokenScanAndReadsBothEnvelopes) {
  const ScanHistoryPage page = ScanHistoryPage::fromAnswer(Json::parse(R"({"data": {"content": [
      {"scan_id": "a", "created_at": "2026-03-01T10:00:00Z", "devices": [{"ip_address": "10.0.0.2", "device_type": "GAME_CONSOLE"}]},
      {"scan_id": "b"},
      7,
      {"scan_id": "c", "created_at": "2026-03-02T10:00:00Z"}], "total_elements": 3}})"));
  // "b" has no created_at and 7 is no object, so both are dropped without failing the page; "c"
  // stays although it lists no devices.
  ASSERT_EQ(page.scans.size(), 2u);
  EXPECT_EQ(page.scans[0].scanId, "a");
  EXPECT_EQ(page.scans[0].devices.at(0).deviceType, DeviceType::gameConsole);
  EXPECT_EQ(page.scans[1].scanId, "c");
  // The total is the answer's own figure, not the two scans kept; an absent page total reads as 0.
  EXPECT_EQ(page.totalElements, 3);
  EXPECT_EQ(page.totalPages, 0);
  const ScanHistoryPage top = ScanHistoryPage::fromAnswer(Json::parse(R"({"content": [], "total_pages": 2})"));
  EXPECT_EQ(top.totalPages, 2);
  EXPECT_TRUE(ScanHistoryPage::fromAnswer(Json::parse(R"({"data": {}})")).scans.empty());
  // Missing content means an empty page, but an array where the data object belongs throws.
  EXPECT_THROW(ScanHistoryPage::fromAnswer(Json::parse(R"({"data": [1]})")), JsonTypeError);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
