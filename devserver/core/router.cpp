/*
 * Matches a request to a handler and turns the outcome, including exceptions, into a response.
 * dispatch splits the target into path and query, cuts the path into segments and tries the routes
 * in the order they were added. The first route that fits both path and method answers. Segments
 * are decoded only after the path is split, while query text stays encoded until queryParam reads
 * it.
 */
#include "core/router.h"

#include <exception>
#include <iostream>

namespace brelmvpn::devserver {

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string Router::percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A '%' without two hex digits after it is copied as it stands, so "100%" stays "100%" and
    // "%41" becomes "A".
    if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

void Router::splitTarget(std::string_view target, std::string& path, std::string& query) {
  const auto q = target.find('?');
  // Without a '?', q is npos and substr takes the whole target.
  path = std::string(target.substr(0, q));
  query = q == std::string_view::npos ? std::string() : std::string(target.substr(q + 1));
}

std::string RouteRequest::queryParam(std::string_view name) const {
  std::string_view rest = query;
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    const auto eq = pair.find('=');
    // Names are decoded before comparing, and the first match wins: "a=1&a=2" gives "1" for "a". A
    // name without '=' gives empty text, the same as an absent one.
    if (Router::percentDecode(pair.substr(0, eq), true) == name) {
      return eq == std::string_view::npos ? std::string() : Router::percentDecode(pair.substr(eq + 1), true);
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return {};
}

std::string RouteRequest::header(std::string_view name) const {
  const auto it = raw.find(boost::beast::string_view(name.data(), name.size()));
  return it == raw.end() ? std::string() : std::string(it->value());
}

std::vector<std::string> Router::split(std::string_view path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty segments are dropped, so "/a/", "//a" and "/a" are the same path, for patterns as well
    // as requests.
    if (!segment.empty()) out.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

void Router::add(std::string method, std::string pattern, Handler handler) {
  m_routes.push_back(Route{std::move(method), split(pattern), std::move(handler)});
}

bool Router::match(const Route& route, const std::vector<std::string>& segments,
                   std::map<std::string, std::string>& params) {
  // A parameter stands for one segment, so differing counts can never match.
  if (route.segments.size() != segments.size()) return false;
  std::map<std::string, std::string> found;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto& want = route.segments[i];
    if (want.size() > 2 && want.front() == '{' && want.back() == '}') {
      // Decoding happens after splitting, so "a%2Fb" stays one segment and arrives as "a/b". A '+'
      // stays a plus here.
      found[want.substr(1, want.size() - 2)] = percentDecode(segments[i], false);
    } else if (want != segments[i]) {
      return false;
    }
  }
  // Handed over only on a full match, so a failed attempt leaves the caller's map untouched.
  params = std::move(found);
  return true;
}

Response Router::dispatch(const Request& request) const {
  std::string path;
  std::string query;
  splitTarget(std::string_view(request.target().data(), request.target().size()), path, query);
  const auto segments = split(path);
  const std::string method(request.method_string());
  std::string allowed;
  // With "/x/{id}" added before "/x/list" for the same method, the first one answers both.
  for (const auto& route : m_routes) {
    std::map<std::string, std::string> params;
    if (!match(route, segments, params)) continue;
    if (route.method != method) {
      // The path fits but the method does not. The search goes on, since a later route may have
      // the right method; the methods collected here serve the 405 answer.
      if (allowed.find(route.method) == std::string::npos) allowed += (allowed.empty() ? "" : ", ") + route.method;
      continue;
    }
    try {
      RouteRequest routed{request, path, query, std::move(params)};
      return route.handler(routed);
    } catch (const HttpError& e) {
      Response res = errorResponse(e.status(), e.what(), e.code());
      if (e.retryAfter() > 0) res.set(boost::beast::http::field::retry_after, std::to_string(e.retryAfter()));
      // skip
      return res;
    } catch (const nlohmann::json::exception&) {
      // A handler that reads a field as the wrong JSON type lands here. Both this exception and
      // HttpError derive from std::exception, so the general catch has to stay last.
      return errorResponse(422, "Validation error: a field has the wrong type", "validation_error");
    } catch (const std::exception& e) {
      // The cause goes to the log only; the client gets a fixed text.
      std::cerr << "devserver: handler for " << method << " " << path << " failed: " << e.what() << "\n";
      return errorResponse(500, "Internal server error", "internal_error");
    }
  }
  if (!allowed.empty()) {
    Response res = errorResponse(405, "Method not allowed", "method_not_allowed");
    res.set(boost::beast::http::field::allow, allowed);
    return res;
  }
  return errorResponse(404, "Not found", "not_found");
}

}  // namespace brelmvpn::devserver
