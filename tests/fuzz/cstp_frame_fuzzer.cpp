// Feeds arbitrary server bytes to the CSTP frame parser, once whole and once cut at a point
// taken from the input, and requires the same items and the same outcome: a split in the
// TLS records must never change what reaches the TUN device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "internal/core/logger.h"
#include "internal/tunnel/cstp_frame_parser.h"

namespace {

using brelmvpn::tunnel::CSTPFrameParser;
using brelmvpn::tunnel::CSTPItem;

std::string run(const std::uint8_t* data, std::size_t size, std::size_t cut, std::vector<CSTPItem>& items) {
  CSTPFrameParser parser;
  auto first = parser.feed(data, cut, items);
  if (!first) return first.error().message();
  auto second = parser.feed(data + cut, size - cut, items);
  return second ? std::string() : second.error().message();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    brelmvpn::core::Logger::setSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::size_t cut = data[0] % size;
  std::vector<CSTPItem> whole;
  std::vector<CSTPItem> split;
  const std::string wholeError = run(data + 1, size - 1, 0, whole);
  const std::string splitError = run(data + 1, size - 1, cut == 0 ? 0 : cut - 1, split);
  if (wholeError != splitError || whole != split) std::abort();
  for (const auto& item : whole) {
    if (item.packet.size() > 65575 || (!item.packet.empty() && item.reply != 0)) std::abort();
  }
  return 0;
}
