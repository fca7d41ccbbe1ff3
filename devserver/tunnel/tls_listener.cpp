#include "tunnel/tls_listener.h"

namespace brelmvpn::devserver {

namespace asio = boost::asio;
using asio::ip::tcp;

TlsListener::TlsListener(asio::io_context& io, const std::filesystem::path& certFile,
                         const std::filesystem::path& keyFile, Serve serve)
    : m_listener(io, std::move(serve)) {
  m_tls.use_certificate_chain_file(certFile.string());
  m_tls.use_private_key_file(keyFile.string(), asio::ssl::context::pem);
}

std::uint16_t TlsListener::listen(const tcp::endpoint& at) { return m_listener.listen(at); }

}  // namespace brelmvpn::devserver
