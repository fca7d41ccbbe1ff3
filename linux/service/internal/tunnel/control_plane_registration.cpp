#include "internal/tunnel/control_plane_registration.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "internal/core/logger.h"
#include "internal/core/text.h"

namespace brelmvpn::tunnel {
namespace {

using Json = nlohmann::json;

constexpr const char* kCDNPath = "/api/v2/connect";

struct Attempt {
  std::optional<Json> object;
  std::optional<core::Error> failure;
};

// One request whose 2xx answer must be a JSON object; anything else is a failure to move on
// from. Transport failures are logged under `what`.
Attempt askForObject(const ControlClient& client, const char* what, const std::string& method, const std::string& base,
                     const std::string& path, const std::string& pin, const std::optional<std::string>& body,
                     const std::optional<std::string>& bearer) {
  auto answer = client.request(method, base + path, pin, body, bearer);
  if (!answer) {
    BRELM_LOG("%s (%s): %s", what, base.c_str(), answer.error().message().c_str());
    return {std::nullopt, answer.error()};
  }
  if (answer->status < 200 || answer->status > 299) {
    const core::Error failure("HTTP " + std::to_string(answer->status) + ": " + core::truncateText(answer->body));
    BRELM_LOG("%s (%s): %s", what, base.c_str(), failure.message().c_str());
    return {std::nullopt, failure};
  }
  Json parsed = Json::parse(answer->body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    return {std::nullopt, core::Error("answer from " + base + path + " is not a JSON object")};
  }
  return {std::move(parsed), std::nullopt};
}

const std::string* stringAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::string nonEmptyString(const Json& object, const char* key, const std::string& fallback) {
  const std::string* value = stringAt(object, key);
  return value && !value->empty() ? *value : fallback;
}

std::int64_t integer(const Json& object, const char* key, std::int64_t fallback) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return fallback;
  if (it->is_number_float()) return static_cast<std::int64_t>(it->get<double>());  // the fraction is cut off
  return it->get<std::int64_t>();
}

bool boolean(const Json& object, const char* key, bool fallback) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace

std::vector<std::string> ControlPlaneRegistration::baseList(const std::string& host, std::int64_t port,
                                                            const std::string& cdnHost) {
  // An IPv6 literal needs brackets to stay a URL.
  const bool v6 = host.find(':') != std::string::npos;
  std::vector<std::string> bases{"https://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port)};
  if (!cdnHost.empty()) bases.push_back("https://" + cdnHost + kCDNPath);
  return bases;
}

bool ControlPlaneRegistration::isCDNBase(const std::string& base) { return base.find(kCDNPath) != std::string::npos; }

core::Result<WireGuardPeer> ControlPlaneRegistration::registerWireGuardPeer(const std::string& host,
                                                                            std::int64_t httpsPort,
                                                                            const std::string& accessToken,
                                                                            const std::string& cdnHost,
                                                                            const std::string& pin,
                                                                            const KeyPairMade& keyPairMade) const {
  const auto bases = baseList(host, httpsPort, cdnHost);
  std::optional<Json> status;
  core::Error last("no control-plane address");
  for (const auto& base : bases) {
    auto attempt = askForObject(m_client, "WG status failed", "GET", base, "/wireguard/status",
                                isCDNBase(base) ? "" : pin, std::nullopt, std::nullopt);
    if (attempt.object) {
      status = std::move(attempt.object);
      break;
    }
    last = *attempt.failure;
  }
  if (!status) return last.wrap("failed to get WireGuard status");
  const std::string* serverKey = stringAt(*status, "publicKey");
  if (!serverKey || serverKey->empty()) return core::Error("server did not return a WireGuard public key");

  auto pair = GenerateKeyPair();
  if (!pair) return pair.error().wrap("failed to generate WireGuard keypair");
  if (keyPairMade) keyPairMade(*pair);

  const std::string body = "{\"publicKey\":\"" + pair->PublicKey + "\"}";
  std::optional<Json> registered;
  for (const auto& base : bases) {
    auto attempt = askForObject(m_client, "WG connect failed", "POST", base, "/wireguard/connect",
                                isCDNBase(base) ? "" : pin, body, accessToken);
    if (attempt.object) {
      registered = std::move(attempt.object);
      break;
    }
    last = *attempt.failure;
  }
  if (!registered) return last.wrap("failed to register WireGuard peer");

  std::string allocated = "10.8.0.2";
  if (const std::string* ip = stringAt(*registered, "ip")) {
    allocated = *ip;
  } else if (const std::string* alt = stringAt(*registered, "allocatedIP")) {
    allocated = *alt;
  }
  BRELM_LOG("WireGuard peer registered: server key=%s..., allocated IP=%s", serverKey->substr(0, 20).c_str(),
            allocated.c_str());
  return WireGuardPeer{*serverKey, allocated};
}

core::Result<SSHConfig> ControlPlaneRegistration::registerSSHSession(const std::string& address, std::int64_t httpsPort,
                                                                     const std::string& accessToken,
                                                                     const ConnectConfig& config) const {
  const auto bases = baseList(address, httpsPort == 0 ? 8443 : httpsPort, config.CdnHost);
  std::optional<std::string> body;
  core::Error last("no control-plane address");
  for (const auto& base : bases) {
    const std::string url = base + "/ssh/connect";
    BRELM_LOG("SSH: Registering session at %s", url.c_str());
    auto answer = m_client.request("POST", url, isCDNBase(base) ? "" : config.CertSpkiSha256, std::string("{}"),
                                   accessToken);
    if (!answer) {
      last = answer.error().wrap("SSH connect request failed (" + base + ")");
      BRELM_LOG("SSH register failed (%s): %s", base.c_str(), answer.error().message().c_str());
      continue;
    }
    if (answer->status != 200) {
      last = core::Error("SSH connect returned HTTP " + std::to_string(answer->status) + ": " + core::truncateText(answer->body));
      continue;
    }
    body = std::move(answer->body);
    break;
  }
  if (!body) return last;
  const Json reply = Json::parse(*body, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) {
    return core::Error("failed to parse SSH connect response: answer is not a JSON object");
  }

  SSHConfig ssh;
  ssh.ServerEndpoint = address;
  ssh.Port = integer(reply, "port", 2222);
  ssh.OSSHPort = integer(reply, "osshPort", 2223);
  ssh.OSSHEnabled = boolean(reply, "osshEnabled", config.OSSHEnabled);
  ssh.OSSHKeyword = nonEmptyString(reply, "osshKeyword", config.OSSHKeyword);
  ssh.AllocatedIP = nonEmptyString(reply, "allocatedIp", "10.12.0.2/32");
  ssh.MTU = integer(reply, "mtu", 1400);
  if (const std::string* fingerprint = stringAt(reply, "hostKeyFingerprint")) ssh.HostKeyFingerprint = *fingerprint;
  if (const auto dns = reply.find("dns"); dns != reply.end() && dns->is_array()) {
    for (const auto& item : *dns) {
      if (item.is_string()) ssh.DNS.push_back(item.get<std::string>());
    }
  }
  if (ssh.DNS.empty()) ssh.DNS = config.DNS;
  ssh.AuthToken = accessToken;
  ssh.Transport = !config.SSHTransport.empty() ? config.SSHTransport : nonEmptyString(reply, "transport", "ssh");
  ssh.CdnHost = config.CdnHost;
  ssh.CdnPath = config.CdnPath;
  BRELM_LOG("SSH session registered: port=%lld, osshPort=%lld, transport=%s, allocatedIP=%s",
            static_cast<long long>(ssh.Port), static_cast<long long>(ssh.OSSHPort), ssh.Transport.c_str(),
            ssh.AllocatedIP.c_str());
  return ssh;
}

}  // namespace brelmvpn::tunnel
