#pragma once

#include "core/json_reply.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// HTTP/1.1 server on one io_context: each connection is a coroutine with a deadline on
// every read and write, capped header and body sizes, and a 400 for anything malformed.
class HttpServer {
 public:
  using Handler = std::function<boost::asio::awaitable<Response>(Request)>;
  // Takes over a plain connection whose request asks for a WebSocket upgrade.
  using UpgradeHandler = std::function<boost::asio::awaitable<void>(boost::beast::tcp_stream, Request)>;

  static constexpr std::size_t kMaxBody = 1024 * 1024;
  static constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
  static constexpr std::size_t kMaxHeaderCount = 100;
  static constexpr std::chrono::seconds kIoTimeout{30};

  HttpServer(boost::asio::io_context& io, Handler handler);

  // Bind now (so the port is known at once) and accept once `start` runs; return the bound port.
  std::uint16_t listenPlain(const boost::asio::ip::tcp::endpoint& at);
  std::uint16_t listenTls(const boost::asio::ip::tcp::endpoint& at, const std::filesystem::path& certFile,
                          const std::filesystem::path& keyFile);
  // Upgrade requests on plain listeners to `path` go to `handler` instead of the routes; each path
  // has its own handler.
  void setUpgradeHandler(std::string path, UpgradeHandler handler);
  void start();
  void stop();

 private:
  struct Listener {
    boost::asio::ip::tcp::acceptor acceptor;
    std::shared_ptr<boost::asio::ssl::context> tls;
  };

  boost::asio::awaitable<void> acceptLoop(Listener& listener);
  boost::asio::awaitable<void> runPlain(boost::asio::ip::tcp::socket socket);
  boost::asio::awaitable<void> runTls(boost::asio::ip::tcp::socket socket, std::shared_ptr<boost::asio::ssl::context> tls);
  // True when the connection went to the upgrade handler.
  template <class Stream>
  boost::asio::awaitable<bool> serve(Stream& stream, boost::beast::tcp_stream& tcp);

  boost::asio::io_context& m_io;
  Handler m_handler;
  std::map<std::string, UpgradeHandler, std::less<>> m_upgradeHandlers;
  std::vector<std::unique_ptr<Listener>> m_listeners;
};

}  // namespace brelmvpn::devserver
