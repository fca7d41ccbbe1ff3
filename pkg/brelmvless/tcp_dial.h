#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <string>

#include "brelmvless/result.h"

namespace brelmvless {

// host:port, an IPv6 address in brackets.
std::string joinHostPort(const std::string& host, std::int64_t port);

// Resolves `host` and connects to the first address that answers, Nagle off, within `limit`
// (zero or less: no limit of its own). Cancelling the caller's task ends it at once. The error
// reads "dial tcp <host:port>: <cause>".
boost::asio::awaitable<Result<boost::asio::ip::tcp::socket>> dialTcp(const std::string& host, std::int64_t port,
                                                                     std::chrono::steady_clock::duration limit);

}  // namespace brelmvless
