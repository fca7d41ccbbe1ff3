#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/write.hpp>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "internal/tunnel/fragment_conn.h"
#include "lab_host.h"

namespace brelmvpn::tunnel {
namespace {

using brelm::lab::Host;
namespace asio = boost::asio;

struct Segment {
  double time = 0;
  int length = 0;
};

// Data segments to the sink's port, as tcpdump saw them on the veth.
std::vector<Segment> capturedSegments(const std::string& file) {
  const auto r = brelm::lab::run(Host::cli, {"tcpdump", "-r", file, "-nn", "-tt", "-q", "dst port 9555"});
  std::vector<Segment> out;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    const auto tcp = line.rfind(" tcp ");
    if (tcp == std::string::npos) continue;
    Segment s;
    s.time = std::stod(line.substr(0, line.find(' ')));
    s.length = std::stoi(line.substr(tcp + 5));
    if (s.length > 0) out.push_back(s);
  }
  return out;
}

TEST(FragmentConnLab, TheCaptureShowsTheFirstWriteCutAsConfigured) {
  brelm::lab::requireLabNamespace();
  const std::string capture = "/tmp/brelm-fragment-" + std::to_string(::getpid()) + ".pcap";
  brelm::lab::BackgroundProcess sink(Host::srv, {"socat", "-u", "TCP-LISTEN:9555,reuseaddr", "OPEN:/dev/null"});
  brelm::lab::BackgroundProcess tcpdump(Host::cli,
                                        {"tcpdump", "-i", "veth-cli", "-U", "-w", capture, "tcp port 9555"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // both listening

  FragmentConfig config = FragmentConfigForMode("moderate");  // first 10, pieces 50..200, 10..30 ms apart
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address(brelm::lab::addressV4(Host::srv)), 9555});
  FragmentConn conn(std::move(socket), config);
  const std::string hello(517, 'h');
  std::size_t written = 0;
  asio::async_write(conn, asio::buffer(hello), [&](boost::system::error_code ec, std::size_t n) {
    EXPECT_FALSE(ec) << ec.message();
    written = n;
  });
  io.run();
  EXPECT_EQ(written, 517u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  conn.socket().close();
  tcpdump.stop();
  sink.stop();

  const auto segments = capturedSegments(capture);
  std::filesystem::remove(capture);
  ASSERT_GE(segments.size(), 4u);
  EXPECT_EQ(segments.front().length, 10);
  int total = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    total += segments[i].length;
    if (i > 0 && i + 1 < segments.size()) {
      EXPECT_GE(segments[i].length, 50) << i;
      EXPECT_LE(segments[i].length, 200) << i;
    }
    if (i > 0) {
      const double gapMs = (segments[i].time - segments[i - 1].time) * 1000;
      EXPECT_GE(gapMs, 9.0) << i;
      EXPECT_LE(gapMs, 30.0 + 25.0) << i;  // the pause plus scheduling slack
    }
  }
  EXPECT_EQ(total, 517);
}

}  // namespace
}  // namespace brelmvpn::tunnel
