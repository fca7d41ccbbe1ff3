// The REALITY client against what a server sends back to its sealed hello. The fuzzer plays
// the server: it opens the session id with the server's key as a REALITY server does, then
//   mode 0: the input goes to the client as raw server bytes (ServerHello and refusals);
//   mode 1: a genuine server flight, its encrypted plaintext changed at the input's
//           (offset, xor) pairs before sealing (certificate, proof, CertificateVerify, Finished);
//   mode 2: a genuine ServerHello, then the input as the encrypted plaintext.
// Whatever arrives, the client may call a server verified only when the certificate it took
// carries HMAC-SHA512 of its public key under the auth key, and an unchanged flight must pass.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/x509.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "browsertls/cipher_suite.h"
#include "browsertls/client_engine.h"
#include "browsertls/record_protection.h"
#include "brelmvless/reality_session.h"
#include "fixed_random.h"
#include "reality_server_handshake.h"

namespace {

using brelmvless::testing::Bytes;

constexpr std::array<std::uint8_t, 32> kServerPrivateKey{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
                                                          0x49, 0x4a, 0x4b, 0x4c, 0x4d, 0x4e, 0x4f, 0x50,
                                                          0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
                                                          0x59, 0x5a, 0x5b, 0x5c, 0x5d, 0x5e, 0x5f, 0x60};
constexpr std::uint32_t kUnixTime = 1760000000;
const char* const kFingerprints[] = {"", "chrome", "firefox", "safari", "ios", "edge", "qq", "android", "360"};

std::string serverPublicKeyText() {
  brelmvless::testing::Pkey own(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, kServerPrivateKey.data(), kServerPrivateKey.size()));
  std::uint8_t pub[32];
  std::size_t len = sizeof pub;
  EVP_PKEY_get_raw_public_key(own.get(), pub, &len);
  unsigned char text[48];
  const int n = EVP_EncodeBlock(text, pub, static_cast<int>(len));
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
}

// Told apart from the library's check on purpose: the MAC is looked for anywhere in the DER.
bool leafCarriesProof(X509* leaf, const Bytes& authKey) {
  std::uint8_t raw[32];
  std::size_t rawLen = sizeof raw;
  EVP_PKEY* key = X509_get0_pubkey(leaf);
  if (!key || EVP_PKEY_get_raw_public_key(key, raw, &rawLen) != 1 || rawLen != sizeof raw) return false;
  std::uint8_t mac[64];
  unsigned int macLen = 0;
  HMAC(EVP_sha512(), authKey.data(), static_cast<int>(authKey.size()), raw, rawLen, mac, &macLen);
  unsigned char* der = nullptr;
  const int derLen = i2d_X509(leaf, &der);
  const bool found = derLen > 0 && std::search(der, der + derLen, mac, mac + macLen) != der + derLen;
  OPENSSL_free(der);
  return found;
}

void sealAndFeed(browsertls::ClientEngine& engine, const browsertls::KeySchedule& keys, browsertls::ByteView plain) {
  browsertls::RecordProtection server;
  server.setSecret(keys, keys.serverHandshakeSecret());
  while (!plain.empty() && !engine.failed()) {
    const std::size_t n = std::min(plain.size(), browsertls::kMaxPlaintext);
    engine.feed(server.seal(browsertls::kContentHandshake, plain.first(n)));
    plain = plain.subspan(n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const std::string publicKey = serverPublicKeyText();
  brelmvless::Config config;
  config.RealityPubKey = publicKey;
  config.RealityShortID = "badc0de";
  config.RealitySNI = "cover.example";
  config.RealityFingerprint = kFingerprints[data[0] % std::size(kFingerprints)];
  const int mode = data[1] % 3;
  const browsertls::ByteView input(data + 2, size - 2);

  auto session = brelmvless::RealitySession::prepare(config);
  if (!session) std::abort();  // the settings above are valid
  auto tls = session.value().tlsConfig();
  if (!tls) return 0;
  brelm::fuzz::FixedRandom rng;
  tls.value().rng = &rng;
  browsertls::ClientEngine engine(std::move(tls.value()));
  if (!session.value().arm(engine, kUnixTime)) return 0;  // fingerprints without an X25519 share
  engine.start();
  const Bytes helloRecord = engine.takeOutput();
  const auto hello = brelmvless::testing::parseHello(helloRecord);
  // Hellos whose only X25519 key is inside the hybrid share get the raw bytes alone.
  const auto opened = hello ? brelmvless::testing::openSessionId(*hello, kServerPrivateKey)
                            : brelmvless::testing::Opened{};
  if (hello && !opened.error.empty()) std::abort();  // our own sealed hello must open

  bool changed = true;
  if (mode == 0 || !hello) {
    engine.feed(input);
  } else {
    browsertls::KeySchedule keys(*browsertls::CipherSuite::find(0x1301));
    auto flight = brelmvless::testing::serverFlight(*hello, opened.authKey, keys);
    engine.feed(flight.serverHelloRecord);
    if (mode == 1) {
      changed = false;
      for (std::size_t i = 0; i + 3 <= input.size(); i += 3) {
        const std::size_t at = (std::size_t{input[i]} << 8 | input[i + 1]) % flight.encrypted.size();
        flight.encrypted[at] ^= input[i + 2];
        changed = changed || input[i + 2] != 0;
      }
      sealAndFeed(engine, keys, flight.encrypted);
    } else {
      sealAndFeed(engine, keys, input);
    }
  }

  const bool verified = session.value().verified();
  if (verified && (!hello || engine.peerCertificates().empty() ||
                   !leafCarriesProof(engine.peerCertificates().front(), opened.authKey))) {
    std::abort();  // verified without the proof
  }
  if (engine.handshakeComplete() && verified != static_cast<bool>(session.value().verdict())) std::abort();
  if (mode == 1 && !changed && !(engine.handshakeComplete() && verified)) std::abort();  // a genuine server refused
  engine.takeOutput();
  return 0;
}
