#pragma once

#include <string>

namespace brelmvpn::devserver {

// `text` with its letters in lower case (std::tolower a byte at a time).
std::string lowerCase(std::string text);
// Whether `needle` occurs in `text`, case ignored: the search boxes of the demo content.
bool containsIgnoringCase(const std::string& text, const std::string& needle);

}  // namespace brelmvpn::devserver
