#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "browsertls/client_hello.h"
#include "browsertls/client_hello_template.h"
#include "browsertls/fingerprint.h"
#include "hello_shape.h"
#include "openssl_server.h"
#include "temp_dir.h"

// Debian's own browsers against the templates that imitate them: each browser opens
// https://capture.test on a loopback listener that keeps its ClientHellos, and the shapes are
// compared field by field. What the browser changed in the versions after the template's is
// reported as version drift; any other difference, or a broken rule, fails.
namespace browsertls {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr const char* kHost = "capture.test";

// Changes a browser made after the template's version: (field, token, added by the browser).
struct Drift {
  const char* field;
  const char* token;
  bool added;
  const char* what;
};

const std::vector<Drift> kChromeDriftSince133 = {
    {"signature algorithms", "GREASE", true, "a GREASE signature scheme"},
    {"signature algorithms", "2308", true, "ML-DSA-44"},
    {"signature algorithms", "2309", true, "ML-DSA-65"},
    {"signature algorithms", "2310", true, "ML-DSA-87"},
    {"extension set", "51764", true, "extension 0xca34"},
};

// Chrome 120 further lacks the hybrid group and has ALPS on its old code point.
std::vector<Drift> chromeDriftSince120() {
  std::vector<Drift> d = kChromeDriftSince133;
  d.push_back({"supported groups", "4588", true, "X25519MLKEM768"});
  d.push_back({"key shares", "4588:1216", true, "an X25519MLKEM768 share"});
  d.push_back({"extension set", "17613", true, "ALPS on its new code point"});
  d.push_back({"extension set", "17513", false, "ALPS on its old code point"});
  return d;
}

const std::vector<Drift> kFirefoxDriftSince120 = {
    {"cipher suites", "49161", false, "ECDHE-ECDSA-AES128-SHA dropped"},
    {"supported groups", "4588", true, "X25519MLKEM768"},
    {"key shares", "4588:1216", true, "an X25519MLKEM768 share"},
    {"extension set", "18", true, "signed certificate timestamps"},
    {"extension set", "27", true, "certificate compression"},
    {"certificate compression", "1", true, "zlib"},
    {"certificate compression", "2", true, "brotli"},
    {"certificate compression", "3", true, "zstd"},
};

// A loopback listener that keeps the first record of each connection until `want` are in.
class HelloTrap {
 public:
  HelloTrap() : m_acceptor(m_io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {}
  unsigned short port() const { return m_acceptor.local_endpoint().port(); }

  std::vector<Bytes> collect(size_t want, std::chrono::seconds limit) {
    asio::co_spawn(m_io, acceptLoop(want), asio::detached);
    m_io.run_for(limit);
    return m_hellos;
  }

 private:
  asio::awaitable<void> acceptLoop(size_t want) {
    for (;;) {
      auto peer = std::make_shared<tcp::socket>(co_await m_acceptor.async_accept(asio::use_awaitable));
      asio::co_spawn(m_io, readHello(peer, want), asio::detached);
    }
  }
  asio::awaitable<void> readHello(std::shared_ptr<tcp::socket> peer, size_t want) {
    Bytes record(5);
    co_await asio::async_read(*peer, asio::buffer(record), asio::use_awaitable);
    Bytes body((size_t{record[3]} << 8) | record[4]);
    co_await asio::async_read(*peer, asio::buffer(body), asio::use_awaitable);
    record.insert(record.end(), body.begin(), body.end());
    if (record[0] == 0x16) m_hellos.push_back(record);
    peer->close();
    if (m_hellos.size() >= want) m_io.stop();
  }

  asio::io_context m_io;
  tcp::acceptor m_acceptor;
  std::vector<Bytes> m_hellos;
};

// The line of `--version` that names the browser (Debian's chromium wrapper may print others first).
std::string versionOf(const std::string& browser, const std::string& name) {
  test::ChildProcess p({browser, "--version"});
  std::istringstream out(p.readAll());
  p.wait();
  for (std::string line; std::getline(out, line);) {
    if (line.find(name) != std::string::npos) return line;
  }
  return browser;
}

struct Browser {
  std::string version;
  std::vector<Bytes> hellos;
};

// Starts the browser on https://capture.test:<port>/ and keeps the hellos it sends there.
Browser captureChromium(size_t want) {
  brelm::testing::TempDir home("browser-hello-chromium");
  HelloTrap trap;
  const std::string url = "https://" + std::string(kHost) + ":" + std::to_string(trap.port()) + "/";
  test::ChildProcess browser({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                              "--disable-background-networking", "--user-data-dir=" + home.path().string(),
                              "--host-resolver-rules=MAP " + std::string(kHost) + " 127.0.0.1", url},
                             false, {"HOME=" + home.path().string()});
  Browser b{versionOf("chromium", "Chromium"), trap.collect(want, std::chrono::seconds(40))};
  return b;
}

Browser captureFirefox(size_t want) {
  brelm::testing::TempDir home("browser-hello-firefox");
  const auto profile = home.path() / "profile";
  std::filesystem::create_directories(profile);
  // Firefox resolves the listed names to loopback itself.
  std::ofstream(profile / "user.js") << "user_pref(\"network.dns.localDomains\", \"" << kHost << "\");\n";
  HelloTrap trap;
  const std::string url = "https://" + std::string(kHost) + ":" + std::to_string(trap.port()) + "/";
  test::ChildProcess browser({"firefox-esr", "--headless", "--no-remote", "--profile", profile.string(), url}, false,
                             {"HOME=" + home.path().string()});
  Browser b{versionOf("firefox-esr", "Firefox"), trap.collect(want, std::chrono::seconds(60))};
  return b;
}

test::HelloShape ourShape(Fingerprint fp) {
  const ClientHello hello = ClientHello::build(ClientHelloTemplate::forFingerprint(fp), kHost);
  const Bytes m = hello.marshal();
  Bytes record = {0x16, 3, 1, static_cast<uint8_t>(m.size() >> 8), static_cast<uint8_t>(m.size())};
  record.insert(record.end(), m.begin(), m.end());
  return test::shapeOf(test::parseHello(record));
}

const Drift* driftFor(const std::vector<Drift>& drift, const std::string& field, const std::string& token, bool added) {
  for (const Drift& d : drift) {
    if (field == d.field && token == d.token && added == d.added) return &d;
  }
  return nullptr;
}

// Holds each captured hello against the template: prints the drift, fails on everything else.
void compareWithTemplate(const Browser& browser, Fingerprint fp, const std::vector<Drift>& drift) {
  ASSERT_FALSE(browser.hellos.empty()) << browser.version << " sent no ClientHello to the listener";
  const ClientHelloTemplate helloTemplate = ClientHelloTemplate::forFingerprint(fp);
  const ExtensionTemplate* ech = helloTemplate.find(ExtKind::EchGrease);
  std::cout << "== " << fingerprintName(fp) << " template against " << browser.version << " ("
            << browser.hellos.size() << " hellos)\n";
  std::set<uint16_t> browserAeads;
  for (size_t i = 0; i < browser.hellos.size(); ++i) {
    SCOPED_TRACE(browser.version + ", hello " + std::to_string(i));
    const test::HelloShape theirs = test::shapeOf(test::parseHello(browser.hellos[i]));
    const test::HelloShape ours = ourShape(fp);
    std::vector<std::string> drifted;
    for (const auto& d : test::compareShapes(theirs, ours)) {
      EXPECT_FALSE(d.orderDiffers) << d.field << ": same entries in another order: browser "
                                   << test::joinTokens(theirs.fields.at(d.field)) << ", template "
                                   << test::joinTokens(ours.fields.at(d.field));
      for (const auto& [tokens, added] : {std::pair{d.onlyInBrowser, true}, std::pair{d.onlyInOurs, false}}) {
        for (const auto& t : tokens) {
          const Drift* known = driftFor(drift, d.field, t, added);
          EXPECT_NE(known, nullptr) << d.field << ": " << t << (added ? " sent only by the browser" : " sent only by us");
          if (known) drifted.push_back(d.field + (added ? " +" : " -") + t + " (" + known->what + ")");
        }
      }
    }
    if (i == 0) {
      for (const auto& line : drifted) std::cout << "   version drift: " << line << "\n";
    }

    // The rules that no version changes.
    if (theirs.echAead) {
      browserAeads.insert(*theirs.echAead);
      ASSERT_NE(ech, nullptr) << "the browser sends ECH GREASE, the template does not";
      const auto& aeads = helloTemplate.echGreaseAeads;
      EXPECT_NE(std::find(aeads.begin(), aeads.end(), *theirs.echAead), aeads.end()) << "ECH AEAD " << *theirs.echAead;
      ASSERT_TRUE(theirs.echPayload.has_value());
      const auto lengths = helloTemplate.echGreasePayloadLengths(std::string_view(kHost).size());
      EXPECT_NE(std::find(lengths.begin(), lengths.end(), *theirs.echPayload), lengths.end())
          << "ECH payload of " << *theirs.echPayload << " bytes";
    }
    if (theirs.hybridReusesX25519 && ours.hybridReusesX25519) {
      EXPECT_EQ(*ours.hybridReusesX25519, *theirs.hybridReusesX25519) << "hybrid share's X25519 key reuse";
    } else if (theirs.hybridReusesX25519 && i == 0) {
      std::cout << "   the browser's hybrid share " << (*theirs.hybridReusesX25519 ? "reuses" : "does not reuse")
                << " its X25519 key; the template sends no hybrid share\n";
    }
    // Padding: a hello between 256 and 511 bytes is padded to 512 (or by one byte past 507).
    const size_t unpadded = theirs.length - (theirs.padding ? 4 + *theirs.padding : 0);
    const bool inRange = unpadded >= 256 && unpadded < 512;
    EXPECT_EQ(theirs.padding.has_value(), inRange) << "browser hello of " << theirs.length << " bytes";
    if (i == 0) {
      std::cout << "   browser hello " << theirs.length << " bytes, "
                << (theirs.padding ? "padded" : "no padding (outside 256..511)") << "; ECH AEAD "
                << (theirs.echAead ? std::to_string(*theirs.echAead) : std::string("none")) << "\n";
    }
  }
  // A browser that took one AEAD in every one of several hellos has a fixed rule: ours must too.
  if (browser.hellos.size() >= 3 && browserAeads.size() == 1) {
    for (int draw = 0; draw < 16; ++draw) {
      EXPECT_EQ(ourShape(fp).echAead, *browserAeads.begin()) << "ECH AEAD of our hello " << draw;
    }
  }
}

TEST(BrowserHelloLab, ChromiumMatchesTheChromeTemplatesButForVersionDrift) {
  const Browser chromium = captureChromium(3);
  compareWithTemplate(chromium, Fingerprint::Chrome133, kChromeDriftSince133);
  compareWithTemplate(chromium, Fingerprint::Chrome120, chromeDriftSince120());
}

TEST(BrowserHelloLab, FirefoxMatchesTheFirefoxTemplateButForVersionDrift) {
  const Browser firefox = captureFirefox(2);
  compareWithTemplate(firefox, Fingerprint::Firefox120, kFirefoxDriftSince120);
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
