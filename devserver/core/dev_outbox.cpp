#include "core/dev_outbox.h"

namespace brelmvpn::devserver {

void DevOutbox::add(Message message) {
  std::lock_guard lock(m_mutex);
  if (m_messages.size() >= kCapacity) m_messages.erase(m_messages.begin());
  m_messages.push_back(std::move(message));
}

std::vector<DevOutbox::Message> DevOutbox::find(const std::string& kind, const std::string& email) const {
  std::lock_guard lock(m_mutex);
  std::vector<Message> out;
  for (const auto& m : m_messages) {
    if (m.kind == kind && (email.empty() || m.email == email)) out.push_back(m);
  }
  return out;
}

}  // namespace brelmvpn::devserver
