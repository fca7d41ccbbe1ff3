#pragma once

#include <memory>

#include "brelmvless/client.h"
#include "brelmvless/log.h"
#include "internal/core/result.h"
#include "internal/tunnel/brelm_vless_client.h"
#include "internal/tunnel/brelm_vless_config.h"

namespace brelmvpn::service {

// The VLESS client of pkg/brelmvless behind the service's engine interface. Start first
// checks that the server's port takes a TCP connection, so a connect to a server that cannot
// be reached fails instead of reporting a tunnel that carries nothing.
class BrelmVlessEngine final : public tunnel::BrelmVlessClient {
 public:
  explicit BrelmVlessEngine(const tunnel::BrelmVlessConfig& config);

  core::Result<void> Start() override;
  void Stop() override;
  tunnel::TrafficCounts GetStatistics() const override;

 private:
  brelmvless::Config m_config;
  std::unique_ptr<brelmvless::Client> m_client;
};

// The factory's VLESS entry.
core::Result<std::shared_ptr<tunnel::BrelmVlessClient>> newBrelmVlessClient(const tunnel::BrelmVlessConfig& config);

}  // namespace brelmvpn::service
