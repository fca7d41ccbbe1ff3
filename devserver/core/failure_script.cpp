#include "core/failure_script.h"

#include <algorithm>
#include <cctype>

namespace brelmvpn::devserver {

void FailureScript::add(Rule rule) {
  std::lock_guard lock(m_mutex);
  m_rules.push_back(std::move(rule));
}

void FailureScript::clear() {
  std::lock_guard lock(m_mutex);
  m_rules.clear();
}

namespace {
// "Name:443" and "[::1]:8080" to the bare, lower-case name.
std::string bareHost(std::string host) {
  if (!host.empty() && host.front() == '[') {
    host = host.substr(1, host.find(']') - 1);
  } else if (const auto colon = host.find(':'); colon != std::string::npos && host.find(':', colon + 1) == std::string::npos) {
    host.erase(colon);
  }
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}
}  // namespace

std::optional<FailureScript::Rule> FailureScript::take(const std::string& method, const std::string& path,
                                                       const std::string& host) {
  std::lock_guard lock(m_mutex);
  const std::string requestHost = bareHost(host);
  for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
    if (it->path != path || (!it->method.empty() && it->method != method)) continue;
    if (!it->host.empty() && bareHost(it->host) != requestHost) continue;
    Rule hit = *it;
    if (--it->count <= 0) m_rules.erase(it);
    return hit;
  }
  return std::nullopt;
}

}  // namespace brelmvpn::devserver
