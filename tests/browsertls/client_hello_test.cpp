/*
 * Checks the ClientHello that each fingerprint template produces, field by field, against a table
 * of expected values. A config built from a template is captured as a raw record and parsed; tests
 * that need the hello object itself build it and wrap it in a record with parsedOf. The helpers
 * turn lists into short text, so a table row compares as strings and a mismatch is readable.
 * GREASE values, key shares and ECH payloads change from hello to hello, so the tests pin their
 * place, size or relation to each other instead of their bytes. The last test covers the lookup
 * from names to fingerprints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "browsertls/client_hello.h"
#include "browsertls/client_hello_template.h"
#include "browsertls/fingerprint.h"
#include "hello_capture.h"

namespace browsertls {
namespace BRELM_TEST_FILE {

using test::isGreaseValue;
using test::ParsedHello;

// Lists as dash-joined decimal ids, GREASE written as G.
std::string joined(const std::vector<uint16_t>& v) {
  std::ostringstream s;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) s << '-';
    if (isGreaseValue(v[i])) {
      s << 'G';
    } else {
      s << v[i];
    }
  }
  return s.str();
}

// Reads big-endian pairs after skipping the list's own length prefix: 2 bytes for groups and
// signature algorithms, 1 for supported_versions. An odd byte at the end is dropped.
std::vector<uint16_t> u16s(const Bytes& d, size_t skip) {
  std::vector<uint16_t> out;
  for (size_t i = skip; i + 1 < d.size(); i += 2) out.push_back(static_cast<uint16_t>((d[i] << 8) | d[i + 1]));
  return out;
}

// What one template must produce, in the notation of joined(), sharesOf() and alpnOf(). An empty
// string stands for an absent extension, since those helpers and the versions check give "" in
// that case.
struct Golden {
  Fingerprint fp;
  const char* ciphers;
  const char* extensions;  // template order
  const char* groups;
  const char* sigalgs;
  const char* versions;    // empty: no supported_versions
  const char* shares;      // group:length pairs
  const char* alpn;
  size_t messageLength;    // for "example.com"; 0 when it depends on the ECH draw
  size_t padding;          // padding data length for "example.com"; SIZE_MAX when absent
};

// Marks a hello that must have no padding extension, which a length of 0 could not say, as a
// padding extension may be empty.
constexpr size_t kNoPad = SIZE_MAX;
constexpr size_t kPadByDraw = SIZE_MAX - 1;  // padded or not as the ECH payload drawn makes the length
const char* kChromeCiphers = "G-4865-4866-4867-49195-49199-49196-49200-52393-52392-49171-49172-156-157-47-53";
const char* kChromeSig = "1027-2052-1025-1283-2053-1281-2054-1537";
// 2053 stands here twice. The comparison is on the whole text, so the duplicate must reach the
// wire as well.
const char* kAppleSig = "1027-2052-1025-1283-515-2053-2053-1281-2054-1537-513";

// Length and padding belong together. Chrome 100 takes 293 bytes plus the host name, 304 for
// "example.com"; the padding extension's own header takes 4 of the missing 208 bytes, which leaves
// the 204 in its row. Changing an extension's size in a template therefore moves the padding
// figure while the length stays at 512.
const Golden kGolden[] = {
    {Fingerprint::Chrome100, kChromeCiphers, "G-0-23-65281-10-11-35-16-5-13-18-51-45-43-27-17513-G-21", "G-29-23-24",
     kChromeSig, "G-772-771", "G:1,29:32", "h2,http/1.1", 512, 204},
    {Fingerprint::Chrome120, kChromeCiphers, "G-0-23-65281-10-11-35-16-5-13-18-51-45-43-27-17513-65037-G",
     "G-29-23-24", kChromeSig, "G-772-771", "G:1,29:32", "h2,http/1.1", 0, kPadByDraw},
    {Fingerprint::Chrome133, kChromeCiphers, "G-0-23-65281-10-11-35-16-5-13-18-51-45-43-27-17613-65037-G",
     "G-4588-29-23-24", kChromeSig, "G-772-771", "G:1,4588:1216,29:32", "h2,http/1.1", 0, kNoPad},
    {Fingerprint::Firefox120,
     "4865-4867-4866-49195-49199-52393-52392-49196-49200-49162-49161-49171-49172-156-157-47-53",
     "0-23-65281-10-11-35-16-5-34-51-43-13-45-28-65037", "29-23-24-25-256-257",
     "1027-1283-1539-2052-2053-2054-1025-1281-1537-515-513", "772-771", "29:32,23:65", "h2,http/1.1", 654, kNoPad},
    {Fingerprint::Safari16,
     "G-4865-4866-4867-49196-49195-52393-49200-49199-52392-49162-49161-49172-49171-157-156-53-47-49160-49170-10",
     "G-0-23-65281-10-11-16-5-13-18-51-45-43-27-G-21", "G-29-23-24-25", kAppleSig, "G-772-771-770-769", "G:1,29:32",
     "h2,http/1.1", 512, 195},
    {Fingerprint::IOS14,
     "G-4865-4866-4867-49196-49195-52393-49200-49199-52392-49188-49187-49162-49161-49192-49191-49172-49171-157-156-"
     "61-60-53-47-49160-49170-10",
     "G-0-23-65281-10-11-16-5-13-18-51-45-43-G-21", "G-29-23-24-25", kAppleSig, "G-772-771-770-769", "G:1,29:32",
     "h2,http/1.1", 512, 190},
    {Fingerprint::Android11, "49195-49196-52393-49199-49200-52392-49171-49172-156-157-47-53", "0-23-65281-10-11-5-13",
     "29-23-24", "1027-2052-1025-1283-2053-1281-2054-1537-513", "", "", "", 181, kNoPad},
    {Fingerprint::Edge85, kChromeCiphers, "G-0-23-65281-10-11-35-16-5-13-18-51-45-43-27-G-21", "G-29-23-24",
     kChromeSig, "G-772-771-770-769", "G:1,29:32", "h2,http/1.1", 512, 209},
    {Fingerprint::Browser360,
     "49162-49172-57-107-53-61-49159-49161-49187-49169-49171-49191-51-103-50-5-4-47-60-10",
     "0-65281-10-11-35-13172-16-30031-5-13", "23-24-25", "1025-1281-513-1027-1283-515-1026-514", "", "",
     "spdy/2,spdy/3,spdy/3.1,http/1.1", 241, kNoPad},
    {Fingerprint::QQ11, kChromeCiphers, "G-0-23-65281-10-11-35-16-5-13-18-51-45-43-27-17513-G-21", "G-29-23-24",
     kChromeSig, "G-772-771-770-769", "G:1,29:32", "h2,http/1.1", 512, 200},
};

// Writes each share as group:length, with the key itself left out because it is new in every
// hello. "G:1,29:32" is a one-byte GREASE share followed by a 32-byte X25519 key.
std::string sharesOf(const ParsedHello& h) {
  const Bytes* d = h.ext(0x0033);
  if (!d) return "";
  std::ostringstream s;
  ByteReader r(*d);
  ByteReader list = r.block(2);
  bool first = true;
  while (!list.empty()) {
    uint16_t g = list.u16();
    size_t len = list.block(2).remaining();
    s << (first ? "" : ",") << (isGreaseValue(g) ? std::string("G") : std::to_string(g)) << ':' << len;
    first = false;
  }
  return s.str();
}

// Walks the list of names, each behind a one-byte length, and joins them with commas in wire
// order, so the order of preference is compared too.
std::string alpnOf(const ParsedHello& h) {
  const Bytes* d = h.ext(0x0010);
  if (!d) return "";
  std::string out;
  ByteReader r(*d);
  ByteReader list = r.block(2);
  while (!list.empty()) {
    auto p = list.block(1).rest();
    if (!out.empty()) out += ',';
    out.append(p.begin(), p.end());
  }
  return out;
}

// Five bytes stand before the name: list length (2), name type (1) and name length (2). An absent
// extension and one too short to hold a name both give "".
std::string hostOf(const ParsedHello& h) {
  const Bytes* d = h.ext(0x0000);
  if (!d || d->size() < 5) return "";
  return std::string(d->begin() + 5, d->end());
}

// The hello as a record, for tests that build without a socket.
ParsedHello parsedOf(const ClientHello& h) {
  Bytes m = h.marshal();
  // A handshake record header with version 0x0301 and a big-endian length: a 512-byte message
  // gives 16 03 01 02 00.
  Bytes rec = {0x16, 3, 1, static_cast<uint8_t>(m.size() >> 8), static_cast<uint8_t>(m.size())};
  rec.insert(rec.end(), m.begin(), m.end());
  return test::parseHello(rec);
}

ClientConfig configFor(Fingerprint fp, const std::string& sni) {
  ClientConfig c;
  c.helloTemplate = ClientHelloTemplate::forFingerprint(fp);
  c.serverName = sni;
  return c;
}

class GoldenHello : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenHello, CapturedHelloMatchesTemplate) {
  const Golden& g = GetParam();
  ParsedHello h = test::parseHello(test::captureHello(configFor(g.fp, "example.com")));
  SCOPED_TRACE(fingerprintName(g.fp));
  EXPECT_EQ(h.recordType, 0x16);
  EXPECT_EQ(h.recordVersion, 0x0301);
  EXPECT_EQ(h.legacyVersion, 0x0303);
  EXPECT_EQ(h.sessionId.size(), 32u);
  EXPECT_EQ(joined(h.ciphers), g.ciphers);
  EXPECT_EQ(hostOf(h), "example.com");

  // Extension set and order; the shuffled Chrome hellos keep only GREASE first and last.
  std::vector<uint16_t> types = h.extensionTypes;
  if (g.fp == Fingerprint::Chrome120 || g.fp == Fingerprint::Chrome133) {
    // Padding, when the length calls for it, follows the closing GREASE.
    if (!types.empty() && types.back() == 0x0015) types.pop_back();
    ASSERT_GE(types.size(), 3u);
    EXPECT_TRUE(isGreaseValue(types.front()));
    EXPECT_TRUE(isGreaseValue(types.back()));
    // The first and last entries are known to be GREASE by now. What lies between them is compared
    // sorted, as the order is shuffled per hello; a missing, extra or doubled extension still
    // shows.
    std::vector<uint16_t> inner(types.begin() + 1, types.end() - 1);
    std::string expected = g.extensions;
    std::vector<uint16_t> want;
    std::stringstream ss(expected);
    for (std::string item; std::getline(ss, item, '-');) {
      if (item != "G") want.push_back(static_cast<uint16_t>(std::stoi(item)));
    }
    std::sort(inner.begin(), inner.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(inner, want);
  } else {
    EXPECT_EQ(joined(types), g.extensions);
  }

  const Bytes* groups = h.ext(0x000a);
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(joined(u16s(*groups, 2)), g.groups);
  const Bytes* sig = h.ext(0x000d);
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(joined(u16s(*sig, 2)), g.sigalgs);
  const Bytes* versions = h.ext(0x002b);
  // This list has a one-byte length in front, unlike the two before it.
  EXPECT_EQ(versions ? joined(u16s(*versions, 1)) : std::string(), g.versions);
  EXPECT_EQ(sharesOf(h), g.shares);
  EXPECT_EQ(alpnOf(h), g.alpn);

  // GREASE in groups and key share carry the same value; the two GREASE extensions differ.
  if (isGreaseValue(u16s(*groups, 2).front()) && h.ext(0x0033)) {
    // After the 2-byte list length the first pair in key_share is the first share's group. Later
    // pairs would cut into lengths and keys, so front() is the one element that can be used here.
    EXPECT_EQ(u16s(*groups, 2).front(), u16s(*h.ext(0x0033), 2).front());
  }
  std::vector<uint16_t> greaseExt;
  for (uint16_t t : types) {
    if (isGreaseValue(t)) greaseExt.push_back(t);
  }
  if (greaseExt.size() == 2) {
    EXPECT_NE(greaseExt[0], greaseExt[1]);
  }

  // Zero marks the rows whose length follows the ECH draw; those are worked out from the payload
  // in the ECH block below.
  if (g.messageLength) {
    EXPECT_EQ(h.messageLength, g.messageLength);
  }
  const Bytes* pad = h.ext(0x0015);
  if (g.padding == kNoPad) {
    EXPECT_EQ(pad, nullptr);
  } else if (g.padding != kPadByDraw) {
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->size(), g.padding);
    EXPECT_TRUE(std::all_of(pad->begin(), pad->end(), [](uint8_t b) { return b == 0; }));
  }
  if (const Bytes* ech = h.ext(0xfe0d)) {
    // The extension holds type (1), KDF and AEAD (4), config id (1), enc length (2), enc (32) and
    // payload length (2), 42 bytes before the payload. Bytes 6 and 7 are therefore the length of
    // enc, and byte 39 is its last byte.
    ASSERT_GE(ech->size(), 42u);
    EXPECT_EQ((*ech)[6], 0);
    EXPECT_EQ((*ech)[7], 32);
    size_t payload = ech->size() - 42;
    if (g.fp == Fingerprint::Firefox120) {
      EXPECT_EQ(payload, 239u);
    } else {
      // Chrome's enc is a real X25519 public key: top bit of its last byte clear.
      EXPECT_EQ((*ech)[39] & 0x80, 0);
      EXPECT_TRUE(payload == 144 || payload == 176 || payload == 208 || payload == 240) << payload;
      // 494 and 1716 are the message lengths with the 144-byte payload, and a longer payload adds
      // its difference. For Chrome 120, 176 gives 526, which needs no padding, while 144 gives 494
      // and is padded to 512.
      const size_t unpadded = (g.fp == Fingerprint::Chrome120 ? 494u : 1716u) + payload - 144;
      // Only the shortest Chrome 120 draw falls below 512 bytes, and is padded up to it.
      EXPECT_EQ(h.messageLength, unpadded < 512 ? 512u : unpadded);
      EXPECT_EQ(pad != nullptr, unpadded < 512);
    }
  }
}

TEST_P(GoldenHello, TwoCapturesDifferOnlyWhereTheBrowserDoes) {
  const Golden& g = GetParam();
  ParsedHello a = test::parseHello(test::captureHello(configFor(g.fp, "example.com")));
  ParsedHello b = test::parseHello(test::captureHello(configFor(g.fp, "example.com")));
  EXPECT_NE(a.random, b.random);
  EXPECT_NE(a.sessionId, b.sessionId);
  // Maps every GREASE value to 0x0a0a, so two lists that differ in their GREASE draw alone compare
  // equal.
  auto strip = [](std::vector<uint16_t> v) {
    for (auto& x : v) {
      if (isGreaseValue(x)) x = 0x0a0a;
    }
    return v;
  };
  EXPECT_EQ(strip(a.ciphers), strip(b.ciphers));
  const bool shuffled = g.fp == Fingerprint::Chrome120 || g.fp == Fingerprint::Chrome133;
  auto ta = strip(a.extensionTypes), tb = strip(b.extensionTypes);
  if (shuffled) {
    // Whether padding is needed depends on the ECH payload each one drew.
    std::erase(ta, uint16_t{0x0015});
    std::erase(tb, uint16_t{0x0015});
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
  }
  EXPECT_EQ(ta, tb);
  // Fixed-content extensions are byte-identical apart from GREASE; random parts differ.
  for (size_t i = 0; i < a.extensionTypes.size(); ++i) {
    uint16_t t = a.extensionTypes[i];
    const Bytes* other = b.ext(t);
    // GREASE types have no fixed counterpart in the other hello, and padding may be present in
    // just one of them.
    if (isGreaseValue(t) || !other) continue;
    // Key shares and the ECH extension must differ, as a repeat would mean that random material
    // was reused. Groups and versions are compared in neither branch because they carry a GREASE
    // value inside their data.
    if (t == 0x0033 || t == 0xfe0d) {
      EXPECT_NE(a.extensionData[i], *other) << t;
    } else if (t != 0x000a && t != 0x002b) {
      EXPECT_EQ(a.extensionData[i], *other) << t;
    }
  }
}

// GoogleTest takes only letters, digits and underscores in a parameter name, so other characters
// are removed from the fingerprint's name.
INSTANTIATE_TEST_SUITE_P(Templates, GoldenHello, ::testing::ValuesIn(kGolden), [](const auto& row) {
  std::string n = fingerprintName(row.param.fp);
  n.erase(std::remove_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
          n.end());
  return n;
});

// Firefox's ECH GREASE: enc is random bytes (its top bit set in about half the hellos, never in
// Chrome's real keys), and the payload grows with the host name as NSS pads it.
TEST(ClientHelloBuild, EchGreaseEncAndPayloadAsEachBrowserMakesThem) {
  const auto echOf = [](Fingerprint fp, const std::string& host) {
    ParsedHello h = test::parseHello(test::captureHello(configFor(fp, host)));
    const Bytes* ech = h.ext(0xfe0d);
    // With an empty result the callers' at(39) throws, so a hello without ECH fails the test
    // instead of reading out of range.
    return ech ? *ech : Bytes();
  };
  int firefoxTopBits = 0, chromeTopBits = 0;
  for (int i = 0; i < 40; ++i) {
    firefoxTopBits += (echOf(Fingerprint::Firefox120, "example.com").at(39) & 0x80) != 0;
    chromeTopBits += (echOf(Fingerprint::Chrome133, "example.com").at(39) & 0x80) != 0;
  }
  // Forty fair draws give 20 on average. Falling outside 6 to 34 by chance happens fewer than two
  // times in a million, so the bounds are loose enough not to fail at random and still catch a bit
  // that is fixed.
  EXPECT_GT(firefoxTopBits, 5);
  EXPECT_LT(firefoxTopBits, 35);
  EXPECT_EQ(chromeTopBits, 0);

  // The payload stays at 239 up to 104 characters and then grows by 32 for each further 32 begun.
  // For 253 characters, 149 over 104 makes five steps: 239 + 160 = 399. The rows sit on both sides
  // of the first three steps.
  const struct {
    size_t hostLength;
    size_t payload;
  } rows[] = {{11, 239}, {104, 239}, {105, 271}, {136, 271}, {137, 303}, {168, 303}, {169, 335}, {253, 399}};
  for (const auto& r : rows) {
    // Labels of up to 63 characters, so the name stays a valid host name.
    std::string host;
    while (host.size() < r.hostLength) {
      if (!host.empty()) host += '.';
      host += std::string(std::min<size_t>(63, r.hostLength - host.size()), 'a');
    }
    if (host.back() == '.') host.back() = 'b';
    ASSERT_EQ(host.size(), r.hostLength);
    EXPECT_EQ(echOf(Fingerprint::Firefox120, host).size() - 42, r.payload) << r.hostLength << " characters";
  }
}

TEST(ClientHelloBuild, ChromeShuffleChangesOrderAcrossConnections) {
  std::set<std::vector<uint16_t>> orders;
  for (int i = 0; i < 8; ++i) {
    auto h = ClientHello::build(ClientHelloTemplate::forFingerprint(Fingerprint::Chrome120), "example.com");
    orders.insert(parsedOf(h).extensionTypes);
  }
  EXPECT_GT(orders.size(), 1u);
}

struct SniRow {
  const char* given;
  const char* sent;  // empty: no server_name extension
};

class SniRule : public ::testing::TestWithParam<SniRow> {};

// A final dot is removed from the name, and IP literals, in brackets or with a zone as well, send
// no server_name at all, as the extension is defined for DNS host names.
TEST_P(SniRule, ServerNameExtensionFollowsTheHost) {
  ParsedHello h = test::parseHello(test::captureHello(configFor(Fingerprint::Chrome100, GetParam().given)));
  EXPECT_EQ(hostOf(h), GetParam().sent);
  // hostOf() returns "" for an absent extension and for an empty name alike, so absence is checked
  // on its own.
  EXPECT_EQ(h.ext(0x0000) != nullptr, std::string(GetParam().sent).size() > 0);
  // Padding still brings the message to 512 bytes (224 without SNI).
  EXPECT_EQ(h.messageLength, 512u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, SniRule,
                         ::testing::Values(SniRow{"cdn.example.org", "cdn.example.org"},
                                           SniRow{"example.com.", "example.com"}, SniRow{"192.0.2.7", ""},
                                           SniRow{"2001:db8::1", ""}, SniRow{"[2001:db8::1]", ""},
                                           SniRow{"fe80::1%eth0", ""}, SniRow{"", ""}));

TEST(ClientHelloBuild, PaddingRuleAtItsEdges) {
  // Chrome 100: U = 293 + L. L = 214 pads to 512, 215..218 pad one byte, 219 has none.
  struct Row {
    size_t hostLen;
    size_t pad;
  } rows[] = {{214, 1}, {215, 1}, {218, 1}, {219, kNoPad}, {100, 115}};
  // The extension costs 4 bytes of header and at least 1 of data. At 214 the length is 507 and
  // exactly those 5 bytes are missing. At 215 it is 508, so the one-byte minimum overshoots to
  // 513, and at 218 to 516. At 219 it is 512 already. At 100 it is 393, and 119 - 4 = 115.
  for (const Row& r : rows) {
    std::string host(r.hostLen, 'a');
    // Dots at 60, 121 and 182 keep the labels at 60 characters or fewer, inside the DNS limit of
    // 63, without changing the length.
    for (size_t i = 60; i < host.size(); i += 61) host[i] = '.';
    auto h = ClientHello::build(ClientHelloTemplate::forFingerprint(Fingerprint::Chrome100), host);
    ParsedHello p = parsedOf(h);
    const Bytes* pad = p.ext(0x0015);
    if (r.pad == kNoPad) {
      EXPECT_EQ(pad, nullptr) << r.hostLen;
    } else if (r.hostLen == 214) {
      ASSERT_NE(pad, nullptr);
      EXPECT_EQ(pad->size(), 1u);
      EXPECT_EQ(p.messageLength, 512u);
    } else {
      // The total is not compared with 512 here, because the 215 and 218 rows end up above it.
      ASSERT_NE(pad, nullptr) << r.hostLen;
      EXPECT_EQ(pad->size(), r.pad) << r.hostLen;
    }
  }
}

TEST(ClientHelloBuild, SealedSessionIdIsWhatGoesOnTheWire) {
  Bytes sealed(32);
  Bytes random;
  Bytes x25519;
  // The callback edits the hello before it is sent: zero the session id, marshal, fill in the
  // sealed value. A message marshalled earlier does not follow such a change, so the bytes on the
  // wire must come from a marshal made afterwards.
  Bytes raw = test::captureHello(configFor(Fingerprint::Chrome133, "www.example.com"), [&](ClientHello& h) {
    h.setSessionId(Bytes(32, 0));
    Bytes zeroed = h.marshal();
    ASSERT_GE(zeroed.size(), 71u);
    // The session id starts at 39: handshake header (4), version (2), random (32) and the id's
    // length byte (1). It ends at 71.
    EXPECT_TRUE(std::all_of(zeroed.begin() + 39, zeroed.begin() + 71, [](uint8_t b) { return b == 0; }));
    // Gives the bytes 1, 8, 15 up to 218, all different and none zero, so a shifted, truncated or
    // still zeroed id cannot pass.
    for (size_t i = 0; i < 32; ++i) sealed[i] = static_cast<uint8_t>(i * 7 + 1);
    h.setSessionId(sealed);
    // Kept for comparison with the wire: an equal random shows that the hello edited here is the
    // one sent, not a second build.
    random.assign(h.random().begin(), h.random().end());
    x25519 = h.x25519PrivateKey().value_or(Bytes{});
  });
  ParsedHello p = test::parseHello(raw);
  EXPECT_EQ(p.sessionId, sealed);
  EXPECT_EQ(p.random, random);
  EXPECT_EQ(x25519.size(), 32u);
  // The same offset 39 must hold in the captured message, as whoever seals or opens the id finds
  // it by position.
  EXPECT_TRUE(std::equal(sealed.begin(), sealed.end(), p.raw.begin() + 39));
}

// The hybrid share ends in an X25519 public key of its own, as Chrome's does; the private key
// the hello gives out for sealing is the plain share's, the one REALITY servers read.
TEST(ClientHelloBuild, HybridAndPlainSharesCarryIndependentX25519Keys) {
  Bytes earlier;
  for (int i = 0; i < 2; ++i) {
    auto h = ClientHello::build(ClientHelloTemplate::forFingerprint(Fingerprint::Chrome133), "www.example.com");
    const KeyShare* hybrid = nullptr;
    const KeyShare* plain = nullptr;
    for (const auto& s : h.keyShares()) {
      if (s.group() == kGroupX25519MLKEM768) hybrid = &s;
      if (s.group() == kGroupX25519) plain = &s;
    }
    ASSERT_NE(hybrid, nullptr);
    ASSERT_NE(plain, nullptr);
    // An ML-KEM-768 encapsulation key takes 1184 bytes and the X25519 key behind it 32, together
    // the 1216 listed for group 4588 in kGolden.
    ASSERT_EQ(hybrid->publicKey().size(), 1184u + 32u);
    const Bytes tail(hybrid->publicKey().end() - 32, hybrid->publicKey().end());
    EXPECT_NE(tail, plain->publicKey());
    EXPECT_NE(hybrid->x25519PrivateKey(), plain->x25519PrivateKey());
    Bytes peer(32, 0);
    peer[0] = 9;  // the base point: X25519(k, 9) is k's public key
    // Multiplying each private key by the base point ties it to its own public key, so handing out
    // the hybrid's key in place of the plain one would fail here.
    EXPECT_EQ(x25519(h.x25519PrivateKey().value(), peer).value(), plain->publicKey());
    EXPECT_EQ(x25519(hybrid->x25519PrivateKey(), peer).value(), tail);
    // Empty on the first pass, so this has an effect from the second hello on.
    EXPECT_NE(plain->publicKey(), earlier) << "each hello draws a key of its own";
    earlier = plain->publicKey();
  }
}

TEST(ClientHelloBuild, AlpnCanBeReplaced) {
  ClientConfig c = configFor(Fingerprint::Chrome120, "example.com");
  // The change is made on the template inside the config, before a hello is built from it. Chrome
  // 120 carries 0x4469 (17513 in kGolden) as long as h2 is offered, so the extension has to go
  // together with it.
  c.helloTemplate.setAlpn({"http/1.1"});
  ParsedHello h = test::parseHello(test::captureHello(c));
  EXPECT_EQ(alpnOf(h), "http/1.1");
  // Chrome's http/1.1-only hello announces no h2 settings.
  EXPECT_EQ(h.ext(0x4469), nullptr);
}

TEST(ClientHelloBuild, RandomizedHellosOfferTls13WithConsistentShares) {
  // Each template is a new random draw, so the rules are tried on twenty of them.
  for (int i = 0; i < 20; ++i) {
    ClientHelloTemplate s = ClientHelloTemplate::forFingerprint(Fingerprint::Randomized);
    ASSERT_TRUE(s.offersTls13());
    auto h = ClientHello::build(s, "example.com");
    auto groups = h.offeredGroups();
    for (const auto& share : h.keyShares()) {
      // TLS 1.3 forbids a key share for a group missing from supported_groups, and a server may
      // abort on one. Groups and shares are drawn at random, so the two lists have to be kept in
      // step.
      EXPECT_NE(std::find(groups.begin(), groups.end(), share.group()), groups.end());
    }
    auto ciphers = h.offeredCipherSuites();
    // A TLS 1.3 suite must come first whatever the shuffle does to the others.
    EXPECT_TRUE(ciphers.front() == 0x1301 || ciphers.front() == 0x1302 || ciphers.front() == 0x1303);
    // These three are RC4 suites, which no random draw may bring in.
    for (uint16_t c : ciphers) EXPECT_FALSE(c == 0x0005 || c == 0xc011 || c == 0xc007);
  }
}

// One name and the result of three separate lookups, in the order MimicryFingerprint,
// getClientHelloID, pickTLSFingerprint. The tables disagree on purpose of the rows: "android"
// gives Chrome120, Android11 and Chrome133.
struct NameRow {
  const char* name;
  Fingerprint mimicry;
  Fingerprint reality;
  Fingerprint transport;
};

// The empty name and "opera" show the fallbacks: Chrome120 for the first lookup and Chrome133 for
// the other two. "FireFox" shows that letter case matters to getClientHelloID, which falls back,
// but not to pickTLSFingerprint, which still finds Firefox120. A new name needs a decision for
// each of the three.
TEST(FingerprintTables, NamesMapAsTheTablesSay) {
  const NameRow rows[] = {
      {"wechat", Fingerprint::Chrome100, Fingerprint::Chrome133, Fingerprint::Chrome133},
      {"facetime", Fingerprint::Safari16, Fingerprint::Chrome133, Fingerprint::Chrome133},
      {"shaparak", Fingerprint::Firefox120, Fingerprint::Chrome133, Fingerprint::Chrome133},
      {"", Fingerprint::Chrome120, Fingerprint::Chrome133, Fingerprint::Chrome133},
      {"zoom", Fingerprint::Chrome120, Fingerprint::Chrome133, Fingerprint::Chrome133},
      {"firefox", Fingerprint::Chrome120, Fingerprint::Firefox120, Fingerprint::Firefox120},
      {"FireFox", Fingerprint::Chrome120, Fingerprint::Chrome133, Fingerprint::Firefox120},
      {"Chrome", Fingerprint::Chrome120, Fingerprint::Chrome133, Fingerprint::Chrome133},
      {"android", Fingerprint::Chrome120, Fingerprint::Android11, Fingerprint::Chrome133},
      {"360", Fingerprint::Chrome120, Fingerprint::Browser360, Fingerprint::Chrome133},
      {"qq", Fingerprint::Chrome120, Fingerprint::QQ11, Fingerprint::Chrome133},
      {"ios", Fingerprint::Chrome120, Fingerprint::IOS14, Fingerprint::IOS14},
      {"edge", Fingerprint::Chrome120, Fingerprint::Edge85, Fingerprint::Edge85},
      {"random", Fingerprint::Chrome120, Fingerprint::Randomized, Fingerprint::Randomized},
      {"opera", Fingerprint::Chrome120, Fingerprint::Chrome133, Fingerprint::Chrome133},
  };
  for (const NameRow& r : rows) {
    EXPECT_EQ(MimicryFingerprint(r.name), r.mimicry) << r.name;
    EXPECT_EQ(getClientHelloID(r.name), r.reality) << r.name;
    EXPECT_EQ(pickTLSFingerprint(r.name), r.transport) << r.name;
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
