#include "brelmvless/reality_auth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>

#include <cstring>
#include <memory>

#include "browsertls/key_share.h"

namespace brelmvless {

namespace {

using browsertls::Bytes;

// Base64 in one alphabet; padding when `padded`, none otherwise.
Result<std::vector<std::uint8_t>> decodeBase64(const std::string& text, const char* alphabet, bool padded) {
  std::string body = text;
  if (padded) {
    if (body.size() % 4 != 0) return Error("illegal base64 data: length " + std::to_string(body.size()));
    while (!body.empty() && body.back() == '=') body.pop_back();
    if (text.size() - body.size() > 2) return Error("illegal base64 data: too much padding");
  }
  if (body.size() % 4 == 1) return Error("illegal base64 data: length " + std::to_string(text.size()));
  std::vector<std::uint8_t> out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char* at = body[i] ? std::strchr(alphabet, body[i]) : nullptr;
    if (!at) return Error("illegal base64 data at input byte " + std::to_string(i));
    acc = (acc << 6) | static_cast<std::uint32_t>(at - alphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  return out;
}

Result<Bytes> hkdfSha256(const Bytes& secret, const std::uint8_t* salt, std::size_t saltLen, std::string_view info) {
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                   EVP_PKEY_CTX_free);
  Bytes out(32);
  std::size_t len = out.size();
  if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), salt, static_cast<int>(saltLen)) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), secret.data(), static_cast<int>(secret.size())) != 1 ||
      EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char*>(info.data()),
                                  static_cast<int>(info.size())) != 1 ||
      EVP_PKEY_derive(ctx.get(), out.data(), &len) != 1 || len != out.size()) {
    return Error("derivation failed");
  }
  return out;
}

}  // namespace

Result<std::array<std::uint8_t, 32>> decodeRealityPublicKey(const std::string& text) {
  static const char* kUrl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  static const char* kStd = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (text.empty()) return Error("reality: empty server public key");
  auto raw = decodeBase64(text, kUrl, false);
  if (!raw) raw = decodeBase64(text, kStd, true);
  if (!raw) return raw.error().wrapped("reality: decode server pub key");
  if (raw.value().size() != 32) {
    return Error("reality: pub key must be 32 bytes, got " + std::to_string(raw.value().size()));
  }
  std::array<std::uint8_t, 32> key{};
  std::copy(raw.value().begin(), raw.value().end(), key.begin());
  return key;
}

Result<std::vector<std::uint8_t>> parseShortID(const std::string& text) {
  if (text.empty()) return std::vector<std::uint8_t>{};
  if (text.size() > 16) return Error("reality: short id '" + text + "' is >16 hex chars");
  const std::string even = text.size() % 2 ? "0" + text : text;
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < even.size(); i += 2) {
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int hi = digit(even[i]);
    const int lo = digit(even[i + 1]);
    if (hi < 0 || lo < 0) {
      return Error("reality: bad short id hex: encoding/hex: invalid byte: '" + std::string(1, hi < 0 ? even[i] : even[i + 1]) + "'");
    }
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return out;
}

bool isValidServerName(const std::string& name) {
  if (name.empty() || name.size() > 253) return false;
  std::size_t label = 0;
  char previous = '.';
  for (char c : name) {
    if (c == '.') {
      if (label == 0 || previous == '-') return false;
      label = 0;
    } else {
      const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      if (!allowed || (label == 0 && c == '-') || ++label > 63) return false;
    }
    previous = c;
  }
  return label > 0 && previous != '-';
}

browsertls::Fingerprint getClientHelloID(const std::string& name) {
  using F = browsertls::Fingerprint;
  if (name == "firefox") return F::Firefox120;
  if (name == "safari") return F::Safari16;
  if (name == "ios") return F::IOS14;
  if (name == "android") return F::Android11;
  if (name == "edge") return F::Edge85;
  if (name == "360") return F::Browser360;
  if (name == "qq") return F::QQ11;
  if (name == "random") return F::Randomized;
  return F::Chrome133;
}

Result<std::vector<std::uint8_t>> sealSessionId(browsertls::ClientHello& hello,
                                                const std::array<std::uint8_t, 32>& serverPublicKey,
                                                const std::array<std::uint8_t, 8>& shortId, std::uint32_t unixTime,
                                                const std::string& fingerprintName) {
  hello.setSessionId(Bytes(32, 0));
  const Bytes zeroed = hello.marshal();
  if (zeroed.size() < 71) {
    return Error("reality: ClientHello too short for a session id: " + std::to_string(zeroed.size()) + " bytes");
  }
  std::array<std::uint8_t, 16> plain{kRealityClientVersion[0], kRealityClientVersion[1], kRealityClientVersion[2], 0,
                                     static_cast<std::uint8_t>(unixTime >> 24), static_cast<std::uint8_t>(unixTime >> 16),
                                     static_cast<std::uint8_t>(unixTime >> 8), static_cast<std::uint8_t>(unixTime)};
  std::copy(shortId.begin(), shortId.end(), plain.begin() + 8);

  if (hello.keyShares().empty()) {
    return Error("reality: fingerprint '" + fingerprintName + "' does not offer TLS 1.3 (no key shares)");
  }
  const auto priv = hello.x25519PrivateKey();
  if (!priv || priv->empty()) {
    return Error("reality: no x25519 key share in ClientHello — fingerprint '" + fingerprintName + "' unsupported");
  }
  auto shared = browsertls::x25519(*priv, serverPublicKey);
  if (!shared) return Error("reality: ECDH: X25519 with the server key gives no secret");
  auto authKey = hkdfSha256(*shared, hello.random().data(), 20, "REALITY");
  OPENSSL_cleanse(shared->data(), shared->size());
  if (!authKey) return authKey.error().wrapped("reality: HKDF");

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) {
    return Error("reality: AES: cipher unavailable");
  }
  Bytes sealed(32);
  int len = 0;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, authKey.value().data(), hello.random().data() + 20) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, zeroed.data(), static_cast<int>(zeroed.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), sealed.data(), &len, plain.data(), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), sealed.data() + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, sealed.data() + 16) != 1) {
    return Error("reality: GCM: sealing failed");
  }
  hello.setSessionId(sealed);
  return std::move(authKey.value());
}

bool isRealitySigned(X509* certificate, const std::vector<std::uint8_t>& authKey) {
  if (!certificate || authKey.empty()) return false;
  EVP_PKEY* key = X509_get0_pubkey(certificate);
  if (!key || EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) return false;
  std::uint8_t raw[32];
  std::size_t rawLen = sizeof raw;
  if (EVP_PKEY_get_raw_public_key(key, raw, &rawLen) != 1 || rawLen != sizeof raw) return false;
  std::uint8_t mac[64];
  unsigned int macLen = 0;
  if (!HMAC(EVP_sha512(), authKey.data(), static_cast<int>(authKey.size()), raw, rawLen, mac, &macLen)) return false;
  const ASN1_BIT_STRING* signature = nullptr;
  X509_get0_signature(&signature, nullptr, certificate);
  if (!signature || static_cast<unsigned int>(ASN1_STRING_length(signature)) != macLen) return false;
  return CRYPTO_memcmp(ASN1_STRING_get0_data(signature), mac, macLen) == 0;
}

}  // namespace brelmvless
