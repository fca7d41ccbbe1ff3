// The REALITY test server as a program of its own, for scripts/run's demo server:
//   vless_reality_server --listen ADDR:PORT --short-id HEX --cover ADDR:PORT --vless ADDR:PORT
//                        --public-key-file FILE
// It makes a fresh X25519 key that never leaves the process, writes the public key (base64url)
// to FILE for the backend to hand out, prints "ready" once it listens and serves until TERM or INT.
#include <openssl/rand.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brelmvless/reality_auth.h"
#include "reality_test_server.h"

namespace {

std::optional<std::pair<std::string, std::uint16_t>> endpointOf(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  try {
    const int port = std::stoi(text.substr(colon + 1));
    if (port < 1 || port > 65535) return std::nullopt;
    return std::pair{text.substr(0, colon), static_cast<std::uint16_t>(port)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int usage(const std::string& why) {
  std::cerr << "vless_reality_server: " << why
            << "\nusage: vless_reality_server --listen ADDR:PORT --short-id HEX --cover ADDR:PORT --vless ADDR:PORT"
               " --public-key-file FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> flags;
  for (int i = 1; i + 1 < argc; i += 2) flags[argv[i]] = argv[i + 1];
  if (argc % 2 == 0) return usage(std::string("no value after ") + argv[argc - 1]);
  for (const char* name : {"--listen", "--short-id", "--cover", "--vless", "--public-key-file"}) {
    if (!flags.count(name)) return usage(std::string("missing ") + name);
  }
  const auto listen = endpointOf(flags["--listen"]);
  const auto cover = endpointOf(flags["--cover"]);
  const auto vless = endpointOf(flags["--vless"]);
  if (!listen || !cover || !vless) return usage("addresses are ADDR:PORT");
  auto parsed = brelmvless::parseShortID(flags["--short-id"]);
  if (!parsed || parsed.value().empty()) return usage("--short-id is 1 to 16 hexadecimal digits");
  std::vector<std::uint8_t> shortId = parsed.value();
  shortId.resize(8, 0);

  // Blocked before any thread starts, so every thread leaves them to sigwait below.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  brelmvless::testing::RealityTestServer::Settings settings;
  settings.listenAddress = listen->first;
  settings.listenPort = listen->second;
  if (RAND_bytes(settings.privateKey.data(), 32) != 1) {
    std::cerr << "vless_reality_server: no random bytes for the key\n";
    return 1;
  }
  settings.shortIds = {shortId};
  settings.coverAddress = cover->first;
  settings.coverPort = cover->second;
  settings.vlessAddress = vless->first;
  settings.vlessPort = vless->second;
  try {
    brelmvless::testing::RealityTestServer server(settings);
    std::ofstream key(flags["--public-key-file"], std::ios::trunc);
    key << server.publicKeyText() << "\n";
    key.close();
    if (!key) {
      std::cerr << "vless_reality_server: cannot write " << flags["--public-key-file"] << "\n";
      return 1;
    }
    std::cout << "ready" << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
  } catch (const std::exception& e) {
    std::cerr << "vless_reality_server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
