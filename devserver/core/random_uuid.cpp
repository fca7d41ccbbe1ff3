/*
 * Formats 16 random bytes as hex with dashes after bytes 4, 6, 8 and 10.
 */
#include "core/random_uuid.h"

#include <sodium.h>

namespace brelmvpn::devserver {

std::string randomUuid() {
  unsigned char b[16];
  randombytes_buf(b, sizeof b);
  // Fixes the version digit to 4; the next line limits the variant digit to 8, 9, a or b.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 15];
  }
  return out;
}

}  // namespace brelmvpn::devserver
