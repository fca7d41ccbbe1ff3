// Feeds arbitrary bytes through the request parser with the server's limits, then the router.
#include "core/http_server.h"
#include "core/router.h"

#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace http = boost::beast::http;
  using brelmvpn::devserver::HttpServer;
  using brelmvpn::devserver::Router;
  static const Router router = [] {
    Router r;
    r.add("GET", "/api/v1/users/me/devices/{id}", [](const brelmvpn::devserver::RouteRequest& req) {
      return brelmvpn::devserver::jsonResponse(200, {{"id", req.params.at("id")}, {"e", req.queryParam("email")}});
    });
    r.add("POST", "/api/v1/auth/login", [](const brelmvpn::devserver::RouteRequest& req) {
      const auto body = brelmvpn::devserver::parseJsonObject(req.raw);
      return brelmvpn::devserver::jsonResponse(200, {{"email", brelmvpn::devserver::requireText(body, "email")}});
    });
    return r;
  }();
  http::request_parser<http::string_body> parser;
  parser.header_limit(HttpServer::kMaxHeaderBytes);
  parser.body_limit(HttpServer::kMaxBody);
  parser.eager(true);
  boost::beast::error_code ec;
  parser.put(boost::asio::buffer(data, size), ec);
  if (!ec && parser.is_done()) router.dispatch(parser.get());
  return 0;
}
