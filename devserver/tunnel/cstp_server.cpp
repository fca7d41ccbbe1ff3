#include "tunnel/cstp_server.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include <iostream>

#include "core/as_tuple.h"
#include "tunnel/cstp_frame.h"
#include "tunnel/tls_answer.h"
#include "tunnel/write_queue.h"

namespace brelmvpn::devserver {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using TlsStream = asio::ssl::stream<tcp::socket>;

// The value of the webvpn cookie in a Cookie header, empty when there is none.
std::string webvpnCookie(std::string_view header) {
  const auto at = header.find("webvpn=");
  if (at == std::string_view::npos || (at > 0 && header[at - 1] != ' ' && header[at - 1] != ';')) return {};
  const auto value = header.substr(at + 7);
  return std::string(value.substr(0, value.find(';')));
}

bool sameSecret(const std::string& a, const std::string& b) {
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string sessionId() {
  unsigned char raw[8];
  RAND_bytes(raw, sizeof raw);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// The client's frames into the TUN device; DPD requests answered through the queue.
asio::awaitable<void> framesToTun(TlsStream& stream, boost::beast::flat_buffer& in, WriteQueue<TlsStream>& out,
                                  ServerTun& tun) {
  auto fill = [&](std::size_t n) -> asio::awaitable<bool> {
    while (in.size() < n) {
      auto [ec, got] = co_await stream.async_read_some(in.prepare(16384), kAsTuple);
      in.commit(got);
      if (ec && got == 0) co_return false;
    }
    co_return true;
  };
  for (;;) {
    const bool headerIn = co_await fill(CstpFrameHeader::kSize);
    if (!headerIn) co_return;
    const auto header = readCstpHeader(static_cast<const std::uint8_t*>(in.data().data()));
    if (!header) {
      std::cerr << "devserver: cstp: bad frame magic, session ended\n";
      co_return;
    }
    const bool frameIn = co_await fill(CstpFrameHeader::kSize + header->length);
    if (!frameIn) co_return;
    const auto* payload = static_cast<const std::uint8_t*>(in.data().data()) + CstpFrameHeader::kSize;
    if (header->length > 0) {
      if (header->type == 0x00) tun.write(payload, header->length);
    } else if (header->type == 0x01 || header->type == 0x03) {
      out.push(cstpFrame(static_cast<std::uint8_t>(header->type + 1), nullptr, 0));
    } else if (header->type == 0x05) {
      co_return;
    }
    in.consume(CstpFrameHeader::kSize + header->length);
  }
}

}  // namespace

CstpServer::CstpServer(asio::io_context& io, const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                       ServerTun& tun, CstpServerSettings settings)
    : m_tun(tun),
      m_settings(std::move(settings)),
      m_listener(io, certFile, keyFile, [this](tcp::socket socket) { return serve(std::move(socket)); }) {}

std::uint16_t CstpServer::listen(const tcp::endpoint& at) { return m_listener.listen(at); }

asio::awaitable<void> CstpServer::serve(tcp::socket socket) {
  using namespace asio::experimental::awaitable_operators;
  TlsStream stream(std::move(socket), m_listener.tls());
  boost::beast::flat_buffer buffer;
  http::request_parser<http::empty_body> parser;
  const bool opened = co_await openTunnelSession(stream, buffer, parser);
  if (!opened) co_return;
  const auto& request = parser.get();
  if (request.method() != http::verb::connect || request.target() != "/CSCOSSLC/tunnel") {
    co_await answerJson(stream, "404 Not Found", R"({"error":"not found"})");
    co_return;
  }
  if (!sameSecret(webvpnCookie(request[http::field::cookie]), m_settings.cookie)) {
    co_await answerJson(stream, "401 Unauthorized", R"({"error":"invalid webvpn cookie"})");
    co_return;
  }
  const std::string id = sessionId();
  const std::string ok = "HTTP/1.1 200 CONNECTED\r\nX-CSTP-Version: 1\r\nX-CSTP-Address: " + m_settings.address +
                         "\r\nX-CSTP-Netmask: 255.255.255.255\r\nX-CSTP-MTU: " + std::to_string(m_settings.mtu) +
                         "\r\nX-CSTP-DNS: " + m_settings.dns + "\r\nX-CSTP-Session-ID: " + id +
                         "\r\nX-CSTP-DPD: " + std::to_string(m_settings.dpdSeconds) + "\r\nX-CSTP-Keepalive: 20\r\n\r\n";
  auto [okError, okSent] = co_await asio::async_write(stream, asio::buffer(ok), kAsTuple);
  if (okError) co_return;
  std::cerr << "devserver: cstp session " << id << " for " << m_settings.address << "\n";
  WriteQueue<TlsStream> out(stream);
  const auto attached = m_tun.attach([&out](std::vector<std::uint8_t> packet) {
    out.push(cstpFrame(0x00, packet.data(), packet.size()));
  });
  // Either direction ending ends the session.
  co_await (framesToTun(stream, buffer, out, m_tun) || out.run());
  m_tun.detach(attached);
  std::cerr << "devserver: cstp session " << id << " ended\n";
}

}  // namespace brelmvpn::devserver
