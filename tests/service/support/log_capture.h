#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace brelmvpn::testing {

// Collects the service's log lines for the life of the object.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // True when some line contains the text.
  bool contains(const std::string& text) const { return count(text) > 0; }
  // How many lines contain the text.
  int count(const std::string& text) const;

 private:
  mutable std::mutex m_mu;
  std::vector<std::string> m_lines;
};

}  // namespace brelmvpn::testing
