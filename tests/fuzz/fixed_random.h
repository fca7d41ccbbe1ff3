#pragma once

#include <cstdint>
#include <span>

#include "browsertls/random_source.h"

namespace brelm::fuzz {

// The same "random" bytes on every run, so a fuzzer input replays the same hello.
class FixedRandom final : public browsertls::RandomSource {
 public:
  void fill(std::span<uint8_t> out) override {
    for (auto& b : out) b = static_cast<uint8_t>(m_n++ * 131 + 7);
  }

 private:
  uint32_t m_n = 0;
};

}  // namespace brelm::fuzz
