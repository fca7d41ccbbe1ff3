#pragma once

#include "api/account_store.h"
#include "api/api_context.h"
#include "core/database.h"
#include "core/dev_config.h"
#include "core/dev_outbox.h"
#include "core/failure_script.h"
#include "core/hostile_texts.h"
#include "core/http_server.h"
#include "core/jwt_signer.h"
#include "core/request_log.h"
#include "core/router.h"
#include "core/test_ca.h"
#include "tunnel/cstp_server.h"
#include "tunnel/ossh_front.h"
#include "tunnel/server_tun.h"
#include "tunnel/upgrade_tunnel_server.h"
#include "tunnel/wss_front.h"

#include <boost/asio/io_context.hpp>

#include <memory>

namespace brelmvpn::devserver {

// The development backend put together: state, routes and listeners on one io_context.
class Application {
 public:
  explicit Application(DevConfig config);

  // Binds the listeners, writes the port file and serves until SIGINT or SIGTERM.
  int run();
  // Answers one request the way the listeners do: logged, possibly scripted, then routed.
  boost::asio::awaitable<Response> handle(Request request);

 private:
  // The VPN server's upgrade tunnel and its CDN front, when asked for.
  void startTunnel();
  // Obfuscated SSH in front of an SSH server, when asked for.
  void startOsshFront();
  void writePortFile(std::uint16_t http, std::optional<std::uint16_t> https) const;

  DevConfig m_config;
  boost::asio::io_context m_io{1};
  std::unique_ptr<Database> m_db;
  std::unique_ptr<AccountStore> m_accounts;
  std::unique_ptr<JwtSigner> m_signer;
  std::unique_ptr<TestCa> m_ca;
  RequestLog m_log;
  FailureScript m_failures;
  DevOutbox m_outbox;
  HostileTexts m_hostileTexts{m_config.hostileTexts};
  std::unique_ptr<ApiContext> m_ctx;
  Router m_router;
  HttpServer m_server;
  std::unique_ptr<ServerTun> m_serverTun;
  std::unique_ptr<CstpServer> m_cstp;
  std::unique_ptr<UpgradeTunnelServer> m_tunnel;
  std::unique_ptr<WssFront> m_wssFront;
  std::unique_ptr<OsshFront> m_osshFront;
};

}  // namespace brelmvpn::devserver
