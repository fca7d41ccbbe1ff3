#include "core/failure_script.h"

namespace brelmvpn::devserver {

void FailureScript::add(Rule rule) {
  std::lock_guard lock(m_mutex);
  m_rules.push_back(std::move(rule));
}

void FailureScript::clear() {
  std::lock_guard lock(m_mutex);
  m_rules.clear();
}

std::optional<FailureScript::Rule> FailureScript::take(const std::string& method, const std::string& path) {
  std::lock_guard lock(m_mutex);
  for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
    if (it->path != path || (!it->method.empty() && it->method != method)) continue;
    Rule hit = *it;
    if (--it->count <= 0) m_rules.erase(it);
    return hit;
  }
  return std::nullopt;
}

}  // namespace brelmvpn::devserver
