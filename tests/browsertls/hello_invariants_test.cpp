#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "browsertls/client_hello.h"
#include "browsertls/client_hello_template.h"
#include "browsertls/fingerprint.h"
#include "hello_capture.h"
#include "hello_shape.h"

// Rules a browser's ClientHello never breaks, checked on our own wire bytes for every template,
// over many connections: each of these breaks shows in one hello to whoever watches the wire.
namespace browsertls {
namespace BRELM_TEST_FILE {

constexpr uint16_t kExtAlpn = 0x0010, kExtPadding = 0x0015, kExtKeyShare = 0x0033, kExtEch = 0xfe0d;
constexpr uint16_t kExtAlpsOld = 0x4469, kExtAlpsNew = 0x44cd;

const Fingerprint kAll[] = {Fingerprint::Chrome100, Fingerprint::Chrome120, Fingerprint::Chrome133,
                            Fingerprint::Firefox120, Fingerprint::Safari16,  Fingerprint::IOS14,
                            Fingerprint::Android11, Fingerprint::Edge85,    Fingerprint::Browser360,
                            Fingerprint::QQ11,      Fingerprint::Randomized};

struct Share {
  uint16_t group;
  Bytes key;
};

std::vector<Share> sharesOf(const test::ParsedHello& h) {
  std::vector<Share> out;
  const Bytes* d = h.ext(kExtKeyShare);
  if (!d) return out;
  ByteReader r(*d);
  ByteReader list = r.block(2);
  while (!list.empty()) {
    const uint16_t group = list.u16();
    auto key = list.block(2).rest();
    out.push_back({group, Bytes(key.begin(), key.end())});
  }
  return out;
}

test::ParsedHello onTheWire(const ClientHello& hello) {
  const Bytes m = hello.marshal();
  Bytes record = {0x16, 3, 1, static_cast<uint8_t>(m.size() >> 8), static_cast<uint8_t>(m.size())};
  record.insert(record.end(), m.begin(), m.end());
  return test::parseHello(record);
}

// The X25519 public key of a 32-byte private key.
Bytes x25519Public(const Bytes& privateKey) {
  Bytes basePoint(32, 0);
  basePoint[0] = 9;
  return x25519(privateKey, basePoint).value_or(Bytes{});
}

void checkKeys(const ClientHello& hello, const test::ParsedHello& wire) {
  std::vector<Bytes> x25519Keys;
  const Bytes* plain = nullptr;
  for (const Share& s : sharesOf(wire)) {
    if (s.group == kGroupX25519) {
      x25519Keys.push_back(s.key);
      plain = &x25519Keys.back();
    }
    if (s.group == kGroupX25519MLKEM768) {
      ASSERT_EQ(s.key.size(), 1184u + 32u);
      x25519Keys.emplace_back(s.key.end() - 32, s.key.end());
    }
  }
  std::set<Bytes> distinct(x25519Keys.begin(), x25519Keys.end());
  EXPECT_EQ(distinct.size(), x25519Keys.size()) << "two shares carry one X25519 key";
  // REALITY servers read the plain X25519 share when there is one: the key handed out for
  // sealing must be that share's.
  if (plain) {
    EXPECT_EQ(x25519Public(hello.x25519PrivateKey().value_or(Bytes{})), *plain);
  }
}

// Chrome takes AES-128-GCM on a machine with AES hardware (the one its cipher order claims);
// Firefox draws AES-128-GCM or ChaCha20-Poly1305 for each hello.
bool browserSendsEchAead(Fingerprint fp, uint16_t aead) {
  if (fp == Fingerprint::Firefox120) return aead == 0x0001 || aead == 0x0003;
  return aead == 0x0001;
}

void checkEchGrease(Fingerprint fp, const test::ParsedHello& wire) {
  const Bytes* ech = wire.ext(kExtEch);
  if (!ech) return;
  ByteReader r(*ech);
  EXPECT_EQ(r.u8(), 0) << "outer";
  EXPECT_EQ(r.u16(), 0x0001) << "KDF: HKDF-SHA256";
  const uint16_t aead = r.u16();
  EXPECT_TRUE(browserSendsEchAead(fp, aead)) << "AEAD " << aead;
}

void checkPadding(const test::ParsedHello& wire) {
  const size_t length = wire.messageLength;
  EXPECT_FALSE(length >= 256 && length < 512) << "unpadded " << length << "-byte hello";
  const Bytes* pad = wire.ext(kExtPadding);
  if (!pad) return;
  EXPECT_TRUE(std::all_of(pad->begin(), pad->end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(wire.extensionTypes.back(), kExtPadding) << "padding comes last";
  const size_t unpadded = length - 4 - pad->size();
  EXPECT_TRUE(unpadded >= 256 && unpadded < 512) << "padding a " << unpadded << "-byte hello";
  EXPECT_TRUE(length == 512 || pad->size() == 1) << length << " bytes with " << pad->size() << " of padding";
}

// `alpn`: the list set on a template that has an ALPN extension, else none.
void checkApplicationProtocols(const test::ParsedHello& wire, const std::optional<std::vector<std::string>>& alpn) {
  const auto offered = test::protocolTokens(wire.ext(kExtAlpn));
  if (alpn) {
    EXPECT_EQ(wire.ext(kExtAlpn) != nullptr, !alpn->empty());
    if (wire.ext(kExtAlpn)) {
      EXPECT_EQ(offered, *alpn);
    }
  }
  for (uint16_t alps : {kExtAlpsOld, kExtAlpsNew}) {
    const Bytes* data = wire.ext(alps);
    if (!data) continue;
    const auto settings = test::protocolTokens(data);
    EXPECT_FALSE(settings.empty()) << "ALPS without protocols";
    for (const auto& p : settings) {
      const bool inAlpn = std::find(offered.begin(), offered.end(), p) != offered.end();
      EXPECT_TRUE(inAlpn) << "ALPS for " << p << ", not in ALPN";
    }
  }
}

struct AlpnCase {
  const char* what;
  std::optional<std::vector<std::string>> alpn;  // none: the template's own list
};

using HelloCheck = std::function<void(Fingerprint, const ClientHello&, const test::ParsedHello&,
                                      const std::optional<std::vector<std::string>>& alpnSet)>;

// Runs `check` on hellos of every template, with its own ALPN and others set, for names of many
// lengths and several draws each (the shuffle, the ECH payload and the randomized layout vary).
// Stops at the first failure, which names the hello.
void forEveryHello(const HelloCheck& check) {
  const AlpnCase alpnCases[] = {
      {"own ALPN", std::nullopt},
      {"http/1.1 only", std::vector<std::string>{"http/1.1"}},
      {"h2 only", std::vector<std::string>{"h2"}},
      {"no ALPN", std::vector<std::string>{}},
  };
  // Name lengths that carry the short hellos across 256..511 bytes; 0 is an IP literal (no SNI).
  const size_t nameLengths[] = {0, 5, 11, 40, 75, 120, 160, 200, 240};
  for (Fingerprint fp : kAll) {
    for (const AlpnCase& c : alpnCases) {
      for (size_t n : nameLengths) {
        std::string host = n == 0 ? "192.0.2.1" : std::string(n, 'a');
        for (size_t i = 60; i < host.size(); i += 61) host[i] = '.';
        for (int draw = 0; draw < 4; ++draw) {
          SCOPED_TRACE(fingerprintName(fp) + ", " + c.what + ", name of " + std::to_string(n) + ", draw " +
                       std::to_string(draw));
          ClientHelloTemplate t = ClientHelloTemplate::forFingerprint(fp);
          const bool hasAlpn = t.find(ExtKind::Alpn) != nullptr;
          if (c.alpn) t.setAlpn(*c.alpn);
          const ClientHello hello = ClientHello::build(t, host);
          const test::ParsedHello wire = onTheWire(hello);
          std::set<uint16_t> types(wire.extensionTypes.begin(), wire.extensionTypes.end());
          EXPECT_EQ(types.size(), wire.extensionTypes.size()) << "an extension twice";
          check(fp, hello, wire, hasAlpn ? c.alpn : std::nullopt);
          if (::testing::Test::HasFailure()) return;
        }
      }
    }
  }
}

TEST(HelloInvariants, SharesNeverRepeatAnX25519Key) {
  forEveryHello([](Fingerprint, const ClientHello& hello, const test::ParsedHello& wire, const auto&) {
    checkKeys(hello, wire);
  });
}

TEST(HelloInvariants, EchGreaseUsesTheBrowsersAead) {
  forEveryHello([](Fingerprint fp, const ClientHello&, const test::ParsedHello& wire, const auto&) {
    checkEchGrease(fp, wire);
  });
}

TEST(HelloInvariants, NoHelloIsLeftBetween256And511Bytes) {
  forEveryHello([](Fingerprint, const ClientHello&, const test::ParsedHello& wire, const auto&) {
    checkPadding(wire);
  });
}

TEST(HelloInvariants, AlpsAnnouncesOnlyProtocolsAlpnOffers) {
  forEveryHello([](Fingerprint, const ClientHello&, const test::ParsedHello& wire, const auto& alpn) {
    checkApplicationProtocols(wire, alpn);
  });
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
