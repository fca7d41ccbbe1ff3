/*
 * Lowers text byte by byte and searches on lowered copies, so an empty needle is always found.
 */
#include "core/text_case.h"

#include <algorithm>
#include <cctype>

namespace brelmvpn::devserver {

std::string lowerCase(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool containsIgnoringCase(const std::string& text, const std::string& needle) {
  return lowerCase(text).find(lowerCase(needle)) != std::string::npos;
}

}  // namespace brelmvpn::devserver
