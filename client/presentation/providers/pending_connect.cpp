/*
 * Waits for completion or the limit, then returns the flag as it stands.
 */
#include "presentation/providers/pending_connect.h"

#include "core/utils/completion_wait.h"

namespace brelmx {

QCoro::Task<bool> PendingConnect::wait(Clock& clock, std::chrono::milliseconds limit) {
  co_await waitAtMost(m_done, clock, limit);
  co_return m_connected;
}

}  // namespace brelmx
