#include "tunnel/upgrade_tunnel_server.h"

#include "core/as_tuple.h"
#include "tunnel/tls_answer.h"
#include "tunnel/write_queue.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

namespace brelmvpn::devserver {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using asio::ip::udp;
using TlsStream = asio::ssl::stream<tcp::socket>;

int selectHttp11(SSL*, const unsigned char** out, unsigned char* outlen, const unsigned char* in, unsigned int inlen,
                 void*) {
  for (unsigned int i = 0; i < inlen; i += 1u + in[i]) {
    if (std::string_view(reinterpret_cast<const char*>(in + i + 1), in[i]) == "http/1.1") {
      *out = in + i + 1;
      *outlen = in[i];
      return SSL_TLSEXT_ERR_OK;
    }
  }
  return SSL_TLSEXT_ERR_ALERT_FATAL;
}

// A request that is not an upgrade: its body is read and `other` answers it.
asio::awaitable<void> answerOther(TlsStream& stream, boost::beast::flat_buffer& buffer,
                                  http::request_parser<http::empty_body>& header,
                                  const UpgradeTunnelServer::Handler& other) {
  http::request_parser<http::string_body> parser(std::move(header));
  parser.body_limit(1024 * 1024);
  auto [ec, n] = co_await http::async_read(stream, buffer, parser, kAsTuple);
  if (ec) co_return;
  Response response = co_await other(parser.release());
  response.keep_alive(false);
  co_await http::async_write(stream, response, kAsTuple);
}

// Frames from the client, each payload to `deliver`; bytes already read behind the request come first.
template <class Deliver>
asio::awaitable<void> readFrames(TlsStream& stream, boost::beast::flat_buffer& early, Deliver& deliver) {
  std::vector<std::uint8_t> in;
  auto fill = [&](std::size_t n) -> asio::awaitable<bool> {
    while (early.size() < n) {
      auto [ec, got] = co_await stream.async_read_some(early.prepare(16384), kAsTuple);
      early.commit(got);
      if (ec && got == 0) co_return false;
    }
    co_return true;
  };
  for (;;) {
    const bool headIn = co_await fill(2);
    if (!headIn) co_return;
    const auto* head = static_cast<const std::uint8_t*>(early.data().data());
    const std::size_t length = (std::size_t{head[0]} << 8) | head[1];
    const bool frameIn = co_await fill(2 + length);
    if (!frameIn) co_return;
    if (length > 0) {
      const auto* payload = static_cast<const std::uint8_t*>(early.data().data()) + 2;
      co_await deliver(payload, length);
    }
    early.consume(2 + length);
  }
}

std::vector<std::uint8_t> lengthFrame(const std::uint8_t* data, std::size_t n) {
  std::vector<std::uint8_t> frame(n + 2);
  frame[0] = static_cast<std::uint8_t>(n >> 8);
  frame[1] = static_cast<std::uint8_t>(n & 0xff);
  std::copy(data, data + n, frame.begin() + 2);
  return frame;
}

// One write per burst: the datagrams that are already waiting follow the first in the same
// write of up to 64 KiB, since a TLS write costs a record and a system call (one per datagram
// held the tunnel's download).
asio::awaitable<void> udpToFrames(TlsStream& stream, udp::socket& udpSocket) {
  constexpr std::size_t kBatchBytes = 64 * 1024;
  std::vector<std::uint8_t> frames(kBatchBytes + 65537);
  for (;;) {
    auto [ec, n] = co_await udpSocket.async_receive(asio::buffer(frames.data() + 2, 65535), kAsTuple);
    if (ec) co_return;
    std::size_t used = 0;
    for (;;) {
      frames[used] = static_cast<std::uint8_t>(n >> 8);
      frames[used + 1] = static_cast<std::uint8_t>(n & 0xff);
      used += n + 2;
      if (used >= kBatchBytes) break;
      boost::system::error_code more;  // would_block once the burst is taken
      n = udpSocket.receive(asio::buffer(frames.data() + used + 2, 65535), 0, more);
      if (more) break;
    }
    auto [wec, written] = co_await asio::async_write(stream, asio::buffer(frames.data(), used), kAsTuple);
    if (wec) co_return;
  }
}

// WireGuard sends bursts; the default buffer of a UDP socket holds about 90 datagrams.
void enlargeBuffers(udp::socket& udpSocket) {
  constexpr int kBytes = 4 * 1024 * 1024;
  const int fd = udpSocket.native_handle();
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &kBytes, sizeof kBytes) != 0) {
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kBytes, sizeof kBytes);
  }
  if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &kBytes, sizeof kBytes) != 0) {
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kBytes, sizeof kBytes);
  }
}

}  // namespace

UpgradeTunnelServer::UpgradeTunnelServer(asio::io_context& io, const std::filesystem::path& certFile,
                                         const std::filesystem::path& keyFile, udp::endpoint wireGuard,
                                         Handler other, ServerTun* tun)
    : m_io(io),
      m_wireGuard(std::move(wireGuard)),
      m_other(std::move(other)),
      m_tun(tun),
      m_listener(io, certFile, keyFile, [this](tcp::socket socket) { return serve(std::move(socket)); }) {
  SSL_CTX_set_alpn_select_cb(m_listener.tls().native_handle(), selectHttp11, nullptr);
}

std::uint16_t UpgradeTunnelServer::listen(const tcp::endpoint& at) { return m_listener.listen(at); }

asio::awaitable<void> UpgradeTunnelServer::serve(tcp::socket socket) {
  using namespace asio::experimental::awaitable_operators;
  TlsStream stream(std::move(socket), m_listener.tls());
  boost::beast::flat_buffer buffer;
  http::request_parser<http::empty_body> parser;
  const bool opened = co_await openTunnelSession(stream, buffer, parser);
  if (!opened) co_return;
  const auto& request = parser.get();
  const std::string target(request.target());
  const std::string authorization(request[http::field::authorization]);
  if (request.method() != http::verb::post || (target != "/vpn/tunnel" && target != "/brelmconnect/tunnel")) {
    co_await answerOther(stream, buffer, parser, m_other);
    co_return;
  }
  if (authorization.rfind("Bearer ", 0) != 0 || authorization.size() == 7) {
    co_await answerJson(stream, "401 Unauthorized", R"({"error":"missing bearer token"})");
    co_return;
  }
  const std::string ok = "HTTP/1.1 200 OK\r\n\r\n";
  if (target == "/brelmconnect/tunnel" && m_tun) {
    // Raw IP packets, one per frame, to and from the server TUN device.
    std::cerr << "devserver: tunnel " << target << " bridged to the server TUN device\n";
    auto [wec, okSent] = co_await asio::async_write(stream, asio::buffer(ok), kAsTuple);
    if (wec) co_return;
    WriteQueue<TlsStream> out(stream);
    const auto attached = m_tun->attach([&out](std::vector<std::uint8_t> packet) {
      out.push(lengthFrame(packet.data(), packet.size()));
    });
    auto toTun = [this](const std::uint8_t* p, std::size_t n) -> asio::awaitable<void> {
      m_tun->write(p, n);
      co_return;
    };
    co_await (readFrames(stream, buffer, toTun) || out.run());
    m_tun->detach(attached);
    co_return;
  }
  udp::socket udpSocket(m_io);
  boost::system::error_code ec;
  udpSocket.connect(m_wireGuard, ec);
  if (!ec) {
    enlargeBuffers(udpSocket);
    udpSocket.non_blocking(true, ec);
  }
  if (ec) {
    co_await answerJson(stream, "502 Bad Gateway", R"({"error":"no WireGuard port"})");
    co_return;
  }
  std::cerr << "devserver: tunnel " << target << " (" << std::string(request["X-VPN-Type"]) << ") bridged to udp "
            << m_wireGuard << "\n";
  auto [wec, okSent] = co_await asio::async_write(stream, asio::buffer(ok), kAsTuple);
  if (wec) co_return;
  auto toUdp = [&udpSocket](const std::uint8_t* p, std::size_t n) -> asio::awaitable<void> {
    co_await udpSocket.async_send(asio::buffer(p, n), kAsTuple);
  };
  // Either direction ending ends the tunnel.
  co_await (readFrames(stream, buffer, toUdp) || udpToFrames(stream, udpSocket));
}

}  // namespace brelmvpn::devserver
