#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// One HTTP answer of the control plane, read to its end.
struct ControlAnswer {
  unsigned status = 0;
  std::string body;
};

// HTTPS requests to a VPN server's control plane. Each request opens a new connection straight
// to the URL's host (no proxy, no cookie store) and must finish within the time-out, from the
// name lookup until the whole body is read.
class ControlClient {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{15000};
  static constexpr std::size_t kMaxBody = 1 << 20;

  explicit ControlClient(std::chrono::milliseconds timeout = kDefaultTimeout) : m_timeout(timeout) {}

  // With a pin the server is accepted exactly when its first certificate's SPKI digest equals
  // it, whatever its chain and names; without one the chain must verify against the system's
  // roots for the URL's host. A JSON body is sent with its content type; `bearer`, when given,
  // goes into the Authorization header.
  core::Result<ControlAnswer> request(const std::string& method, const std::string& url, const std::string& pin,
                                      const std::optional<std::string>& jsonBody,
                                      const std::optional<std::string>& bearer) const;

  std::chrono::milliseconds timeout() const { return m_timeout; }

 private:
  std::chrono::milliseconds m_timeout;
};

}  // namespace brelmvpn::tunnel
