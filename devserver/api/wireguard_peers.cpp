/*
 * Wraps the `wg` tool behind an injected runner and hands out peer addresses from a counter kept
 * in memory. Keys are checked before they reach the tool, and the address map changes only after
 * the tool reports success.
 */
#include "api/wireguard_peers.h"

#include "core/json_reply.h"

#include <sodium.h>

#include <array>

namespace brelmvpn::devserver {

WireGuardPeers::WireGuardPeers(std::string interfaceName, Runner runner)
    : m_interface(std::move(interfaceName)), m_runner(std::move(runner)) {}

bool WireGuardPeers::isPublicKey(const std::string& text) {
  // Unpadded, 44 characters decode to 33 bytes, so the buffer holds one more than a key and the
  // length test tells them apart. With one '=' the result is 32.
  std::array<unsigned char, 33> bytes{};
  std::size_t length = 0;
  if (text.size() != 44) return false;
  const int rc = sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                                   sodium_base64_VARIANT_ORIGINAL);
  return rc == 0 && length == 32;
}

std::string WireGuardPeers::serverPublicKey() const {
  const auto shown = m_runner({"wg", "show", m_interface, "public-key"});
  std::string key = shown.output;
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
  if (shown.exitCode != 0 || !isPublicKey(key)) {
    throw HttpError(503, "WireGuard interface " + m_interface + " is not readable: " + shown.output,
                    "wireguard_unavailable");
  }
  return key;
}

std::string WireGuardPeers::add(const std::string& clientPublicKey) {
  if (!isPublicKey(clientPublicKey)) throw validationError("field 'publicKey' must be a base64 WireGuard public key");
  std::string address;
  if (const auto known = m_addresses.find(clientPublicKey); known != m_addresses.end()) {
    address = known->second;
  } else {
    if (m_nextHost > kLastHost) throw HttpError(503, "No free WireGuard address left", "pool_exhausted");
    address = "10.8.0." + std::to_string(m_nextHost);
  }
  // Runs for a known key too, which puts the peer back if the interface has lost it.
  const auto set = m_runner({"wg", "set", m_interface, "peer", clientPublicKey, "allowed-ips", address + "/32"});
  if (set.exitCode != 0) throw HttpError(502, "wg set failed: " + set.output, "wireguard_failed");
  if (m_addresses.emplace(clientPublicKey, address).second) ++m_nextHost;
  return address;
}

}  // namespace brelmvpn::devserver
