#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// A version such as "1.2.10" as its numbers; nothing when a part is not a whole number.
std::optional<std::vector<unsigned>> parseVersion(const std::string& text);
// Whether `version` comes before `other`, missing parts counting as 0 ("1.2" equals "1.2.0").
bool versionBefore(const std::vector<unsigned>& version, const std::vector<unsigned>& other);

}  // namespace brelmvpn::devserver
