#include "recording_shims.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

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

RecordingShims::RecordingShims() {
  char tmpl[] = "/tmp/brelmvpn-shims-XXXXXX";
  if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  m_dir = tmpl;
  fs::create_directory(m_dir / "responses");
}

RecordingShims::~RecordingShims() {
  std::error_code ignored;
  fs::remove_all(m_dir, ignored);
}

void RecordingShims::add(const std::string& program) {
  const std::string d = m_dir.string();
  std::ofstream shim(m_dir / program);
  shim << "#!/bin/sh\nline=\"" << program << " $*\"\necho \"$line\" >> " << d << "/log\n"
       << "if [ -f " << d << "/fail ] && grep -qxF -- \"$line\" " << d << "/fail; then cat " << d
       << "/message; exit 1; fi\n"
       << "resp=" << d << "/responses/$(printf '%s' \"$line\" | tr -c 'A-Za-z0-9' '_')\n"
       << "[ -f \"$resp\" ] && cat \"$resp\"\nexit 0\n";
  shim.close();
  fs::permissions(m_dir / program, fs::perms(0755));
}

void RecordingShims::remove(const std::string& program) { fs::remove(m_dir / program); }

void RecordingShims::failOn(const std::vector<std::string>& calls, const std::string& message) {
  std::ofstream f(m_dir / "fail");
  for (const auto& c : calls) f << c << "\n";
  std::ofstream(m_dir / "message") << message << "\n";
}

void RecordingShims::respond(const std::string& call, const std::string& output) {
  std::ofstream(m_dir / "responses" / fileKey(call)) << output;
}

std::vector<std::string> RecordingShims::calls() {
  std::vector<std::string> lines;
  std::ifstream f(m_dir / "log");
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  fs::remove(m_dir / "log");
  return lines;
}

}  // namespace brelmvpn::testing
