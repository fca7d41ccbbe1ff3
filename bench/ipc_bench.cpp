// Control-socket figures: the ping round trip through the real server against a socket-pair
// round trip on one thread (the baseline: the kernel's part alone, same machine, same run) and
// against one to an echo thread (the kernel's part and two thread wake-ups), and a stateChanged
// event's fan-out to 10 clients, in wall time and in the server io thread's CPU time.
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_outcome.h"
#include "internal/core/logger.h"
#include "internal/ipc/server.h"
#include "unix_client.h"

namespace {

using Clock = std::chrono::steady_clock;
using brelmvpn::ipc::Json;

double microsSince(Clock::time_point start, int count) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

const std::string kPing = R"({"id":"1","type":"request","method":"ping"})";

// The kernel's own round trip through a socket pair: the request there and its echo back, both
// ends on this thread, so no wake-up of another thread is in it.
double socketPairRoundTrip(int rounds) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  char buf[256];
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    (void)::send(fds[0], kPing.data(), kPing.size(), 0);
    const ssize_t n = ::recv(fds[1], buf, sizeof buf, 0);
    (void)::send(fds[1], buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0)), 0);
    (void)::recv(fds[0], buf, sizeof buf, 0);
  }
  const double us = microsSince(start, rounds);
  ::close(fds[0]);
  ::close(fds[1]);
  return us;
}

// The same with the echo on a thread of its own, which sleeps in recv: the two wake-ups a round
// trip to any server thread pays on top of the kernel's part.
double threadEchoRoundTrip(int rounds) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  std::thread echo([fd = fds[1], rounds] {
    char buf[256];
    for (int i = 0; i < rounds; ++i) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0 || ::send(fd, buf, static_cast<std::size_t>(n), 0) != n) return;
    }
  });
  char buf[256];
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    (void)::send(fds[0], kPing.data(), kPing.size(), 0);
    (void)::recv(fds[0], buf, sizeof buf, 0);
  }
  const double us = microsSince(start, rounds);
  echo.join();
  ::close(fds[0]);
  ::close(fds[1]);
  return us;
}

// The CPU time the thread running `io` has used so far: on a busy machine the wall time per event
// says more about the scheduler than about the server.
double threadCpuMicros(boost::asio::io_context& io) {
  std::promise<double> used;
  boost::asio::post(io, [&used] {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    used.set_value(static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3);
  });
  return used.get_future().get();
}

}  // namespace

int main() {
  brelmvpn::core::Logger::setSink([](const std::string&) {});
  const std::string dir = std::filesystem::temp_directory_path() / ("brelmvpn-bench-" + std::to_string(::getpid()));
  const std::string path = dir + "/ipc.sock";

  boost::asio::io_context io;
  auto work = boost::asio::make_work_guard(io);
  brelmvpn::ipc::Server server(io, path, [](const brelmvpn::ipc::Message& m) {
    return std::optional(brelmvpn::ipc::NewResponse(m.ID, Json{{"pong", true}}));
  });
  server.SetAllowedUIDs({static_cast<std::uint32_t>(::getuid())});
  std::thread ioThread([&io] { io.run(); });
  if (!server.Start()) return 1;

  constexpr int kRounds = 5000;
  const double baseline = socketPairRoundTrip(kRounds);
  const double withWakeUps = threadEchoRoundTrip(kRounds);

  const std::string& ping = kPing;
  auto start = Clock::now();
  {
    // Closed before the fan-out: a connected client that reads no events fills its socket buffer
    // and holds every broadcast for the write deadline.
    brelmvpn::testing::UnixClient client(path);
    for (int i = 0; i < kRounds; ++i) {
      client.send(ping);
      if (!client.readLine()) return 1;
    }
  }
  const double pingUs = microsSince(start, kRounds);
  std::printf(
      "ipc ping round trip: %.1f us (socket-pair round trip %.1f us, ratio %.1fx; with an echo thread's two wake-ups "
      "%.1f us, ratio %.1fx)\n",
      pingUs, baseline, brelm::bench::ratio(pingUs, baseline, "ping against the socket pair"), withWakeUps,
      brelm::bench::ratio(pingUs, withWakeUps, "ping against the echo thread"));

  constexpr int kClients = 10;
  constexpr int kEvents = 2000;
  std::vector<std::unique_ptr<brelmvpn::testing::UnixClient>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<brelmvpn::testing::UnixClient>(path));
    clients.back()->send(ping);  // registered once its reply is back
    if (!clients.back()->readLine()) return 1;
  }
  const double ioCpuBefore = threadCpuMicros(io);
  start = Clock::now();
  std::vector<std::thread> readers;
  std::atomic<int> cutOff{0};
  for (auto& c : clients) {
    readers.emplace_back([&c, &cutOff] {
      for (int i = 0; i < kEvents; ++i) {
        if (!c->readLine()) {
          ++cutOff;
          return;
        }
      }
    });
  }
  int sent = 0;
  int refused = 0;
  while (sent < kEvents) {
    if (server.BroadcastEvent("stateChanged", Json{{"state", "connected"}})) {
      ++sent;
    } else {
      // Queue full: wait for the broadcaster instead of taking the core it needs.
      ++refused;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  for (auto& r : readers) r.join();
  const double perEventUs = microsSince(start, kEvents);
  if (cutOff > 0) {
    std::printf("stateChanged fan-out: %d of %d clients were cut off before the last event\n", cutOff.load(), kClients);
    return 1;
  }
  const double ioCpuPerEventUs = (threadCpuMicros(io) - ioCpuBefore) / kEvents;
  std::printf(
      "stateChanged fan-out to %d clients: %.1f us per event (%.0f deliveries/s; %.1fx one socket-pair round trip; "
      "%d offers found the queue full)\n"
      "  server io thread: %.1f us of CPU per event (the rest of the wall time it waits for the core or the readers)\n",
      kClients, perEventUs, kClients * 1e6 / perEventUs,
      brelm::bench::ratio(perEventUs, baseline, "fan-out against the socket pair"), refused, ioCpuPerEventUs);

  clients.clear();
  server.Stop();
  work.reset();
  io.stop();
  ioThread.join();
  std::filesystem::remove_all(dir);
  return brelm::bench::exitStatus();
}
