#include "browsertls/key_share.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <stdexcept>
#include <string>

#include "browsertls/ml_kem768.h"
#include "browsertls/openssl_handles.h"

namespace browsertls {
namespace {

using Pkey = ossl::Pkey;

}  // namespace

std::optional<Bytes> deriveSharedSecret(EVP_PKEY* own, EVP_PKEY* peer) {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(own, nullptr);
  if (!ctx) return std::nullopt;
  std::optional<Bytes> out;
  size_t len = 0;
  if (EVP_PKEY_derive_init(ctx) == 1 && EVP_PKEY_derive_set_peer(ctx, peer) == 1 &&
      EVP_PKEY_derive(ctx, nullptr, &len) == 1) {
    Bytes secret(len);
    if (EVP_PKEY_derive(ctx, secret.data(), &len) == 1) {
      secret.resize(len);
      out = std::move(secret);
    }
  }
  EVP_PKEY_CTX_free(ctx);
  return out;
}

namespace {

Pkey x25519Key(RandomSource& rng) {
  uint8_t raw[32];
  rng.fill(raw);
  Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, raw, sizeof raw));
  OPENSSL_cleanse(raw, sizeof raw);
  if (!key) throw std::runtime_error("x25519 key generation failed");
  return key;
}

Bytes rawPublic(EVP_PKEY* key) {
  Bytes pub(32);
  size_t len = pub.size();
  if (EVP_PKEY_get_raw_public_key(key, pub.data(), &len) != 1) throw std::runtime_error("x25519 public key");
  pub.resize(len);
  return pub;
}

std::optional<Bytes> x25519Derive(EVP_PKEY* own, ByteView peerPublic) {
  if (peerPublic.size() != 32) return std::nullopt;
  Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublic.data(), peerPublic.size()));
  if (!peer) return std::nullopt;
  auto secret = deriveSharedSecret(own, peer.get());
  // An all-zero result means a low-order point (RFC 7748 section 6.1).
  if (secret) {
    uint8_t acc = 0;
    for (uint8_t b : *secret) acc |= b;
    if (acc == 0) return std::nullopt;
  }
  return secret;
}

// The NIST curves: OpenSSL's name and the size of an uncompressed point.
struct NistCurve {
  const char* name;
  size_t pointSize;
};

std::optional<NistCurve> nistCurve(uint16_t group) {
  if (group == 0x0017) return NistCurve{"P-256", 65};
  if (group == 0x0018) return NistCurve{"P-384", 97};
  return std::nullopt;
}

Pkey ecPeer(const NistCurve& curve, ByteView point) {
  if (point.size() != curve.pointSize || point[0] != 0x04) return nullptr;
  OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
  OSSL_PARAM_BLD_push_utf8_string(bld, OSSL_PKEY_PARAM_GROUP_NAME, curve.name, 0);
  OSSL_PARAM_BLD_push_octet_string(bld, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
  OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(bld);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr);
  EVP_PKEY* out = nullptr;
  if (ctx && EVP_PKEY_fromdata_init(ctx) == 1) EVP_PKEY_fromdata(ctx, &out, EVP_PKEY_PUBLIC_KEY, params);
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(bld);
  return Pkey(out);
}

}  // namespace

struct KeyShare::Keys {
  Pkey ec;  // X25519, P-256 or P-384
  std::unique_ptr<MlKem768> kem;
};

KeyShare::KeyShare(uint16_t group) : m_group(group), m_keys(std::make_unique<Keys>()) {}
KeyShare::KeyShare(KeyShare&&) noexcept = default;
KeyShare& KeyShare::operator=(KeyShare&&) noexcept = default;
KeyShare::~KeyShare() = default;

bool KeyShare::supported(uint16_t group) {
  return group == 0x001d || group == 0x11ec || nistCurve(group).has_value();
}

KeyShare KeyShare::generate(uint16_t group, RandomSource& rng) {
  KeyShare share(group);
  switch (group) {
    case 0x001d:
      share.m_keys->ec = x25519Key(rng);
      share.m_public = rawPublic(share.m_keys->ec.get());
      break;
    case 0x0017:
    case 0x0018: {
      const NistCurve curve = *nistCurve(group);
      share.m_keys->ec.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve.name));
      if (!share.m_keys->ec) throw std::runtime_error(std::string(curve.name) + " key generation failed");
      unsigned char* point = nullptr;
      size_t len = EVP_PKEY_get1_encoded_public_key(share.m_keys->ec.get(), &point);
      if (len != curve.pointSize) {
        OPENSSL_free(point);
        throw std::runtime_error(std::string(curve.name) + " public key");
      }
      share.m_public.assign(point, point + len);
      OPENSSL_free(point);
      break;
    }
    case 0x11ec: {
      share.m_keys->kem = std::make_unique<MlKem768>(MlKem768::generate(rng));
      share.m_keys->ec = x25519Key(rng);
      share.m_public = share.m_keys->kem->encapsulationKey();
      Bytes x = rawPublic(share.m_keys->ec.get());
      share.m_public.insert(share.m_public.end(), x.begin(), x.end());
      break;
    }
    default:
      throw std::runtime_error("unsupported key share group");
  }
  return share;
}

Bytes KeyShare::x25519PrivateKey() const {
  if (nistCurve(m_group) || !m_keys->ec) return {};
  Bytes priv(32);
  size_t len = priv.size();
  if (EVP_PKEY_get_raw_private_key(m_keys->ec.get(), priv.data(), &len) != 1) return {};
  priv.resize(len);
  return priv;
}

std::optional<Bytes> KeyShare::sharedSecret(ByteView serverShare) const {
  switch (m_group) {
    case 0x001d:
      return x25519Derive(m_keys->ec.get(), serverShare);
    case 0x0017:
    case 0x0018: {
      Pkey peer = ecPeer(*nistCurve(m_group), serverShare);
      if (!peer) return std::nullopt;
      return deriveSharedSecret(m_keys->ec.get(), peer.get());
    }
    case 0x11ec: {
      if (serverShare.size() != MlKem768::kCiphertextSize + 32) return std::nullopt;
      Bytes secret = m_keys->kem->decapsulate(serverShare.first(MlKem768::kCiphertextSize));
      auto x = x25519Derive(m_keys->ec.get(), serverShare.subspan(MlKem768::kCiphertextSize));
      if (!x) return std::nullopt;
      secret.insert(secret.end(), x->begin(), x->end());
      return secret;
    }
    default:
      return std::nullopt;
  }
}

std::optional<Bytes> x25519(ByteView privateKey, ByteView peerPublic) {
  if (privateKey.size() != 32) return std::nullopt;
  Pkey own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, privateKey.data(), privateKey.size()));
  if (!own) return std::nullopt;
  return x25519Derive(own.get(), peerPublic);
}

}  // namespace browsertls
