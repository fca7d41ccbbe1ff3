#pragma once

#include <string>

namespace brelmvpn::devserver {

// A random (version 4) UUID in its lower-case text form.
std::string randomUuid();

}  // namespace brelmvpn::devserver
