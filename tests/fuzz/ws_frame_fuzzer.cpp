// Feeds arbitrary server bytes to the WebSocket frame reader, cut into reads as the first byte
// says: it must never read out of bounds, deliver more than came in, or answer more than pings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "brelmvless/ws_conn.h"
#include "memory_connection.h"
#include "run_coroutine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t step = 1 + data[0] % 64;
  const std::size_t chunk = 1 + data[1] % 200;
  auto memory = std::make_unique<brelmvless::testing::MemoryConnection>();
  brelmvless::testing::MemoryConnection* inner = memory.get();
  memory->cutIntoReads(data + 2, size - 2, step);
  boost::asio::io_context io;
  brelmvless::WsConn ws(io.get_executor(), std::move(memory));
  const std::size_t delivered =
      brelmvless::testing::runCoroutineOn(io, brelmvless::testing::readAllCounting(ws, chunk));
  if (delivered > size) std::abort();
  std::size_t answered = 0;
  for (const auto& w : inner->writes) answered += w.size();
  if (answered > 3 * size + 64) std::abort();  // a pong is at most its ping plus a header and a mask
  return 0;
}
