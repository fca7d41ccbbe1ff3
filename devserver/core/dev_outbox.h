#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// Stands in for the mail a real backend would send: the clear-text codes and links live
// here in memory for tests to read, while the database keeps only their hashes.
class DevOutbox {
 public:
  struct Message {
    std::string kind;  // "magic_code" or "reset_token"
    std::string email;
    std::string secret;
    std::string createdAt;
  };

  void add(Message message);
  std::vector<Message> find(const std::string& kind, const std::string& email) const;

 private:
  static constexpr std::size_t kCapacity = 500;
  mutable std::mutex m_mutex;
  std::vector<Message> m_messages;
};

}  // namespace brelmvpn::devserver
