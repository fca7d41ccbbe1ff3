#pragma once

#include <string>

namespace brelmvpn::devserver {

// A generated 256 × 256 map tile as PNG bytes: a plain ground in the style's shade with a
// graticule and the tile's z/x/y set in its pattern, so every tile differs.
std::string mapTilePng(bool dark, int z, int x, int y);

}  // namespace brelmvpn::devserver
