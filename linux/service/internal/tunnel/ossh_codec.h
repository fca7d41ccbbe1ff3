#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "internal/core/result.h"
#include "internal/tunnel/new_keys_detector.h"
#include "internal/tunnel/ossh_keystream.h"

namespace brelmvpn::tunnel {

// The fixed value after the seed by which the server knows it derived the right keys.
inline constexpr std::uint32_t kOsshMagic = ossh::kMagic;
inline constexpr std::uint32_t kOsshMaxPadding = ossh::kMaxPadding;

// Both directions of the client side of an obfuscated SSH connection, without I/O. Both stay
// obfuscated for the whole connection: the switch to pass-through falls on a buffer boundary of
// the sender, which the receiver cannot see, so switching would corrupt the stream. The
// detectors still watch each direction, and the first switch point seen is logged.
class OsshCodec {
 public:
  struct Opening {
    std::unique_ptr<OsshCodec> codec;
    std::vector<std::uint8_t> preamble;  // seed in clear, then magic, padding length and padding XORed
  };

  // Draws the seed and the padding and derives both keys (two Argon2id runs of 64 MiB each, so
  // callers keep it off their I/O thread).
  static core::Result<Opening> open(std::string_view keyword);
  // The same with a given seed and padding.
  static core::Result<Opening> open(std::string_view keyword, std::span<const std::uint8_t, kOsshSeedSize> seed,
                                    std::span<const std::uint8_t> padding);

  // Received bytes, XORed in place.
  void received(std::uint8_t* data, std::size_t size);
  // The bytes to send for `data` (its XOR); the keystream moves over the whole buffer.
  std::vector<std::uint8_t> sending(const std::uint8_t* data, std::size_t size);

  // Whether a detector has found its switch point (SSH_MSG_NEWKEYS or an unparsable header).
  bool readSwitchPointSeen() const;
  bool writeSwitchPointSeen() const;

 private:
  OsshCodec(OsshKeystream write, OsshKeystream read) : m_writeCipher(std::move(write)), m_readCipher(std::move(read)) {}
  static void watch(NewKeysDetector& detector, const std::uint8_t* plain, std::size_t size, const char* direction);

  mutable std::mutex m_mu;  // one reader and one writer may run at once
  OsshKeystream m_writeCipher;
  OsshKeystream m_readCipher;
  NewKeysDetector m_readDet;
  NewKeysDetector m_writeDet;
};

}  // namespace brelmvpn::tunnel
