#include <gtest/gtest.h>
#include <sys/socket.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "brelmvless/tls_fragment_conn.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

// 517 bytes with a 15-byte server name at position 127, as in a padded browser hello.
std::vector<std::uint8_t> helloLike() {
  std::vector<std::uint8_t> data(517, 0x16);
  const std::string name = "www.example.com";
  std::copy(name.begin(), name.end(), data.begin() + 127);
  return data;
}

FragmentSettings settings(std::int64_t size, std::string sni, std::int64_t count = 1,
                          std::chrono::milliseconds delay = 0ms) {
  FragmentSettings s;
  s.fragSize = size;
  s.sni = std::move(sni);
  s.count = count;
  s.delay = delay;
  return s;
}

TEST(TlsFragment, CutPointsFollowThePieceSizeAndSplitTheServerName) {
  std::vector<std::size_t> hello;
  for (std::size_t at = 40; at < 517; at += 40) hello.push_back(at);
  hello.insert(hello.begin() + 3, 134);  // 127 + 15 / 2
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    FragmentSettings settings;
    std::vector<std::size_t> cuts;
  };
  const std::vector<Case> cases = {
      {"517-byte hello, 40-byte pieces", helloLike(), settings(40, "www.example.com"), hello},
      {"one-byte name adds no cut", helloLike(), settings(200, "w"), {200, 400}},
      {"name not in the data adds no cut", helloLike(), settings(200, "other.example"), {200, 400}},
      {"name cut on a piece boundary counts once", helloLike(), settings(67, "www.example.com"),
       {67, 134, 201, 268, 335, 402, 469}},
      {"data no longer than a piece", std::vector<std::uint8_t>(40, 1), settings(40, ""), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(cutPoints(c.data, c.settings), c.cuts) << c.what;
}

TEST(TlsFragment, SettingsTakeTheirDefaultsFromTheRecord) {
  Config c;
  c.TLSFragmentDelayMs = -5;
  c.RealitySNI = "cover.example";
  const auto s = FragmentSettings::fromConfig(c);
  EXPECT_EQ(s.fragSize, 40);
  EXPECT_EQ(s.delay, 0ms);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.sni, "cover.example");
  c.TLSFragmentSize = 100;
  c.TLSFragmentDelayMs = 50;
  c.TLSFragmentCount = 3;
  const auto t = FragmentSettings::fromConfig(c);
  EXPECT_EQ(t.fragSize, 100);
  EXPECT_EQ(t.delay, 50ms);
  EXPECT_EQ(t.count, 3);
}

// A loopback peer that records every read it gets. With a pause between pieces each piece
// arrives as a read of its own, so the reads show the cut boundaries.
struct Peer {
  asio::io_context io;
  tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
  std::vector<std::vector<std::uint8_t>> reads;
  std::atomic<std::size_t> bytesRead{0};
  std::size_t resetAfterReads = 0;  // close with a reset after this many reads (0: never)
  std::thread thread;

  void start() {
    thread = std::thread([this] {
      tcp::socket s = acceptor.accept();
      std::uint8_t buffer[4096];
      for (;;) {
        boost::system::error_code ec;
        const std::size_t n = s.read_some(asio::buffer(buffer), ec);
        if (ec) return;
        reads.emplace_back(buffer, buffer + n);
        bytesRead += n;
        if (resetAfterReads && reads.size() == resetAfterReads) {
          s.set_option(asio::socket_base::linger(true, 0));
          s.close();
          return;
        }
      }
    });
  }
  std::vector<std::uint8_t> joined() const {
    std::vector<std::uint8_t> all;
    for (const auto& r : reads) all.insert(all.end(), r.begin(), r.end());
    return all;
  }
};

struct WriteResult {
  boost::system::error_code ec;
  std::size_t count = 0;
};

// Connects to the peer and makes the writes in turn, each once the peer has read all before it,
// so a loaded machine cannot join two writes into one read.
std::vector<WriteResult> writeThrough(Peer& peer, FragmentSettings s, const std::vector<std::vector<std::uint8_t>>& writes) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(peer.acceptor.local_endpoint());
  socket.set_option(tcp::no_delay(true));
  TlsFragmentConn conn(std::move(socket), std::move(s));
  std::vector<WriteResult> results;
  asio::co_spawn(io, [&]() -> asio::awaitable<void> {
    std::size_t written = 0;
    for (const auto& w : writes) {
      auto [ec, n] = co_await conn.async_write_some(asio::buffer(w), asio::as_tuple(asio::use_awaitable));
      results.push_back({ec, n});
      if (ec) break;
      written += n;
      for (int waited = 0; peer.bytesRead < written && waited < 10000; ++waited) {
        asio::steady_timer pause(io, 1ms);
        co_await pause.async_wait(asio::use_awaitable);
      }
    }
    conn.close();
  }, [](std::exception_ptr) {});
  io.run();
  return results;
}

std::vector<std::size_t> readSizes(const Peer& peer) {
  std::vector<std::size_t> sizes;
  for (const auto& r : peer.reads) sizes.push_back(r.size());
  return sizes;
}

TEST(TlsFragment, TheFirstWriteLeavesInItsPiecesAndTheNextWhole) {
  Peer peer;
  peer.start();
  const auto hello = helloLike();
  const std::vector<std::uint8_t> second(300, 0x17);
  const auto results = writeThrough(peer, settings(40, "www.example.com", 1, 20ms), {hello, second});
  peer.thread.join();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].ec);
  EXPECT_EQ(results[0].count, hello.size());
  EXPECT_EQ(results[1].count, second.size());
  std::vector<std::size_t> expected{40, 40, 40, 14, 26};
  for (int i = 0; i < 8; ++i) expected.push_back(40);
  expected.push_back(37);  // 517 - 480
  expected.push_back(300);
  EXPECT_EQ(readSizes(peer), expected);
  auto all = hello;
  all.insert(all.end(), second.begin(), second.end());
  EXPECT_EQ(peer.joined(), all);
}

TEST(TlsFragment, ShortWritesUseUpTheCountAndLaterWritesGoWhole) {
  Peer peer;
  peer.start();
  const std::vector<std::uint8_t> one{0x16};
  const std::vector<std::uint8_t> big(200, 0x17);
  const auto results = writeThrough(peer, settings(40, "", 1, 20ms), {one, big});
  peer.thread.join();
  EXPECT_EQ(results.at(1).count, big.size());
  EXPECT_EQ(readSizes(peer), (std::vector<std::size_t>{1, 200}));
}

TEST(TlsFragment, AFailedPieceGivesTheBytesOfThePiecesBeforeIt) {
  Peer peer;
  peer.resetAfterReads = 2;
  peer.start();
  const auto results = writeThrough(peer, settings(40, "", 1, 100ms), {std::vector<std::uint8_t>(200, 0x16)});
  peer.thread.join();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ec);
  EXPECT_EQ(results[0].count, 80u);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
