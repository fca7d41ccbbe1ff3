#include "scripted_ssh_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "internal/tunnel/ssh_tunnel_channel.h"

namespace brelmvpn::testing {

ScriptedSshServer::ScriptedSshServer(std::string password, Exec exec, std::vector<std::uint8_t> afterExec)
    : m_password(std::move(password)), m_exec(exec), m_afterExec(std::move(afterExec)) {
  ssh_key key = nullptr;
  if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key) != SSH_OK) throw std::runtime_error("cannot make a host key");
  auto fingerprint = tunnel::openSshFingerprint(key);
  m_bind = ssh_bind_new();
  if (!fingerprint || ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_IMPORT_KEY, key) != SSH_OK) {
    throw std::runtime_error("cannot set up the host key");
  }
  m_fingerprint = *fingerprint;
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof at;
  if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  m_port = ntohs(at.sin_port);
  m_thread = std::thread([this] { serve(); });
}

ScriptedSshServer::~ScriptedSshServer() {
  m_stopping = true;
  // A client that is still connected must not keep the server's blocking reads waiting.
  if (const int client = m_client.load(); client >= 0) ::shutdown(client, SHUT_RDWR);
  m_thread.join();
  ::close(m_listener);
  ssh_bind_free(m_bind);
}

bool ScriptedSshServer::clientClosed(int ms) {
  std::unique_lock lock(m_mu);
  return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_closed; });
}

std::string ScriptedSshServer::execCommand() {
  std::lock_guard lock(m_mu);
  return m_execCommand;
}

std::uint32_t ScriptedSshServer::windowAfterSending(int ms) {
  std::unique_lock lock(m_mu);
  m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_windowAfterSending != 0; });
  return m_windowAfterSending;
}

void ScriptedSshServer::serve() {
  pollfd listening{m_listener, POLLIN, 0};
  while (!m_stopping && ::poll(&listening, 1, 100) == 0) {
  }
  if (m_stopping) return;
  const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  m_client = fd;
  ssh_session session = ssh_new();
  // libssh takes over the descriptor and closes it with the session.
  if (ssh_bind_accept_fd(m_bind, session, fd) == SSH_OK && ssh_handle_key_exchange(session) == SSH_OK) {
    converse(session);
  }
  {
    std::lock_guard lock(m_mu);
    m_closed = !m_stopping;
  }
  m_changed.notify_all();
  m_client = -1;
  ssh_disconnect(session);
  ssh_free(session);
}

namespace {
// libssh marks its message-based server calls deprecated in favour of callbacks; for a
// one-connection test server the message loop is the plainer form and still supported.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string passwordOf(ssh_message message) { return ssh_message_auth_password(message); }
#pragma GCC diagnostic pop
}  // namespace

// libssh takes in the client's window adjusts only while it waits on the connection, so the
// channel is watched until its window has not moved for half a second (10 s at most).
void ScriptedSshServer::noteWindowAfterSending(ssh_channel channel) {
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  auto movedAt = Clock::now();
  std::uint32_t window = ssh_channel_window_size(channel);
  while (!m_stopping && Clock::now() - movedAt < std::chrono::milliseconds(500) && Clock::now() < giveUp) {
    if (ssh_channel_poll_timeout(channel, 20, 0) == SSH_ERROR) return;
    if (const std::uint32_t now = ssh_channel_window_size(channel); now != window) {
      window = now;
      movedAt = Clock::now();
    }
  }
  {
    std::lock_guard lock(m_mu);
    m_windowAfterSending = window;
  }
  m_changed.notify_all();
}

// Serves requests until the client goes away: ssh_message_get and ssh_channel_read return then.
void ScriptedSshServer::converse(ssh_session session) {
  ssh_set_auth_methods(session, SSH_AUTH_METHOD_PASSWORD);
  ssh_channel channel = nullptr;
  bool tunnelling = false;
  while (!tunnelling) {
    ssh_message message = ssh_message_get(session);
    if (!message) break;
    const int type = ssh_message_type(message);
    const int subtype = ssh_message_subtype(message);
    if (type == SSH_REQUEST_AUTH && subtype == SSH_AUTH_METHOD_PASSWORD &&
        std::string(ssh_message_auth_user(message)) == "tunnel" && m_password == passwordOf(message)) {
      ssh_message_auth_reply_success(message, 0);
    } else if (type == SSH_REQUEST_CHANNEL_OPEN && subtype == SSH_CHANNEL_SESSION && !channel) {
      channel = ssh_message_channel_request_open_reply_accept(message);
    } else if (type == SSH_REQUEST_CHANNEL && subtype == SSH_CHANNEL_REQUEST_EXEC) {
      {
        std::lock_guard lock(m_mu);
        m_execCommand = ssh_message_channel_request_command(message);
      }
      if (m_exec == Exec::Accept) {
        ssh_message_channel_request_reply_success(message);
        tunnelling = true;
      } else {
        ssh_message_reply_default(message);
      }
    } else {
      ssh_message_reply_default(message);
    }
    ssh_message_free(message);
  }
  if (tunnelling) {
    if (!m_afterExec.empty()) {
      ssh_channel_write(channel, m_afterExec.data(), static_cast<std::uint32_t>(m_afterExec.size()));
      noteWindowAfterSending(channel);
    }
    char sink[4096];
    while (ssh_channel_read(channel, sink, sizeof sink, 0) > 0) {
    }
  }
  if (channel) ssh_channel_free(channel);
}

}  // namespace brelmvpn::testing
