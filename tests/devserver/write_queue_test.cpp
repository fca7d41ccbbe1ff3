#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read.hpp>

#include <cstdint>
#include <vector>

#include "tunnel/write_queue.h"

namespace brelmvpn::devserver {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using Socket = asio::local::stream_protocol::socket;

// A stream socket that counts the writes it is asked for, as a TLS stream makes a record of each.
struct CountingSocket : Socket {
  using Socket::Socket;
  template <class Buffers, class Token>
  auto async_write_some(const Buffers& buffers, Token&& token) {
    ++writes;
    return Socket::async_write_some(buffers, std::forward<Token>(token));
  }
  int writes = 0;
};

std::vector<std::uint8_t> piece(std::size_t size, std::uint8_t fill) { return std::vector<std::uint8_t>(size, fill); }

// A queue over one end of a connected socket pair; `receive` reads `size` bytes at the other end while
// the queue writes.
template <class Writer>
struct QueuePair {
  QueuePair() { asio::local::connect_pair(writer, reader); }

  std::vector<std::uint8_t> receive(std::size_t size) {
    asio::co_spawn(io, queue.run(), asio::detached);
    std::vector<std::uint8_t> got(size);
    bool read = false;
    asio::async_read(reader, asio::buffer(got), [&](boost::system::error_code ec, std::size_t) {
      EXPECT_FALSE(ec) << ec.message();
      read = true;
    });
    while (!read && io.run_one()) {
    }
    return got;
  }

  asio::io_context io;
  Writer writer{io};
  Socket reader{io};
  WriteQueue<Writer> queue{writer};
};

// Pieces queued before the writer comes round leave in order, together, in writes no larger than a
// batch (a piece larger than one leaves whole), and every byte arrives once.
TEST(WriteQueue, QueuedPiecesLeaveTogetherInOrder) {
  QueuePair<CountingSocket> pair;
  std::vector<std::uint8_t> sent;
  const std::size_t sizes[] = {1400, 1400, 20, 1400, 70 * 1024, 1400};
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    const auto bytes = piece(sizes[i], static_cast<std::uint8_t>(i + 1));
    sent.insert(sent.end(), bytes.begin(), bytes.end());
    pair.queue.push(bytes);
  }
  EXPECT_EQ(pair.receive(sent.size()), sent);
  // The four small pieces in one batch, the large one alone, the last one: three writes (a socket may
  // take a batch in more than one write_some, never fewer).
  EXPECT_GE(pair.writer.writes, 3);
  EXPECT_LE(pair.writer.writes, 3 + 2);
}

// A full queue drops the newest pieces, as a link would, and keeps the ones it holds.
TEST(WriteQueue, AFullQueueDropsTheNewest) {
  QueuePair<Socket> pair;
  const std::size_t capacity = WriteQueue<Socket>::kCapacity;
  for (std::size_t i = 0; i < capacity + 10; ++i) pair.queue.push(piece(1, static_cast<std::uint8_t>(i)));
  const auto got = pair.receive(capacity);
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], static_cast<std::uint8_t>(i)) << "byte " << i;
  pair.reader.non_blocking(true);
  std::uint8_t extra = 0;
  boost::system::error_code ec;
  EXPECT_EQ(pair.reader.read_some(asio::buffer(&extra, 1), ec), 0u) << "a dropped piece arrived";
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::devserver
