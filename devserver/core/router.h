#pragma once

#include "core/json_reply.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brelmvpn::devserver {

// What a handler sees: the raw request, its decoded path and query, and the {param} values.
struct RouteRequest {
  const Request& raw;
  std::string path;
  std::string query;
  std::map<std::string, std::string> params;

  std::string queryParam(std::string_view name) const;  // decoded; empty when absent
  std::string header(std::string_view name) const;
};

// Method + path pattern routing; "{name}" matches one non-empty segment.
class Router {
 public:
  using Handler = std::function<Response(const RouteRequest&)>;

  void add(std::string method, std::string pattern, Handler handler);
  // Never throws: unknown paths are 404, known paths with another method 405, handler
  // failures 4xx/500, all with a JSON error body.
  Response dispatch(const Request& request) const;

  static std::string percentDecode(std::string_view text, bool plusIsSpace);
  static void splitTarget(std::string_view target, std::string& path, std::string& query);

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    Handler handler;
  };
  static std::vector<std::string> split(std::string_view path);
  static bool match(const Route& route, const std::vector<std::string>& segments,
                    std::map<std::string, std::string>& params);

  std::vector<Route> m_routes;
};

}  // namespace brelmvpn::devserver
