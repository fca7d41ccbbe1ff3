/*
 * Stores network scans per account and answers for them over HTTP, next to a few plain endpoints
 * for measuring a connection. A request's account and parameters are checked first, then one
 * shared state object runs the SQL and builds the JSON. Risk, score, grade and duration are not
 * stored but worked out from the saved rows at each read. The state's public methods seed an
 * account's demo history before they query, so a first call already finds scans. A synced body is
 * validated whole before anything is written.
 */
#include <boost/asio/ip/address.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>

#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// Tables of their own, made when missing: the accounts' migration list stays the accounts'.
constexpr std::string_view kScansTable = R"sql(
CREATE TABLE IF NOT EXISTS scanner_scans (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  scan_id TEXT UNIQUE,
  network_cidr TEXT NOT NULL,
  scan_type TEXT NOT NULL,
  started_at TEXT NOT NULL,
  completed_at TEXT NOT NULL,
  created_at TEXT NOT NULL
))sql";
// scan_row holds the id of the scanner_scans row the device was found in, and open_ports holds a
// JSON array as text, such as [22,445]. The same address gets a new row in each scan that finds
// it.
constexpr std::string_view kScannerDevicesTable = R"sql(
CREATE TABLE IF NOT EXISTS scanner_devices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  scan_row INTEGER NOT NULL,
  ip_address TEXT NOT NULL,
  mac_address TEXT,
  hostname TEXT,
  vendor TEXT,
  device_type TEXT NOT NULL,
  open_ports TEXT NOT NULL,
  last_seen_at TEXT NOT NULL
))sql";
// A custom name belongs to the device, not to one scan of it: keyed by its address.
constexpr std::string_view kNamesTable = R"sql(
CREATE TABLE IF NOT EXISTS scanner_device_names (
  user_id INTEGER NOT NULL,
  ip_address TEXT NOT NULL,
  custom_name TEXT NOT NULL,
  PRIMARY KEY (user_id, ip_address)
))sql";
// Accounts whose demo history was seeded once, so it is not seeded again after changes.
constexpr std::string_view kScannerSeededTable =
    "CREATE TABLE IF NOT EXISTS scanner_seeded (user_id INTEGER PRIMARY KEY)";

// scanJson reads these columns by position, so a change of order here needs the same change there.
constexpr const char* kScanColumns = "id, scan_id, network_cidr, scan_type, started_at, completed_at, created_at";
// deviceJson reads these by position too, with custom_name last, at index 8.
constexpr const char* kDeviceColumns =
    "d.id, d.ip_address, d.mac_address, d.hostname, d.vendor, d.device_type, d.open_ports, d.last_seen_at, "
    "n.custom_name";
// The left join keeps devices that have no custom name. Because it matches account and address,
// one stored name shows on that address in old and new scans alike.
constexpr const char* kDeviceFrom =
    " FROM scanner_devices d LEFT JOIN scanner_device_names n ON n.user_id = d.user_id AND n.ip_address = d.ip_address";

// Upper limit for the size parameter of the history; a larger one is refused, not cut down.
constexpr std::int64_t kMaxPageSize = 100;

// Stores an absent optional text as NULL instead of an empty string.
Database::Value nullableText(const std::string& text) {
  return text.empty() ? Database::Value(nullptr) : Database::Value(text);
}

// Gives nullptr for a port not in the table, which deviceJson turns into a JSON null.
const char* serviceOf(std::int64_t port) {
  static const std::map<std::int64_t, const char*> names{
      {21, "ftp"},   {22, "ssh"},   {23, "telnet"}, {53, "dns"},  {80, "http"},      {139, "netbios"},
      {443, "https"}, {445, "smb"}, {554, "rtsp"},  {631, "ipp"}, {3389, "rdp"},   {8080, "http-alt"},
      {9100, "jetdirect"}};
  const auto it = names.find(port);
  return it == names.end() ? nullptr : it->second;
}

// Telnet or FTP open is a high risk, more than three open ports a medium one.
std::string riskOfOpenPorts(const Json& ports) {
  // The whole list is searched before the count matters, so [23,80,631,9100] is HIGH for its 23
  // and not MEDIUM for its four ports.
  for (const Json& p : ports) {
    if (p == 23 || p == 21) return "HIGH";
  }
  // Exactly three ports is still LOW, as with [53,80,443]; a fourth makes it MEDIUM.
  return ports.size() > 3 ? "MEDIUM" : "LOW";
}

// Expects a row selected with kDeviceColumns. The stored port numbers are expanded into objects,
// while the count and the risk come from the plain list. The vulnerability count is 1 or 0,
// following the risk level, so a device with both 21 and 23 open still counts 1.
Json deviceJson(const Database::Row& r) {
  const Json numbers = Json::parse(Database::text(r[6]));
  Json ports = Json::array();
  for (const Json& p : numbers) {
    const char* service = serviceOf(p.get<std::int64_t>());
    ports.push_back(Json{{"port", p}, {"protocol", "tcp"}, {"service", service ? Json(service) : Json(nullptr)},
                         {"state", "open"}});
  }
  const std::string risk = riskOfOpenPorts(numbers);
  return Json{{"id", Database::integer(r[0])},
              {"ip_address", Database::text(r[1])},
              {"mac_address", textOrNull(r[2])},
              {"hostname", textOrNull(r[3])},
              {"vendor", textOrNull(r[4])},
              {"device_type", Database::text(r[5])},
              {"custom_name", textOrNull(r[8])},
              {"is_online", true},
              {"open_ports", ports},
              {"open_port_count", numbers.size()},
              {"vulnerability_count", risk == "HIGH" ? 1 : 0},
              {"security_risk_level", risk},
              {"last_seen_at", Database::text(r[7])}};
}

// Scores come in steps of 15 from 100, so no risky device gives A, one gives 85 and B, two give 70
// and C, and three give 55 and F.
std::string gradeOf(std::int64_t score) {
  if (score >= 90) return "A";
  if (score >= 80) return "B";
  if (score >= 70) return "C";
  if (score >= 60) return "D";
  return "F";
}

// Seconds since 1970 for a text such as 2024-05-01T10:00:00Z, or 0 when it can't be read. What
// follows the seconds is ignored, so a fraction is dropped.
std::int64_t secondsOf(const std::string& iso) {
  std::tm tm{};
  if (iso.size() < 19 || std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                                     &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6) {
    return 0;
  }
  // std::tm counts years from 1900 and months from 0, so May 2024 becomes 124 and 4. timegm then
  // reads the fields as UTC, where mktime would apply the server's time zone.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&tm));
}

// A UTC time as the client sends it ("…Z"), checked so the stored history stays readable.
std::string requireUtcTime(const Json& body, const char* field) {
  const std::string text = requireText(body, field);
  // Zero is how secondsOf reports unreadable text, so the first second of 1970 is refused as well.
  if (text.back() != 'Z' || secondsOf(text) == 0) throw validationError(std::string(field) + " must be a UTC time");
  return text;
}

// The match is exact, so lower case is refused. FULL is stored as sent, though scanJson reports it
// as NORMAL.
std::string scanTypeOf(const Json& body) {
  const std::string type = requireText(body, "scan_type");
  if (type != "QUICK" && type != "FULL" && type != "DEEP") throw validationError("scan_type must be QUICK, FULL or DEEP");
  return type;
}

std::string cidrOf(const Json& body) {
  const std::string cidr = requireText(body, "network_cidr");
  const auto slash = cidr.find('/');
  boost::system::error_code ec;
  if (slash != std::string::npos) boost::asio::ip::make_address_v4(cidr.substr(0, slash), ec);
  int bits = -1;
  const char* end = cidr.data() + cidr.size();
  // The slash test comes first so that the offset is never computed from npos. Comparing the end
  // pointer refuses trailing characters, as in /24x.
  if (slash == std::string::npos || ec || std::from_chars(cidr.data() + slash + 1, end, bits).ptr != end || bits < 0 ||
      bits > 32) {
    throw validationError("network_cidr must be an IPv4 network such as 192.168.1.0/24");
  }
  return cidr;
}

// One device in the form insertScan binds it: ports is the JSON array as text, and an empty mac,
// hostname or vendor is stored as NULL. The demo data fills the fields by position, so their order
// matters.
struct SyncedDevice {
  std::string ip, mac, hostname, vendor, type, ports, lastSeen;
};

// Turns the body's device list into checked values and throws at the first bad entry. An empty
// list is accepted and gives a scan with no devices.
std::vector<SyncedDevice> devicesOf(const Json& body) {
  const auto it = body.find("devices");
  if (it == body.end() || !it->is_array()) throw validationError("devices must be a list");
  std::vector<SyncedDevice> out;
  for (const Json& d : *it) {
    if (!d.is_object()) throw validationError("a device must be an object");
    SyncedDevice device;
    device.ip = requireText(d, "ip_address");
    boost::system::error_code ec;
    // Takes IPv6 as well as IPv4, and does not compare the address with the scan's network.
    boost::asio::ip::make_address(device.ip, ec);
    if (ec) throw validationError("ip_address is not an IP address");
    device.mac = optionalText(d, "mac_address");
    device.hostname = optionalText(d, "hostname");
    device.vendor = optionalText(d, "vendor");
    device.type = requireText(d, "device_type");
    const auto ports = d.find("open_ports");
    if (ports == d.end() || !ports->is_array()) throw validationError("open_ports must be a list");
    for (const Json& p : *ports) {
      // The type is tested before the value is read, so text or a fraction such as 80.5 is refused
      // without a conversion.
      if (!p.is_number_integer() || p.get<std::int64_t>() < 1 || p.get<std::int64_t>() > 65535) {
        throw validationError("open_ports must hold port numbers 1 to 65535");
      }
    }
    // Written back as JSON text, which deviceJson parses again when the device is read.
    device.ports = ports->dump();
    device.lastSeen = requireUtcTime(d, "last_seen_at");
    out.push_back(std::move(device));
  }
  return out;
}

// An empty parameter gives the fallback. Otherwise the whole text must be a number from 0 to max,
// so "5x", "+5" and "-1" are all refused.
std::int64_t pageParam(const RouteRequest& req, std::string_view name, std::int64_t fallback, std::int64_t max) {
  const std::string text = req.queryParam(name);
  if (text.empty()) return fallback;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > max) {
    throw validationError(std::string(name) + " must be a whole number from 0 to " + std::to_string(max));
  }
  return value;
}

// Holds the SQL side of the scanner, shared by the route handlers. It keeps references to the
// context and its database, so both must outlive it. The constructor creates the tables, which the
// other methods rely on.
class ScannerState {
 public:
  explicit ScannerState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) {
    m_db.execute(kScansTable);
    m_db.execute(kScannerDevicesTable);
    m_db.execute(kNamesTable);
    m_db.execute(kScannerSeededTable);
  }

  // The newest scans first; a scan's devices come from their own call.
  Json history(std::int64_t userId, std::int64_t page, std::int64_t size) {
    // Seeding comes before the count, so the total and the page both include the demo scans on the
    // first call.
    seed(userId);
    const auto count = m_db.query("SELECT COUNT(*) FROM scanner_scans WHERE user_id = ?", {userId});
    const std::int64_t total = Database::integer(count.at(0).at(0));
    Json content = Json::array();
    // The id breaks ties between scans created at the same time, which keeps pages from
    // overlapping. With the limits set by the route, the offset is at most 1,000,000 * 100, far
    // from overflow.
    for (const auto& row : m_db.query(std::string("SELECT ") + kScanColumns +
                                          " FROM scanner_scans WHERE user_id = ? ORDER BY created_at DESC, id DESC "
                                          "LIMIT ? OFFSET ?",
                                      {userId, size, page * size})) {
      content.push_back(scanJson(userId, row, false));
    }
    // Pages are rounded up: 41 scans at size 20 give (41 + 19) / 20 = 3. A size of 0 is allowed
    // and returns just the total, so it must not reach the division.
    return Json{{"content", content},
                {"total_elements", total},
                {"total_pages", size == 0 ? 0 : (total + size - 1) / size},
                {"page", page},
                {"size", size}};
  }

  Json devices(std::int64_t userId, const std::string& scanId) {
    seed(userId);
    // The account is part of the condition, so another account's scan answers 404 just like one
    // that doesn't exist.
    const auto rows = m_db.query("SELECT id FROM scanner_scans WHERE user_id = ? AND scan_id = ?", {userId, scanId});
    if (rows.empty()) throw HttpError(404, "Scan not found", "not_found");
    return devicesOfScan(userId, Database::integer(rows[0][0]));
  }

  Json sync(std::int64_t userId, const Json& body) {
    // All checks run before seed and the inserts, so a refused body leaves no rows behind.
    const std::string cidr = cidrOf(body);
    const std::string type = scanTypeOf(body);
    const std::string startedAt = requireUtcTime(body, "started_at");
    const std::string completedAt = requireUtcTime(body, "completed_at");
    const std::vector<SyncedDevice> devices = devicesOf(body);
    // The demo rows must get lower ids than the synced ones, because rename takes the highest id
    // for an address as its newest row.
    seed(userId);
    // The creation time, which orders the history, is the server's own; the client supplies the
    // start and end.
    const std::int64_t row = insertScan(userId, cidr, type, startedAt, completedAt, m_ctx.nowIso(), devices);
    // Read back from the database so that the answer is built by the same code as the history,
    // here with the devices included.
    return scanJson(userId, scanRow(userId, row), true);
  }

  // An empty name clears the stored one. `id` is a stored device's number or an address.
  Json rename(std::int64_t userId, const std::string& id, const std::string& name) {
    seed(userId);
    // The number is compared as text, so one parameter can hold either form. An address seen in
    // several scans matches several rows, and the newest is enough since just the address is
    // needed.
    const auto rows = m_db.query(
        "SELECT ip_address FROM scanner_devices WHERE user_id = ? AND (CAST(id AS TEXT) = ? OR ip_address = ?) "
        "ORDER BY id DESC LIMIT 1",
        {userId, id, id});
    if (rows.empty()) throw HttpError(404, "Device not found", "not_found");
    const std::string ip = Database::text(rows[0][0]);
    if (name.empty()) {
      m_db.execute("DELETE FROM scanner_device_names WHERE user_id = ? AND ip_address = ?", {userId, ip});
    } else {
      // The primary key on account and address turns a second name for the same device into an
      // update.
      m_db.execute(
          "INSERT INTO scanner_device_names (user_id, ip_address, custom_name) VALUES (?, ?, ?) "
          "ON CONFLICT (user_id, ip_address) DO UPDATE SET custom_name = excluded.custom_name",
          {userId, ip, name});
    }
    // Looked up by address again, so the answer shows the newest row, whose id can differ from the
    // one in the request. It is read after the change and carries the new name, or null once
    // cleared.
    const auto device = m_db.query(std::string("SELECT ") + kDeviceColumns + kDeviceFrom +
                                       " WHERE d.user_id = ? AND d.ip_address = ? ORDER BY d.id DESC LIMIT 1",
                                   {userId, ip});
    return deviceJson(device.at(0));
  }

 private:
  // Meant for a row known to exist, such as one just inserted; at(0) throws if there is none.
  Database::Row scanRow(std::int64_t userId, std::int64_t row) {
    const auto rows = m_db.query(std::string("SELECT ") + kScanColumns + " FROM scanner_scans WHERE id = ? AND user_id = ?",
                                 {row, userId});
    return rows.at(0);
  }

  Json devicesOfScan(std::int64_t userId, std::int64_t row) {
    Json list = Json::array();
    for (const auto& device : m_db.query(std::string("SELECT ") + kDeviceColumns + kDeviceFrom +
                                             " WHERE d.user_id = ? AND d.scan_row = ? ORDER BY d.id",
                                         {userId, row})) {
      list.push_back(deviceJson(device));
    }
    return list;
  }

  // The totals and the score from the stored devices: 100 less 15 for each risky one.
  Json scanJson(std::int64_t userId, const Database::Row& r, bool withDevices) {
    // This is a query per scan, so a history page of 20 scans reads devices 20 times even though
    // it leaves them out of the answer.
    const Json devices = devicesOfScan(userId, Database::integer(r[0]));
    std::int64_t vulnerable = 0;
    for (const Json& d : devices) vulnerable += d.at("security_risk_level") == "HIGH" ? 1 : 0;
    // Held at 0 from the seventh risky device on, where 100 - 105 would be negative.
    const std::int64_t score = std::max<std::int64_t>(0, 100 - 15 * vulnerable);
    const std::string type = Database::text(r[3]);
    // Stored times have whole-second precision here, so the duration is a multiple of 1000: 150
    // seconds give 150000. Each stored device counts as online, which makes both device totals
    // equal.
    Json scan{{"id", Database::integer(r[0])},
              {"scan_id", Database::text(r[1])},
              {"network_cidr", Database::text(r[2])},
              {"gateway_ip", nullptr},
              {"scan_type", type == "FULL" ? "NORMAL" : type},
              {"status", "COMPLETED"},
              {"total_devices", devices.size()},
              {"online_devices", devices.size()},
              {"vulnerable_devices", vulnerable},
              {"security_score", score},
              {"security_grade", gradeOf(score)},
              {"duration_ms", (secondsOf(Database::text(r[5])) - secondsOf(Database::text(r[4]))) * 1000},
              {"started_at", Database::text(r[4])},
              {"completed_at", Database::text(r[5])},
              {"created_at", Database::text(r[6])}};
    for (const Json& d : devices) {
      if (d.at("ip_address").get<std::string>().ends_with(".1")) scan["gateway_ip"] = d.at("ip_address");
    }
    if (withDevices) scan["devices"] = devices;
    return scan;
  }

  // Writes the scan, then its public id, then its devices, and returns the scan's row id. It
  // checks nothing itself; sync passes validated values and seed passes fixed ones.
  std::int64_t insertScan(std::int64_t userId, const std::string& cidr, const std::string& type,
                          const std::string& startedAt, const std::string& completedAt, const std::string& createdAt,
                          const std::vector<SyncedDevice>& devices) {
    m_db.execute(
        "INSERT INTO scanner_scans (user_id, network_cidr, scan_type, started_at, completed_at, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {userId, cidr, type, startedAt, completedAt, createdAt});
    // Must be read before the device inserts below, which change the last insert id.
    const std::int64_t row = m_db.lastInsertId();
    // The public id is built from the row id, for example scan-12, so it can't be set until the
    // row exists.
    m_db.execute("UPDATE scanner_scans SET scan_id = ? WHERE id = ?", {"scan-" + std::to_string(row), row});
    for (const SyncedDevice& d : devices) {
      m_db.execute(
          "INSERT INTO scanner_devices (user_id, scan_row, ip_address, mac_address, hostname, vendor, device_type, "
          "open_ports, last_seen_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {userId, row, d.ip, nullableText(d.mac), nullableText(d.hostname), nullableText(d.vendor), d.type, d.ports,
           d.lastSeen});
    }
    return row;
  }

  // A full scan of yesterday (six devices, one printer with Telnet open) and a quick one of three days ago.
  void seed(std::int64_t userId) {
    // Marks the account and tests the mark in one statement: the first call inserts a row and goes
    // on, later ones change 0 rows and return.
    if (m_db.execute("INSERT OR IGNORE INTO scanner_seeded (user_id) VALUES (?)", {userId}) == 0) return;
    // Times are counted back from the context's clock, so the demo scans look recent whenever the
    // account is first used.
    const auto at = [this](std::int64_t secondsAgo) {
      return isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(m_ctx.now() - secondsAgo)));
    };
    const std::int64_t day = 86400;
    // This account gets its own network and returns early; every other account gets the two scans
    // below.
    if (m_ctx.isSecondDemoAccount(userId)) {
      // The second demo account: a quick scan of a flat's network two days ago.
      insertScan(userId, "10.20.0.0/24", "QUICK", at(2 * day + 30), at(2 * day), at(2 * day),
                 {{"10.20.0.1", "b0:4e:26:31:42:a1", "flat-gateway", "Ubiquiti", "ROUTER", "[53,443]", at(2 * day)},
                  {"10.20.0.15", "d8:3a:dd:52:63:a2", "kitchen-speaker", "Sonos", "SMART_SPEAKER", "[1400]", at(2 * day)}});
      return;
    }
    // The older scan goes in first, so the newer scan's devices have the higher ids that rename
    // looks for.
    insertScan(userId, "192.168.1.0/24", "QUICK", at(3 * day + 40), at(3 * day), at(3 * day),
               {{"192.168.1.1", "a4:2b:b0:11:22:01", "router.home", "TP-Link", "ROUTER", "[53,80,443]", at(3 * day)},
                {"192.168.1.23", "3c:22:fb:44:55:02", "maras-iphone", "Apple", "PHONE", "[]", at(3 * day)},
                {"192.168.1.40", "f0:18:98:66:77:03", "studio-mac", "Apple", "COMPUTER", "[22]", at(3 * day)}});
    // The printer's port 23 makes it the one risky device, so this scan scores 85 with grade B.
    // The console's empty hostname is stored as NULL.
    insertScan(userId, "192.168.1.0/24", "FULL", at(day + 150), at(day), at(day),
               {{"192.168.1.1", "a4:2b:b0:11:22:01", "router.home", "TP-Link", "ROUTER", "[53,80,443]", at(day)},
                {"192.168.1.23", "3c:22:fb:44:55:02", "maras-iphone", "Apple", "PHONE", "[]", at(day)},
                {"192.168.1.40", "f0:18:98:66:77:03", "studio-mac", "Apple", "COMPUTER", "[22,445]", at(day)},
                {"192.168.1.57", "70:2a:d5:88:99:04", "living-room-tv", "Samsung", "TV", "[8080,9197]", at(day)},
                {"192.168.1.64", "98:b6:e9:cc:dd:06", "", "Nintendo", "GAME_CONSOLE", "[]", at(day)},
                {"192.168.1.90", "00:1b:a9:aa:bb:05", "office-printer", "Brother", "PRINTER", "[23,80,631,9100]",
                 at(day)}});
  }

  ApiContext& m_ctx;
  Database& m_db;
};

}  // namespace

// The download body is built whole in memory, so this also limits what one request can allocate.
constexpr std::int64_t kMaxSpeedTestBytes = 25'000'000;

// The network scanner's history: scans and their devices per account (kept in the state file),
// synced by the client after each scan, with the custom name of each device.
void registerScannerRoutes(Router& router, ApiContext& ctx) {
  // Created once, which also creates the tables. The handlers hold copies of the pointer and keep
  // the state alive, but they capture the context by reference, so it must outlive the router's
  // handlers.
  auto state = std::make_shared<ScannerState>(ctx);
  router.add("GET", "/api/v1/scanner/history", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::int64_t page = pageParam(req, "page", 0, 1'000'000);
    const std::int64_t size = pageParam(req, "size", 20, kMaxPageSize);
    return jsonResponse(200, Json{{"data", state->history(userId, page, size)}});
  });
  // Answers with the bare device array, unlike the history, which is wrapped in "data".
  router.add("GET", "/api/v1/scanner/scans/{id}/devices", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, state->devices(ctx.requireUserId(req), req.params.at("id")));
  });
  router.add("POST", "/api/v1/scanner/sync", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json scan = state->sync(userId, parseJsonObject(req.raw));
    return jsonResponse(200, Json{{"success", true}, {"message", "Scan saved"}, {"scan", scan}});
  });
  router.add("PUT", "/api/v1/scanner/devices/{id}", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const auto name = body.find("custom_name");
    // The field must be present, but an empty string passes, since that is how a name is cleared.
    if (name == body.end() || !name->is_string()) throw validationError("custom_name must be text");
    const Json device = state->rename(userId, req.params.at("id"), name->get<std::string>());
    return jsonResponse(200, Json{{"success", true}, {"message", "Device updated"}, {"device", device}});
  });
  // The scanner's connectivity and speed-test peer, in the forms of the public services the
  // client asks by default, so a local run measures this server.
  router.add("GET", "/generate_204", [](const RouteRequest&) { return emptyResponse(204); });
  // The speed-test endpoints ask for no account and don't touch the scanner's state.
  router.add("GET", "/__down", [](const RouteRequest& req) {
    std::int64_t bytes = 0;
    const std::string text = req.queryParam("bytes");
    // A missing parameter leaves nothing to parse and is refused, so the client has to name a
    // size.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (ec != std::errc() || end != text.data() + text.size() || bytes < 0 || bytes > kMaxSpeedTestBytes) {
      throw validationError("bytes must be 0 to " + std::to_string(kMaxSpeedTestBytes));
    }
    // 11 is how Beast writes HTTP/1.1.
    Response res{boost::beast::http::status::ok, 11};
    res.set(boost::beast::http::field::content_type, "application/octet-stream");
    res.body() = std::string(static_cast<std::size_t>(bytes), '\0');
    // Has to follow the body, because it sets the content length from it.
    res.prepare_payload();
    return res;
  });
  // Reports how many body bytes arrived and stores nothing.
  router.add("POST", "/__up", [](const RouteRequest& req) {
    return jsonResponse(200, Json{{"received", req.raw.body().size()}});
  });
}

}  // namespace brelmvpn::devserver
