#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace brelmvpn::testing {

// A TLS server on a loopback port whose one connection runs a test's script (blocking calls on
// its own thread). The certificate comes from the devserver's test CA, for 127.0.0.1.
class ScriptedTlsServer {
 public:
  using Stream = boost::asio::ssl::stream<boost::asio::ip::tcp::socket>;
  using Script = std::function<void(Stream& stream)>;

  // `alpn`: the protocol the server picks ("" picks none).
  ScriptedTlsServer(std::string alpn, Script script);
  ~ScriptedTlsServer();
  ScriptedTlsServer(const ScriptedTlsServer&) = delete;
  ScriptedTlsServer& operator=(const ScriptedTlsServer&) = delete;

  std::uint16_t port() const { return m_port; }
  // Standard base64 SHA-256 of the certificate's SubjectPublicKeyInfo.
  std::string pin() const { return m_pin; }
  std::string caFile() const;

  // Reads up to and including the blank line that ends a request's header block.
  static std::string readRequestHead(Stream& stream);

 private:
  std::filesystem::path m_dir;
  std::string m_alpn;
  Script m_script;
  boost::asio::io_context m_io;
  boost::asio::ssl::context m_tls{boost::asio::ssl::context::tls_server};
  boost::asio::ip::tcp::acceptor m_acceptor{m_io};
  std::uint16_t m_port = 0;
  std::string m_pin;
  std::atomic<bool> m_accepted{false};
  std::atomic<bool> m_closing{false};
  std::thread m_thread;
};

}  // namespace brelmvpn::testing
