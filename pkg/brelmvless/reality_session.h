#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "browsertls/client_engine.h"
#include "brelmvless/config.h"
#include "brelmvless/result.h"

namespace brelmvless {

// REALITY's part of one TLS client, without I/O: the settings checked and turned into the TLS
// client's, the hello sealed and the certificate check that looks for the keyed proof. The
// socket road and the fuzzer that plays a server drive the same code.
class RealitySession {
 public:
  // Checks the key, short id and server name; the error is the one the dial reports.
  static Result<RealitySession> prepare(const Config& config);

  // The TLS client's settings: REALITY's server name and fingerprint, chain checks off.
  Result<browsertls::ClientConfig> tlsConfig() const;
  // Seals the engine's hello for `unixTime` and installs the proof check, which points at this
  // session: it must stay in place while the engine handshakes.
  Status arm(browsertls::ClientEngine& engine, std::uint32_t unixTime);
  // After a completed handshake: the refusal of a server that never proved the key.
  Status verdict() const;
  bool verified() const { return m_verified; }

 private:
  RealitySession(std::string serverName, std::string fingerprint)
      : m_serverName(std::move(serverName)), m_fingerprint(std::move(fingerprint)) {}

  std::string m_serverName;
  std::string m_fingerprint;
  std::array<std::uint8_t, 32> m_serverKey{};
  std::array<std::uint8_t, 8> m_shortId{};
  std::vector<std::uint8_t> m_authKey;
  bool m_verified = false;
};

}  // namespace brelmvless
