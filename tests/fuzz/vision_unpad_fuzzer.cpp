// Feeds arbitrary server bytes to Vision's read side: the first byte sets how the rest is cut
// into reads; the unpadding, the TLS filter and the direct-copy switch must never read out of
// bounds, and no more bytes may come out than went in (plus what the outer TLS had buffered).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "brelmvless/vision_conn.h"
#include "memory_connection.h"
#include "run_coroutine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t step = 1 + data[0] % 64;
  const std::vector<std::uint8_t> drained(data[1] % 32, 0x42);
  auto memory = std::make_unique<brelmvless::testing::MemoryConnection>();
  // Half the inputs start with the user id, so the padded road is reached.
  std::vector<std::uint8_t> stream;
  if (data[1] & 0x80) {
    const std::uint8_t uuid[16] = {0x5b, 0x7e, 0x1c, 0x2d, 0x8a, 0x94, 0x4f, 0x03,
                                   0xb6, 0xe1, 0x2c, 0x3d, 0x4e, 0x5f, 0x6a, 0x7b};
    stream.assign(uuid, uuid + 16);
  }
  stream.insert(stream.end(), data + 2, data + size);
  memory->cutIntoReads(stream.data(), stream.size(), step);
  memory->buffered = drained;
  auto vision = brelmvless::newVisionConn(std::move(memory), "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b");
  const std::size_t out =
      brelmvless::testing::runCoroutine(brelmvless::testing::readAllCounting(*vision.value(), 1 + data[0] % 200));
  if (out > stream.size() + drained.size()) std::abort();
  (void)vision.value()->Diagnostics();
  return 0;
}
