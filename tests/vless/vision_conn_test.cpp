/*
 * Checks VisionConn from both ends: the static helpers on byte strings alone, and a whole
 * connection over a MemoryConnection whose reads are scripted and whose writes are recorded. Small
 * builders make TLS-shaped records, and xtlsPadding itself plays the server by framing what the
 * client is to read. State runs through a connection from call to call, so the order matters: a
 * client hello is written, the server's hello is read, and what was seen there decides how the
 * next write is framed. Tests and loop rounds that need a connection build a fresh one, so no
 * padding state carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "brelmvless/vision_conn.h"
#include "memory_connection.h"
#include "run_coroutine.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using Bytes = std::vector<std::uint8_t>;
using testing::MemoryConnection;
using testing::runCoroutine;

// The text and the byte array below must name the same id: frames are built and compared with the
// bytes while the connection is opened with the text. The diagnostics test also searches for the
// first eight digits.
constexpr const char* kUuid = "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b";
const std::array<std::uint8_t, 16> kUuidBytes{0x5b, 0x7e, 0x1c, 0x2d, 0x8a, 0x94, 0x4f, 0x03,
                                              0xb6, 0xe1, 0x2c, 0x3d, 0x4e, 0x5f, 0x6a, 0x7b};

// The VisionConn owns the MemoryConnection, and `memory` is a plain pointer into it for scripting
// reads and looking at writes, valid as long as `vision` lives.
struct Rig {
  MemoryConnection* memory = nullptr;
  std::unique_ptr<VisionConn> vision;
  Rig() {
    auto m = std::make_unique<MemoryConnection>();
    // The pointer is taken before the move, since `m` is null afterwards.
    memory = m.get();
    vision = std::move(newVisionConn(std::move(m), kUuid).value());
  }
  void write(const Bytes& b) {
    auto r = runCoroutine(vision->writeAll(asio::buffer(b)));
    // A failed ASSERT returns from this helper but not from the test calling it, so the test goes
    // on to its own checks.
    ASSERT_TRUE(r.ok()) << r.error().message();
  }
  // Everything the connection delivers until the scripted chunks end.
  Bytes readAll() {
    // The coroutine uses the lambda's captures by reference, and the closure lives until the end
    // of this statement, so it has to be run to its result here and not be kept for later.
    return runCoroutine([&]() -> asio::awaitable<Bytes> {
      Bytes all;
      std::vector<std::uint8_t> buf(4096);
      for (;;) {
        auto r = co_await vision->readSome(asio::buffer(buf));
        // An error ends the loop just as zero bytes do, so a failed read shows up as missing bytes
        // in the caller's comparison.
        if (!r || r.value() == 0) co_return all;
        all.insert(all.end(), buf.begin(), buf.begin() + static_cast<long>(r.value()));
      }
    }());
  }
};

// A five-byte header with the length in big-endian order, then that many filler bytes:
// record(0x16, 300) starts 16 03 03 01 2c and is 305 bytes long. The length has to fit in 16 bits,
// or the header would disagree with the body.
Bytes record(std::uint8_t type, std::size_t length) {
  Bytes r{type, 0x03, 0x03, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
  r.resize(5 + length, 0xaa);
  return r;
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A TLS 1.3 ServerHello record choosing `suite`, with the supported_versions extension.
Bytes serverHello(std::uint16_t suite) {
  // The three zeros are the handshake length, filled in once the body is complete. With its
  // 32-byte session id the body places the suite at offsets 71 and 72.
  Bytes body{0x02, 0, 0, 0, 0x03, 0x03};
  body.resize(body.size() + 32, 0x11);  // random
  body.push_back(32);
  body.resize(body.size() + 32, 0x22);  // session id
  body.push_back(static_cast<std::uint8_t>(suite >> 8));
  body.push_back(static_cast<std::uint8_t>(suite));
  body.push_back(0);
  const Bytes ext{0x00, 0x2b, 0x00, 0x02, 0x03, 0x04, 0x00, 0x33, 0x00, 0x24, 0x00, 0x1d, 0x00, 0x20};
  body.push_back(0);
  // The extensions' length is 14 + 32 = 46, the last 32 bytes being the key share's key. The high
  // byte is a fixed zero, so the extensions must stay below 256 bytes.
  body.push_back(static_cast<std::uint8_t>(ext.size() + 32));
  body.insert(body.end(), ext.begin(), ext.end());
  body.resize(body.size() + 32, 0x33);
  // The handshake length leaves out its own four-byte header: the body is 122 bytes, so 118 goes
  // here and 122 into the record header.
  const std::size_t hsLen = body.size() - 4;
  body[1] = static_cast<std::uint8_t>(hsLen >> 16);
  body[2] = static_cast<std::uint8_t>(hsLen >> 8);
  body[3] = static_cast<std::uint8_t>(hsLen);
  Bytes r{0x16, 0x03, 0x03, static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size())};
  r.insert(r.end(), body.begin(), body.end());
  return r;
}

// Reads the padding length from a frame laid out as an optional 16-byte user id, one command byte,
// two bytes of content length and two of padding length. With the id those last two are at 19 and
// 20, without it at 3 and 4.
std::size_t paddingOf(const Bytes& frame, bool withUuid) {
  const std::size_t at = withUuid ? 16 : 0;
  return static_cast<std::size_t>(frame[at + 3] << 8 | frame[at + 4]);
}

TEST(Vision, PaddingStaysInsideItsRanges) {
  struct Case {
    std::size_t length;
    bool longPadding;
    std::size_t least, most;
  };
  // Long padding fills short content up to at least 900 bytes: 517 + 383 = 900, and at most 517 +
  // 882 = 1399. Content of 1000 bytes gets the ordinary 0 to 255 even when long padding is asked
  // for. The upper limit keeps a frame within 8192 bytes: 8192 - 21 - 8100 leaves 71, and 8171
  // leaves nothing. Content already past that limit, such as 9000, gets no padding.
  for (const Case& c : {Case{517, true, 383, 882}, Case{1000, true, 0, 255}, Case{8100, true, 0, 71},
                        Case{8171, true, 0, 0}, Case{9000, false, 0, 0}, Case{100, false, 0, 255}}) {
    const Bytes content(c.length, 0x5a);
    std::size_t low = SIZE_MAX, high = 0;
    for (int i = 0; i < 300; ++i) {
      const auto frame = VisionConn::xtlsPadding(content, 0, &kUuidBytes, c.longPadding);
      const std::size_t p = paddingOf(frame, true);
      ASSERT_EQ(frame.size(), 16 + 5 + c.length + p);
      ASSERT_TRUE(std::equal(kUuidBytes.begin(), kUuidBytes.end(), frame.begin()));
      ASSERT_EQ(static_cast<std::size_t>(frame[17] << 8 | frame[18]), c.length);
      low = std::min(low, p);
      high = std::max(high, p);
    }
    EXPECT_GE(low, c.least) << c.length;
    EXPECT_LE(high, c.most) << c.length;
    // A constant padding could pass both bounds, so wide ranges must also show spread: for 517
    // bytes the draws have to lie more than 499 / 2 = 249 apart. Ranges narrower than 100 are left
    // out.
    if (c.most - c.least >= 100) {
      EXPECT_GT(high - low, (c.most - c.least) / 2) << "padding is spread out, " << c.length;
    }
  }
}

TEST(Vision, CompleteRecordsAreOnlyWholeApplicationData) {
  Bytes partial = record(0x17, 10);
  // The header still promises 10 bytes while 9 follow, so a good first record does not make up for
  // a cut one after it.
  partial.pop_back();
  const std::vector<std::pair<Bytes, bool>> cases = {
      {record(0x17, 10), true},
      {join({record(0x17, 10), record(0x17, 300)}), true},
      {join({record(0x17, 10), partial}), false},
      {record(0x17, 0), false},
      {record(0x16, 10), false},
      {Bytes{0x17, 0x03, 0x03}, false},
      {Bytes{}, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(VisionConn::isCompleteTLSRecord(cases[i].first), cases[i].second) << "case " << i;
  }
}

// The inner handshake is framed with the user id first; after a TLS 1.3 ServerHello the first
// application-data write ends the padding with command 2 only for the direct-copy suites.
TEST(Vision, TheServersSuiteChoosesBetweenDirectCopyAndEndingThePadding) {
  for (const auto& [suite, command] : std::vector<std::pair<std::uint16_t, int>>{{0x1301, 2}, {0x1302, 2}, {0x1303, 2},
                                                                                 {0x1305, 2}, {0x1304, 1}}) {
    Rig rig;
    Bytes clientHello = record(0x16, 300);
    // The first body byte is the handshake type, and 1 marks a client hello; the filler byte would
    // not be taken for one.
    clientHello[5] = 1;
    rig.write(clientHello);
    ASSERT_EQ(rig.memory->writes.size(), 1u);
    EXPECT_TRUE(std::equal(kUuidBytes.begin(), kUuidBytes.end(), rig.memory->writes[0].begin()));
    EXPECT_EQ(rig.memory->writes[0][16], 0) << "padding goes on during the handshake";
    // The hello is 305 bytes, and content and padding together reach at least 900, after the
    // 16-byte id and the five-byte frame header.
    EXPECT_GE(rig.memory->writes[0].size(), 16u + 5 + 900) << "long padding for a TLS handshake";

    const Bytes hello = serverHello(suite);
    // This read has to come before the next write, because the command in that write's frame
    // depends on the suite carried here. The caller must get the bare hello, without id, frame
    // header or padding.
    rig.memory->reads.push_back(VisionConn::xtlsPadding(hello, 0, &kUuidBytes, true));
    EXPECT_EQ(rig.readAll(), hello);

    const Bytes appData = record(0x17, 200);
    rig.write(appData);
    ASSERT_EQ(rig.memory->writes.size(), 2u);
    // The user id goes out once, so from the second frame on the command is the first byte.
    EXPECT_EQ(rig.memory->writes[1][0], command) << std::hex << suite;
    rig.write(appData);
    EXPECT_EQ(rig.memory->writes.at(2), appData) << "after the padding ends writes go out unframed";
  }
}

// The application's change-cipher record and its first application data read at once still
// end the padding: the handshake part leaves in a frame of its own, the records after it with
// command 2. Anything that is not whole records stays one frame.
TEST(Vision, HandshakeRecordsReadTogetherWithApplicationDataLeaveApart) {
  const Bytes ccs{0x14, 0x03, 0x03, 0x00, 0x01, 0x01};
  const Bytes finished = record(0x17, 53);
  const Bytes request = record(0x17, 80);
  Bytes partial = record(0x17, 10);
  partial.pop_back();
  struct Case {
    Bytes write;
    // Where the first application-data record starts, or 0 when the write is not to be split.
    std::size_t offset;
  };
  // Zero covers several cases: application data already comes first, the last record is cut short,
  // a stray byte follows, there is no application data, or a record of another type leads. In the
  // second case the split is at 45 + 6 = 51, after a 40-byte handshake record with its header and
  // the six-byte change-cipher record.
  const std::vector<Case> cases = {
      {join({ccs, finished, request}), ccs.size()},
      {join({record(0x16, 40), ccs, finished}), 45 + ccs.size()},
      {join({finished, request}), 0},
      {join({ccs, partial}), 0},
      {join({ccs, finished, Bytes{0x16}}), 0},
      {ccs, 0},
      {Bytes{0x18, 0x03, 0x03, 0x00, 0x01, 0x01, 0x17, 0x03, 0x03, 0x00, 0x01, 0x01}, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(VisionConn::applicationDataOffset(cases[i].write), cases[i].offset) << "case " << i;
  }

  Rig rig;
  Bytes clientHello = record(0x16, 300);
  clientHello[5] = 1;
  rig.write(clientHello);
  rig.memory->reads.push_back(VisionConn::xtlsPadding(serverHello(0x1301), 0, &kUuidBytes, true));
  // The bytes are not needed here; reading them is what shows the connection the server's suite.
  rig.readAll();
  // One write by the caller becomes two frames on the wire, hence three writes in total with the
  // hello.
  rig.write(join({ccs, finished, request}));
  ASSERT_EQ(rig.memory->writes.size(), 3u);
  EXPECT_EQ(rig.memory->writes[1][0], 0) << "the change-cipher record is still padded";
  // Taking the five header bytes and the padding off the frame leaves the content, which must be
  // the six bytes of the change-cipher record.
  EXPECT_EQ(rig.memory->writes[1].size() - 5 - paddingOf(rig.memory->writes[1], false), ccs.size());
  EXPECT_EQ(rig.memory->writes[2][0], 2) << "the application data ends the padding";
  EXPECT_TRUE(std::equal(finished.begin(), finished.end(), rig.memory->writes[2].begin() + 5));
  rig.write(request);
  EXPECT_EQ(rig.memory->writes.at(3), request) << "then writes go out unframed";
}

TEST(Vision, WithoutInnerTlsThePaddingEndsWhenTheFilterRunsOut) {
  Rig rig;
  const Bytes plain(50, 'p');
  // Six writes are framed with command 0, the seventh ends the padding with command 1 and the
  // eighth leaves as it is.
  for (int i = 0; i < 8; ++i) rig.write(plain);
  std::vector<int> commands;
  // The first frame starts with the 16-byte user id, so its command sits behind that.
  for (std::size_t i = 0; i < 7; ++i) commands.push_back(rig.memory->writes[i][i == 0 ? 16 : 0]);
  EXPECT_EQ(commands, (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(rig.memory->writes[7], plain);
  // Long padding would have added at least 900 - 50 = 850 bytes.
  EXPECT_LE(paddingOf(rig.memory->writes[1], false), 255u) << "no long padding without TLS";
  Bytes none;
  rig.write(none);
  EXPECT_EQ(rig.memory->writes.size(), 8u) << "an empty write sends nothing";
}

// Any split of the server's stream into reads gives the same bytes to the caller, through padded
// blocks, the end of padding and the direct-copy switch with drained bytes.
TEST(Vision, UnpaddingDoesNotDependOnHowTheStreamIsSplit) {
  const Bytes a(700, 'a'), b(40, 'b'), c(300, 'c'), tail(500, 't'), drained(64, 'd'), raw(900, 'r');
  for (int finalCommand : {1, 2}) {
    // Only the first block carries the user id; the later ones are built with a null id, as a
    // continuing stream has them.
    Bytes stream = VisionConn::xtlsPadding(a, 0, &kUuidBytes, true);
    for (const auto& part : {VisionConn::xtlsPadding(b, 0, nullptr, true),
                             VisionConn::xtlsPadding(c, static_cast<std::uint8_t>(finalCommand), nullptr, true)}) {
      stream.insert(stream.end(), part.begin(), part.end());
    }
    Bytes expected = a;
    for (const auto& part : {b, c}) expected.insert(expected.end(), part.begin(), part.end());
    if (finalCommand == 1) {
      // After command 1 the server's bytes follow unframed inside the outer TLS.
      stream.insert(stream.end(), tail.begin(), tail.end());
      expected.insert(expected.end(), tail.begin(), tail.end());
    } else {
      // After command 2 what the outer TLS still holds is drained, then the raw socket follows.
      expected.insert(expected.end(), drained.begin(), drained.end());
      expected.insert(expected.end(), raw.begin(), raw.end());
    }
    // The fixed seed gives the same numbers on every run, though the padding drawn above can still
    // change where the cuts fall.
    std::mt19937 random(static_cast<unsigned>(finalCommand));
    for (int trial = 0; trial < 200; ++trial) {
      Rig rig;
      for (std::size_t at = 0; at < stream.size();) {
        // Odd trials use chunks of 1 to 30 bytes, small enough to cut through the user id and the
        // frame headers; even ones go up to 1500, so a chunk may span several blocks. The 1 +
        // keeps n above zero, so the loop ends.
        const std::size_t n = std::min<std::size_t>(stream.size() - at, 1 + random() % (trial % 2 ? 30 : 1500));
        rig.memory->reads.emplace_back(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + n));
        at += n;
      }
      if (finalCommand == 2) {
        rig.memory->buffered = drained;  // the outer TLS's undelivered bytes at the switch
        // Queued after every chunk of the stream, since these bytes must reach the caller behind
        // the drained ones.
        rig.memory->reads.push_back(raw);
      }
      ASSERT_EQ(rig.readAll(), expected) << "command " << finalCommand << ", trial " << trial;
      const auto d = rig.vision->Diagnostics();
      EXPECT_TRUE(d.firstUUIDAttempted);
      EXPECT_EQ(finalCommand == 2 ? d.dlCmd2 : d.dlCmd1 > 0, true);
    }
  }
}

TEST(Vision, AServerThatDoesNotPadPassesUnchangedAndShortFirstChunksWait) {
  Rig rig;
  const Bytes first(10, 'x'), rest(30, 'y');
  // Ten bytes are fewer than the 16 of a user id, so no decision is possible until the second
  // chunk. The bytes held back must then come out first and unchanged.
  rig.memory->reads = {first, rest};
  Bytes both = first;
  both.insert(both.end(), rest.begin(), rest.end());
  EXPECT_EQ(rig.readAll(), both);
  EXPECT_FALSE(rig.vision->Diagnostics().firstUUIDMatched);
}

TEST(Vision, DiagnosticsNeverShowTheUserId) {
  Rig rig;
  rig.write(Bytes(100, 'q'));
  const auto d = rig.vision->Diagnostics();
  ASSERT_EQ(d.firstFrame.size(), 64u);
  // The 64 hex digits show the first 32 bytes of the frame, and the 16 bytes of the user id at its
  // start appear as 32 zeros.
  EXPECT_EQ(d.firstFrame.substr(0, 32), std::string(32, '0'));
  EXPECT_EQ(d.firstFrame.find("5b7e1c2d"), std::string::npos);
  // The length is that of the whole frame as written, not of the part shown.
  EXPECT_EQ(d.firstFrameLen, static_cast<std::int32_t>(rig.memory->writes[0].size()));
  EXPECT_EQ(d.writes, 1);
  EXPECT_EQ(newVisionConn(std::make_unique<MemoryConnection>(), "nope").error().message(),
            "vision: bad UUID \"nope\": invalid UUID length: 4");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
