/*
 * Makes a throwaway certificate and its pin, binds a loopback port and then serves one TLS
 * connection on a thread. All of that is done before the thread starts, so port, pin and CA file
 * are ready when the constructor returns. The thread accepts, handshakes and hands the stream to
 * the script. The destructor uses two atomic flags to end an accept that is still waiting.
 */
#include "scripted_tls_server.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>

#include <cstdio>
#include <cstdlib>

#include "core/test_ca.h"
#include "internal/mimicry/tls_config.h"

namespace brelmvpn::testing {
namespace {

// Walks the client's list, in which a length byte precedes each name: for 2 "h2" 8 "http/1.1" (12
// bytes) i goes 0, 3, 12. OpenSSL reads *out after the return, so it points into the client's list
// or at a static array, never at a local.
int selectAlpn(SSL*, const unsigned char** out, unsigned char* outlen, const unsigned char* in, unsigned int inlen,
               void* arg) {
  const auto* want = static_cast<const std::string*>(arg);
  for (unsigned int i = 0; i < inlen; i += 1u + in[i]) {
    if (std::string(reinterpret_cast<const char*>(in + i + 1), in[i]) == *want) {
      *out = in + i + 1;
      *outlen = in[i];
      return SSL_TLSEXT_ERR_OK;
    }
  }
  // A server that insists on its own choice, as a misconfigured front might.
  static const unsigned char h2[] = {'h', '2'};
  *out = h2;
  *outlen = 2;
  return SSL_TLSEXT_ERR_OK;
}

}  // namespace

ScriptedTlsServer::ScriptedTlsServer(std::string alpn, Script script)
    : m_alpn(std::move(alpn)), m_script(std::move(script)) {
  char dir[] = "/tmp/brelmvpn-tls-XXXXXX";
  m_dir = ::mkdtemp(dir);
  devserver::TestCa ca(m_dir, {"127.0.0.1", "localhost"});
  ca.ensure();
  m_tls.use_certificate_chain_file(ca.serverCertFile().string());
  m_tls.use_private_key_file(ca.serverKeyFile().string(), boost::asio::ssl::context::pem);
  // The context keeps the pointer, so m_alpn has to stay put while connections are served. An
  // empty name installs no callback, and the server then answers no ALPN.
  if (!m_alpn.empty()) SSL_CTX_set_alpn_select_cb(m_tls.native_handle(), selectAlpn, &m_alpn);
  FILE* f = std::fopen(ca.serverCertFile().c_str(), "r");
  X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  m_pin = mimicry::TLSConfig::spkiSha256(cert);
  X509_free(cert);

  using boost::asio::ip::tcp;
  m_acceptor.open(tcp::v4());
  m_acceptor.set_option(tcp::acceptor::reuse_address(true));
  m_acceptor.bind({boost::asio::ip::address_v4::loopback(), 0});
  m_acceptor.listen();
  m_port = m_acceptor.local_endpoint().port();
  m_thread = std::thread([this] {
    boost::system::error_code ec;
    tcp::socket socket(m_io);
    m_acceptor.accept(socket, ec);
    // Set on a failed accept too, since the destructor's wake-up is needed only while accept
    // blocks.
    m_accepted = true;
    if (ec || m_closing) return;
    Stream stream(std::move(socket), m_tls);
    stream.handshake(Stream::server, ec);
    if (ec) return;
    m_script(stream);
    stream.next_layer().close(ec);
  });
}

ScriptedTlsServer::~ScriptedTlsServer() {
  boost::system::error_code ec;
  // Set before the wake-up connection, so the thread returns instead of starting a handshake with
  // it.
  m_closing = true;
  if (!m_accepted) {
    // A blocking accept does not notice a close; a connection of our own ends it.
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket wake(io);
    wake.connect({boost::asio::ip::address_v4::loopback(), m_port}, ec);
  }
  m_thread.join();
  std::filesystem::remove_all(m_dir, ec);
}

std::string ScriptedTlsServer::caFile() const { return (m_dir / "ca.pem").string(); }

std::string ScriptedTlsServer::readRequestHead(Stream& stream) {
  boost::asio::streambuf buf;
  boost::system::error_code ec;
  // This may read past the blank line; n ends just after it, so the surplus is dropped with buf.
  const std::size_t n = boost::asio::read_until(stream, buf, "\r\n\r\n", ec);
  if (ec) return {};
  std::string head(boost::asio::buffers_begin(buf.data()), boost::asio::buffers_begin(buf.data()) + n);
  return head;
}

}  // namespace brelmvpn::testing
