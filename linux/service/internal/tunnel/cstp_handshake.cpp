#include "internal/tunnel/cstp_handshake.h"

#include <cstdlib>

#include "internal/core/text.h"

namespace brelmvpn::tunnel {
namespace {

constexpr std::int64_t kCstpDefaultMTU = 1406;

// The leading decimal number of `text`, when there is one.
bool leadingNumber(const std::string& text, std::int64_t& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const long long v = std::strtoll(begin, &end, 10);
  if (end == begin) return false;
  out = v;
  return true;
}

std::string first(const boost::beast::http::fields& headers, const char* name) {
  const auto it = headers.find(name);
  return it == headers.end() ? std::string() : std::string(it->value());
}

}  // namespace

core::Result<std::string> buildCSTPConnectRequest(const BrelmConnectConfig& config, const std::string& userAgent) {
  const std::pair<const char*, const std::string*> values[] = {
      {"Host", &config.ServerEndpoint}, {"User-Agent", &userAgent}, {"Cookie", &config.Password}};
  for (const auto& [name, value] : values) {
    if (core::containsLineBreak(*value)) {
      return core::Error(std::string("the ") + name + " value holds a line break");
    }
  }
  std::string out = "CONNECT /CSCOSSLC/tunnel HTTP/1.1\r\n";
  out += "Host: " + config.ServerEndpoint + "\r\n";
  out += "User-Agent: " + userAgent + "\r\n";
  out += "Cookie: webvpn=" + config.Password + "\r\n";
  out += "X-CSTP-Version: 1\r\n";
  out += "X-CSTP-Hostname: BrelmVPN-Client\r\n";
  out += "X-CSTP-MTU: 1406\r\n";
  out += "X-CSTP-Address-Type4: ipv4\r\n";
  out += "X-CSTP-Full-IPv4-Capability: true\r\n";
  if (config.IPv6Enabled) out += "X-CSTP-Address-Type6: ipv6\r\nX-CSTP-Full-IPv6-Capability: true\r\n";
  out += "\r\n";
  return out;
}

void parseCSTPHeaders(const boost::beast::http::fields& headers, CSTPTunnelParams& params) {
  for (const char* name : {"X-CSTP-Address", "X-CSTP-Address-IP4"}) {
    if (std::string v = first(headers, name); !v.empty()) params.tunnelIP = v;
  }
  std::int64_t number = 0;
  if (leadingNumber(first(headers, "X-CSTP-MTU"), number)) params.tunnelMTU = number;
  for (const char* name : {"X-CSTP-DNS", "X-CSTP-DNS-Primary", "X-CSTP-DNS-Secondary"}) {
    if (std::string v = first(headers, name); !v.empty()) params.tunnelDNS.push_back(v);
  }
  if (auto it = headers.find("X-CSTP-Session-ID"); it != headers.end()) params.sessionID = std::string(it->value());
  if (leadingNumber(first(headers, "X-CSTP-DPD"), number) && number > 0) params.dpdInterval = std::chrono::seconds(number);
  if (leadingNumber(first(headers, "X-CSTP-Keepalive"), number) && number > 0) {
    params.keepaliveInterval = std::chrono::seconds(number);
  }
  if (params.tunnelMTU == 0) params.tunnelMTU = kCstpDefaultMTU;
}

std::chrono::seconds cstpKeepaliveInterval(std::chrono::seconds dpdInterval) {
  if (dpdInterval.count() == 0 || dpdInterval > std::chrono::seconds(30)) return std::chrono::seconds(20);
  return dpdInterval;
}

}  // namespace brelmvpn::tunnel
