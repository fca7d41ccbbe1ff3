#include "host/scanner/scanner_channel_host.h"

#include <QStringList>

#include "host/channel_registry.h"
#include "host/event_stream.h"
#include "host/platform_error.h"
#include "host/scanner/linux_scanner_host.h"
#include "host/scanner/scanner_host.h"
#include "host/scanner_channel_names.h"

namespace brelmx {

namespace {

constexpr int kMaxHops = 64;

[[noreturn]] void refuse(const QString& message) { throw PlatformError(QStringLiteral("INVALID_ARGUMENT"), message); }

QString textArgument(const QVariantMap& arguments, const char* key) {
  const QVariant value = arguments.value(QLatin1String(key));
  if (value.typeId() != QMetaType::QString || value.toString().isEmpty()) {
    refuse(QStringLiteral("%1 is missing").arg(QLatin1String(key)));
  }
  return value.toString();
}

std::uint32_t addressArgument(const QVariantMap& arguments, const char* key) {
  const QString text = textArgument(arguments, key);
  const auto address = ScanRange::parseAddress(text);
  if (!address) refuse(QStringLiteral("%1 is not an IPv4 address").arg(text));
  return *address;
}

QVariantMap event(const char* type) { return {{QStringLiteral("type"), QString::fromLatin1(type)}}; }

}  // namespace

ScannerChannelHost::ScannerChannelHost(std::shared_ptr<ScannerHost> host, EventStream& events, RangeCheck rangeCheck)
    : m_host(std::move(host)), m_events(events), m_rangeCheck(std::move(rangeCheck)) {}

void ScannerChannelHost::install(ChannelRegistry& registry) {
  auto& stream = registry.eventStream(QString::fromLatin1(scanner_channels::kState));
  registry.setMethodHandler(QString::fromLatin1(scanner_channels::kMethods),
                            std::make_shared<ScannerChannelHost>(std::make_shared<LinuxScannerHost>(), stream));
}

bool ScannerChannelHost::isTraceTarget(const QString& host) {
  if (ScanRange::parseAddress(host)) return true;
  if (host.isEmpty() || host.size() > 253) return false;
  const QStringList labels = host.split(QLatin1Char('.'));
  for (const QString& label : labels) {
    if (label.isEmpty() || label.size() > 63) return false;
    if (label.front() == QLatin1Char('-') || label.back() == QLatin1Char('-')) return false;
    for (const QChar c : label) {
      const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                      (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
      if (!ok) return false;
    }
  }
  return true;
}

QCoro::Task<QVariant> ScannerChannelHost::handle(QString method, QVariant argumentValue) {
  const QVariantMap arguments = argumentValue.toMap();
  if (method == QLatin1String("startScan")) {
    QVariant started = co_await startScan(arguments);
    co_return started;
  }
  if (method == QLatin1String("pingDevice")) {
    const std::uint32_t address = addressArgument(arguments, "ipAddress");
    const int ms = co_await m_host->ping(address);
    co_return QVariant(ms);
  }
  if (method == QLatin1String("wakeOnLan")) {
    const QString macText = textArgument(arguments, "macAddress");
    const auto mac = WakeOnLan::parseMac(macText);
    if (!mac) refuse(QStringLiteral("%1 is not a hardware address").arg(macText));
    const std::uint32_t broadcast = addressArgument(arguments, "broadcastIp");
    const bool sent = co_await m_host->wakeOnLan(*mac, broadcast);
    co_return QVariant(sent);
  }
  if (method == QLatin1String("traceroute")) {
    const QString host = arguments.value(QStringLiteral("host")).toString().trimmed();
    if (!isTraceTarget(host)) refuse(QStringLiteral("%1 is not an IP address or host name").arg(host));
    const int maxHops = arguments.value(QStringLiteral("maxHops"), 30).toInt();
    if (maxHops < 1 || maxHops > kMaxHops) refuse(QStringLiteral("maxHops must be 1 to %1").arg(kMaxHops));
    QVariantList hops = co_await m_host->traceroute(host, maxHops);
    co_return QVariant(hops);
  }
  if (method == QLatin1String("getNetworkInfo")) {
    QVariantMap info = co_await m_host->networkInfo();
    co_return QVariant(info);
  }
  if (method == QLatin1String("getInternetInfo")) {
    QVariantMap info = co_await m_host->internetInfo();
    co_return QVariant(info);
  }
  if (method == QLatin1String("testInternetConnectivity")) {
    QVariantMap result = co_await m_host->connectivityTest();
    co_return QVariant(result);
  }
  if (method == QLatin1String("performSpeedTest")) {
    QVariantMap result = co_await m_host->speedTest();
    co_return QVariant(result);
  }
  // Baselines and scheduled scans are not kept on this desktop.
  if (method == QLatin1String("listBaselines")) co_return QVariant(QVariantList{});
  if (method == QLatin1String("isScheduledScanningActive")) co_return QVariant(false);
  throw PlatformError(QString::fromLatin1(PlatformError::kNotImplemented),
                      QStringLiteral("%1 has no method %2").arg(QLatin1String(scanner_channels::kMethods), method));
}

QCoro::Task<QVariant> ScannerChannelHost::startScan(const QVariantMap& arguments) {
  const QString rangeText = textArgument(arguments, "networkCidr");
  QString why;
  const auto range = m_rangeCheck(rangeText, &why);
  if (!range) refuse(why);
  ScanDepth depth = ScanDepth::normal;
  if (!ScanProfile::parseDepth(arguments.value(QStringLiteral("scanType")).toString(), &depth)) {
    refuse(QStringLiteral("scanType must be quick, normal or deep"));
  }
  EventStream* stream = &m_events;
  ScannerHost::ScanEvents events;
  events.deviceFound = [stream](const QVariantMap& device) {
    QVariantMap e = event("deviceFound");
    e.insert(QStringLiteral("device"), device);
    stream->add(e);
  };
  events.progress = [stream](int current, int total) {
    QVariantMap e = event("progress");
    e.insert(QStringLiteral("current"), current);
    e.insert(QStringLiteral("total"), total);
    stream->add(e);
  };
  events.complete = [stream](const QVariantList& devices) {
    QVariantMap e = event("complete");
    e.insert(QStringLiteral("devices"), devices);
    stream->add(e);
  };
  events.error = [stream](const QString& message) {
    QVariantMap e = event("error");
    e.insert(QStringLiteral("error"), message);
    stream->add(e);
  };
  co_return QVariant(m_host->startScan(*range, depth, std::move(events)));
}

}  // namespace brelmx
