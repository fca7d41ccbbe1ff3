#pragma once

#include <openssl/ssl.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brelmvless::testing {

// A TLS server on 127.0.0.1 (OpenSSL through Asio, TLS 1.3) that takes one connection after
// another and hands each, after the handshake, to `serve` on its own thread with blocking calls.
// `alpn`, when set, is the protocol it picks whatever the client offers; otherwise it picks the
// first of `preferAlpn` that the client offers.
class LoopbackTlsServer {
 public:
  using Stream = boost::asio::ssl::stream<boost::asio::ip::tcp::socket>;

  LoopbackTlsServer(const std::string& certFile, const std::string& keyFile, std::function<void(Stream&)> serve,
                    std::string alpn = {})
      : m_serve(std::move(serve)), m_alpn(std::move(alpn)) {
    m_ssl.use_certificate_chain_file(certFile);
    m_ssl.use_private_key_file(keyFile, boost::asio::ssl::context::pem);
    SSL_CTX_set_alpn_select_cb(
        m_ssl.native_handle(),
        [](SSL*, const unsigned char** out, unsigned char* outLen, const unsigned char* in, unsigned int inLen,
           void* arg) -> int {
          auto* self = static_cast<LoopbackTlsServer*>(arg);
          std::vector<std::string> offered;
          for (unsigned int i = 0; i < inLen; i += 1u + in[i]) offered.emplace_back(in + i + 1, in + i + 1 + in[i]);
          const std::lock_guard lock(self->m_offeredMu);
          self->m_offered.push_back(offered);
          const std::string* chosen = self->m_alpn.empty() ? nullptr : &self->m_alpn;
          for (const auto& p : self->m_preferred) {
            if (!chosen && std::find(offered.begin(), offered.end(), p) != offered.end()) chosen = &p;
          }
          if (!chosen) return SSL_TLSEXT_ERR_NOACK;
          *out = reinterpret_cast<const unsigned char*>(chosen->data());
          *outLen = static_cast<unsigned char>(chosen->size());
          return SSL_TLSEXT_ERR_OK;
        },
        this);
    m_thread = std::thread([this] {
      for (;;) {
        boost::system::error_code ec;
        boost::asio::ip::tcp::socket socket = m_acceptor.accept(ec);
        if (ec) return;
        ++m_accepted;
        Stream stream(std::move(socket), m_ssl);
        stream.handshake(Stream::server, ec);
        if (!ec) m_serve(stream);
        stream.next_layer().close(ec);
      }
    });
  }
  ~LoopbackTlsServer() {
    ::shutdown(m_acceptor.native_handle(), SHUT_RDWR);  // wakes the blocked accept
    m_thread.join();
  }
  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }
  // Before the first connection: the protocols to pick from, in the server's order.
  void preferAlpn(std::vector<std::string> protocols) { m_preferred = std::move(protocols); }
  // The ALPN list of each hello so far.
  std::vector<std::vector<std::string>> offeredAlpn() {
    const std::lock_guard lock(m_offeredMu);
    return m_offered;
  }
  // Connections accepted so far (with or without a handshake).
  int accepted() const { return m_accepted.load(); }

  // Reads up to and including the empty line that ends a request head.
  static std::string readHead(Stream& stream, boost::asio::streambuf& rest) {
    boost::system::error_code ec;
    const std::size_t n = boost::asio::read_until(stream, rest, "\r\n\r\n", ec);
    if (ec) return {};
    std::string head(boost::asio::buffers_begin(rest.data()), boost::asio::buffers_begin(rest.data()) + n);
    rest.consume(n);
    return head;
  }
  static void write(Stream& stream, const std::string& bytes) {
    boost::system::error_code ec;
    boost::asio::write(stream, boost::asio::buffer(bytes), ec);
  }
  // The value of a header in a head, empty when absent.
  static std::string header(const std::string& head, const std::string& name) {
    const auto at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    const auto from = at + 4 + name.size();
    return head.substr(from, head.find("\r\n", from) - from);
  }

 private:
  boost::asio::io_context m_io;
  boost::asio::ssl::context m_ssl{boost::asio::ssl::context::tls_server};
  boost::asio::ip::tcp::acceptor m_acceptor{m_io, {boost::asio::ip::address_v4::loopback(), 0}};
  std::function<void(Stream&)> m_serve;
  std::string m_alpn;
  std::vector<std::string> m_preferred;
  std::mutex m_offeredMu;
  std::vector<std::vector<std::string>> m_offered;
  std::atomic<int> m_accepted{0};
  std::thread m_thread;
};

}  // namespace brelmvless::testing
