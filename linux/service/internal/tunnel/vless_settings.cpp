#include "internal/tunnel/vless_settings.h"

#include <algorithm>
#include <cctype>

#include "brelmvless/reality_auth.h"
#include "brelmvless/request_field_check.h"
#include "internal/core/text.h"
#include "internal/netutil/host_address.h"

namespace brelmvpn::tunnel {
namespace {

constexpr const char* kVision = "xtls-rprx-vision";
constexpr const char* kCarried = "plain_tcp, tcp, ws, grpc and cdn_ws";

core::Result<void> checked(const brelmvless::Status& status, const std::string& step) {
  if (status) return {};
  return core::Error(step + ": " + status.error().message());
}

core::Result<void> checkPort(const char* field, std::int64_t port) {
  if (port >= 1 && port <= 65535) return {};
  return core::Error(std::string("VLESS ") + field + " " + std::to_string(port) + " is not a port (1 to 65535)");
}

core::Result<void> reality(const ConnectConfig& c, BrelmVlessConfig& v) {
  if (!c.RealityEnabled || c.RealityPublicKey.empty()) {
    return core::Error("VLESS transport \"tcp\" is TCP with REALITY: it needs realityEnabled and a realityPublicKey");
  }
  if (auto key = brelmvless::decodeRealityPublicKey(c.RealityPublicKey); !key) {
    return core::Error("VLESS realityPublicKey is not 32 bytes of base64url: " + key.error().message());
  }
  if (auto id = brelmvless::parseShortID(c.RealityShortID); !id) {
    return core::Error("VLESS realityShortId is not up to 16 hexadecimal digits: " + id.error().message());
  }
  if (c.RealitySNI.empty()) return core::Error("VLESS realitySNI is empty: REALITY needs the cover site's name");
  if (!brelmvless::isValidServerName(c.RealitySNI)) {
    return core::Error("VLESS realitySNI " + core::quoteText(c.RealitySNI) + " is not a host name");
  }
  v.RealityEnabled = true;
  v.RealityPublicKey = c.RealityPublicKey;
  v.RealityShortID = c.RealityShortID;
  v.RealitySNI = c.RealitySNI;
  v.Flow = c.Flow;
  const FragmentConfig fragment = c.GetFragmentConfig();
  if (fragment.Enabled) {
    // The library cuts the REALITY ClientHello only: one write, pieces of the first chunk's size.
    v.TLSFragmentEnabled = true;
    v.TLSFragmentSize = fragment.FirstChunkSize > 0 ? fragment.FirstChunkSize : fragment.MinChunkSize;
    v.TLSFragmentDelayMs = fragment.MinDelayMs;
    v.TLSFragmentCount = 1;
  }
  return {};
}

core::Result<void> webSocket(const ConnectConfig& c, BrelmVlessConfig& v, bool viaCdn) {
  v.Transport = viaCdn ? "cdn_ws" : "ws";
  v.WSPath = viaCdn && !c.CdnPath.empty() ? c.CdnPath : c.WSPath;
  v.WSHost = viaCdn ? (c.CdnHost.empty() ? c.WSHost : c.CdnHost) : c.WSHost;
  if (viaCdn && v.WSHost.empty()) return core::Error("VLESS transport \"cdn_ws\" needs cdnHost, the front's name");
  if (v.WSPath.empty()) return core::Error("VLESS wsPath is empty: the WebSocket transport needs its path");
  if (auto r = checked(brelmvless::checkPath("path", v.WSPath), "VLESS wsPath " + core::quoteText(v.WSPath)); !r) {
    return r;
  }
  if (!v.WSHost.empty()) {
    if (auto r = checked(brelmvless::checkHost("host", v.WSHost), "VLESS wsHost " + core::quoteText(v.WSHost)); !r) {
      return r;
    }
  }
  return {};
}

core::Result<void> grpc(const ConnectConfig& c, BrelmVlessConfig& v) {
  v.Transport = "grpc";
  v.GRPCServiceName = c.GRPCServiceName;
  if (c.GRPCServiceName.empty()) return {};  // the library's default name
  const std::string name =
      c.GRPCServiceName.front() == '/' ? c.GRPCServiceName : "/" + c.GRPCServiceName;
  return checked(brelmvless::checkPath("name", name), "VLESS grpcServiceName " + core::quoteText(c.GRPCServiceName));
}

// The profile both mimicry roads shape their requests after, as a name.
core::Result<void> mimicryType(const ConnectConfig& c, BrelmVlessConfig& v) {
  std::string profile = c.MimicryProfile;
  std::transform(profile.begin(), profile.end(), profile.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (auto r = checked(brelmvless::checkToken("name", profile),
                       "VLESS mimicryProfile " + core::quoteText(c.MimicryProfile));
      !r) {
    return r;
  }
  v.MimicryType = c.MimicryProfile;
  return {};
}

core::Result<void> mimicryTunnel(const ConnectConfig& c, BrelmVlessConfig& v) {
  if (c.AccessToken.empty()) return core::Error("VLESS useMimicryTunnel needs the accessToken the tunnel sends");
  if (auto r = checkPort("tunnelPort", c.TunnelPort); !r) return r;
  if (auto r = mimicryType(c, v); !r) return r;
  if (auto r = checked(brelmvless::checkHeaderValue("token", c.AccessToken), "VLESS accessToken"); !r) return r;
  v.UseMimicryTunnel = true;
  v.TunnelPort = c.TunnelPort;
  v.AuthToken = c.AccessToken;
  return {};
}

// The mimicry connection stands in for plain TCP only: the library takes every other transport first.
core::Result<void> mimicryConnection(const ConnectConfig& c, BrelmVlessConfig& v) {
  if (c.Transport != "plain_tcp") {
    return core::Error("VLESS mimicryEnabled runs only on transport \"plain_tcp\", not " + core::quoteText(c.Transport));
  }
  if (auto r = mimicryType(c, v); !r) return r;
  v.MimicryEnabled = true;
  return {};
}

}  // namespace

core::Result<BrelmVlessConfig> VlessSettingsOf(const ConnectConfig& c) {
  const std::string& t = c.Transport;
  if (t.empty()) return core::Error(std::string("VLESS connect names no transport (the service carries ") + kCarried + ")");
  const bool known = t == "plain_tcp" || t == "tcp" || t == "ws" || t == "websocket" || t == "grpc" || t == "cdn_ws";
  if (!known) {
    const bool offered = t == "h2";
    return core::Error((offered ? "VLESS transport " : "unknown VLESS transport ") + core::quoteText(t) +
                       (offered ? " is not supported by the Linux desktop service (it carries " : " (the service carries ") +
                       kCarried + ") — choose another transport, WireGuard, or Auto");
  }
  if (c.UUID.empty()) return core::Error("VLESS requires a UUID (control plane must supply it)");

  BrelmVlessConfig v;
  v.ServerAddress = netutil::HostOf(c.ServerAddress);
  // The plain-TCP inbound listens on 2096; 8443 is the control plane's port.
  v.ServerPort = t == "plain_tcp" && (c.ServerPort <= 0 || c.ServerPort == 8443) ? 2096 : c.ServerPort;
  if (auto r = checkPort("serverPort", v.ServerPort); !r) return r.error();
  v.UUID = c.UUID;
  v.Fingerprint = c.Fingerprint;
  v.CertSpkiSha256 = c.CertSpkiSha256;
  if (!v.ServerAddress.empty() && !netutil::IsIP(v.ServerAddress)) v.ServerName = v.ServerAddress;

  core::Result<void> transport;
  if (t == "tcp") {
    transport = reality(c, v);
  } else if (t == "ws" || t == "websocket" || t == "cdn_ws") {
    transport = webSocket(c, v, t == "cdn_ws");
  } else if (t == "grpc") {
    transport = grpc(c, v);
  }
  if (!transport) return transport.error();
  if (!c.Flow.empty() && c.Flow != kVision) {
    return core::Error("VLESS flow " + core::quoteText(c.Flow) + " is unknown (only \"" + kVision + "\" or none)");
  }
  if (!c.Flow.empty() && !v.RealityEnabled) {
    return core::Error(std::string("VLESS flow \"") + kVision + "\" runs only inside REALITY (transport \"tcp\")");
  }
  if (c.MimicryEnabled) {
    if (auto r = mimicryConnection(c, v); !r) return r.error();
  }
  if (c.UseMimicryTunnel) {
    if (auto r = mimicryTunnel(c, v); !r) return r.error();
  }
  return v;
}

std::string VlessRoadName(const BrelmVlessConfig& v) {
  // In the order the library chooses its transport.
  if (v.UseMimicryTunnel) return "mimicry tunnel";
  if (v.Transport == "ws") return "WebSocket over TLS";
  if (v.Transport == "cdn_ws") return "CDN WebSocket over TLS";
  if (v.Transport == "grpc") return "gRPC over TLS";
  if (v.RealityEnabled) return v.Flow.empty() ? "REALITY" : "REALITY + Vision";
  if (v.MimicryEnabled) return "mimicry connection";
  return "plain TCP";
}

}  // namespace brelmvpn::tunnel
