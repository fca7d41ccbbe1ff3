// Feeds arbitrary bytes through the control socket's reading path: the framer (in pieces
// whose sizes come from the input), the strict Message reader, and ParseConnectConfig on
// every object that frames as a value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "internal/core/json_framer.h"
#include "internal/core/json_wire.h"
#include "internal/core/logger.h"
#include "internal/ipc/message.h"
#include "internal/tunnel/connect_config.h"

namespace {

void exercise(const std::string& text) {
  auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  // With exceptions turned off in the parse call, malformed text comes back as a discarded value
  // and ends here instead of throwing.
  if (parsed.is_discarded()) return;
  const std::string encoded = brelmvpn::core::JsonWire::encode(parsed);
  // The encoder has to escape these three characters even inside strings, so finding one raw is a
  // failure.
  if (encoded.find_first_of("<>&") != std::string::npos) std::abort();
  if (auto message = brelmvpn::ipc::Message::fromJson(parsed)) {
    (void)brelmvpn::core::JsonWire::encode(message->toJson());
  }
  if (!parsed.is_object()) return;
  nlohmann::json table(parsed);
  if (auto config = brelmvpn::tunnel::ParseConnectConfig(table)) {
    (void)config->GetFragmentConfig();
    // Zero in either field must make the parse fail, never reach an accepted config.
    if (config->MTU == 0 || config->ServerPort == 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  brelmvpn::core::Logger::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Between 1 and 64 bytes: a first byte of 130 gives 1 + 130 % 64 = 3, so 7 remaining bytes
  // arrive as 3, 3 and 1.
  const std::size_t piece = 1 + data[0] % 64;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  brelmvpn::core::JsonFramer framer(4096);
  while (true) {
    if (!rest.empty()) {
      const std::size_t n = rest.size() < piece ? rest.size() : piece;
      framer.append(rest.substr(0, n));
      rest.remove_prefix(n);
    }
    auto frame = framer.next();
    if (frame.state == brelmvpn::core::JsonFramer::State::complete) {
      if (frame.text.size() > 4096) std::abort();
      exercise(frame.text);
      // Goes round even when the input is used up, since one piece may have completed several
      // frames.
      continue;
    }
    // Needing more is fatal only once nothing is left to append; any other state stops at once.
    if (frame.state != brelmvpn::core::JsonFramer::State::needMore || rest.empty()) break;
  }
  return 0;
}
