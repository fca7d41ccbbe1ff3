#pragma once

#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace brelmvpn::devserver {

using Request = boost::beast::http::request<boost::beast::http::string_body>;
using Response = boost::beast::http::response<boost::beast::http::string_body>;
using Json = nlohmann::ordered_json;

// Thrown by handlers; the router turns it into the JSON error body {"detail","code"}.
class HttpError : public std::runtime_error {
 public:
  HttpError(unsigned status, std::string detail, std::string code, std::int64_t retryAfter = 0)
      : std::runtime_error(detail), m_status(status), m_code(std::move(code)), m_retryAfter(retryAfter) {}
  unsigned status() const { return m_status; }
  const std::string& code() const { return m_code; }
  std::int64_t retryAfter() const { return m_retryAfter; }  // seconds; 0 for none

 private:
  unsigned m_status;
  std::string m_code;
  std::int64_t m_retryAfter;
};

// A 422 whose detail starts with "Validation error: ", which clients classify as bad input.
inline HttpError validationError(const std::string& message) {
  return HttpError(422, "Validation error: " + message, "validation_error");
}

// A handler's response with this header goes out chunked, without a Content-Length (the header
// itself is not sent): for clients that must cope with an answer of unknown length.
inline constexpr const char* kStreamWithoutLengthHeader = "X-Devserver-Stream";

Response jsonResponse(unsigned status, const Json& body);
Response errorResponse(unsigned status, const std::string& detail, const std::string& code);
Response emptyResponse(unsigned status);

// The request body as a JSON object; anything else is a 400.
Json parseJsonObject(const Request& request);

// The JSON object a flag's file holds; anything else throws, naming the file.
Json readJsonObjectFile(const std::filesystem::path& file);

// Field readers that name the field in their 422 answer.
std::string requireText(const Json& body, const char* field);
std::string optionalText(const Json& body, const char* field);

// ISO-8601 UTC with a "Z", whole seconds.
std::string isoTime(std::chrono::system_clock::time_point t);
// The same for a Unix time in seconds, the form the stores keep.
std::string isoTime(std::int64_t unixSeconds);

// One day of Unix time.
inline constexpr std::int64_t kDay = 86400;

}  // namespace brelmvpn::devserver
