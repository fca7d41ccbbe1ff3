#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>

#include "brelmvless/config.h"
#include "brelmvless/fd_tun_device.h"
#include "brelmvless/flow_dialer.h"
#include "brelmvless/netstack.h"
#include "brelmvless/result.h"
#include "brelmvless/vless_handler.h"

namespace brelmvless {

// The library's entry: carries every flow of the service's TUN device over VLESS, one server
// connection per flow and none while no flow exists. Start checks the user id, the descriptor
// and arms the stack before it answers, so a tunnel that cannot work is never reported up.
class Client {
 public:
  enum State : std::int32_t { idle = 0, starting = 1, armed = 2, error = 3 };

  Client(const Config& config, NetstackOptions options);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Fails with "client already running" unless idle; any other failure leaves the client in
  // state error (until Stop) with the same text in getError().
  Status Start();
  // Stops every flow and waits for them; the descriptor stays the caller's. Always succeeds.
  Status Stop();

  std::int32_t GetState() const { return m_state.load(); }
  std::string getError() const;
  // Takes another descriptor for the next Start; refused while running.
  Status SetTunFD(std::int64_t fd);
  // The stack's counters and latest event; empty before Start.
  NetstackStats stats() const;
  std::string getLastErr() const;
  // The stack's diagnostics line of the last Vision flow and its record of ended TCP flows.
  std::string getVisionReadErr() const;
  std::string GetFlowHistoryJSON() const;

 private:
  void setError(const std::string& text);
  Status fail(const std::string& text);

  Config m_config;
  const NetstackOptions m_options;
  std::atomic<std::int32_t> m_state{idle};
  std::chrono::system_clock::time_point m_startTime;
  std::string m_errorMsg;
  mutable std::shared_mutex m_mu;
  std::int64_t m_tunFD;
  std::unique_ptr<VLESSHandler> m_vlessHandler;
  std::unique_ptr<FlowDialer> m_dialer;
  std::unique_ptr<FdTunDevice> m_tunDevice;
  std::unique_ptr<Netstack> m_ns;
};

// Never fails; the record is copied and read by every flow.
std::unique_ptr<Client> NewClient(const Config& config, NetstackOptions options = {});

}  // namespace brelmvless
