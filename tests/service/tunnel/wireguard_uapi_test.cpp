#include "internal/tunnel/wireguard_uapi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "temp_dir.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using ::testing::HasSubstr;
using ::testing::Not;

// A control socket that this test process holds, answering every request with "errno=0" and
// keeping what it was sent.
class FakeEngineSocket {
 public:
  explicit FakeEngineSocket(const std::string& path) {
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    EXPECT_EQ(::listen(m_fd, 4), 0);
    m_thread = std::thread([this] {
      for (int client; (client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        char buf[4096];
        std::string request;
        while (request.find("\n\n") == std::string::npos) {
          const ssize_t n = ::recv(client, buf, sizeof buf, 0);
          if (n <= 0) break;
          request.append(buf, static_cast<std::size_t>(n));
        }
        m_received += request;
        if (!request.empty()) (void)::send(client, "errno=0\n\n", 9, MSG_NOSIGNAL);
        ::close(client);
      }
    });
  }
  ~FakeEngineSocket() {
    ::shutdown(m_fd, SHUT_RDWR);
    m_thread.join();
    ::close(m_fd);
  }
  // Read only after the requests' answers came back.
  const std::string& received() const { return m_received; }

 private:
  int m_fd = -1;
  std::string m_received;
  std::thread m_thread;
};

// Only the engine the service started may be told this tunnel's keys: a socket of that name
// that another process holds is refused before anything is sent, and the error names the clash.
TEST(WireGuardUapi, OnlyTheOwnerOfTheSocketIsTalkedTo) {
  brelm::testing::TempDir dir("brelm-uapi");
  const std::string path = (dir.path() / "brelmvpn0.sock").string();
  FakeEngineSocket engine(path);

  const WireGuardUapi ours(path, ::getpid());
  const auto ready = ours.answers();
  ASSERT_TRUE(ready);
  EXPECT_TRUE(*ready);
  ASSERT_TRUE(ours.Set("private_key=00\n"));
  EXPECT_THAT(engine.received(), HasSubstr("private_key=00"));

  const pid_t child = ::getpid() + 100000;
  const WireGuardUapi theirs(path, child);
  const auto answered = theirs.answers();
  ASSERT_FALSE(answered);
  EXPECT_EQ(answered.error().message(),
            path + " is held by another process (pid " + std::to_string(::getpid()) + "), not this service's wireguard-go (pid " +
                std::to_string(child) + "): another service instance or WireGuard program uses the device name");
  EXPECT_FALSE(theirs.Set("private_key=11\n"));
  EXPECT_FALSE(theirs.Get());
  EXPECT_THAT(engine.received(), Not(HasSubstr("private_key=11")));

  // Nothing listening yet is no clash: the engine is still starting.
  const WireGuardUapi early((dir.path() / "none.sock").string(), ::getpid());
  const auto starting = early.answers();
  ASSERT_TRUE(starting);
  EXPECT_FALSE(*starting);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
