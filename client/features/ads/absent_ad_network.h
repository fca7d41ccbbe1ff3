#pragma once

#include "features/ads/ad_network_adapter.h"

namespace brelmx {

// A network whose SDK does not exist for this desktop: it never starts, loads or shows, so the
// manager marks it not usable and every order skips it.
class AbsentAdNetwork final : public AdNetworkAdapter {
 public:
  explicit AbsentAdNetwork(AdNetwork network, QString reason) : m_network(network), m_reason(std::move(reason)) {}

  AdNetwork network() const override { return m_network; }
  QCoro::Task<bool> start() override;
  QCoro::Task<bool> load() override;
  bool isReady() const override { return false; }
  QCoro::Task<ShowOutcome> show() override;
  QString failureText() const override { return m_reason; }

 private:
  AdNetwork m_network;
  QString m_reason;
};

}  // namespace brelmx
