// Raw bytes from the server into a client that has just sent its hello: record framing,
// alerts, change_cipher_spec and the ServerHello / HelloRetryRequest parser.
#include <cstddef>
#include <cstdint>

#include "browsertls/client_engine.h"
#include "fixed_random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brelm::fuzz::FixedRandom rng;
  browsertls::ClientConfig config;
  config.helloTemplate = browsertls::ClientHelloTemplate::forFingerprint(browsertls::Fingerprint::Chrome120, rng);
  config.serverName = "example.com";
  config.rng = &rng;
  browsertls::ClientEngine engine(std::move(config));
  engine.start();
  // Feed in two pieces so that records split across reads are exercised too.
  size_t half = size / 2;
  engine.feed(browsertls::ByteView(data, half));
  engine.feed(browsertls::ByteView(data + half, size - half));
  engine.takeOutput();
  return 0;
}
