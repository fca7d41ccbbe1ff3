#include <gtest/gtest.h>

#include <openssl/rand.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "internal/tunnel/new_keys_detector.h"
#include "internal/tunnel/obfuscated_ssh_stream.h"
#include "internal/tunnel/ossh_codec.h"
#include "internal/tunnel/ossh_keystream.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using Bytes = std::vector<std::uint8_t>;

Bytes fromHex(const std::string& s) {
  Bytes out;
  for (size_t i = 0; i + 1 < s.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return out;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::array<std::uint8_t, kOsshSeedSize> seedOf(const std::string& ascii) {
  std::array<std::uint8_t, kOsshSeedSize> seed{};
  std::copy_n(ascii.begin(), kOsshSeedSize, seed.begin());
  return seed;
}

// From the Debian argon2 tool: printf 'test keyword' | argon2 "0123456789abcdef<label>" -id -t 1 -k 65536 -p 4 -l 44 -r
TEST(OsshDeriveKey, Argon2idKnownAnswer) {
  const auto seed = seedOf("0123456789abcdef");
  auto c2s = osshDeriveKey(seed, "test keyword", kOsshClientToServer);
  auto s2c = osshDeriveKey(seed, "test keyword", kOsshServerToClient);
  ASSERT_TRUE(c2s && s2c);
  EXPECT_EQ(Bytes(c2s->begin(), c2s->end()),
            fromHex("39668db5516445548e40623451bd43facab6b2f83aec3424e77c250f0846efa3a9bdd3bd6cae49789bc04063"));
  EXPECT_EQ(Bytes(s2c->begin(), s2c->end()),
            fromHex("e70b0ccb1d7a2a3fcf066f151e03e289041adce8bb9b844b7fd935f42102d1488e349f551be0137806061b0d"));
}

// One keystream however the bytes are cut into calls.
TEST(OsshKeystream, ContinuousAcrossCallsOfAnySize) {
  OsshKeyMaterial km{};
  for (size_t i = 0; i < km.size(); ++i) km[i] = static_cast<std::uint8_t>(i * 3 + 1);
  auto whole = OsshKeystream::create(km);
  auto pieces = OsshKeystream::create(km);
  ASSERT_TRUE(whole && pieces);
  Bytes a(5000, 0), b(5000, 0);
  whole->apply(a.data(), a.size());
  for (size_t at = 0, step = 1; at < b.size(); at += step, step = step * 2 % 191 + 1) {
    pieces->apply(b.data() + at, std::min(step, b.size() - at));
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Bytes(5000, 0));
}

// The server's side, as a peer following the same rules would run it.
struct Peer {
  explicit Peer(const Bytes& preamble, std::string_view keyword = "kw") {
    std::array<std::uint8_t, kOsshSeedSize> seed{};
    std::copy_n(preamble.begin(), kOsshSeedSize, seed.begin());
    fromClient = OsshKeystream::create(*osshDeriveKey(seed, keyword, kOsshClientToServer)).value();
    toClient = OsshKeystream::create(*osshDeriveKey(seed, keyword, kOsshServerToClient)).value();
    Bytes head(preamble.begin() + kOsshSeedSize, preamble.begin() + kOsshSeedSize + 8);
    fromClient->apply(head.data(), head.size());
    magic = (std::uint32_t{head[0]} << 24) | (std::uint32_t{head[1]} << 16) | (std::uint32_t{head[2]} << 8) | head[3];
    padding = (std::uint32_t{head[4]} << 24) | (std::uint32_t{head[5]} << 16) | (std::uint32_t{head[6]} << 8) | head[7];
    Bytes pad(preamble.begin() + kOsshSeedSize + 8, preamble.end());
    fromClient->apply(pad.data(), pad.size());
    paddingBytes = pad;
  }
  Bytes decode(Bytes b) {
    fromClient->apply(b.data(), b.size());
    return b;
  }
  Bytes encode(Bytes b) {
    toClient->apply(b.data(), b.size());
    return b;
  }
  std::optional<OsshKeystream> fromClient, toClient;
  std::uint32_t magic = 0, padding = 0;
  Bytes paddingBytes;
};

TEST(OsshCodec, PreambleCarriesSeedMagicAndPadding) {
  const Bytes padding = text("some padding bytes");
  auto o = OsshCodec::open("kw", seedOf("fixed seed 16 b."), padding);
  ASSERT_TRUE(o) << o.error().message();
  ASSERT_EQ(o->preamble.size(), 24 + padding.size());
  EXPECT_EQ(Bytes(o->preamble.begin(), o->preamble.begin() + 16), text("fixed seed 16 b."));
  Peer peer(o->preamble);
  EXPECT_EQ(peer.magic, kOsshMagic);
  EXPECT_EQ(peer.padding, padding.size());
  EXPECT_EQ(peer.paddingBytes, padding);
}

TEST(OsshCodec, EachConnectionDrawsItsOwnSeedAndPadding) {
  auto a = OsshCodec::open("kw");
  auto b = OsshCodec::open("kw");
  ASSERT_TRUE(a && b);
  for (const auto* o : {&*a, &*b}) {
    EXPECT_GE(o->preamble.size(), 24u);
    EXPECT_LE(o->preamble.size(), 24u + kOsshMaxPadding);
    Peer peer(o->preamble);
    EXPECT_EQ(peer.magic, kOsshMagic);
    EXPECT_EQ(peer.padding + 24, o->preamble.size());
  }
  EXPECT_NE(Bytes(a->preamble.begin(), a->preamble.begin() + 16), Bytes(b->preamble.begin(), b->preamble.begin() + 16));
}

TEST(OsshRandomInt, StaysInItsBounds) {
  EXPECT_EQ(osshRandomInt(7, 7), 7u);
  EXPECT_EQ(osshRandomInt(9, 3), 9u);
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t v = osshRandomInt(0, 3);
    EXPECT_LE(v, 3u);
  }
}

// An SSH binary packet: length, padding length, payload, padding.
Bytes packet(const Bytes& payload, std::uint8_t paddingLength = 4) {
  const std::uint32_t length = static_cast<std::uint32_t>(payload.size()) + paddingLength + 1;
  Bytes p = {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
             static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), paddingLength};
  p.insert(p.end(), payload.begin(), payload.end());
  p.insert(p.end(), paddingLength, 0);
  return p;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct DetectorRow {
  const char* name;
  std::vector<Bytes> buffers;
  std::vector<bool> results;  // feed()'s answer after each buffer
};

class Detector : public ::testing::TestWithParam<DetectorRow> {};

TEST_P(Detector, FindsTheSwitchPoint) {
  NewKeysDetector d;
  const DetectorRow& row = GetParam();
  for (size_t i = 0; i < row.buffers.size(); ++i) {
    EXPECT_EQ(d.feed(row.buffers[i].data(), row.buffers[i].size()), row.results[i]) << "buffer " << i;
  }
}

const Bytes kNewKeys = packet({21});
const Bytes kKexInit = packet({20, 1, 2, 3});

INSTANTIATE_TEST_SUITE_P(
    Rows, Detector,
    ::testing::Values(
        DetectorRow{"NewKeysPacket", {kNewKeys}, {true}},
        DetectorRow{"OtherPacketThenNewKeys", {kKexInit, kNewKeys}, {false, true}},
        DetectorRow{"BothInOneBuffer", {cat({kKexInit, kNewKeys})}, {true}},
        DetectorRow{"HeaderInTwoPieces", {Bytes(kNewKeys.begin(), kNewKeys.begin() + 2),
                                          Bytes(kNewKeys.begin() + 2, kNewKeys.begin() + 5),
                                          Bytes(kNewKeys.begin() + 5, kNewKeys.end())},
                    {false, false, true}},
        DetectorRow{"MessageNumberStartsTheNextBuffer",
                    {Bytes(kNewKeys.begin(), kNewKeys.begin() + 5), Bytes(kNewKeys.begin() + 5, kNewKeys.end())},
                    {false, true}},
        DetectorRow{"PacketSplitInsideItsBody",
                    {Bytes(kKexInit.begin(), kKexInit.begin() + 7), Bytes(kKexInit.begin() + 7, kKexInit.end()),
                     kNewKeys},
                    {false, false, true}},
        DetectorRow{"LengthBelowPaddingPlusOne", {Bytes{0, 0, 0, 4, 4, 9, 9}}, {true}},
        DetectorRow{"LengthOneIsFollowedByTheNextHeader", {cat({Bytes{0, 0, 0, 1, 0}, kNewKeys})}, {true}},
        DetectorRow{"NoPayloadIsNoSwitch", {packet({}, 21)}, {false}},
        DetectorRow{"TwentyOneInsidePaddingIsNoSwitch", {cat({Bytes{0, 0, 0, 3, 1, 20, 21}, kKexInit})}, {false}},
        // "SSH-2" reads as length 1,397,966,893 with padding 50, and '.' is no new-keys message.
        DetectorRow{"VersionLineHidesWhatFollows", {text("SSH-2.0-OpenSSH_9.2\r\n"), kNewKeys, Bytes(4096, 0)},
                    {false, false, false}},
        DetectorRow{"StaysDetected", {kNewKeys, kKexInit}, {true, true}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Detector, VersionLineSkipsItsAnnouncedLength) {
  NewKeysDetector d;
  const Bytes line = text("SSH-2.0-x\r\n");
  ASSERT_FALSE(d.feed(line.data(), line.size()));
  // 1,397,966,892 bytes after the header; 6 of them came with the line.
  std::uint64_t left = 1397966892ull - (line.size() - 5);
  Bytes zeros(1 << 20, 0);
  while (left > zeros.size()) {
    ASSERT_FALSE(d.feed(zeros.data(), zeros.size()));
    left -= zeros.size();
  }
  ASSERT_FALSE(d.feed(zeros.data(), static_cast<size_t>(left)));
  EXPECT_TRUE(d.feed(kNewKeys.data(), kNewKeys.size()));
}

// Splitting writes differently must not change a single byte on the wire.
TEST(OsshCodec, RandomWriteSplitsGiveTheSameBytesAsOneXor) {
  const auto seed = seedOf("split-seed-01234");
  auto one = OsshCodec::open("kw", seed, {});
  auto split = OsshCodec::open("kw", seed, {});
  ASSERT_TRUE(one && split);
  Bytes plain = cat({text("SSH-2.0-client\r\n"), kKexInit, kNewKeys});
  for (int i = 0; i < 400; ++i) plain.push_back(static_cast<std::uint8_t>(i * 7));
  for (int round = 0; round < 6; ++round) plain = cat({plain, plain});
  const Bytes whole = one->codec->sending(plain.data(), plain.size());
  Bytes joined;
  size_t pieces = 0;
  for (size_t at = 0; at < plain.size(); ++pieces) {
    const size_t n = std::min<size_t>(plain.size() - at, osshRandomInt(0, 700));
    Bytes part = split->codec->sending(plain.data() + at, n);
    joined.insert(joined.end(), part.begin(), part.end());
    at += n;
  }
  EXPECT_GT(pieces, 50u);
  EXPECT_EQ(joined, whole);
}

// An in-memory stream: what the client writes is recorded, reads come from `input` in pieces of
// at most `readPiece` bytes, writes take at most `writePiece` bytes each, and operation number
// `failAt` (counting reads and writes from 0) fails with a reset.
class MemoryStream {
 public:
  using executor_type = asio::io_context::executor_type;
  MemoryStream(asio::io_context& io, int failAt) : m_io(io), m_failAt(failAt) {}
  executor_type get_executor() { return m_io.get_executor(); }

  template <class Buffers, class Token>
  auto async_read_some(const Buffers& buffers, Token&& token) {
    return operation(std::forward<Token>(token), [this, buffers](boost::system::error_code& ec) -> std::size_t {
      if (input.empty()) {
        ec = asio::error::eof;
        return 0;
      }
      const std::size_t n = std::min({asio::buffer_size(buffers), readPiece, input.size()});
      Bytes piece(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n));
      input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n));
      return asio::buffer_copy(buffers, asio::buffer(piece));
    });
  }

  template <class Buffers, class Token>
  auto async_write_some(const Buffers& buffers, Token&& token) {
    return operation(std::forward<Token>(token), [this, buffers](boost::system::error_code&) -> std::size_t {
      Bytes piece(std::min(asio::buffer_size(buffers), writePiece));
      asio::buffer_copy(asio::buffer(piece), buffers);
      written.insert(written.end(), piece.begin(), piece.end());
      return piece.size();
    });
  }

  std::deque<std::uint8_t> input;
  Bytes written;
  std::size_t readPiece = 5;
  std::size_t writePiece = 7;

 private:
  // Runs `work` as the next operation (or fails it when it is number `failAt`) and completes
  // through the executor, never inside the call.
  template <class Token, class Work>
  auto operation(Token&& token, Work work) {
    return asio::async_initiate<Token, void(boost::system::error_code, std::size_t)>(
        [this, work](auto handler) mutable {
          boost::system::error_code ec;
          std::size_t n = 0;
          if (m_ops++ == m_failAt) {
            ec = asio::error::connection_reset;
          } else {
            n = work(ec);
          }
          asio::post(m_io, [h = std::move(handler), ec, n]() mutable { std::move(h)(ec, n); });
        },
        token);
  }

  asio::io_context& m_io;
  int m_failAt;
  int m_ops = 0;
};

struct StepRow {
  const char* name;
  int failAt;             // operation that fails; -1 for none
  std::string openError;  // expected error of the preamble, empty when it goes out
  size_t writesDone;      // writes of the script that complete
  size_t readsDone;       // reads of the script that complete
};

class FailingStream : public ::testing::TestWithParam<StepRow> {};

// The script: preamble, write "hello", read the server's reply, write "bye". The preamble alone
// takes several operations (7 bytes per write), so each row fails at another step.
TEST_P(FailingStream, EachStepFailsCleanlyAndWhatWentOutDecodes) {
  const StepRow& row = GetParam();
  auto opening = OsshCodec::open("kw", seedOf("step-seed-012345"), Bytes(10, 0xee));
  ASSERT_TRUE(opening);
  const Bytes preamble = opening->preamble;
  Peer peer(preamble);
  const Bytes reply = text("reply from the server");

  asio::io_context io;
  ObfuscatedSshStream<MemoryStream> s(io, row.failAt);
  const Bytes encodedReply = peer.encode(reply);
  s.next_layer().input.assign(encodedReply.begin(), encodedReply.end());
  std::string openError;
  size_t writes = 0, reads = 0;
  Bytes received;
  boost::system::error_code lastError;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        auto opened = co_await s.open(std::move(*opening));
        if (!opened) {
          openError = opened.error().message();
          co_return;
        }
        for (const char* step : {"w:hello", "r", "w:bye"}) {
          if (step[0] == 'w') {
            const std::string data = step + 2;
            auto [ec, n] = co_await s.async_write_some(asio::buffer(data), asio::as_tuple(asio::use_awaitable));
            if (ec) {
              lastError = ec;
              co_return;
            }
            EXPECT_EQ(n, data.size());
            ++writes;
          } else {
            Bytes buf(reply.size());
            auto [ec, n] = co_await asio::async_read(s, asio::buffer(buf), asio::as_tuple(asio::use_awaitable));
            received.insert(received.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
            if (ec) {
              lastError = ec;
              co_return;
            }
            ++reads;
          }
        }
      },
      [](std::exception_ptr e) {
        if (e) std::rethrow_exception(e);
      });
  io.run();

  EXPECT_EQ(openError.empty(), row.openError.empty()) << openError;
  if (!row.openError.empty()) {
    EXPECT_EQ(openError.rfind(row.openError, 0), 0u) << openError;
    return;
  }
  EXPECT_EQ(writes, row.writesDone);
  EXPECT_EQ(reads, row.readsDone);
  if (row.failAt >= 0) {
    EXPECT_EQ(lastError, asio::error::connection_reset);  // the transport's error, unchanged
  }
  // Whatever went out after the preamble is the plaintext under the client-to-server keystream.
  const Bytes& wire = s.next_layer().written;
  ASSERT_GE(wire.size(), preamble.size());
  EXPECT_EQ(Bytes(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(preamble.size())), preamble);
  const Bytes sent = peer.decode(Bytes(wire.begin() + static_cast<std::ptrdiff_t>(preamble.size()), wire.end()));
  const std::string all = std::string("hello") + (row.writesDone > 1 ? "bye" : "");
  EXPECT_EQ(std::string(sent.begin(), sent.end()).substr(0, all.size()), all.substr(0, sent.size()));
  if (row.readsDone > 0) {
    EXPECT_EQ(received, reply);
  }
}

// The 34-byte preamble takes writes 0-4; "hello" write 5; the reply reads 6-10; "bye" write 11.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStream,
    ::testing::Values(StepRow{"NoFailure", -1, "", 2, 1},
                      StepRow{"FirstPreambleWrite", 0, "ossh: failed to send handshake: ", 0, 0},
                      StepRow{"LastPreambleWrite", 4, "ossh: failed to send handshake: ", 0, 0},
                      StepRow{"FirstDataWrite", 5, "", 0, 0},
                      StepRow{"FirstRead", 6, "", 1, 0},
                      StepRow{"ReadInTheMiddle", 8, "", 1, 0},
                      StepRow{"LastWrite", 11, "", 1, 1}),
    [](const auto& row) { return std::string(row.param.name); });

// The whole connection stays obfuscated: after a new-keys packet the next write is still XORed
// and the peer still reads it.
TEST(ObfuscatedSshStream, StaysObfuscatedAfterNewKeys) {
  auto opening = OsshCodec::open("kw", seedOf("newkeys-seed-012"), {});
  ASSERT_TRUE(opening);
  const Bytes preamble = opening->preamble;
  Peer peer(preamble);
  asio::io_context io;
  ObfuscatedSshStream<MemoryStream> s(io, -1);
  const Bytes after = text("after new keys");
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        EXPECT_TRUE(co_await s.open(std::move(*opening)));
        co_await asio::async_write(s, asio::buffer(kNewKeys), asio::use_awaitable);
        EXPECT_TRUE(s.codec().writeSwitchPointSeen());
        co_await asio::async_write(s, asio::buffer(after), asio::use_awaitable);
      },
      [](std::exception_ptr e) {
        if (e) std::rethrow_exception(e);
      });
  io.run();
  const Bytes& wire = s.next_layer().written;
  const Bytes body(wire.begin() + static_cast<std::ptrdiff_t>(preamble.size()), wire.end());
  EXPECT_EQ(peer.decode(body), cat({kNewKeys, after}));
  EXPECT_NE(Bytes(body.end() - static_cast<std::ptrdiff_t>(after.size()), body.end()), after);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
