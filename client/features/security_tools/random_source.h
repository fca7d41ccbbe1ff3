#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <random>

namespace brelmx::security_tools {

// The tools' sample data is drawn from this; tests build it with a fixed seed.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : m_engine(seed) {}
  // Seeded from the system's entropy, so every run differs.
  static std::unique_ptr<RandomSource> unseeded();
  // Seeded from the exact characters of `text`, so the same text draws the same numbers in
  // every process (the engine and the hash are fixed by the standard, not by the platform).
  static std::unique_ptr<RandomSource> seededFrom(const QString& text);

  // A uniform real in [0, 1).
  double nextUnit();
  // A uniform whole number from `low` to `high`, both included.
  int nextInt(int low, int high);

 private:
  std::mt19937_64 m_engine;
};

}  // namespace brelmx::security_tools
