#pragma once

#include <cstdint>
#include <span>

namespace browsertls {

// Where the client draws its random bytes; tests replace it to fix the drawn choices.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void fill(std::span<uint8_t> out) = 0;

  uint8_t byte();
  // Uniform in [0, bound); bound must be above 0.
  uint32_t below(uint32_t bound);
  // True with probability p.
  bool coin(double p);

  // The process-wide source backed by OpenSSL's generator.
  static RandomSource& system();
};

}  // namespace browsertls
