#include "brelmvless/reality_conn.h"

#include <chrono>

#include "browsertls/client_hello_template.h"
#include "brelmvless/reality_auth.h"

namespace brelmvless {

namespace asio = boost::asio;

RealityConn::RealityConn(asio::ip::tcp::socket socket, FragmentSettings fragment, browsertls::ClientConfig tls)
    : m_tls(std::move(socket), std::move(fragment), std::move(tls)) {}

asio::awaitable<Result<std::unique_ptr<RealityConn>>> RealityConn::NewRealityConn(asio::ip::tcp::socket conn,
                                                                                  FragmentSettings fragment,
                                                                                  const Config& config) {
  boost::system::error_code ignored;
  auto key = decodeRealityPublicKey(config.RealityPubKey);
  if (!key) {
    conn.close(ignored);
    co_return key.error();
  }
  auto shortId = parseShortID(config.RealityShortID);
  if (!shortId) {
    conn.close(ignored);
    co_return shortId.error().wrapped("reality: parse short id");
  }
  if (config.RealitySNI.empty()) {
    conn.close(ignored);
    co_return Error("reality: empty SNI");
  }
  if (!isValidServerName(config.RealitySNI)) {
    conn.close(ignored);
    co_return Error("reality: SNI is not a valid host name");
  }
  browsertls::ClientConfig tls;
  tls.serverName = config.RealitySNI;
  tls.certificates.verifyChain = false;
  std::unique_ptr<RealityConn> self;
  try {
    tls.helloTemplate = browsertls::ClientHelloTemplate::forFingerprint(getClientHelloID(config.RealityFingerprint));
    self.reset(new RealityConn(std::move(conn), std::move(fragment), std::move(tls)));
  } catch (const std::exception& e) {
    conn.close(ignored);
    co_return Error(std::string("reality: build ClientHello: ") + e.what());
  }
  RealityConn* raw = self.get();
  // Runs while the Certificate message is read; the proof only sets `verified`, so a server
  // without it still completes TLS and is refused afterwards, as a plain client would leave.
  raw->m_tls.engine().setCertificateCallback([raw](const std::vector<X509*>& chain) -> std::string {
    if (!chain.empty() && isRealitySigned(chain.front(), raw->m_authKey)) raw->m_verified = true;
    return {};
  });

  std::array<std::uint8_t, 8> id{};
  std::copy(shortId.value().begin(), shortId.value().end(), id.begin());
  const auto now = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  auto authKey = sealSessionId(raw->m_tls.engine().hello(), key.value(), id, now, config.RealityFingerprint);
  if (!authKey) {
    self->close();
    co_return authKey.error();
  }
  raw->m_authKey = std::move(authKey.value());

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
  if (!m_verified) {
    co_return Error(
        "reality: server did not return a Reality-signed certificate (auth/short_id/pub_key mismatch or non-Reality "
        "server)");
  }
  co_return success();
}

}  // namespace brelmvless
