// Feeds arbitrary server bytes to the mimicry connection's chunk reader and the mimicry tunnel's
// frame reader (the first byte's top bit picks one), cut into reads as that byte says: neither
// may read out of bounds or deliver more than came in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "brelmvless/mimicry_conn.h"
#include "brelmvless/mimicry_tunnel_conn.h"
#include "memory_connection.h"
#include "run_coroutine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t step = 1 + data[0] % 64;
  const std::size_t chunk = 1 + data[1] % 200;
  auto memory = std::make_unique<brelmvless::testing::MemoryConnection>();
  memory->cutIntoReads(data + 2, size - 2, step);
  boost::asio::io_context io;
  std::unique_ptr<brelmvless::Connection> reader;
  if (data[0] & 0x80) {
    reader = std::make_unique<brelmvless::MimicryTunnelConn>(io.get_executor(), std::move(memory));
  } else {
    reader = std::make_unique<brelmvless::MimicryConn>(io.get_executor(), std::move(memory));
  }
  if (brelmvless::testing::runCoroutineOn(io, brelmvless::testing::readAllCounting(*reader, chunk)) > size) std::abort();
  return 0;
}
