#pragma once

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace brelmvpn::devserver {

// The completion token of the awaited socket operations: the error comes back with the result
// instead of as an exception, so each caller decides what a failed read or write means.
inline constexpr auto kAsTuple = boost::asio::as_tuple(boost::asio::use_awaitable);

}  // namespace brelmvpn::devserver
