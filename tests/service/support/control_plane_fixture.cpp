#include "control_plane_fixture.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

namespace brelmvpn::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

struct FixtureSession {
  static asio::awaitable<void> serve(ControlPlaneFixture& fixture, tcp::socket socket) {
    asio::ssl::stream<tcp::socket> stream(std::move(socket), fixture.m_tls);
    if (auto [ec] = co_await stream.async_handshake(asio::ssl::stream_base::server, kTuple); ec) co_return;
    boost::beast::flat_buffer buffer;
    http::request<http::string_body> req;
    if (auto [ec, n] = co_await http::async_read(stream, buffer, req, kTuple); ec) co_return;
    ControlPlaneFixture::Answer answer{404, R"({"error":"not found"})", false};
    const std::string key = std::string(req.method_string()) + " " + std::string(req.target());
    {
      std::lock_guard lock(fixture.m_mu);
      fixture.m_requests.push_back({std::string(req.method_string()), std::string(req.target()),
                                    std::string(req[http::field::authorization]),
                                    std::string(req[http::field::content_type]), req.body()});
      if (const auto it = fixture.m_routes.find(key); it != fixture.m_routes.end()) answer = it->second;
    }
    if (answer.silent) {
      asio::steady_timer forever(stream.get_executor(), std::chrono::hours(1));
      co_await forever.async_wait(kTuple);
      co_return;
    }
    http::response<http::string_body> res{static_cast<http::status>(answer.status), 11};
    res.set(http::field::content_type, "application/json");
    res.body() = answer.body;
    res.prepare_payload();
    co_await http::async_write(stream, res, kTuple);
    co_await stream.async_shutdown(kTuple);
  }

  static asio::awaitable<void> accept(ControlPlaneFixture& fixture, tcp::acceptor acceptor) {
    for (;;) {
      auto [ec, socket] = co_await acceptor.async_accept(kTuple);
      if (ec) co_return;
      asio::co_spawn(acceptor.get_executor(), serve(fixture, std::move(socket)), asio::detached);
    }
  }
};

ControlPlaneFixture::ControlPlaneFixture(const TestCertificate& certificate) : m_tls(asio::ssl::context::tls_server) {
  m_tls.use_certificate_chain(asio::buffer(certificate.certPem));
  m_tls.use_private_key(asio::buffer(certificate.keyPem), asio::ssl::context::pem);
  tcp::acceptor acceptor(m_io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  m_port = acceptor.local_endpoint().port();
  asio::co_spawn(m_io, FixtureSession::accept(*this, std::move(acceptor)), asio::detached);
  m_thread = std::thread([this] { m_io.run(); });
}

ControlPlaneFixture::~ControlPlaneFixture() {
  m_io.stop();
  m_thread.join();
}

std::string ControlPlaneFixture::authority() const { return "127.0.0.1:" + std::to_string(m_port); }

void ControlPlaneFixture::route(const std::string& method, const std::string& target, Answer answer) {
  std::lock_guard lock(m_mu);
  m_routes[method + " " + target] = std::move(answer);
}

std::vector<ControlPlaneFixture::Request> ControlPlaneFixture::requests() const {
  std::lock_guard lock(m_mu);
  return m_requests;
}

}  // namespace brelmvpn::testing
