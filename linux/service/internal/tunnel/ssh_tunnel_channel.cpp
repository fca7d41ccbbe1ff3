#include "internal/tunnel/ssh_tunnel_channel.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "internal/core/logger.h"

namespace brelmvpn::tunnel {
namespace {

constexpr int kReadPollMs = 200;
// The window is topped up once this much of it was read, as OpenSSH's client does after about
// three of its packets, so the server seldom waits and small adjusts stay few.
constexpr std::size_t kWindowTopUpBytes = 128 * 1024;

std::string errorOf(ssh_session session) {
  const char* text = ssh_get_error(session);
  return text && *text ? text : "unknown libssh error";
}

void closeSession(ssh_session session, ssh_channel channel) {
  if (channel) {
    if (ssh_channel_is_open(channel)) ssh_channel_close(channel);
    ssh_channel_free(channel);
  }
  if (session) {
    ssh_disconnect(session);
    ssh_free(session);
  }
}

}  // namespace

core::Result<std::string> openSshFingerprint(ssh_key key) {
  unsigned char* hash = nullptr;
  size_t length = 0;
  if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK) {
    return core::Error("cannot hash the server's host key");
  }
  char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
  ssh_clean_pubkey_hash(&hash);
  if (!text) return core::Error("cannot format the server's host key fingerprint");
  std::string out = text;
  ssh_string_free_char(text);
  return out;
}

core::Result<std::unique_ptr<SshTunnelChannel>> SshTunnelChannel::open(int fd, const SshLogin& login) {
  ssh_session session = ssh_new();
  if (!session) {
    ::close(fd);
    return core::Error("SSH handshake failed: cannot create an SSH session");
  }
  ssh_channel channel = nullptr;
  auto fail = [&](const std::string& text) -> core::Result<std::unique_ptr<SshTunnelChannel>> {
    closeSession(session, channel);
    return core::Error(text);
  };
  const bool noConfig = false;
  const long timeout = login.timeoutSeconds;
  const int port = login.port;
  if (ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &noConfig) != SSH_OK ||
      ssh_options_set(session, SSH_OPTIONS_HOST, login.host.c_str()) != SSH_OK ||
      ssh_options_set(session, SSH_OPTIONS_PORT, &port) != SSH_OK ||
      ssh_options_set(session, SSH_OPTIONS_USER, login.user.c_str()) != SSH_OK ||
      ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout) != SSH_OK ||
      ssh_options_set(session, SSH_OPTIONS_FD, &fd) != SSH_OK) {
    ::close(fd);
    return fail("SSH handshake failed: " + errorOf(session));
  }

  BRELM_LOG("Performing SSH handshake...");
  if (ssh_connect(session) != SSH_OK) return fail("SSH handshake failed: " + errorOf(session));
  ssh_key key = nullptr;
  if (ssh_get_server_publickey(session, &key) != SSH_OK) return fail("SSH handshake failed: " + errorOf(session));
  auto fingerprint = openSshFingerprint(key);
  ssh_key_free(key);
  if (!fingerprint) return fail("SSH handshake failed: " + fingerprint.error().message());
  if (login.hostKeyFingerprint.empty()) {
    return fail("SSH handshake failed: no host key fingerprint to check the server's key " + *fingerprint + " against");
  }
  if (*fingerprint != login.hostKeyFingerprint) {
    return fail("SSH handshake failed: host key " + *fingerprint + " does not match the expected " +
                login.hostKeyFingerprint);
  }
  if (ssh_userauth_password(session, nullptr, login.password.c_str()) != SSH_AUTH_SUCCESS) {
    return fail("SSH handshake failed: password authentication as " + login.user + " failed: " + errorOf(session));
  }
  BRELM_LOG("SSH connection established");

  BRELM_LOG("Opening SSH session channel for ip-tunnel...");
  channel = ssh_channel_new(session);
  if (!channel) return fail("failed to open SSH session channel: " + errorOf(session));
  if (ssh_channel_open_session(channel) != SSH_OK) return fail("failed to open SSH session channel: " + errorOf(session));
  if (ssh_channel_request_exec(channel, "ip-tunnel") != SSH_OK) {
    if (ssh_get_error_code(session) == SSH_REQUEST_DENIED) return fail("server rejected ip-tunnel exec request");
    return fail("failed to send ip-tunnel exec request: " + errorOf(session));
  }
  std::unique_ptr<SshTunnelChannel> out(new SshTunnelChannel(session, channel));
  if (out->m_wakeFd < 0) {
    out->close();
    return core::Error("failed to open SSH session channel: no event descriptor for the reader");
  }
  return out;
}

SshTunnelChannel::SshTunnelChannel(ssh_session session, ssh_channel channel)
    : m_session(session), m_channel(channel), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SshTunnelChannel::~SshTunnelChannel() {
  close();
  if (m_wakeFd >= 0) ::close(m_wakeFd);
}

core::Result<void> SshTunnelChannel::write(const std::uint8_t* data, std::size_t size) {
  {
    std::lock_guard lock(m_mu);
    if (!m_channel) return core::Error("channel closed");
    std::size_t done = 0;
    while (done < size) {
      const int n = ssh_channel_write(m_channel, data + done, static_cast<std::uint32_t>(size - done));
      if (n == SSH_ERROR) return core::Error(errorOf(m_session));
      done += static_cast<std::size_t>(n);
    }
  }
  // The write may have taken in channel data on the way; the reader must look again.
  wake();
  return {};
}

core::Result<std::size_t> SshTunnelChannel::readSome(std::uint8_t* data, std::size_t size) {
  bool hungUp = false;
  for (;;) {
    if (m_interrupted) return core::Error("interrupted");
    int fd = -1;
    {
      std::lock_guard lock(m_mu);
      if (!m_channel) return core::Error("channel closed");
      // A read that asks for more than the window and the buffered data together makes libssh
      // widen the window to that size; with a timeout of 0 it waits for nothing.
      const auto count = static_cast<std::uint32_t>(size);
      const int n = m_readSinceTopUp >= kWindowTopUpBytes ? ssh_channel_read_timeout(m_channel, data, count, 0, 0)
                                                          : ssh_channel_read_nonblocking(m_channel, data, count, 0);
      if (m_readSinceTopUp >= kWindowTopUpBytes && n != SSH_ERROR) m_readSinceTopUp = 0;
      if (n > 0) {
        m_readSinceTopUp += static_cast<std::size_t>(n);
        return static_cast<std::size_t>(n);
      }
      if (n == SSH_EOF || ssh_channel_is_eof(m_channel) || !ssh_channel_is_open(m_channel)) return core::Error("EOF");
      if (n == SSH_ERROR) return core::Error(errorOf(m_session));
      fd = ssh_get_fd(m_session);
    }
    // A hang-up that libssh has not turned into an error yet is one once it repeats.
    if (hungUp) return core::Error("connection closed");
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    if (::poll(fds, 2, kReadPollMs) > 0) {
      hungUp = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
      if (fds[1].revents & POLLIN) {
        std::uint64_t drained = 0;
        (void)::read(m_wakeFd, &drained, sizeof drained);
      }
    }
  }
}

void SshTunnelChannel::wake() {
  const std::uint64_t one = 1;
  (void)::write(m_wakeFd, &one, sizeof one);
}

void SshTunnelChannel::interrupt() {
  m_interrupted = true;
  wake();
}

void SshTunnelChannel::close() {
  std::lock_guard lock(m_mu);
  closeSession(m_session, m_channel);
  m_session = nullptr;
  m_channel = nullptr;
}

}  // namespace brelmvpn::tunnel
