#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brelmvpn::devserver {

// Scripted answers for tests: the next `count` requests that match get this answer
// instead of the real one, after an optional delay.
class FailureScript {
 public:
  struct Rule {
    std::string method;  // empty matches every method
    std::string path;
    std::string host;  // empty matches every Host; compared without the port, case-insensitively
    unsigned status = 500;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::int64_t count = 1;
    std::chrono::milliseconds delay{0};
  };

  static constexpr std::chrono::milliseconds kMaxDelay{60000};

  void add(Rule rule);
  void clear();
  // Takes one use of the first rule matching the request, if any.
  // `host` is the request's Host header.
  std::optional<Rule> take(const std::string& method, const std::string& path, const std::string& host = {});

 private:
  std::mutex m_mutex;
  std::vector<Rule> m_rules;
};

}  // namespace brelmvpn::devserver
