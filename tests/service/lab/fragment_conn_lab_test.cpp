#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "internal/tunnel/fragment_conn.h"
#include "lab_host.h"
#include "packet_capture.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
namespace asio = boost::asio;
using std::chrono::milliseconds;

constexpr std::uint16_t kSinkPort = 9555;

// A TCP connection to a sink in lab-srv, retried until the sink listens.
asio::ip::tcp::socket connectToSink(asio::io_context& io) {
  const asio::ip::tcp::endpoint sink(asio::ip::make_address(brelm::lab::addressV4(Host::srv)), kSinkPort);
  asio::ip::tcp::socket socket(io);
  for (int i = 0;; ++i) {
    boost::system::error_code ec;
    socket.connect(sink, ec);
    if (!ec) return socket;
    socket.close();
    if (i > 500) throw std::runtime_error("the sink in lab-srv does not listen: " + ec.message());
    std::this_thread::sleep_for(milliseconds(20));
  }
}

TEST(FragmentConnLab, TheCaptureOfTheVethShowsTheFirstWriteCutAsConfigured) {
  brelm::lab::requireLabNamespace();
  brelm::lab::BackgroundProcess sink(Host::srv, {"socat", "-u", "TCP-LISTEN:9555,reuseaddr,fork", "OPEN:/dev/null"});
  brelm::lab::PacketCapture capture("veth-cli");

  FragmentConfig config;
  config.Enabled = true;
  config.Mode = "custom";
  config.FirstChunkSize = 7;
  config.MinChunkSize = 40;
  config.MaxChunkSize = 120;
  config.MinDelayMs = 15;
  config.MaxDelayMs = 25;
  asio::io_context io;
  FragmentConn conn(connectToSink(io), config);
  EXPECT_TRUE(conn.socket().is_open());
  asio::ip::tcp::no_delay noDelay;
  conn.socket().get_option(noDelay);
  EXPECT_TRUE(noDelay.value());

  const std::string hello(517, 'h');
  std::size_t written = 0;
  asio::async_write(conn, asio::buffer(hello), [&](boost::system::error_code ec, std::size_t n) {
    EXPECT_FALSE(ec) << ec.message();
    written = n;
  });
  io.run();
  ASSERT_EQ(written, hello.size());

  const auto segments = capture.take(kSinkPort, hello.size(), milliseconds(10000));
  conn.socket().close();
  std::size_t total = 0;
  for (const auto& s : segments) total += s.length;
  ASSERT_EQ(total, hello.size());
  // 7 bytes, then the other 510 in at least five pieces of 40 to 120 bytes, each its own segment.
  ASSERT_GE(segments.size(), 6u);
  EXPECT_EQ(segments.front().length, 7u);
  for (std::size_t i = 1; i < segments.size(); ++i) {
    if (i + 1 < segments.size()) {
      EXPECT_GE(segments[i].length, 40u) << "piece " << i;
      EXPECT_LE(segments[i].length, 120u) << "piece " << i;
    } else {
      EXPECT_LE(segments[i].length, 120u) << "last piece";
    }
  }
  // The pauses between departures, in the order of their time stamps (the capture socket may
  // queue two packets sent from different CPUs the other way round). A piece the kernel sends late
  // on a busy machine lengthens the pause before it and shortens the one after it, so one short
  // pause is allowed; a writer that does not pause, or pauses in the wrong unit, has them all short.
  std::vector<std::chrono::nanoseconds> departures;
  for (const auto& s : segments) departures.push_back(s.time);
  std::sort(departures.begin(), departures.end());
  std::vector<std::int64_t> gaps;
  for (std::size_t i = 1; i < departures.size(); ++i) {
    gaps.push_back(std::chrono::duration_cast<std::chrono::microseconds>(departures[i] - departures[i - 1]).count());
  }
  const auto shortPauses = std::count_if(gaps.begin(), gaps.end(), [](std::int64_t gap) { return gap < 15000 - 1000; });
  EXPECT_LE(shortPauses, 1) << "pauses shorter than the least delay";
  // Not much longer either: the middle pause, so one piece the scheduler held back does not count,
  // while a pause of the wrong scale would.
  std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
  EXPECT_GE(gaps[gaps.size() / 2], 15000 - 1000) << "the middle pause between pieces";
  EXPECT_LE(gaps[gaps.size() / 2], 25000 + 100000) << "the middle pause between pieces";
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
