#include "internal/ipc/server.h"

#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "internal/core/json_framer.h"
#include "internal/core/json_wire.h"
#include "internal/core/logger.h"
#include "internal/core/random_uuid.h"
#include "internal/core/text.h"
#include "internal/ipc/peer_credentials.h"

namespace brelmvpn::ipc {

namespace asio = boost::asio;
using boost::system::error_code;

struct Server::ClientConn {
  ClientConn(std::string clientId, Socket s)
      : id(std::move(clientId)), socket(std::move(s)), writeLock(socket.get_executor(), 1) {}

  std::string id;
  Socket socket;
  // Holds a token while one message is being written, so replies and events never interleave.
  asio::experimental::channel<void(error_code)> writeLock;
};

namespace {

error_code makeDirs(const std::string& dir) {
  if (dir.empty()) return {};
  std::string path;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    path = dir.substr(0, pos);
    if (path.empty()) continue;
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return {errno, boost::system::system_category()};
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return {errno, boost::system::system_category()};
  if (!S_ISDIR(st.st_mode)) return {ENOTDIR, boost::system::system_category()};
  return {};
}

std::string parentDir(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

Server::Server(asio::io_context& io, std::string socketPath, MessageHandler handler, core::Clock& clock,
               Options options)
    : m_io(io),
      m_socketPath(std::move(socketPath)),
      m_handler(std::move(handler)),
      m_clock(clock),
      m_options(std::move(options)),
      m_allowedUIDs(defaultAllowedUIDs(std::getenv("BRELMVPN_ALLOW_UIDS"), "/run/user")),
      m_events(io.get_executor(), m_options.eventQueueSize),
      m_handlerPool(m_options.handlerThreads) {}

Server::~Server() {
  Stop();
  m_handlerPool.join();
}

std::set<std::uint32_t> Server::defaultAllowedUIDs(const char* envValue, const std::string& runUserDir) {
  std::set<std::uint32_t> uids{0};
  const std::string env = core::trimSpace(envValue ? envValue : "");
  if (!env.empty()) {
    std::size_t start = 0;
    while (start <= env.size()) {
      auto end = env.find(',', start);
      if (end == std::string::npos) end = env.size();
      if (auto uid = core::parseUint32(core::trimSpace(std::string_view(env).substr(start, end - start)))) {
        uids.insert(*uid);
      }
      start = end + 1;
    }
    return uids;
  }

  DIR* dir = ::opendir(runUserDir.c_str());
  if (!dir) return uids;
  std::vector<std::uint32_t> sessions;
  while (dirent* entry = ::readdir(dir)) {
    auto uid = core::parseUint32(entry->d_name);
    if (!uid || *uid == 0) continue;
    struct stat st {};
    const std::string path = runUserDir + "/" + entry->d_name;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) sessions.push_back(*uid);
  }
  ::closedir(dir);
  if (sessions.size() == 1) {
    uids.insert(sessions.front());
    BRELM_LOG("IPC: auto-allowed desktop uid %u (single /run/user session)", sessions.front());
  } else if (sessions.size() > 1) {
    BRELM_LOG("IPC: %zu desktop sessions under /run/user; peer allow-list is root+env only (set BRELMVPN_ALLOW_UIDS)",
              sessions.size());
  }
  return uids;
}

void Server::SetAllowedUIDs(const std::vector<std::uint32_t>& uids) {
  if (m_allowedUIDs.empty()) m_allowedUIDs.insert(0);
  m_allowedUIDs.insert(uids.begin(), uids.end());
}

std::set<std::uint32_t> Server::allowedUIDs() const { return m_allowedUIDs; }

core::Result<void> Server::Start() {
  std::lock_guard running(m_runningMu);
  if (m_running) return core::Error("server already running");

  const std::string dir = parentDir(m_socketPath);
  if (auto ec = makeDirs(dir)) {
    return core::Error(core::strprintf("failed to create socket directory %s: %s", dir.c_str(), ec.message().c_str()));
  }
  struct stat st {};
  if (::lstat(m_socketPath.c_str(), &st) == 0 && ::unlink(m_socketPath.c_str()) != 0) {
    return core::Error(
        core::strprintf("failed to remove stale socket %s: %s", m_socketPath.c_str(), std::strerror(errno)));
  }

  auto acceptor = std::make_unique<asio::local::stream_protocol::acceptor>(m_io);
  error_code ec;
  acceptor->open(asio::local::stream_protocol(), ec);
  if (!ec) acceptor->bind(asio::local::stream_protocol::endpoint(m_socketPath), ec);
  if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    return core::Error(core::strprintf("failed to create unix socket: listen unix %s: %s", m_socketPath.c_str(),
                                       ec.message().c_str()));
  }
  if (::chmod(m_socketPath.c_str(), 0660) != 0) {
    const int err = errno;
    acceptor->close();
    ::unlink(m_socketPath.c_str());
    return core::Error(core::strprintf("failed to set socket permissions: %s", std::strerror(err)));
  }
  applySocketGroup();

  m_acceptor = std::move(acceptor);
  m_running = true;
  asio::post(m_io, [this] { m_stopping = false; });
  spawnTracked([this] { return acceptLoop(); });
  spawnTracked([this] { return eventBroadcaster(); });
  BRELM_LOG("IPC server started on %s", m_socketPath.c_str());
  return {};
}

void Server::applySocketGroup() {
  if (m_options.socketGroup.empty()) return;
  std::array<char, 4096> buf{};
  group grp{};
  group* found = nullptr;
  if (::getgrnam_r(m_options.socketGroup.c_str(), &grp, buf.data(), buf.size(), &found) != 0 || !found) return;
  // A service started with the group as its own creates the socket with it already.
  struct stat st {};
  const bool hasGroup = ::stat(m_socketPath.c_str(), &st) == 0 && st.st_gid == found->gr_gid;
  if (!hasGroup && ::chown(m_socketPath.c_str(), static_cast<uid_t>(-1), found->gr_gid) != 0) {
    BRELM_LOG("IPC: could not give the socket group %s: %s", m_options.socketGroup.c_str(), std::strerror(errno));
    return;
  }
  m_socketGid = found->gr_gid;
}

void Server::spawnTracked(std::function<asio::awaitable<void>()> task) {
  {
    std::lock_guard lock(m_tasksMu);
    ++m_tasks;
  }
  asio::co_spawn(m_io, std::move(task), [this](const std::exception_ptr& failure) {
    if (failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        BRELM_LOG("IPC: task ended with an unexpected failure: %s", e.what());
      }
    }
    std::lock_guard lock(m_tasksMu);
    if (--m_tasks == 0) m_tasksDone.notify_all();
  });
}

void Server::Stop() {
  {
    std::lock_guard running(m_runningMu);
    if (!m_running) return;
    m_running = false;
  }
  asio::post(m_io, [this] {
    m_stopping = true;
    error_code ignored;
    if (m_acceptor) m_acceptor->close(ignored);
    m_events.cancel();
    for (auto& [id, client] : m_clients) client->socket.close(ignored);
  });
  {
    std::unique_lock lock(m_tasksMu);
    m_tasksDone.wait(lock, [this] { return m_tasks == 0; });
  }
  // The tasks are gone; reset the acceptor on the io thread's behalf is safe now.
  m_acceptor.reset();
  m_events.reset();
  if (::unlink(m_socketPath.c_str()) != 0 && errno != ENOENT) {
    BRELM_LOG("IPC: failed to remove socket %s: %s", m_socketPath.c_str(), std::strerror(errno));
  }
  BRELM_LOG("IPC server stopped");
}

bool Server::BroadcastEvent(const std::string& name, Json payload) {
  Message event = NewEvent(name, std::move(payload), m_clock);
  if (!m_events.try_send(error_code{}, std::move(event))) {
    BRELM_LOG("Event channel full, dropping event");
    return false;
  }
  return true;
}

asio::awaitable<void> Server::acceptLoop() {
  for (;;) {
    auto [ec, socket] = co_await m_acceptor->async_accept(asio::as_tuple(asio::use_awaitable));
    if (m_stopping) co_return;
    if (ec) {
      BRELM_LOG("Accept error: %s", ec.message().c_str());
      // Out of descriptors and the like: pause instead of spinning.
      co_await m_clock.sleep(m_options.acceptRetryPause);
      if (m_stopping) co_return;
      continue;
    }
    if (!authorizePeer(socket.native_handle(), m_allowedUIDs, m_socketGid)) {
      BRELM_LOG("IPC: rejected unauthorized peer (uid not in allow-list)");
      error_code ignored;
      socket.close(ignored);
      continue;
    }
    // Writes go out at once or not at all, so a full socket buffer never blocks the io thread.
    error_code modeEc;
    socket.non_blocking(true, modeEc);
    if (modeEc) {
      BRELM_LOG("IPC: could not make a client socket non-blocking: %s", modeEc.message().c_str());
      error_code ignored;
      socket.close(ignored);
      continue;
    }
    auto client = std::make_shared<ClientConn>(core::newRandomUUID(), std::move(socket));
    m_clients.emplace(client->id, client);
    BRELM_LOG("Client connected: %s", client->id.c_str());
    spawnTracked([this, client] { return handleClient(client); });
  }
}

asio::awaitable<void> Server::eventBroadcaster() {
  for (;;) {
    // Stop's cancel reaches only a receive already waiting; one begun after it would never end.
    if (m_stopping) co_return;
    auto [ec, event] = co_await m_events.async_receive(asio::as_tuple(asio::use_awaitable));
    if (ec || m_stopping) co_return;
    // Events queued behind this one go out with it: one write per client and one wake-up of each
    // reader for the lot, instead of a trip through the loop and a write per event.
    std::string lines = encodeLine(event);
    for (std::size_t batched = 1; batched < kEventBatch; ++batched) {
      const bool more = m_events.try_receive([&lines](const error_code& queued, Message next) {
        if (!queued) lines += encodeLine(next);
      });
      if (!more) break;
    }
    co_await broadcastToAll(lines);
  }
}

asio::awaitable<void> Server::broadcastToAll(const std::string& lines) {
  std::vector<std::shared_ptr<ClientConn>> snapshot;
  snapshot.reserve(m_clients.size());
  for (const auto& [id, client] : m_clients) snapshot.push_back(client);
  for (const auto& client : snapshot) {
    if (m_stopping) co_return;
    const error_code ec = co_await writeLine(*client, lines, m_options.broadcastWriteTimeout);
    if (ec) {
      BRELM_LOG("Broadcast error: %s", ec.message().c_str());
      // A write cut off by its deadline leaves half a line on the stream; the client's own
      // task sees the closed socket and removes it.
      error_code ignored;
      client->socket.close(ignored);
    }
  }
}

std::string Server::encodeLine(const Message& message) {
  std::string line = core::JsonWire::encode(message.toJson());
  line += '\n';
  return line;
}

asio::awaitable<error_code> Server::writeLine(ClientConn& client, const std::string& line,
                                              std::chrono::milliseconds timeout) {
  const error_code none;
  // The lock is mostly free and the line mostly fits the socket buffer: both are taken at once, and
  // only a busy lock or the rest of a long line waits (with its deadline) on the io thread's loop.
  if (!client.writeLock.try_send(none)) {
    auto [lockEc] = co_await client.writeLock.async_send(none, asio::as_tuple(asio::use_awaitable));
    if (lockEc) co_return lockEc;
  }
  error_code ec;
  std::size_t sent = client.socket.write_some(asio::buffer(line), ec);
  if (ec == asio::error::would_block || ec == asio::error::try_again) {
    sent = 0;
    ec = {};
  }
  if (!ec && sent < line.size()) {
    using namespace asio::experimental::awaitable_operators;
    auto outcome = co_await (asio::async_write(client.socket, asio::buffer(line.data() + sent, line.size() - sent),
                                               asio::as_tuple(asio::use_awaitable)) ||
                             m_clock.sleep(timeout));
    ec = outcome.index() == 1 ? error_code(asio::error::timed_out) : std::get<0>(std::get<0>(outcome));
  }
  client.writeLock.try_receive([](error_code) {});
  co_return ec;
}

void Server::closeClient(const std::shared_ptr<ClientConn>& client) {
  m_clients.erase(client->id);
  error_code ignored;
  client->socket.close(ignored);
  BRELM_LOG("Client disconnected: %s", client->id.c_str());
}

asio::awaitable<void> Server::handleClient(std::shared_ptr<ClientConn> client) {
  core::JsonFramer framer(m_options.maxMessageBytes);
  std::array<char, 16384> buf{};
  const char* id = client->id.c_str();

  while (!m_stopping) {
    auto frame = framer.next();
    if (frame.state == core::JsonFramer::State::tooLarge || frame.state == core::JsonFramer::State::invalid) {
      BRELM_LOG("Decode error for client %s: %s", id, frame.error.c_str());
      break;
    }
    if (frame.state == core::JsonFramer::State::needMore) {
      using namespace asio::experimental::awaitable_operators;
      auto outcome = co_await (client->socket.async_read_some(asio::buffer(buf), asio::as_tuple(asio::use_awaitable)) ||
                               m_clock.sleep(m_options.readTimeout));
      // A read deadline is no error: what was received stays the start of the next message.
      if (outcome.index() == 1) continue;
      auto [ec, n] = std::get<0>(outcome);
      if (ec == asio::error::eof && !framer.midValue()) {
        BRELM_LOG("Client %s: EOF, disconnecting", id);
        break;
      }
      if (ec) {
        BRELM_LOG("Decode error for client %s: %s", id,
                  ec == asio::error::eof ? "unexpected EOF" : ec.message().c_str());
        break;
      }
      framer.append(std::string_view(buf.data(), n));
      continue;
    }

    Json parsed;
    try {
      parsed = Json::parse(frame.text);
    } catch (const Json::parse_error& e) {
      BRELM_LOG("Decode error for client %s: %s", id, e.what());
      break;
    }
    auto decoded = Message::fromJson(parsed);
    if (!decoded) {
      BRELM_LOG("Decode error for client %s: %s", id, decoded.error().message().c_str());
      break;
    }
    const Message& request = *decoded;
    const std::size_t payloadSize = request.Payload.is_null() ? 0 : request.Payload.dump().size();
    BRELM_LOG("IPC received from %s: type=%s method=%s id=%s payloadSize=%zu", id, request.Type.c_str(),
              request.Method.c_str(), request.ID.c_str(), payloadSize);
    if (request.Type != kTypeRequest) continue;

    // The handler may block (a connect takes seconds), so it runs off the io thread.
    // A named task: GCC 12 destroys a lambda temporary inside a co_await expression twice.
    MessageHandler* handler = &m_handler;
    auto task = [handler, request]() -> asio::awaitable<std::optional<Message>> { co_return (*handler)(request); };
    std::optional<Message> reply;
    try {
      reply = co_await asio::co_spawn(m_handlerPool, task, asio::use_awaitable);
    } catch (const std::exception& e) {
      BRELM_LOG("IPC: handler failed for client %s: %s", id, e.what());
      break;
    }
    if (!reply || m_stopping) continue;
    const std::string line = encodeLine(*reply);
    const error_code ec = co_await writeLine(*client, line, m_options.writeTimeout);
    if (ec) {
      BRELM_LOG("Encode error for client %s: %s", id, ec.message().c_str());
      break;
    }
    BRELM_LOG("IPC response sent to %s: id=%s error=%s", id, reply->ID.c_str(), core::quoteText(reply->Error).c_str());
  }
  closeClient(client);
}

std::unique_ptr<Server> NewServerWithPath(asio::io_context& io, const std::string& socketPath, MessageHandler handler) {
  return std::make_unique<Server>(io, socketPath, std::move(handler));
}

}  // namespace brelmvpn::ipc
