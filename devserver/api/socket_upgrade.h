#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>

namespace brelmvpn::devserver {

// The 401 "Not authenticated" answer to an upgrade without a known token; the connection ends.
boost::asio::awaitable<void> refuseUpgrade(boost::beast::tcp_stream& stream);
// A server socket's limits: messages up to 64 KB, silent for at most `idle`.
void limitServerSocket(boost::beast::websocket::stream<boost::beast::tcp_stream>& ws, std::chrono::seconds idle);

}  // namespace brelmvpn::devserver
