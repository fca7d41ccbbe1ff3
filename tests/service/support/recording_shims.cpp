#include "recording_shims.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace brelmvpn::testing {
namespace {

namespace fs = std::filesystem;

// Matches the shim's `tr -c 'A-Za-z0-9' '_'`.
std::string fileKey(const std::string& call) {
  std::string key = call;
  for (char& c : key) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) c = '_';
  }
  return key;
}

}  // namespace

RecordingShims::RecordingShims() : m_dir("brelmvpn-shims") {
  fs::create_directory(m_dir.path() / "responses");
}

void RecordingShims::add(const std::string& program) {
  const std::string d = m_dir.path().string();
  std::ofstream shim(m_dir.path() / program);
  // Standard input goes to "inputs" after the call's line, so restore scripts can be read back.
  shim << "#!/bin/sh\nline=\"" << program << " $*\"\necho \"$line\" >> " << d << "/log\n"
       << "{ echo \"$line\"; cat; } >> " << d << "/inputs\n"
       << "if [ -f " << d << "/fail ] && grep -qxF -- \"$line\" " << d << "/fail; then cat " << d
       << "/message; exit 1; fi\n"
       << "resp=" << d << "/responses/$(printf '%s' \"$line\" | tr -c 'A-Za-z0-9' '_')\n"
       << "[ -f \"$resp\" ] && cat \"$resp\"\nexit 0\n";
  shim.close();
  fs::permissions(m_dir.path() / program, fs::perms(0755));
}

void RecordingShims::remove(const std::string& program) { fs::remove(m_dir.path() / program); }

void RecordingShims::failOn(const std::vector<std::string>& calls, const std::string& message) {
  std::ofstream f(m_dir.path() / "fail");
  for (const auto& c : calls) f << c << "\n";
  std::ofstream(m_dir.path() / "message") << message << "\n";
}

void RecordingShims::respond(const std::string& call, const std::string& output) {
  std::ofstream(m_dir.path() / "responses" / fileKey(call)) << output;
}

std::string RecordingShims::inputs() {
  std::ifstream f(m_dir.path() / "inputs");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove(m_dir.path() / "inputs");
  return text;
}

std::vector<std::string> RecordingShims::calls() {
  std::vector<std::string> lines;
  std::ifstream f(m_dir.path() / "log");
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  fs::remove(m_dir.path() / "log");
  return lines;
}

}  // namespace brelmvpn::testing
