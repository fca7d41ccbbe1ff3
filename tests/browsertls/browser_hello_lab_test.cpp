#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <chrono>
#include <cstdlib>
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
#include "browser_capture.h"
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
using namespace test;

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

// With BROWSERTLS_CAPTURE_OUT set, the hellos go to <dir>/<name>.hex for the stored-capture test
// (tests/browsertls/data/captures): the version line, then one record in hex a line.
void storeIfAsked(const Browser& b, const std::string& name) {
  const char* dir = std::getenv("BROWSERTLS_CAPTURE_OUT");
  if (!dir) return;
  std::ofstream out(std::string(dir) + "/" + name + ".hex");
  out << b.version << "\n";
  static constexpr char kHex[] = "0123456789abcdef";
  for (const Bytes& h : b.hellos) {
    for (uint8_t c : h) out << kHex[c >> 4] << kHex[c & 15];
    out << "\n";
  }
}

TEST(BrowserHelloLab, ChromiumMatchesTheChromeTemplatesButForVersionDrift) {
  const Browser chromium = captureChromium(3);
  storeIfAsked(chromium, "chromium");
  compareWithTemplate(chromium, Fingerprint::Chrome133, kChromeDriftSince133);
  compareWithTemplate(chromium, Fingerprint::Chrome120, chromeDriftSince120());
}

TEST(BrowserHelloLab, FirefoxMatchesTheFirefoxTemplateButForVersionDrift) {
  const Browser firefox = captureFirefox(2);
  storeIfAsked(firefox, "firefox");
  compareWithTemplate(firefox, Fingerprint::Firefox120, kFirefoxDriftSince120);
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
