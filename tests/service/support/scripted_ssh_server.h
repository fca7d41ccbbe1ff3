#pragma once

#include <libssh/libssh.h>
#include <libssh/server.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brelmvpn::testing {

// An SSH server of libssh's server side on 127.0.0.1 for one client, for what sshd cannot be made
// to do: it lets "tunnel" in with the given password, opens a session channel and then refuses
// the "exec" request, or accepts it and sends `afterExec` on the channel. It notes when the
// client closes the connection, and how far ahead the client lets it send once it has read
// `afterExec`.
class ScriptedSshServer {
 public:
  enum class Exec { Refuse, Accept };

  ScriptedSshServer(std::string password, Exec exec, std::vector<std::uint8_t> afterExec = {});
  ~ScriptedSshServer();
  ScriptedSshServer(const ScriptedSshServer&) = delete;
  ScriptedSshServer& operator=(const ScriptedSshServer&) = delete;

  int port() const { return m_port; }
  // The host key's "SHA256:…" fingerprint.
  const std::string& fingerprint() const { return m_fingerprint; }
  // Whether the client has closed the connection, waiting up to `ms` for it.
  bool clientClosed(int ms);
  // The command of the exec request, once one came.
  std::string execCommand();
  // The channel window the client had granted once `afterExec` was sent and the window stopped
  // moving, waiting up to `ms` for it; 0 when it did not come.
  std::uint32_t windowAfterSending(int ms);

 private:
  void serve();
  void converse(ssh_session session);
  void noteWindowAfterSending(ssh_channel channel);

  std::string m_password;
  Exec m_exec;
  std::vector<std::uint8_t> m_afterExec;
  ssh_bind m_bind = nullptr;  // owns the host key
  std::string m_fingerprint;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<int> m_client{-1};
  std::atomic<bool> m_stopping{false};
  std::mutex m_mu;
  std::condition_variable m_changed;
  bool m_closed = false;
  std::string m_execCommand;
  std::uint32_t m_windowAfterSending = 0;
  std::thread m_thread;
};

}  // namespace brelmvpn::testing
