#pragma once

#include "api/api_context.h"
#include "core/json_reply.h"

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>

namespace brelmvpn::devserver {

// The backend's notification socket "/ws/notifications": the access token in the "token"
// query names the user (else 401 before the upgrade); a "connected" welcome, then every
// "ping" is answered with a "pong". The one notification sent is a security alert right after the
// welcome, with --security-alert.
boost::asio::awaitable<void> serveNotificationSocket(ApiContext& ctx, boost::beast::tcp_stream stream, Request request);

}  // namespace brelmvpn::devserver
