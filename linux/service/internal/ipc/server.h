#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/channel.hpp>
#include <boost/asio/experimental/concurrent_channel.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "internal/core/clock.h"
#include "internal/core/result.h"
#include "internal/ipc/message.h"

namespace brelmvpn::ipc {

inline constexpr const char* kDefaultSocketPath = "/var/run/brelmvpn/brelmvpn.sock";

// Deadlines and limits of the control socket; tests shrink them.
struct ServerOptions {
  std::chrono::milliseconds readTimeout{30000};
  std::chrono::milliseconds writeTimeout{10000};
  std::chrono::milliseconds broadcastWriteTimeout{5000};
  std::chrono::milliseconds acceptRetryPause{200};
  std::size_t maxMessageBytes = 1u << 20;
  // Requests of different clients run at once; a connect holds its thread for seconds.
  std::size_t handlerThreads = 8;
  std::size_t eventQueueSize = 100;
  // Given to the socket file when the group exists; its members are admitted beside the uid
  // allow-list, judged by the credentials of each connection, so users who log in after the
  // start are admitted too.
  std::string socketGroup = "brelmvpn";
};

// A request in, one reply or none out. Called on the server's handler threads; requests of
// different clients may arrive at the same time.
using MessageHandler = std::function<std::optional<Message>(const Message&)>;

// The service's control socket: admits peers on the uid allow-list or in the socket's group,
// serves each client's requests in order, and broadcasts events to every client.
class Server {
 public:
  using Options = ServerOptions;

  // The io_context runs the server's tasks; the caller runs it on a thread of its own and
  // must not call Stop from that thread.
  Server(boost::asio::io_context& io, std::string socketPath, MessageHandler handler,
         core::Clock& clock = core::SystemClock::instance(), Options options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Adds ids to the allow-list. Only before Start.
  void SetAllowedUIDs(const std::vector<std::uint32_t>& uids);
  std::set<std::uint32_t> allowedUIDs() const;

  core::Result<void> Start();
  // No new clients, every client closed, every task ended, the socket file removed.
  // Waits for a request that a handler is still working on.
  void Stop();

  // Queues an event for all clients without waiting; false when the queue was full and the
  // event was dropped.
  bool BroadcastEvent(const std::string& name, Json payload);

  // The initial allow-list: root, plus the ids of `envValue` when it is not blank, else the
  // one desktop session under `runUserDir` when there is exactly one.
  static std::set<std::uint32_t> defaultAllowedUIDs(const char* envValue, const std::string& runUserDir);

  const std::string& socketPath() const { return m_socketPath; }

 private:
  struct ClientConn;
  using Socket = boost::asio::local::stream_protocol::socket;
  using EventChannel = boost::asio::experimental::concurrent_channel<void(boost::system::error_code, Message)>;

  boost::asio::awaitable<void> acceptLoop();
  boost::asio::awaitable<void> eventBroadcaster();
  boost::asio::awaitable<void> handleClient(std::shared_ptr<ClientConn> client);
  // Whole event lines, written to every client in turn.
  boost::asio::awaitable<void> broadcastToAll(const std::string& lines);
  // The most queued events one write to a client carries.
  static constexpr std::size_t kEventBatch = 64;
  static std::string encodeLine(const Message& message);
  boost::asio::awaitable<boost::system::error_code> writeLine(ClientConn& client, const std::string& line,
                                                              std::chrono::milliseconds timeout);
  void spawnTracked(std::function<boost::asio::awaitable<void>()> task);
  void closeClient(const std::shared_ptr<ClientConn>& client);
  void applySocketGroup();

  boost::asio::io_context& m_io;
  std::string m_socketPath;
  MessageHandler m_handler;
  core::Clock& m_clock;
  Options m_options;

  std::unique_ptr<boost::asio::local::stream_protocol::acceptor> m_acceptor;
  std::map<std::string, std::shared_ptr<ClientConn>> m_clients;  // touched only on the io thread
  bool m_stopping = false;                                       // io thread only
  std::set<std::uint32_t> m_allowedUIDs;
  std::optional<std::uint32_t> m_socketGid;  // set by Start when the socket got its group
  EventChannel m_events;
  boost::asio::thread_pool m_handlerPool;

  std::mutex m_runningMu;
  bool m_running = false;

  std::mutex m_tasksMu;
  std::condition_variable m_tasksDone;
  int m_tasks = 0;
};

std::unique_ptr<Server> NewServerWithPath(boost::asio::io_context& io, const std::string& socketPath,
                                          MessageHandler handler);

}  // namespace brelmvpn::ipc
