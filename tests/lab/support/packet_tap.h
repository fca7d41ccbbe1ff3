#pragma once

#include <string>

namespace brelm::lab {

// An AF_PACKET socket that sees every frame one interface of the calling process's namespace
// sends and receives, with a large receive buffer; throws std::runtime_error when it cannot.
int openPacketTap(const std::string& interfaceName);

}  // namespace brelm::lab
