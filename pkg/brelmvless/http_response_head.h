#pragma once

#include <boost/asio/awaitable.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brelmvless/buffered_reader.h"
#include "brelmvless/result.h"

namespace brelmvless {

// The head of an HTTP/1.x response.
struct HttpResponseHead {
  std::string version;     // "HTTP/1.1"
  int code = 0;
  std::string statusText;  // the code and its reason phrase as received: "403 Forbidden"
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;

  // Parses the status line and header lines of `head` (as BufferedReader::readHead gives it).
  static Result<HttpResponseHead> parse(std::string_view head);
};

// At most `max` bytes of the body that follows `head`: by Content-Length, chunked, or up to the
// end of the stream; what cannot be read ends the text early.
boost::asio::awaitable<std::string> readBodyPrefix(BufferedReader& reader, const HttpResponseHead& head,
                                                   std::size_t max);

// `text` without white space at either end.
std::string_view trimmed(std::string_view text);

}  // namespace brelmvless
