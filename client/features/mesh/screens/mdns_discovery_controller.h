#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>

#include "core/utils/clock_timer.h"
#include "core/utils/lifetime.h"
#include "features/mesh/mdns_discovery_service.h"

namespace brelmx {

// The discovery page's decisions: one service for the page's life, started when the page
// opens and by the refresh control, and started again every 5 s while the page is open, so a
// browse the platform refused is retried. After the user stops it nothing restarts it until
// the refresh control.
class MdnsDiscoveryController : public QObject {
  Q_OBJECT

 public:
  MdnsDiscoveryController(MdnsBrowser& browser, Clock& clock, QObject* parent = nullptr);
  ~MdnsDiscoveryController() override;

  MdnsDiscoveryService& service() { return m_service; }
  const MdnsDiscoveryService& service() const { return m_service; }

  // Waits for the start, then (re)arms the 5 s restart ticks.
  QCoro::Task<void> startDiscovery();
  QCoro::Task<void> stopDiscovery();

 private:
  Clock& m_clock;
  MdnsDiscoveryService m_service;
  std::unique_ptr<ClockTimer> m_restartTimer;
  Lifetime m_lifetime;
};

}  // namespace brelmx
