#pragma once

#include <string>

namespace brelmvpn::core {

// A random version-4 UUID in its 36-character lower-case text form.
std::string newRandomUUID();

}  // namespace brelmvpn::core
