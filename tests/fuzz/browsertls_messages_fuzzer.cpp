// Encrypted server messages: the input is split into handshake messages that are sealed
// under a known key, reaching EncryptedExtensions, Certificate, CertificateVerify, Finished,
// NewSessionTicket, KeyUpdate and alert parsing.
#include <cstddef>
#include <cstdint>

#include "browsertls/client_engine.h"
#include "browsertls/record_protection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint16_t suites[] = {0x1301, 0x1302, 0x1303};
  const uint16_t suite = suites[data[0] % 3];
  const bool connected = data[1] & 1;
  const uint8_t type = (data[1] & 2) ? browsertls::kContentAlert
                       : (data[1] & 4) ? browsertls::kContentApplicationData
                                       : browsertls::kContentHandshake;
  browsertls::ClientConfig config;
  config.helloTemplate = browsertls::ClientHelloTemplate::forFingerprint(browsertls::Fingerprint::Firefox120);
  config.serverName = "example.com";
  config.certificates.verifyChain = false;
  browsertls::ClientEngine engine(std::move(config));
  const browsertls::KeySchedule ks(*browsertls::CipherSuite::find(suite));
  browsertls::Bytes secret(ks.suite().hashLength, 0x5a);
  engine.testEnterEncrypted(suite, secret, connected);
  browsertls::RecordProtection server;
  server.setSecret(ks, secret);
  browsertls::ByteView rest(data + 2, size - 2);
  // The rest goes out as records of at most 16384 bytes.
  while (!rest.empty() && !engine.failed()) {
    size_t n = std::min(rest.size(), browsertls::kMaxPlaintext);
    engine.feed(server.seal(type, rest.first(n)));
    rest = rest.subspan(n);
  }
  uint8_t buf[256];
  while (engine.read(buf) > 0) {
  }
  engine.takeOutput();
  return 0;
}
