#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brelmvpn::core {

// Without leading and trailing white space (space, tab, CR, LF, VT, FF).
std::string trimSpace(std::string_view s);
// A decimal number of at most 32 bits: digits only, no sign, no blanks.
std::optional<std::uint32_t> parseUint32(std::string_view s);
// At most `limit` bytes, cut on a UTF-8 character boundary, so a peer's long body cannot
// blow up an error text.
std::string truncateText(std::string_view s, std::size_t limit = 1024);
// Whether `s` holds a CR or LF, which would end a request line or header early.
bool containsLineBreak(std::string_view s);
// `s` in double quotes with escapes, as Go's %q writes it: \" and \\, the C escapes for
// control characters (\n, \t ...), \xNN for other control bytes, DEL and bytes that are not
// UTF-8; well-formed UTF-8 stays as it is. Peer text quoted this way cannot break a reply or
// a log line.
std::string quoteText(std::string_view s);

}  // namespace brelmvpn::core
