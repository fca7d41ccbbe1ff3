#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace brelmvpn::testing {

// A directory of stand-ins for system programs: each call appends "<program> <args>" to a
// log (and with its standard input to a second one); a call listed by failOn exits 1 printing the failure message; a call given a
// response prints it and exits 0.
class RecordingShims {
 public:
  RecordingShims();
  RecordingShims(const RecordingShims&) = delete;
  RecordingShims& operator=(const RecordingShims&) = delete;

  const std::filesystem::path& dir() const { return m_dir.path(); }
  void add(const std::string& program);
  void remove(const std::string& program);
  void failOn(const std::vector<std::string>& calls, const std::string& message = "iptables: boom.");
  void respond(const std::string& call, const std::string& output);
  // The calls since the last look, in order.
  std::vector<std::string> calls();
  // Every call's line followed by what it read on standard input, since the last look.
  std::string inputs();

 private:
  brelm::testing::TempDir m_dir;
};

}  // namespace brelmvpn::testing
