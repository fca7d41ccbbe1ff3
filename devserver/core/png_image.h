#pragma once

#include <string>

namespace brelmvpn::devserver {

// An 8-bit RGB PNG of `rows`: `height` rows, each a filter byte (0) and then `width` RGB triples,
// stored without compression, so no compressor is needed. Throws when the sizes disagree.
std::string rgbPng(int width, int height, const std::string& rows);

}  // namespace brelmvpn::devserver
