#include "browsertls/random_source.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace browsertls {
namespace {

class SystemRandom final : public RandomSource {
 public:
  void fill(std::span<uint8_t> out) override {
    if (out.empty()) return;
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
      throw std::runtime_error("random source failed");
    }
  }
};

}  // namespace

uint8_t RandomSource::byte() {
  uint8_t b = 0;
  fill({&b, 1});
  return b;
}

uint32_t RandomSource::below(uint32_t bound) {
  // Rejection sampling keeps the draw uniform.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
  for (;;) {
    uint8_t b[4];
    fill(b);
    uint32_t v = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    if (v < limit) return v % bound;
  }
}

bool RandomSource::coin(double p) {
  return static_cast<double>(below(1000000)) < p * 1000000.0;
}

RandomSource& RandomSource::system() {
  static SystemRandom instance;
  return instance;
}

}  // namespace browsertls
