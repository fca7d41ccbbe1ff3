#pragma once

#include <libssh/libssh.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

struct SshLogin {
  std::string host;  // names the server in libssh's messages
  int port = 0;
  std::string user;
  std::string password;
  // OpenSSH's form, "SHA256:" and the unpadded base64 of the key's SHA-256; empty accepts no key.
  std::string hostKeyFingerprint;
  int timeoutSeconds = 30;
};

// The "SHA256:…" fingerprint of a server key, as `ssh-keygen -l` prints it.
core::Result<std::string> openSshFingerprint(ssh_key key);

// One logged-in libssh session with its session channel running "ip-tunnel". libssh must not be
// entered by two threads at once for one session, so every call takes the one lock here; a read
// waits for data outside the lock, so the writer is never held up by a quiet channel. Requests
// the server sends on the channel are refused by libssh itself.
class SshTunnelChannel {
 public:
  // Handshake over `fd` (taken over, libssh closes it), host-key check, password login, channel,
  // exec. The errors are the handler's start texts ("SSH handshake failed: …",
  // "failed to open SSH session channel: …", "failed to send ip-tunnel exec request: …",
  // "server rejected ip-tunnel exec request"); nothing stays open after one.
  static core::Result<std::unique_ptr<SshTunnelChannel>> open(int fd, const SshLogin& login);
  ~SshTunnelChannel();
  SshTunnelChannel(const SshTunnelChannel&) = delete;
  SshTunnelChannel& operator=(const SshTunnelChannel&) = delete;

  // How far ahead the server may send: OpenSSH's client keeps 2 MiB open, libssh on its own
  // 1.28 MB, topped up only once it is half used. A `readSome` buffer of this size lets the
  // read keep it open.
  static constexpr std::size_t kReceiveWindow = 2 * 1024 * 1024;

  // Writes all of `data`.
  core::Result<void> write(const std::uint8_t* data, std::size_t size);
  // Some bytes (at least one), waiting as long as needed. Ends with the error "EOF" when the
  // channel ends, and with "interrupted" after `interrupt`.
  core::Result<std::size_t> readSome(std::uint8_t* data, std::size_t size);
  // Makes a waiting and every later `readSome` return; the channel stays open.
  void interrupt();
  // Closes the channel and the connection; safe twice.
  void close();

 private:
  SshTunnelChannel(ssh_session session, ssh_channel channel);
  void wake();

  std::mutex m_mu;
  ssh_session m_session;
  ssh_channel m_channel;
  int m_wakeFd = -1;
  std::atomic<bool> m_interrupted{false};
  std::size_t m_readSinceTopUp = 0;
};

}  // namespace brelmvpn::tunnel
