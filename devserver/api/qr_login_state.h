#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace brelmvpn::devserver {

// The QR sign-in sessions in memory (lost on restart). A display session is shown by a device
// that is not signed in and confirmed by one that is; its tokens are handed out by the first
// status answer after the confirmation, once. A direct session, issued by the administration
// panel for an account, is exchanged for tokens once.
class QrLoginState {
 public:
  static constexpr std::int64_t kSessionTtl = 300;

  struct DisplaySession {
    std::string secret;
    std::int64_t expiresAt = 0;
    std::optional<std::int64_t> confirmedBy;  // the account that confirmed it
  };
  struct DirectSession {
    std::int64_t userId = 0;
    std::int64_t expiresAt = 0;
  };

  // A new display session: its id, secret and expiry.
  std::pair<std::string, DisplaySession> createDisplay(std::int64_t now);
  DisplaySession* findDisplay(const std::string& id);
  void removeDisplay(const std::string& id) { m_display.erase(id); }
  // The display session whose id and secret the code names.
  DisplaySession* findByCode(const std::string& id, const std::string& secret);

  std::string createDirect(std::int64_t userId, std::int64_t now);
  // Removes and yields the direct session while it is live.
  std::optional<DirectSession> takeDirect(const std::string& id, std::int64_t now);

 private:
  std::map<std::string, DisplaySession> m_display;
  std::map<std::string, DirectSession> m_direct;
};

}  // namespace brelmvpn::devserver
