#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brelmvpn::core {

// RFC 4648 codecs. Decoders return nothing for text that is not in the exact form.
std::string base64StdEncode(std::string_view bytes);
// Section 4: standard alphabet with "=" padding.
std::optional<std::string> base64StdDecode(std::string_view text);
// Section 5: URL-safe alphabet, no padding.
std::optional<std::string> base64RawUrlDecode(std::string_view text);

}  // namespace brelmvpn::core
