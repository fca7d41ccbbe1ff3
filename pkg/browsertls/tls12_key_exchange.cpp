#include "browsertls/tls12_key_exchange.h"

#include "browsertls/key_share.h"
#include "browsertls/openssl_handles.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <string>

namespace browsertls {
namespace {

// Browsers that still spoke DHE refused groups below 1024 bits; above 8192 is a waste of work.
constexpr int kMinPrimeBits = 1024;
constexpr int kMaxPrimeBits = 8192;

using ossl::Bn;
using ossl::Pkey;
using ossl::PkeyCtx;

Bn toBn(ByteView b) { return Bn(BN_bin2bn(b.data(), static_cast<int>(b.size()), nullptr)); }

// A DH key from its group and, when given, its public value.
Pkey dhKey(const BIGNUM* p, const BIGNUM* g, const BIGNUM* pub) {
  ossl::ParamBld bld(OSSL_PARAM_BLD_new());
  if (!bld || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_FFC_P, p) ||
      !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_FFC_G, g) ||
      (pub && !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_PUB_KEY, pub))) {
    return nullptr;
  }
  ossl::Params params(OSSL_PARAM_BLD_to_param(bld.get()));
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "DH", nullptr));
  EVP_PKEY* key = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &key, pub ? EVP_PKEY_PUBLIC_KEY : EVP_PKEY_KEY_PARAMETERS, params.get()) != 1) {
    return nullptr;
  }
  return Pkey(key);
}

}  // namespace

std::optional<Bytes> rsaEncryptPreMasterSecret(EVP_PKEY* serverKey, ByteView preMasterSecret) {
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, serverKey, nullptr));
  size_t len = 0;
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_encrypt(ctx.get(), nullptr, &len, preMasterSecret.data(), preMasterSecret.size()) != 1) {
    return std::nullopt;
  }
  Bytes out(len);
  if (EVP_PKEY_encrypt(ctx.get(), out.data(), &len, preMasterSecret.data(), preMasterSecret.size()) != 1) {
    return std::nullopt;
  }
  out.resize(len);
  return out;
}

FfdheAgreement ffdheAgree(ByteView prime, ByteView generator, ByteView serverPublic) {
  FfdheAgreement out;
  Bn p = toBn(prime), g = toBn(generator), ys = toBn(serverPublic);
  Bn pMinusOne(p ? BN_dup(p.get()) : nullptr);
  if (!p || !g || !ys || !pMinusOne || !BN_sub_word(pMinusOne.get(), 1)) {
    out.error = "cannot read the server's DH parameters";
    return out;
  }
  const int bits = BN_num_bits(p.get());
  if (bits < kMinPrimeBits || bits > kMaxPrimeBits || !BN_is_odd(p.get())) {
    out.error = "server's DH group of " + std::to_string(bits) + " bits is refused";
    return out;
  }
  // 1 < g < p - 1 and 1 < Ys < p - 1: the values that give away or fix the secret are refused.
  for (const BIGNUM* v : {g.get(), ys.get()}) {
    if (BN_cmp(v, BN_value_one()) <= 0 || BN_cmp(v, pMinusOne.get()) >= 0) {
      out.error = "server's DH value is out of range";
      return out;
    }
  }
  Pkey params = dhKey(p.get(), g.get(), nullptr);
  Pkey peer = dhKey(p.get(), g.get(), ys.get());
  PkeyCtx gen(params ? EVP_PKEY_CTX_new_from_pkey(nullptr, params.get(), nullptr) : nullptr);
  EVP_PKEY* mineRaw = nullptr;
  if (!peer || !gen || EVP_PKEY_keygen_init(gen.get()) != 1 || EVP_PKEY_keygen(gen.get(), &mineRaw) != 1) {
    out.error = "cannot make a DH key for the server's group";
    return out;
  }
  Pkey mine(mineRaw);
  auto secret = deriveSharedSecret(mine.get(), peer.get());
  BIGNUM* pubRaw = nullptr;
  if (!secret || !EVP_PKEY_get_bn_param(mine.get(), OSSL_PKEY_PARAM_PUB_KEY, &pubRaw)) {
    out.error = "DH agreement with the server's value failed";
    return out;
  }
  out.preMasterSecret = std::move(*secret);
  // Unpadded, so the leading zero bytes are already gone.
  Bn pub(pubRaw);
  out.clientPublic.resize(static_cast<size_t>(BN_num_bytes(pub.get())));
  BN_bn2bin(pub.get(), out.clientPublic.data());
  return out;
}

}  // namespace browsertls
