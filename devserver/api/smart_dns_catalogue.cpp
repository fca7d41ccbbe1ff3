#include "api/smart_dns_catalogue.h"

#include <boost/crc.hpp>

#include <array>
#include <cctype>
#include <cstdio>
#include <functional>

#include <set>

namespace brelmvpn::devserver {

namespace {

struct StreamingService {
  const char* id;
  const char* name;
  const char* logo;  // file under /dns-logos/, "" for an empty icon, nullptr for none
  const char* description;
  std::vector<const char*> regions;
  bool popular;
};

struct StreamingCategory {
  const char* id;
  const char* name;
  std::vector<StreamingService> services;
};

// UK and GB both appear, as the backend lists them; one logo address is broken on purpose.
const std::vector<StreamingCategory>& streaming() {
  static const std::vector<StreamingCategory> list{
      {"video",
       "Video Streaming",
       {{"netflix", "Netflix", "netflix.svg", "Movies and series libraries by region", {"US", "UK", "DE", "TR", "JP", "CA"}, true},
        {"disney_plus", "Disney+", "disney.png", "Disney, Pixar, Marvel and Star Wars", {"US", "GB", "DE", "BE"}, true},
        {"bbc_iplayer", "BBC iPlayer", "bbc.png", "Live and on-demand BBC channels", {"UK"}, true},
        {"itvx", "ITVX", "itvx.svg", "ITV's live channels and box sets", {"GB"}, false},
        {"hulu", "Hulu", "hulu-missing.png", "US series the day after they air", {"US"}, false},
        {"zdf", "ZDF Mediathek", "zdf.svg", "German public television", {"DE", "AT"}, false},
        {"vrt_max", "VRT MAX", nullptr, "Flemish public broadcaster", {"BE"}, false},
        {"filimo", "Filimo", "filimo.svg", "Persian films and series", {"IR"}, false},
        {"kinopoisk", "Kinopoisk", "", "Russian cinema and series", {"RU"}, false}}},
      {"music",
       "Music & Radio",
       {{"spotify", "Spotify", "spotify.svg", "Regional catalogues and podcasts", {"US", "GB", "DE", "TR", "RU"}, true},
        {"netflix", "Netflix", "netflix.svg", "Movies and series libraries by region", {"US", "UK", "DE", "TR", "JP", "CA"}, true},
        {"pandora", "Pandora", "pandora.png", "false", {"US"}, false}}},
  };
  return list;
}

struct RegionalService {
  const char* id;
  const char* name;
  const char* logo;
  const char* description;
  bool requiresIranIp;
};

struct RegionalCategory {
  const char* id;
  const char* name;
  std::vector<RegionalService> services;
};

const std::vector<RegionalCategory>& regional() {
  static const std::vector<RegionalCategory> list{
      {"banking",
       "Banking & Financial Services",
       {{"bank_mellat", "Bank Mellat", "mellat.svg", "Iran: online banking and cards", true},
        {"ziraat", "Ziraat Bankası", "ziraat.png", "Turkey: internet branch", false},
        {"sberbank", "Sberbank Online", "sber.svg", "Russia: accounts and payments", false},
        {"sparkasse", "Sparkasse", "sparkasse.png", "Germany: online banking", false},
        {"kbc", "KBC", nullptr, "Belgium: KBC Mobile and Touch", false},
        {"chase", "Chase", "chase.svg", "United States: accounts and cards", false},
        {"barclays", "Barclays", "barclays.png", "United Kingdom: online banking", false}}},
      {"government",
       "Government Services",
       {{"my_gov_ir", "my.gov.ir", "govir.svg", "Iran: national e-government portal", true},
        {"e_devlet", "e-Devlet", "edevlet.png", "Turkey: e-Government gateway", false},
        {"gosuslugi", "Gosuslugi", "gosuslugi.svg", "Russia: public services portal", false},
        {"gov_uk", "GOV.UK", nullptr, "United Kingdom: services and information", false}}},
      {"telecom",
       "Telecommunications",
       {{"hamrah_aval", "Hamrah-e Aval", "mci.png", "Iran: MCI self-care", true},
        {"turkcell", "Turkcell", "turkcell.svg", "Turkey: account and packages", false}}},
      {"shopping",
       "E-commerce",
       {{"digikala", "Digikala", "digikala.svg", "Iran: online shop", true},
        {"trendyol", "Trendyol", "trendyol.png", "Turkey: fashion and more", false},
        {"ozon", "Ozon", "ozon.svg", "Russia: marketplace", false}}},
      {"media",
       "Media & Entertainment",
       {{"aparat", "Aparat", "aparat.png", "Iran: video sharing", true},
        {"ardmediathek", "ARD Mediathek", "ard.svg", "Germany: public broadcaster", false}}},
  };
  return list;
}

Json iconValue(const std::string& origin, const char* logo) {
  if (!logo) return nullptr;
  if (*logo == '\0') return "";
  return origin + "/dns-logos/" + logo;
}

// Colour of a logo, from its name, so every logo looks its own.
std::array<unsigned char, 3> colourOf(const std::string& name) {
  static const std::array<std::array<unsigned char, 3>, 6> palette{{
      {0xE5, 0x09, 0x14}, {0x11, 0x3C, 0xCF}, {0x1D, 0xB9, 0x54}, {0xF5, 0x9E, 0x0B}, {0x8B, 0x5C, 0xF6}, {0x0E, 0xA5, 0xE9}}};
  return palette[std::hash<std::string>{}(name) % palette.size()];
}

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void appendChunk(std::string& png, const char* type, const std::string& data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  boost::crc_32_type crc;
  crc.process_bytes(typed.data(), typed.size());
  appendBigEndian(png, crc.checksum());
}

// A 64 by 64 RGBA picture: a filled disc with a white ring, written as an uncompressed PNG
// (stored deflate blocks), so no image library is needed.
std::string discPng(const std::string& name) {
  constexpr int size = 64;
  const auto colour = colourOf(name);
  std::string raw;
  for (int y = 0; y < size; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < size; ++x) {
      const double dx = x - 31.5, dy = y - 31.5, r2 = dx * dx + dy * dy;
      const bool inside = r2 <= 31.0 * 31.0;
      const bool ring = r2 >= 17.0 * 17.0 && r2 <= 22.0 * 22.0;
      for (int channel = 0; channel < 3; ++channel) raw.push_back(static_cast<char>(ring ? 0xFF : colour[channel]));
      raw.push_back(static_cast<char>(inside ? 0xFF : 0x00));
    }
  }
  std::string zlib{"\x78\x01", 2};
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
    zlib.push_back(at + len == raw.size() ? '\x01' : '\x00');
    zlib.push_back(static_cast<char>(len & 0xFF));
    zlib.push_back(static_cast<char>(len >> 8));
    zlib.push_back(static_cast<char>(~len & 0xFF));
    zlib.push_back(static_cast<char>((~len >> 8) & 0xFF));
    zlib.append(raw, at, len);
  }
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  appendBigEndian(zlib, (b << 16) | a);
  std::string header;
  appendBigEndian(header, size);
  appendBigEndian(header, size);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  std::string png{"\x89PNG\r\n\x1a\n", 8};
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", zlib);
  appendChunk(png, "IEND", {});
  return png;
}

std::string letterSvg(const std::string& name) {
  const auto c = colourOf(name);
  char fill[8];
  std::snprintf(fill, sizeof fill, "#%02X%02X%02X", c[0], c[1], c[2]);
  const char letter = name.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)") +
         R"(<rect x="2" y="2" width="60" height="60" rx="14" fill=")" + fill + R"("/>)" +
         R"(<text x="32" y="44" font-family="sans-serif" font-size="34" font-weight="700" fill="#FFFFFF" text-anchor="middle">)" +
         letter + "</text></svg>";
}

}  // namespace

Json smartDnsStreamingCategories(const std::string& origin) {
  Json list = Json::array();
  for (const StreamingCategory& category : streaming()) {
    Json services = Json::array();
    for (const StreamingService& s : category.services) {
      Json regions = Json::array();
      for (const char* region : s.regions) regions.push_back(region);
      services.push_back(Json{{"id", s.id}, {"name", s.name}, {"icon", iconValue(origin, s.logo)},
                              {"description", s.description}, {"category", category.id},
                              {"categoryName", category.name}, {"domains", Json::array({std::string(s.id) + ".example"})},
                              {"regions", regions}, {"enabled", true}, {"popular", s.popular}});
    }
    list.push_back(Json{{"id", category.id}, {"name", category.name}, {"icon", nullptr}, {"services", services}});
  }
  return list;
}

Json smartDnsRegionalCategories(const std::string& origin) {
  Json list = Json::array();
  for (const RegionalCategory& category : regional()) {
    Json services = Json::array();
    for (const RegionalService& s : category.services) {
      services.push_back(Json{{"id", s.id}, {"name", s.name}, {"icon", iconValue(origin, s.logo)},
                              {"description", s.description}, {"category", category.id},
                              {"categoryName", category.name}, {"domains", Json::array({std::string(s.id) + ".example"})},
                              {"requiresIranIp", s.requiresIranIp}, {"enabled", true}});
    }
    list.push_back(Json{{"id", category.id}, {"name", category.name}, {"icon", nullptr}, {"services", services}});
  }
  return list;
}

// Documentation addresses (RFC 5737, RFC 3849): the setup card shows them as what to enter, so
// they must not be the demo machine's own loopback; the latency probe finds nothing there.
Json smartDnsRegionalServers() {
  return Json::array({
      Json{{"code", "de"}, {"name", "DNS Frankfurt"}, {"location", "Frankfurt"}, {"ipv4", "203.0.113.53"},
           {"ipv6", "2001:db8::53"}, {"healthy", true}, {"latency", 18}, {"priority", 1}},
      Json{{"code", "nl"}, {"name", "DNS Amsterdam"}, {"location", "Amsterdam"}, {"ipv4", "203.0.113.54"},
           {"ipv6", nullptr}, {"healthy", true}, {"latency", 24}, {"priority", 2}},
      Json{{"code", "us"}, {"name", "DNS New York"}, {"location", "New York"}, {"ipv4", ""},
           {"ipv6", "2001:db8::55"}, {"healthy", true}, {"latency", nullptr}, {"priority", 3}},
      Json{{"code", "uk"}, {"name", "DNS London"}, {"location", "London"}, {"ipv4", "203.0.113.56"},
           {"healthy", false}, {"latency", 31}, {"priority", 4}},
  });
}

// Documentation addresses (RFC 5737): nothing real answers them.
Json smartDnsConfig() {
  return Json{{"enabled", true},          {"primary_dns", "198.51.100.53"}, {"secondary_dns", "198.51.100.54"},
              {"doh_enabled", true},      {"doh_endpoint", "https://dns.brelm.test/dns-query"},
              {"sni_proxy_enabled", true}, {"max_whitelisted_ips", 10},      {"whitelist_expiry_days", 30}};
}

std::vector<std::string> smartDnsServiceIds(const std::string& serviceType) {
  std::vector<std::string> ids;
  std::set<std::string> seen;
  const auto add = [&](const char* id) {
    if (seen.insert(id).second) ids.emplace_back(id);
  };
  if (serviceType == "REGIONAL") {
    for (const RegionalCategory& c : regional())
      for (const RegionalService& s : c.services) add(s.id);
  } else {
    for (const StreamingCategory& c : streaming())
      for (const StreamingService& s : c.services) add(s.id);
  }
  return ids;
}

bool smartDnsLogo(const std::string& file, std::string& bytes, std::string& contentType) {
  const auto known = [&file](const char* logo) { return logo && *logo && file == logo; };
  bool listed = false;
  for (const StreamingCategory& c : streaming())
    for (const StreamingService& s : c.services) listed = listed || known(s.logo);
  for (const RegionalCategory& c : regional())
    for (const RegionalService& s : c.services) listed = listed || known(s.logo);
  // The broken address stays broken.
  if (!listed || file.find("missing") != std::string::npos) return false;
  const std::string stem = file.substr(0, file.find('.'));
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) {
    bytes = letterSvg(stem);
    contentType = "image/svg+xml";
  } else {
    bytes = discPng(stem);
    contentType = "image/png";
  }
  return true;
}

}  // namespace brelmvpn::devserver
