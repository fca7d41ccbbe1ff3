#pragma once

#include <optional>
#include <string>

namespace brelmvpn::testing {

// A plain blocking client of the control socket, as the desktop host would be.
class UnixClient {
 public:
  explicit UnixClient(const std::string& path);
  ~UnixClient();
  UnixClient(const UnixClient&) = delete;
  UnixClient& operator=(const UnixClient&) = delete;

  bool connected() const { return m_fd >= 0; }
  bool send(const std::string& bytes);
  // The next line without its line feed; nothing on end of stream or after `capMs` of
  // silence (a safety cap so a broken server fails the test instead of hanging it).
  std::optional<std::string> readLine(int capMs = 10000);
  // True when the server closed the connection with no further bytes.
  bool closedByPeer(int capMs = 10000);

 private:
  int m_fd = -1;
  std::string m_buffer;
};

}  // namespace brelmvpn::testing
