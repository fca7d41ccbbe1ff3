#pragma once

#include <functional>
#include <string>

#include "internal/core/result.h"

namespace brelmvpn::core {

// Where the service's log lines go: syslog (facility daemon, info), standard error with date,
// time and source position (-debug), or standard error with date and time (install paths).
// Tests may install a sink to read what was logged.
class Logger {
 public:
  enum class Target { stderrPlain, stderrDebug, syslog };
  using Sink = std::function<void(const std::string& line)>;

  static Result<void> useSyslog(const char* tag);
  static void useStderr(bool withSourcePosition);
  // Every line also goes to the sink (and nowhere else while one is set). Empty to remove.
  static void setSink(Sink sink);

  static void write(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
};

// printf-style formatting into a std::string.
std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace brelmvpn::core

#define BRELM_LOG(...) ::brelmvpn::core::Logger::write(__FILE__, __LINE__, __VA_ARGS__)
