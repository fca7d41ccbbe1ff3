/*
 * Fills a raw RGB buffer row by row and has rgbPng() encode it.
 */
#include "api/map_tile_image.h"

#include "core/png_image.h"

#include <cstdint>

namespace brelmvpn::devserver {

namespace {

constexpr int kSide = 256;

}  // namespace

std::string mapTilePng(bool dark, int z, int x, int y) {
  const int ground = dark ? 0x1C : 0xE8;
  const int line = dark ? 0x3A : 0xC4;
  // For x 2, y 1, z 3 this is 114 % 24 = 18, so a light tile's ground is 232 - 18 = 214 and its
  // pixel 214, 218, 222.
  const int shade = (x * 7 + y * 13 + z * 29) % 24;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(kSide) * (kSide * 3 + 1));
  for (int row = 0; row < kSide; ++row) {
    raw.push_back(0);  // no filter
    for (int col = 0; col < kSide; ++col) {
      const bool grid = row % 64 == 0 || col % 64 == 0;
      const int v = grid ? line : ground + (dark ? shade : -shade);
      raw.push_back(static_cast<char>(v));
      raw.push_back(static_cast<char>(v + (grid ? 0 : 4)));
      raw.push_back(static_cast<char>(v + (grid ? 0 : 8)));
    }
  }
  return rgbPng(kSide, kSide, raw);
}

}  // namespace brelmvpn::devserver
