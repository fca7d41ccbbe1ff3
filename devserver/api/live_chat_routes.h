#pragma once

#include "api/api_context.h"
#include "core/json_reply.h"

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>

namespace brelmvpn::devserver {

// The live chat with an agent, "/ws/chat": the access token in the upgrade's "Authorization:
// Bearer" header names the user (else 401 before the upgrade). The server says "connected" and
// makes a session in the queue; the user's first message brings the agent Sara, who types and
// answers every message; "bye" ends the chat with a transcript ticket number and "#drop" closes
// the socket as a server going away (for reconnects). The upgrade and
// every client frame (with the close code as a "__close" frame) go into the request log.
boost::asio::awaitable<void> serveLiveChatSocket(ApiContext& ctx, boost::beast::tcp_stream stream, Request request);

}  // namespace brelmvpn::devserver
