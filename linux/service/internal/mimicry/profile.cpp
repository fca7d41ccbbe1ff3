#include "internal/mimicry/profile.h"

#include <openssl/rand.h>

#include <array>

namespace brelmvpn::mimicry {
namespace {

const std::vector<std::uint16_t> kDefaultCiphers = {0x1301, 0x1302, 0x1303, 0xc02b, 0xc02f, 0xc02c, 0xc030, 0xcca9,
                                                    0xcca8, 0xc013, 0xc014, 0x009c, 0x009d, 0x002f, 0x0035};
const std::vector<std::uint16_t> kFacetimeCiphers = {0x1301, 0x1302, 0x1303, 0xc02c, 0xc02b};
const std::vector<std::string> kH2 = {"h2", "http/1.1"};
const std::vector<std::string> kH1 = {"http/1.1"};

constexpr const char* kChrome =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
    "Safari/537.36";
constexpr const char* kBrowserAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// The imitated services' host names are settings of this table.
std::map<std::string, Profile> buildTable() {
  std::map<std::string, Profile> t;
  auto add = [&t](Profile p) { t.emplace(p.Name, std::move(p)); };
  add({"teams", "Microsoft Teams", "teams.microsoft.com", kH2, kDefaultCiphers, 0x0303, 0x0304,
       "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Teams/1.6.00.4472 "
       "Chrome/85.0.4183.121 Electron/10.4.7 Safari/537.36",
       "*/*", "en-US,en;q=0.9", "gzip, deflate, br", {{"X-MS-Client-Version", "1.6.00.4472"}, {"X-MS-Platform", "Win32"}},
       {"ir", "global"}});
  add({"google", "Google Services", "www.google.com", kH2, kDefaultCiphers, 0x0303, 0x0304, kChrome,
       "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,image/apng,*/*;q=0.8",
       "en-US,en;q=0.9", "gzip, deflate, br",
       {{"Sec-Ch-Ua", "\"Not_A Brand\";v=\"8\", \"Chromium\";v=\"120\", \"Google Chrome\";v=\"120\""},
        {"Sec-Ch-Ua-Mobile", "?0"},
        {"Sec-Ch-Ua-Platform", "\"Windows\""},
        {"Sec-Fetch-Dest", "document"},
        {"Sec-Fetch-Mode", "navigate"},
        {"Sec-Fetch-Site", "none"},
        {"Sec-Fetch-User", "?1"}},
       {"global"}});
  add({"shaparak", "Shaparak (Iran Banking)", "www.shaparak.ir", kH1, kDefaultCiphers, 0x0303, 0x0304, kChrome,
       kBrowserAccept, "fa-IR,fa;q=0.9,en-US;q=0.8,en;q=0.7", "gzip, deflate, br",
       {{"Sec-Fetch-Dest", "document"}, {"Sec-Fetch-Mode", "navigate"}}, {"ir"}});
  add({"doh", "DNS over HTTPS", "cloudflare-dns.com", kH2, kDefaultCiphers, 0x0303, 0x0304, "Chrome/120.0.0.0",
       "application/dns-message", "en-US", "gzip", {{"Content-Type", "application/dns-message"}},
       {"ir", "ru", "cn", "global"}});
  add({"zoom", "Zoom Video", "zoom.us", kH2, kDefaultCiphers, 0x0303, 0x0304,
       "ZoomWebKit/6.0.0.12345 (Windows; 10.0 19045; x86_64)", "*/*", "en-US,en;q=0.9", "gzip, deflate, br",
       {{"X-Zm-Client", "Windows"}, {"X-Zm-Ver", "6.0.0.12345"}}, {"ir", "ru", "global"}});
  add({"facetime", "Apple FaceTime", "facetime.apple.com", kH2, kFacetimeCiphers, 0x0303, 0x0304,
       "FaceTime/1000.1 (Windows NT 10.0)", "*/*", "en-US", "gzip, deflate", {}, {"global"}});
  add({"vk", "VKontakte", "vk.com", kH2, kDefaultCiphers, 0x0303, 0x0304, kChrome, kBrowserAccept,
       "ru-RU,ru;q=0.9,en-US;q=0.8,en;q=0.7", "gzip, deflate, br",
       {{"Sec-Fetch-Dest", "document"}, {"Sec-Fetch-Mode", "navigate"}}, {"ru"}});
  add({"yandex", "Yandex", "yandex.ru", kH2, kDefaultCiphers, 0x0303, 0x0304,
       "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
       "YaBrowser/24.1.0.0 Safari/537.36",
       kBrowserAccept, "ru-RU,ru;q=0.9,en-US;q=0.8,en;q=0.7", "gzip, deflate, br", {{"X-Yandex-Browser", "24.1.0.0"}},
       {"ru"}});
  add({"wechat", "WeChat", "web.wechat.com", kH1, kDefaultCiphers, 0x0303, 0x0304,
       "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/107.0.0.0 "
       "Safari/537.36 MicroMessenger/7.0.20.1781(0x6700143B) NetType/WIFI WindowsWechat(0x63090a13)XWEB/8555",
       kBrowserAccept, "zh-CN,zh;q=0.9", "gzip, deflate, br", {{"X-WeChat-Version", "7.0.20.1781"}}, {"cn"}});
  add({"https", "Generic HTTPS", "", kH2, kDefaultCiphers, 0x0303, 0x0304, kChrome, "*/*", "en-US,en;q=0.9",
       "gzip, deflate, br", {}, {"global"}});
  return t;
}

const std::map<std::string, Profile>& table() {
  static const std::map<std::string, Profile> profiles = buildTable();
  return profiles;
}

}  // namespace

const Profile& GetProfile(const std::string& name) {
  auto it = table().find(name);
  return it != table().end() ? it->second : table().at("https");
}

std::vector<std::string> ProfileNames() {
  std::vector<std::string> names;
  for (const auto& [name, profile] : table()) names.push_back(name);
  return names;
}

std::string randomCacheControl() {
  static const std::array<const char*, 4> values = {"no-cache", "max-age=0", "no-store", "no-cache, no-store"};
  unsigned char b = 0;
  if (RAND_bytes(&b, 1) != 1) return values[0];
  return values[b % values.size()];
}

std::map<std::string, std::string> Profile::GenerateHeaders() const {
  std::map<std::string, std::string> h;
  h["User-Agent"] = UserAgent;
  h["Accept"] = Accept;
  h["Accept-Language"] = AcceptLanguage;
  h["Accept-Encoding"] = AcceptEncoding;
  h["Connection"] = "keep-alive";
  for (const auto& [k, v] : CustomHeaders) h[k] = v;
  h["Cache-Control"] = randomCacheControl();
  return h;
}

core::Result<TLSConfig> Profile::GetTLSConfig(const std::string& serverAddress, const std::string& certPin) const {
  const std::string sni = ServerName.empty() ? serverAddress : ServerName;
  return TLSConfig::create(sni, serverAddress, certPin, MinTLSVersion, MaxTLSVersion, CipherSuites, ALPN);
}

}  // namespace brelmvpn::mimicry
