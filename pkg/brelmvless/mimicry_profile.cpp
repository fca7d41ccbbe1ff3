#include "brelmvless/mimicry_profile.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace brelmvless {

namespace {

const std::vector<MimicryProfile>& table() {
  static const std::string kDesktop = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";
  static const std::vector<MimicryProfile> profiles = {
      {"https", "www.microsoft.com", "www.microsoft.com", "/api/v1/stream", {{"User-Agent", kDesktop}}, "chrome"},
      {"teams", "teams.microsoft.com", "teams.microsoft.com", "/api/chats/messages",
       {{"User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) Teams/1.5"}}, "edge"},
      {"google", "www.google.com", "www.google.com", "/generate_204",
       {{"User-Agent", "Mozilla/5.0 (Linux; Android 11) AppleWebKit/537.36"}}, "chrome"},
      {"shaparak", "www.shaparak.ir", "www.shaparak.ir", "/api/payment", {{"User-Agent", kDesktop}}, "chrome"},
      {"doh", "cloudflare-dns.com", "cloudflare-dns.com", "/dns-query",
       {{"Content-Type", "application/dns-message"}, {"Accept", "application/dns-message"}}, "chrome"},
      {"zoom", "zoom.us", "zoom.us", "/j/meeting", {{"User-Agent", "ZoomClient/5.10"}}, "chrome"},
      {"facetime", "facetime.apple.com", "facetime.apple.com", "/signal", {{"User-Agent", "FaceTime/4.0"}}, "safari"},
      {"vk", "vk.com", "vk.com", "/api.php", {{"User-Agent", "VKAndroidApp/6.0"}}, "chrome"},
      {"yandex", "yandex.ru", "yandex.ru", "/portal/api", {{"User-Agent", "YandexBrowser/21.0"}}, "chrome"},
      {"wechat", "web.wechat.com", "web.wechat.com", "/cgi-bin/mmwebwx-bin", {{"User-Agent", "WeChat/8.0"}}, "qq"},
  };
  return profiles;
}

}  // namespace

const MimicryProfile& getMimicryProfile(const std::string& name) {
  for (const auto& p : table()) {
    if (p.Name == name) return p;
  }
  return table().front();
}

int randomInt(int min, int max) {
  if (max <= min) return min;
  std::array<std::uint8_t, 4> b{};
  if (RAND_bytes(b.data(), 4) != 1) throw std::runtime_error("random source failed");
  const std::uint32_t n = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  return min + static_cast<int>(n % static_cast<std::uint32_t>(max - min));
}

}  // namespace brelmvless
