#pragma once

#include <functional>
#include <memory>

#include "host/method_call_handler.h"
#include "host/scanner/scan_range.h"

namespace brelmx {

class ChannelRegistry;
class EventStream;
class ScannerHost;

// Serves "com.brelm.vpn/scanner" over a ScannerHost and sends the scan's events on
// "com.brelm.vpn/scanner_state". Every argument is checked here before the host sees it: the
// range must be a private network of this machine, addresses IPv4 literals, a traceroute
// target an address or a host name (never anything that could read as an option).
class ScannerChannelHost final : public MethodCallHandler {
 public:
  // Accepts a range text or says why not; the real one also wants an attached interface.
  using RangeCheck = std::function<std::optional<ScanRange>(const QString& text, QString* why)>;

  ScannerChannelHost(std::shared_ptr<ScannerHost> host, EventStream& events, RangeCheck rangeCheck = &ScanRange::parseAttached);

  // Serves the channels with the Linux host.
  static void install(ChannelRegistry& registry);

  QCoro::Task<QVariant> handle(QString method, QVariant arguments) override;

  // An IPv4 literal or an RFC 1123 host name (letters, digits, hyphens, dots; no label starts
  // or ends with a hyphen).
  static bool isTraceTarget(const QString& host);

 private:
  QCoro::Task<QVariant> startScan(const QVariantMap& arguments);

  std::shared_ptr<ScannerHost> m_host;
  EventStream& m_events;
  RangeCheck m_rangeCheck;
};

}  // namespace brelmx
