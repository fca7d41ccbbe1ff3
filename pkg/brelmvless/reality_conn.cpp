#include "brelmvless/reality_conn.h"

#include <chrono>

namespace brelmvless {

namespace asio = boost::asio;

RealityConn::RealityConn(asio::ip::tcp::socket socket, FragmentSettings fragment, browsertls::ClientConfig tls,
                         RealitySession reality)
    : m_tls(std::move(socket), std::move(fragment), std::move(tls)), m_reality(std::move(reality)) {}

asio::awaitable<Result<std::unique_ptr<RealityConn>>> RealityConn::NewRealityConn(asio::ip::tcp::socket conn,
                                                                                  FragmentSettings fragment,
                                                                                  const Config& config) {
  boost::system::error_code ignored;
  auto session = RealitySession::prepare(config);
  if (!session) {
    conn.close(ignored);
    co_return session.error();
  }
  auto tls = session.value().tlsConfig();
  if (!tls) {
    conn.close(ignored);
    co_return tls.error();
  }
  std::unique_ptr<RealityConn> self;
  try {
    self.reset(new RealityConn(std::move(conn), std::move(fragment), std::move(tls.value()), std::move(session.value())));
  } catch (const std::exception& e) {
    conn.close(ignored);
    co_return Error(std::string("reality: build ClientHello: ") + e.what());
  }
  const auto now = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  auto armed = self->m_reality.arm(self->m_tls.engine(), now);
  if (!armed) {
    self->close();
    co_return armed.error();
  }
  auto done = co_await self->handshake(config);
  if (!done) {
    self->close();
    co_return done.error();
  }
  co_return std::move(self);
}

asio::awaitable<Status> RealityConn::handshake(const Config& config) {
  auto done = co_await m_tls.handshake(std::chrono::seconds(config.ConnectTimeout));
  if (!done) co_return done.error().wrapped("reality: TLS handshake");
  co_return m_reality.verdict();
}

}  // namespace brelmvless
