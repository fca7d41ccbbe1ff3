#pragma once

#include <string>
#include <string_view>

namespace brelmvless {

// `text` in double quotes with quotes, backslashes and special characters escaped (\n, \r, \t,
// \xNN for other control and non-ASCII bytes), as error texts show outside input.
std::string quoteText(std::string_view text);

}  // namespace brelmvless
