#include "brelmvless/http_response_head.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace brelmvless {

namespace asio = boost::asio;

namespace {

bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> HttpResponseHead::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameText(key, name)) return value;
  }
  return std::nullopt;
}

Result<HttpResponseHead> HttpResponseHead::parse(std::string_view head) {
  HttpResponseHead r;
  auto lineEnd = head.find("\r\n");
  const std::string_view status = head.substr(0, lineEnd);
  const auto space = status.find(' ');
  if (space == std::string_view::npos || status.substr(0, 5) != "HTTP/") {
    return Error("malformed HTTP response " + std::string(status.substr(0, 64)));
  }
  r.version = std::string(status.substr(0, space));
  r.statusText = std::string(trimmed(status.substr(space + 1)));
  const std::string_view code = std::string_view(r.statusText).substr(0, 3);
  const auto parsed = std::from_chars(code.data(), code.data() + code.size(), r.code);
  if (code.size() != 3 || parsed.ec != std::errc{} || parsed.ptr != code.data() + 3) {
    return Error("malformed HTTP status code " + std::string(status.substr(0, 64)));
  }
  while (lineEnd != std::string_view::npos) {
    const auto from = lineEnd + 2;
    lineEnd = head.find("\r\n", from);
    const std::string_view line = head.substr(from, lineEnd == std::string_view::npos ? head.npos : lineEnd - from);
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return Error("malformed HTTP header line");
    r.headers.emplace_back(std::string(line.substr(0, colon)), std::string(trimmed(line.substr(colon + 1))));
  }
  return r;
}

asio::awaitable<std::string> readBodyPrefix(BufferedReader& reader, const HttpResponseHead& head, std::size_t max) {
  std::string body;
  const auto append = [&](std::size_t want) -> asio::awaitable<bool> {
    std::string piece(std::min(want, max - body.size()), '\0');
    auto done = co_await reader.readExact(asio::buffer(piece));
    if (!done) co_return false;
    body += piece;
    co_return true;
  };
  const auto encoding = head.header("Transfer-Encoding");
  if (encoding && trimmed(*encoding) == "chunked") {
    while (body.size() < max) {
      auto line = co_await reader.readLine(1024);
      if (!line) break;
      std::size_t size = 0;
      const std::string_view digits = trimmed(line.value());
      const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
      if (parsed.ec != std::errc{} || size == 0) break;
      auto ok = co_await append(size);
      if (!ok || body.size() >= max) break;
      auto crlf = co_await reader.readLine(16);
      if (!crlf) break;
    }
    co_return body;
  }
  if (const auto length = head.header("Content-Length")) {
    std::size_t size = 0;
    const std::string_view digits = trimmed(*length);
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (parsed.ec == std::errc{} && size > 0) (void)co_await append(size);
    co_return body;
  }
  while (body.size() < max) {
    std::string piece(max - body.size(), '\0');
    auto n = co_await reader.readSome(asio::buffer(piece));
    if (!n || n.value() == 0) break;
    body.append(piece, 0, n.value());
  }
  co_return body;
}

}  // namespace brelmvless
