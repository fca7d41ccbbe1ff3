/*
 * Supplies pseudo-random numbers from a 64-bit Mersenne Twister, seeded from the system or from a
 * text; both draw methods advance the same engine, so the order of calls decides the values.
 */
#include "features/security_tools/random_source.h"

namespace brelmx::security_tools {

std::unique_ptr<RandomSource> RandomSource::unseeded() {
  std::random_device device;
  const std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device();
  return std::make_unique<RandomSource>(seed);
}

std::unique_ptr<RandomSource> RandomSource::seededFrom(const QString& text) {
  // FNV-1a over the UTF-8 bytes.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char byte : text.toUtf8()) {
    // The cast keeps bytes above 127 from being sign-extended over the upper bits of the hash.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  return std::make_unique<RandomSource>(hash);
}

double RandomSource::nextUnit() {
  // The top 53 bits as a double: uniform_real_distribution's output differs between libraries.
  return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

int RandomSource::nextInt(int low, int high) {
  // For 1 to 6 the span is 6, the remainder 0 to 5 and the result 1 to 6. `low` must not exceed
  // `high`: a `high` one below `low` makes the span 0, and the modulo divides by it.
  const auto span = static_cast<std::uint64_t>(high - low) + 1;
  return low + static_cast<int>(m_engine() % span);
}

}  // namespace brelmx::security_tools
