#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <pthread.h>
#include <signal.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "brelmvless/splice_stream.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using asio::ip::tcp;

// Two connected loopback sockets: `near` for the code under test, `far` for the peer.
struct SocketPair {
  tcp::socket near;
  tcp::socket far;
};

SocketPair connectedPair(asio::io_context& io) {
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  tcp::socket far(io);
  far.connect(acceptor.local_endpoint());
  tcp::socket near = acceptor.accept();
  return {std::move(near), std::move(far)};
}

std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

void abort(tcp::socket& socket) {
  socket.set_option(asio::socket_base::linger(true, 0));  // RST instead of FIN
  socket.close();
}

// `from`'s peer writes `sent` and then ends as `fromEnd` says; `to`'s peer reads until its
// end or, when `toAborts`, aborts after the first MiB. The splice runs on a thread with
// SIGPIPE blocked, as the forwarder's flow thread is.
struct Outcome {
  SpliceEnd end;
  std::size_t moved = 0;
  std::vector<std::uint8_t> received;
};

// Runs the splice as the forwarder does: on a thread of its own with SIGPIPE blocked.
void spliceOnFlowThread(asio::io_context& io, tcp::socket& from, tcp::socket& to, Outcome& outcome) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        outcome.end = co_await spliceStream(from, to, [&](std::size_t n) { outcome.moved += n; });
        boost::system::error_code ignored;
        to.shutdown(tcp::socket::shutdown_send, ignored);
        if (outcome.end.kind != SpliceEnd::Kind::endOfStream) {
          from.close(ignored);
          to.close(ignored);
        }
      },
      asio::detached);
  io.run();
}

enum class FromEnd { fin, reset };

Outcome run(const std::vector<std::uint8_t>& sent, FromEnd fromEnd, bool toAborts) {
  asio::io_context io;
  auto from = connectedPair(io);
  auto to = connectedPair(io);
  Outcome outcome;
  std::thread writer([&] {
    boost::system::error_code ec;
    asio::write(from.far, asio::buffer(sent), ec);
    if (fromEnd == FromEnd::fin) {
      from.far.shutdown(tcp::socket::shutdown_send, ec);
    } else {
      abort(from.far);
    }
  });
  std::thread reader([&] {
    std::vector<std::uint8_t> chunk(64 * 1024);
    boost::system::error_code ec;
    for (;;) {
      const auto n = to.far.read_some(asio::buffer(chunk), ec);
      if (ec) break;
      outcome.received.insert(outcome.received.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
      if (toAborts && outcome.received.size() >= (1u << 20)) {
        abort(to.far);
        break;
      }
    }
  });
  std::thread splicer([&] { spliceOnFlowThread(io, from.near, to.near, outcome); });
  writer.join();
  splicer.join();
  reader.join();
  return outcome;
}

TEST(SpliceStream, EveryByteArrivesInOrderAndTheEndOfTheStreamIsReported) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{65536}, std::size_t{5} << 20}) {
    const auto sent = pattern(size);
    const auto outcome = run(sent, FromEnd::fin, false);
    EXPECT_EQ(outcome.end.kind, SpliceEnd::Kind::endOfStream) << size;
    EXPECT_EQ(outcome.moved, size);
    EXPECT_TRUE(outcome.received == sent) << size << " bytes sent, " << outcome.received.size() << " received";
  }
}

// A reset on either side ends the splice with the side that failed; a write into a socket
// whose peer is gone is an error, not a signal that ends the process.
TEST(SpliceStream, AResetOnEitherSideIsReportedAsThatSidesFailure) {
  const auto sent = pattern(std::size_t{16} << 20);
  const auto written = run(sent, FromEnd::fin, true);
  EXPECT_EQ(written.end.kind, SpliceEnd::Kind::writeFailed);
  EXPECT_TRUE(written.end.error);
  EXPECT_LT(written.moved, sent.size());

  const auto read = run(pattern(1000), FromEnd::reset, false);
  EXPECT_EQ(read.end.kind, SpliceEnd::Kind::readFailed);
  EXPECT_TRUE(read.end.error);
}

// The other direction's read already took the reset: the splice's write meets a socket that
// is gone (EPIPE), which raises SIGPIPE unless the thread blocks it.
TEST(SpliceStream, AWriteToASocketWhosePeerIsGoneIsAnErrorNotASignal) {
  asio::io_context io;
  auto from = connectedPair(io);
  auto to = connectedPair(io);
  abort(to.far);
  std::uint8_t byte = 0;
  boost::system::error_code ec;
  to.near.read_some(asio::buffer(&byte, 1), ec);
  ASSERT_EQ(ec, asio::error::connection_reset);
  const auto sent = pattern(1000);
  asio::write(from.far, asio::buffer(sent));
  from.far.shutdown(tcp::socket::shutdown_send);
  Outcome outcome;
  std::thread splicer([&] { spliceOnFlowThread(io, from.near, to.near, outcome); });
  splicer.join();
  EXPECT_EQ(outcome.end.kind, SpliceEnd::Kind::writeFailed);
  EXPECT_EQ(outcome.end.error, asio::error::broken_pipe);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
