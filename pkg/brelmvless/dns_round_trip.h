#pragma once

#include <boost/asio/awaitable.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "brelmvless/flow_dialer.h"
#include "brelmvless/result.h"

namespace brelmvless {

// One DNS query over a TCP flow of its own to the resolver the application addressed: the
// two-byte big-endian length, the message, and the reply read back the same way. The dial may
// take 10 s, the exchange 8 s.
boost::asio::awaitable<Result<std::vector<std::uint8_t>>> dnsTCPRoundTrip(const DialFunc& dial,
                                                                           const std::string& destination,
                                                                           std::span<const std::uint8_t> query);

}  // namespace brelmvless
