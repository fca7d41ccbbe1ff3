/*
 * Builds the backend's state in the constructor and its listeners in `run()`, then drives both
 * from one io_context. A request from the main server or the upgrade tunnel goes through
 * `handle()`, which records it, lets a scripted rule answer first and otherwise calls the router.
 * Route code reaches the shared stores through one `ApiContext` that refers to members of this
 * object. The TLS tunnel fronts are started after the main server and use the certificate files
 * prepared during construction.
 */
#include "application.h"

#include "api/api_context.h"
#include "api/live_chat_routes.h"
#include "api/notification_socket.h"
#include "api/routes.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <sodium.h>

#include <fstream>
#include <iostream>

namespace brelmvpn::devserver {

namespace asio = boost::asio;
namespace http = boost::beast::http;

namespace {
std::int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::vector<std::string> certificateNames(const DevConfig& config) {
  std::vector<std::string> names{"localhost", "127.0.0.1", "::1"};
  auto add = [&](const std::string& n) {
    if (n != "0.0.0.0" && n != "::" && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  add(config.listen.host);
  if (config.tlsListen) add(config.tlsListen->host);
  if (config.tunnelListen) add(config.tunnelListen->host);
  if (config.tunnelWssListen) add(config.tunnelWssListen->host);
  if (config.cstpListen) add(config.cstpListen->host);
  for (const auto& n : config.tlsNames) add(n);
  return names;
}

asio::ip::tcp::endpoint endpointOf(const ListenAddress& a) {
  // `make_address` parses numeric addresses only and throws on a host name, so `localhost` is
  // mapped by hand, to IPv4.
  const std::string host = a.host == "localhost" ? "127.0.0.1" : a.host;
  return {asio::ip::make_address(host), a.port};
}
}  // namespace

Application::Application(DevConfig config)
    : m_config(std::move(config)),
      m_server(m_io, [this](Request request) { return handle(std::move(request)); }) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  std::filesystem::create_directories(m_config.stateDir);
  // The database and the TLS files live below this directory, so it is narrowed to the owner
  // before they are created.
  std::filesystem::permissions(m_config.stateDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  m_db = std::make_unique<Database>(m_config.stateDir / "devserver.sqlite3");
  m_accounts = std::make_unique<AccountStore>(*m_db, systemNow);
  // The schema must exist before the demo accounts are written and before the signing key is asked
  // for.
  m_accounts->migrate();
  m_accounts->seedDemo(m_config.demoEmail, m_config.demoPassword, m_config.demoTotpSecret);
  m_accounts->seedDemo(m_config.secondDemoEmail, m_config.secondDemoPassword, {}, "Demo Friend");
  m_signer = std::make_unique<JwtSigner>(m_accounts->signingKey());
  // Without a TLS listener `m_ca` stays null, and the context receives that null pointer.
  if (m_config.tlsListen || m_config.tunnelListen || m_config.tunnelWssListen || m_config.cstpListen) {
    m_ca = std::make_unique<TestCa>(m_config.stateDir / "tls", certificateNames(m_config));
    m_ca->ensure();
  }
  m_ctx = std::make_unique<ApiContext>(m_config, *m_accounts, *m_signer, m_log, m_failures, m_outbox, m_ca.get(),
                                       systemNow);
  registerAllRoutes(m_router, *m_ctx);
}

asio::awaitable<Response> Application::handle(Request request) {
  std::string path;
  std::string query;
  Router::splitTarget(std::string_view(request.target().data(), request.target().size()), path, query);
  // The dev endpoints are how tests look at the server; they stay out of the log and the script.
  if (path.rfind("/__dev/", 0) != 0) {
    RequestLog::Entry entry;
    entry.time = isoTime(std::chrono::system_clock::now());
    entry.method = std::string(request.method_string());
    entry.path = path;
    entry.query = query;
    for (const auto& field : request) entry.headers.emplace_back(field.name_string(), field.value());
    entry.body = request.body();
    // Logged before the script is asked, so a request answered by a rule still appears in the log.
    m_log.add(std::move(entry));

    const auto hostField = request.find(http::field::host);
    const std::string host = hostField == request.end() ? std::string() : std::string(hostField->value());
    if (auto rule = m_failures.take(std::string(request.method_string()), path, host)) {
      if (rule->delay.count() > 0) {
        // The wait suspends this coroutine and not the thread, so other connections go on. The
        // tuple token turns a timer error into a result instead of an exception.
        asio::steady_timer timer(co_await asio::this_coro::executor, rule->delay);
        co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
      }
      Response res{static_cast<http::status>(rule->status), 11};
      res.set(http::field::content_type, "application/json");
      // Set after the content type, so a rule's own Content-Type replaces the default.
      for (const auto& [name, value] : rule->headers) res.set(name, value);
      // 1xx, 204 and 304 answers carry no body (Beast refuses to send one).
      const bool bodyless = rule->status < 200 || rule->status == 204 || rule->status == 304;
      if (!bodyless) res.body() = rule->body;
      res.prepare_payload();
      co_return res;
    }
  }
  Response response = m_router.dispatch(request);
  // Only routed answers are rewritten; a scripted one has already returned above, and dev
  // endpoints do pass through here.
  m_hostileTexts.rewrite(response);
  co_return response;
}

void Application::writePortFile(std::uint16_t http, std::optional<std::uint16_t> https) const {
  if (!m_config.portFile) return;
  Json ports{{"http", http}};
  if (https) ports["https"] = *https;
  const auto tmp = m_config.portFile->string() + ".tmp";
  {
    // The inner block closes the stream before the rename, so the buffered text has left the
    // stream by then.
    std::ofstream out(tmp, std::ios::trunc);
    out << ports.dump() << "\n";
    if (!out) throw std::runtime_error("cannot write port file " + tmp);
  }
  // Renamed into place so a reader never sees half a file.
  std::filesystem::rename(tmp, *m_config.portFile);
}

void Application::startTunnel() {
  // The device comes first because both the CSTP server and the upgrade tunnel take it; the latter
  // is handed a null pointer when no device is configured.
  if (!m_config.tunnelTun.empty()) m_serverTun = std::make_unique<ServerTun>(m_io, m_config.tunnelTun);
  if (m_config.cstpListen) {
    CstpServerSettings settings{m_config.cstpCookie, m_config.cstpAddress, m_config.cstpDns};
    // The dereference relies on `DevConfig::parse`, which refuses a CSTP listener without a device
    // name.
    m_cstp = std::make_unique<CstpServer>(m_io, m_ca->serverCertFile(), m_ca->serverKeyFile(), *m_serverTun, settings);
    const auto port = m_cstp->listen(endpointOf(*m_config.cstpListen));
    std::cerr << "devserver: CSTP on " << m_config.cstpListen->host << ":" << port << ", packets to "
              << m_config.tunnelTun << "\n";
  }
  if (m_config.tunnelListen) {
    const auto& wg = m_config.tunnelWireGuard;
    m_tunnel = std::make_unique<UpgradeTunnelServer>(
        m_io, m_ca->serverCertFile(), m_ca->serverKeyFile(),
        asio::ip::udp::endpoint(endpointOf(wg).address(), wg.port),
        [this](Request request) { return handle(std::move(request)); },
        m_serverTun.get());
    const auto port = m_tunnel->listen(endpointOf(*m_config.tunnelListen));
    std::cerr << "devserver: HTTPS upgrade tunnel on " << m_config.tunnelListen->host << ":" << port
              << ", frames to udp " << wg.host << ":" << wg.port << "\n";
    if (m_config.tunnelWssListen) {
      auto origin = endpointOf(*m_config.tunnelListen);
      if (origin.address().is_unspecified()) origin.address(asio::ip::address_v4::loopback());
      origin.port(port);
      m_wssFront = std::make_unique<WssFront>(m_io, m_ca->serverCertFile(), m_ca->serverKeyFile(), origin);
      const auto wssPort = m_wssFront->listen(endpointOf(*m_config.tunnelWssListen));
      std::cerr << "devserver: CDN front (wss) on " << m_config.tunnelWssListen->host << ":" << wssPort << "\n";
    }
  }
}

void Application::startOsshFront() {
  if (!m_config.osshListen) return;
  m_osshFront = std::make_unique<OsshFront>(m_io, m_config.osshKeyword, endpointOf(m_config.osshOrigin));
  const auto port = m_osshFront->listen(endpointOf(*m_config.osshListen));
  std::cerr << "devserver: obfuscated SSH on " << m_config.osshListen->host << ":" << port << ", relayed to "
            << m_config.osshOrigin.host << ":" << m_config.osshOrigin.port << "\n";
}

int Application::run() {
  const auto httpPort = m_server.listenPlain(endpointOf(m_config.listen));
  std::optional<std::uint16_t> httpsPort;
  if (m_config.tlsListen) {
    httpsPort = m_server.listenTls(endpointOf(*m_config.tlsListen), m_ca->serverCertFile(), m_ca->serverKeyFile());
    setSecurePort(*httpsPort);
  }
  m_server.setUpgradeHandler("/ws/notifications", [this](boost::beast::tcp_stream stream, Request request) {
    return serveNotificationSocket(*m_ctx, std::move(stream), std::move(request));
  });
  m_server.setUpgradeHandler("/ws/chat", [this](boost::beast::tcp_stream stream, Request request) {
    return serveLiveChatSocket(*m_ctx, std::move(stream), std::move(request));
  });
  m_server.start();
  startTunnel();
  startOsshFront();
  // Written after the listeners are bound, so a process waiting for the file can connect as soon
  // as it appears.
  writePortFile(httpPort, httpsPort);
  std::cerr << "devserver: listening on http://" << m_config.listen.host << ":" << httpPort;
  if (httpsPort) std::cerr << " and https://" << m_config.tlsListen->host << ":" << *httpsPort;
  std::cerr << ", state in " << m_config.stateDir.string() << "\n";

  // The set lives on this stack frame, which lasts until `m_io.run()` returns; destroying it
  // earlier would cancel the wait.
  asio::signal_set signals(m_io, SIGINT, SIGTERM);
  signals.async_wait([this](const boost::system::error_code&, int) {
    m_server.stop();
    m_io.stop();
  });
  m_io.run();
  return 0;
}

}  // namespace brelmvpn::devserver
