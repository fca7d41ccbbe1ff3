#include "internal/tunnel/ossh_codec.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <array>
#include <string>

#include "internal/core/logger.h"

namespace brelmvpn::tunnel {
namespace {

std::string opensslError() {
  char buf[256];
  ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
  return buf;
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

core::Result<OsshKeystream> keystream(std::span<const std::uint8_t, kOsshSeedSize> seed, std::string_view keyword,
                                      std::string_view label) {
  auto key = osshDeriveKey(seed, keyword, label);
  if (!key) return key.error();
  auto stream = OsshKeystream::create(*key);
  if (!stream) return core::Error("chacha20 setup failed");
  return std::move(*stream);
}

}  // namespace

core::Result<OsshCodec::Opening> OsshCodec::open(std::string_view keyword) {
  std::array<std::uint8_t, kOsshSeedSize> seed{};
  if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) {
    return core::Error("ossh: failed to generate seed: " + opensslError());
  }
  std::vector<std::uint8_t> padding(osshRandomInt(0, kOsshMaxPadding));
  if (!padding.empty() && RAND_bytes(padding.data(), static_cast<int>(padding.size())) != 1) {
    return core::Error("ossh: failed to generate padding: " + opensslError());
  }
  return open(keyword, seed, padding);
}

core::Result<OsshCodec::Opening> OsshCodec::open(std::string_view keyword,
                                                 std::span<const std::uint8_t, kOsshSeedSize> seed,
                                                 std::span<const std::uint8_t> padding) {
  auto write = keystream(seed, keyword, kOsshClientToServer);
  if (!write) return core::Error("ossh: failed to create write cipher: " + write.error().message());
  auto read = keystream(seed, keyword, kOsshServerToClient);
  if (!read) return core::Error("ossh: failed to create read cipher: " + read.error().message());

  Opening o{std::unique_ptr<OsshCodec>(new OsshCodec(std::move(*write), std::move(*read))), {}};
  o.preamble.assign(seed.begin(), seed.end());
  putU32(o.preamble, kOsshMagic);
  putU32(o.preamble, static_cast<std::uint32_t>(padding.size()));
  o.preamble.insert(o.preamble.end(), padding.begin(), padding.end());
  o.codec->m_writeCipher.apply(o.preamble.data() + kOsshSeedSize, o.preamble.size() - kOsshSeedSize);
  return o;
}

void OsshCodec::received(std::uint8_t* data, std::size_t size) {
  std::lock_guard lock(m_mu);
  m_readCipher.apply(data, size);
  watch(m_readDet, data, size, "received");
}

std::vector<std::uint8_t> OsshCodec::sending(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out(data, data + size);
  std::lock_guard lock(m_mu);
  m_writeCipher.apply(out.data(), out.size());
  watch(m_writeDet, data, size, "sent");
  return out;
}

void OsshCodec::watch(NewKeysDetector& detector, const std::uint8_t* plain, std::size_t size, const char* direction) {
  if (detector.detected() || size == 0) return;
  if (detector.feed(plain, size)) {
    BRELM_LOG("[OSSH] Switch point found in the %s bytes; obfuscation continues for the whole connection", direction);
  }
}

bool OsshCodec::readSwitchPointSeen() const {
  std::lock_guard lock(m_mu);
  return m_readDet.detected();
}

bool OsshCodec::writeSwitchPointSeen() const {
  std::lock_guard lock(m_mu);
  return m_writeDet.detected();
}

}  // namespace brelmvpn::tunnel
