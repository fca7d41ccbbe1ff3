/*
 * Pins the scanner's plain data layer: records to and from JSON, the security rating computed over
 * devices, and the parser that turns a host's QVariantMap into a DiscoveredDevice. The record
 * tests go through fromJson and toJson and compare dumped text, so key order counts as much as
 * values. The rating tests build small devices by hand and work out scores, findings, address
 * order and risk ranks from them. The parser tests feed maps shaped like a host's answer and check
 * the derived risk, the fallbacks and the refusals. A value of the wrong kind is expected to
 * surface as JsonTypeError, never as a half-filled record.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <limits>
#include <random>

#include "core/utils/json_reader.h"
#include "features/scanner/host_device_parser.h"
#include "features/scanner/records/device_annotation.h"
#include "features/scanner/records/discovered_device.h"
#include "features/scanner/records/network_scan.h"
#include "features/scanner/records/security_score.h"
#include "features/scanner/security_rating.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

// Loads the reference device from the directory compiled in as SCANNER_GOLDEN_DIR. Json is an
// ordered_json here, so the parsed object keeps the file's key order and a later dump can be
// compared with it. EXPECT_TRUE does not stop the test, but parsing the empty text of an unopened
// file throws, so a missing file still fails.
Json golden() {
  QFile file(QStringLiteral(SCANNER_GOLDEN_DIR "/discovered_device.json"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return Json::parse(file.readAll().toStdString());
}

// The two counts are set apart from the listed port numbers: device(2, 4) claims four open ports
// while openPorts stays empty. The score works from the counts and the Telnet and FTP findings
// from the list, so a test can drive one without the other.
DiscoveredDevice device(qint64 vulnerabilities, qint64 ports, std::vector<qint64> portNumbers = {}) {
  DiscoveredDevice d;
  d.vulnerabilityCount = vulnerabilities;
  d.openPortCount = ports;
  for (const qint64 p : portNumbers) d.openPorts.push_back(PortInfo{p, "tcp", std::nullopt, "open"});
  return d;
}

TEST(ScannerRecords, DeviceWritesTheGoldenKeysInOrderAndReadsBack) {
  const Json expected = golden();
  const DiscoveredDevice d = DiscoveredDevice::fromJson(expected);
  EXPECT_EQ(d.deviceType, DeviceType::gameConsole);
  EXPECT_EQ(d.serviceBanners->at("sshMain"), "OpenSSH_9.2");
  const Json written = d.toJson();
  EXPECT_EQ(written.size(), 28u);
  // Comparing dumps checks key order, nulls and number formatting together. A new field, or one
  // written in another position, breaks this line and the count of 28 above it until the golden
  // file follows.
  EXPECT_EQ(written.dump(), expected.dump());
}

TEST(ScannerRecords, EveryDeviceTypeRoundTripsAndWordsIgnoreCase) {
  // Walks the enumerators by number, so the values have to run without gaps from 0 to
  // kDeviceTypeCount - 1. An enumerator added without its word in both directions comes back as
  // another type and fails with its index.
  for (int i = 0; i < kDeviceTypeCount; ++i) {
    DiscoveredDevice d;
    d.deviceType = static_cast<DeviceType>(i);
    EXPECT_EQ(DiscoveredDevice::fromJson(d.toJson()).deviceType, d.deviceType) << i;
  }
  for (const char* word : {"game_console", "Game_Console", "GAME_CONSOLE"}) {
    EXPECT_EQ(parseDeviceType(QString::fromLatin1(word)), DeviceType::gameConsole) << word;
  }
  EXPECT_EQ(parseDeviceType("TOASTER"), DeviceType::unknown);
  // The same word means different things to the two parsers: from a host NETWORK_DEVICE is
  // unknown, while in a stored record it names a type of its own.
  EXPECT_EQ(parseHostDeviceType("NETWORK_DEVICE"), DeviceType::unknown);
  EXPECT_EQ(parseDeviceType("network_device"), DeviceType::networkDevice);
}

TEST(ScannerRecords, AValueOfAnotherKindRejectsTheRecord) {
  // One bad field per text, so that a failure names the rule that was lost. Numbers are not read
  // from strings, fractions are not cut to integers, and a bad element inside openPorts rejects
  // the whole device.
  const std::vector<const char*> rejected = {
      R"({"responseTimeMs": "12"})",  R"({"openPortCount": 2.5})",      R"({"isOnline": "true"})",
      R"({"ipAddress": 10})",         R"({"openPorts": [5]})",          R"({"openPorts": [{"port": "22"}]})",
      R"({"lastSeenAt": "yesterday"})", R"({"serviceBanners": {"a": 1}})", R"({"customIcon": 3})",
  };
  for (const char* text : rejected) {
    EXPECT_THROW(DiscoveredDevice::fromJson(Json::parse(text)), JsonTypeError) << text;
  }
  // Shapes that are read as nothing rather than rejected.
  const DiscoveredDevice lenient = DiscoveredDevice::fromJson(Json::parse(R"({"id": 42, "openPorts": {"a": 1}, "serviceBanners": [1]})"));
  // A numeric id becomes text, unlike the numeric ipAddress above, which is rejected. A container
  // of the wrong shape is read as absent, although a wrong element inside a proper one throws.
  EXPECT_EQ(lenient.id, "42");
  EXPECT_TRUE(lenient.openPorts.empty());
  EXPECT_FALSE(lenient.serviceBanners);
  EXPECT_EQ(lenient.displayName(), "");
}

TEST(ScannerRecords, DisplayNamePrefersCustomThenNamesOtherThanTheAddress) {
  DiscoveredDevice d;
  d.ipAddress = "10.0.0.5";
  d.deviceName = "10.0.0.5";
  d.hostname = "printer.lan";
  // deviceName repeats the address and so says nothing new; the hostname is the first name that
  // differs from it.
  EXPECT_EQ(d.displayName(), "printer.lan");
  d.customName = "Office printer";
  EXPECT_EQ(d.displayName(), "Office printer");
  // Empty texts count as missing. With the custom name and the hostname blank and deviceName equal
  // to the address, the address itself is what remains.
  d.customName = "";
  d.hostname = "";
  EXPECT_EQ(d.displayName(), "10.0.0.5");
}

TEST(ScannerRecords, ScanWordsAndItsRequiredCreationTime) {
  const NetworkScan full = NetworkScan::fromJson(
      Json::parse(R"({"scanType": "FULL", "status": "exploded", "createdAt": "2026-03-01T10:00:00Z"})"));
  // Words the record does not know fall back instead of throwing: FULL becomes a normal scan and
  // exploded a pending one. Only the missing creation time, or a broken device inside the scan,
  // rejects the record.
  EXPECT_EQ(full.scanType, NetworkScanType::normal);
  EXPECT_EQ(full.status, NetworkScanStatus::pending);
  EXPECT_EQ(NetworkScan::fromJson(Json::parse(R"({"scanType": "deep", "createdAt": "2026-03-01T10:00:00Z"})")).scanType,
            NetworkScanType::deep);
  EXPECT_THROW(NetworkScan::fromJson(Json::parse(R"({"scanId": "s1"})")), JsonTypeError);
  EXPECT_THROW(NetworkScan::fromJson(Json::parse(R"({"createdAt": "2026-03-01T10:00:00Z", "devices": [{"ttl": "x"}]})")),
               JsonTypeError);
  NetworkScan s = full;
  s.status = NetworkScanStatus::completed;
  s.devices.push_back(DiscoveredDevice::fromJson(golden()));
  const Json written = s.toJson();
  EXPECT_EQ(written.size(), 17u);
  EXPECT_EQ(written["status"], "COMPLETED");
  EXPECT_EQ(written["scanType"], "NORMAL");
  // The scan now carries a device, so this second pass also proves that nested devices survive
  // being written and read again.
  EXPECT_EQ(NetworkScan::fromJson(written).toJson().dump(), written.dump());
}

TEST(ScannerRecords, ScoreAndAnnotationDefaults) {
  const SecurityScore empty = SecurityScore::fromJson(Json::object());
  EXPECT_EQ(empty.grade, "N/A");
  EXPECT_EQ(empty.scoreLabel(), "Poor");
  // The empty object gives no time, yet lastUpdated has to be valid, so the reader fills one in.
  EXPECT_TRUE(empty.lastUpdated.isValid());
  for (const auto& [score, label] : std::vector<std::pair<int, const char*>>{
           {90, "Excellent"}, {89, "Good"}, {70, "Good"}, {50, "Fair"}, {49, "Poor"}}) {
    SecurityScore s;
    s.score = score;
    EXPECT_EQ(s.scoreLabel(), label) << score;
  }
  const DeviceAnnotation old = DeviceAnnotation::fromJson(
      Json::parse(R"({"macAddress": "AA:BB", "tags": ["cam"], "updatedAt": "2026-03-01T10:00:00Z"})"));
  // A record stored with only macAddress takes its identifier from it, and writing it back gives
  // both keys. Without either key, or without updatedAt, there is nothing to file the notes under
  // or date them by, and reading throws.
  EXPECT_EQ(old.identifier, "AA:BB");
  const Json again = old.toJson();
  EXPECT_EQ(again["identifier"], "AA:BB");
  EXPECT_EQ(again["macAddress"], "AA:BB");
  EXPECT_THROW(DeviceAnnotation::fromJson(Json::parse(R"({"macAddress": "AA:BB"})")), JsonTypeError);
  EXPECT_THROW(DeviceAnnotation::fromJson(Json::parse(R"({"updatedAt": "2026-03-01T10:00:00Z"})")), JsonTypeError);
  SecurityRecommendation lower;
  lower.severity = "high";
  // isHigh compares the severity exactly, unlike riskRank further down, which ignores case.
  EXPECT_FALSE(lower.isHigh());
}

TEST(SecurityRatingTest, ScoresAndGrades) {
  EXPECT_EQ(SecurityRating::score({}), 100);
  // Each vulnerability costs 5 and each device with more than three open ports costs 2: 100 - 2*5
  // - 2 = 88. In the three-device case below, 3 vulnerabilities and 3 busy devices give 100 - 15 -
  // 6 = 79.
  EXPECT_EQ(SecurityRating::score({device(2, 4)}), 88);
  EXPECT_EQ(SecurityRating::grade(88), "B");
  EXPECT_EQ(SecurityRating::score({device(2, 5), device(1, 6), device(0, 4)}), 79);
  EXPECT_EQ(SecurityRating::grade(79), "C");
  EXPECT_EQ(SecurityRating::score({device(0, 3)}), 100);
  // 21 devices with one vulnerability each would cost 105, which takes the sum to -5; the score
  // stops at 0. Their three ports are still within the free number.
  const std::vector<DiscoveredDevice> many(21, device(1, 3));
  EXPECT_EQ(SecurityRating::score(many), 0);
  EXPECT_EQ(SecurityRating::grade(0), "F");
  for (const auto& [score, grade] : std::vector<std::pair<int, const char*>>{{90, "A"}, {80, "B"}, {70, "C"}, {60, "D"}, {59, "F"}}) {
    EXPECT_EQ(SecurityRating::grade(score), grade) << score;
  }
}

TEST(SecurityRatingTest, TelnetThenFtpFindings) {
  std::vector<DiscoveredDevice> devices = {device(2, 1, {23}), device(0, 2, {80, 23}), device(0, 1, {21})};
  devices[0].ipAddress = "10.0.0.1";
  devices[1].ipAddress = "10.0.0.2";
  devices[2].ipAddress = "10.0.0.3";
  const SecurityScore s = SecurityRating::fullScore(devices, {});
  ASSERT_EQ(s.recommendations.size(), 2u);
  EXPECT_EQ(s.recommendations[0].title, "Telnet Detected");
  EXPECT_EQ(s.recommendations[0].severity, "HIGH");
  // Affected devices are listed in the order of the input, and port 23 is found at any place in a
  // device's list.
  EXPECT_EQ(s.recommendations[0].affectedDevices, (QStringList{"10.0.0.1", "10.0.0.2"}));
  EXPECT_EQ(s.recommendations[1].title, "FTP Detected");
  EXPECT_EQ(s.recommendations[1].affectedDevices, QStringList{"10.0.0.3"});
  // Counted by vulnerabilityCount, not by findings: three devices appear in the recommendations,
  // but only the first has a count above zero.
  EXPECT_EQ(s.vulnerableDevices, 1);
  EXPECT_EQ(SecurityRating::fullScore(devices, {"Telnet gefunden", ""}).recommendations[0].title, "Telnet gefunden");
  EXPECT_TRUE(SecurityRating::fullScore({}, {}).recommendations.empty());
}

TEST(SecurityRatingTest, IpOrderIsNumericAndAStrictWeakOrder) {
  std::vector<QString> ips = {"192.168.1.100", "192.168.1.9", "192.168.1.10"};
  std::sort(ips.begin(), ips.end(), &SecurityRating::ipLess);
  // As plain text, .10 and .100 would sort before .9; comparing the parts as numbers puts 9 first.
  EXPECT_EQ(ips, (std::vector<QString>{"192.168.1.9", "192.168.1.10", "192.168.1.100"}));

  // Mixed input: quads, IPv6, partial and broken texts, duplicates.
  const std::vector<QString> pool = {"10.0.0.5", "10.0.0", "192.168.1.1", "fe80::1", "", "a.b.c.d", "10.0.0.05",
                                     "9.255.255.255", "10.0.0.5", "1.2.3.4.5", "::1", "255.255.255.255", "10..0.1"};
  // The fixed seed draws the same triples on every run, so a failure can be repeated. Picks may
  // coincide, which also puts equal addresses through the checks.
  std::mt19937 random(27);
  const auto less = &SecurityRating::ipLess;
  for (int round = 0; round < 200; ++round) {
    const QString& a = pool[random() % pool.size()];
    const QString& b = pool[random() % pool.size()];
    const QString& c = pool[random() % pool.size()];
    EXPECT_FALSE(less(a, a));
    if (less(a, b)) {
      EXPECT_FALSE(less(b, a));
    }
    if (less(a, b) && less(b, c)) {
      EXPECT_TRUE(less(a, c));
    }
    // std::sort needs more than a transitive less: being equivalent must carry over too. If a ties
    // with b and b with c while a sorts before c, the comparator breaks its contract and sorting
    // is undefined, which mixing parsed and unparsed addresses can easily cause.
    const bool incomparableAB = !less(a, b) && !less(b, a);
    const bool incomparableBC = !less(b, c) && !less(c, b);
    if (incomparableAB && incomparableBC) {
      EXPECT_TRUE(!less(a, c) && !less(c, a));
    }
  }
  std::vector<QString> shuffled = pool;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  std::sort(shuffled.begin(), shuffled.end(), less);
  EXPECT_TRUE(std::is_sorted(shuffled.begin(), shuffled.end(), less));
}

TEST(SecurityRatingTest, RiskRanksIgnoreCase) {
  DiscoveredDevice d;
  // No level at all and a word outside the four, such as SEVERE, both rank 0, below LOW.
  EXPECT_EQ(SecurityRating::riskRank(d), 0);
  for (const auto& [level, rank] : std::vector<std::pair<const char*, int>>{
           {"CRITICAL", 4}, {"high", 3}, {"Medium", 2}, {"LOW", 1}, {"SEVERE", 0}}) {
    d.securityRiskLevel = QString::fromLatin1(level);
    EXPECT_EQ(SecurityRating::riskRank(d), rank) << level;
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx

namespace brelmx {
namespace BRELM_TEST_FILE {

// Gives the ports no protocol, which is what lets the test below see the parser fill in TCP.
QVariantMap hostDevice(const std::vector<int>& ports) {
  QVariantList list;
  for (const int p : ports) list << QVariantMap{{"port", p}};
  return {{"ipAddress", "10.0.0.9"}, {"openPorts", list}};
}

TEST(HostDeviceParserTest, RiskFromTheOpenPorts) {
  struct Case {
    std::vector<int> ports;
    const char* risk;
    qint64 vulnerabilities;
  };
  // Risk looks at distinct ports: six different ones give MEDIUM with 1 vulnerability, while three
  // ports listed twice stay LOW. Port 21 or 23 makes it HIGH with 2, and the sixth port in the
  // fourth case adds nothing on top. openPortCount still counts the entries as given, so the last
  // case reports 6.
  const std::vector<Case> cases = {
      {{}, "LOW", 0},
      {{22, 80, 443, 8080, 8443}, "LOW", 0},
      {{22, 80, 443, 8080, 8443, 9000}, "MEDIUM", 1},
      {{22, 80, 443, 8080, 8443, 21}, "HIGH", 2},
      {{23}, "HIGH", 2},
      {{22, 22, 80, 80, 443, 443}, "LOW", 0},
  };
  for (const Case& c : cases) {
    const DiscoveredDevice d = HostDeviceParser::parse(hostDevice(c.ports));
    EXPECT_EQ(d.securityRiskLevel, QString::fromLatin1(c.risk));
    EXPECT_EQ(d.vulnerabilityCount, c.vulnerabilities);
    EXPECT_EQ(d.openPortCount, static_cast<qint64>(c.ports.size()));
  }
  EXPECT_EQ(HostDeviceParser::parse(hostDevice({22})).openPorts.at(0).protocol, "TCP");
}

TEST(HostDeviceParserTest, NamesVendorTypeAndDefaults) {
  DiscoveredDevice d = HostDeviceParser::parse(
      {{"ipAddress", "10.0.0.9"}, {"deviceName", "10.0.0.9"}, {"hostname", "nas.lan"}, {"manufacturer", ""},
       {"deviceType", "NETWORK_DEVICE"}});
  // The device name equals the address, so the hostname is taken instead. The empty manufacturer
  // is kept as an empty vendor, and a device that does not say whether it is online counts as
  // online.
  EXPECT_EQ(d.hostname, "nas.lan");
  EXPECT_EQ(d.vendor, "");
  EXPECT_EQ(d.deviceType, DeviceType::unknown);
  EXPECT_TRUE(d.isOnline);
  EXPECT_EQ(d.id, "10.0.0.9");
  d = HostDeviceParser::parse({{"ipAddress", "10.0.0.9"}, {"deviceType", "camera"}, {"manufacturer", "Axis"}, {"vendor", "X"}});
  EXPECT_EQ(d.deviceType, DeviceType::camera);
  // manufacturer wins over vendor when the host sends both.
  EXPECT_EQ(d.vendor, "Axis");
  EXPECT_EQ(d.displayName(), "10.0.0.9");
  EXPECT_THROW(HostDeviceParser::parse({{"ipAddress", 5}}), JsonTypeError);
  EXPECT_THROW(HostDeviceParser::parse({{"ipAddress", "x"}, {"openPorts", QVariantList{5}}}), JsonTypeError);
}

// What a host on the link calls itself is outside text: its control characters go, and a
// direction it opens ends with the field instead of turning the page's next line around.
TEST(HostDeviceParserTest, LanTextsAreContained) {
  const QString rlo = QStringLiteral("\u202e");
  const QString pdf = QStringLiteral("\u202c");
  const QString name = QStringLiteral("cam") + QChar(0x1b) + QStringLiteral("[2J") + rlo + QStringLiteral("gpj.exe");
  const QString hostile = QStringLiteral("Acme") + QChar(0) + QChar(0x07) + QStringLiteral("\u2067x");
  const DiscoveredDevice d = HostDeviceParser::parse(
      {{"ipAddress", "10.0.0.9"},
       {"deviceName", name},
       {"vendor", hostile},
       {"openPorts", QVariantList{QVariantMap{{"port", 80}, {"service", QString(rlo + QStringLiteral("ptth"))}}}}});
  // Only the escape character goes; the harmless [2J after it stays as text. The override U+202E
  // is kept but closed with U+202C, while the isolate U+2067 in the vendor is closed with its own
  // partner, U+2069.
  EXPECT_EQ(d.hostname, QStringLiteral("cam[2J") + rlo + QStringLiteral("gpj.exe") + pdf);
  EXPECT_EQ(d.vendor.value_or(QString()), QStringLiteral("Acme\u2067x\u2069"));
  EXPECT_EQ(d.openPorts.at(0).service.value_or(QString()), rlo + QStringLiteral("ptth") + pdf);
}

// A port number the host gives above the signed range is refused, never wrapped to a negative one.
TEST(HostDeviceParserTest, AnUnsignedAboveTheSignedRangeIsRefused) {
  // The largest quint64 would turn into -1 if it were simply cast to qint64. The second port below
  // has the same unsigned type and is accepted, so the value decides and not the type.
  const QVariantList ports{QVariantMap{{"port", QVariant::fromValue(std::numeric_limits<quint64>::max())}}};
  EXPECT_THROW(HostDeviceParser::parse({{"ipAddress", "10.0.0.9"}, {"openPorts", ports}}), JsonTypeError);
  const QVariantList edge{QVariantMap{{"port", QVariant::fromValue(quint64(443))}}};
  EXPECT_EQ(HostDeviceParser::parse({{"ipAddress", "10.0.0.9"}, {"openPorts", edge}}).openPorts.at(0).port, 443);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
